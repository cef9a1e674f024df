// What the fields tell a screen reader of their text, and the drawing of its description, heard
// as the screen reader's bridge hears it: in a real X server and accessibility bus (the test
// runs under xvfb-run and dbus-run-session, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), where Qt's
// bridge is active.

#include "champ.h"
#include "fenetre.h"
#include "outils_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QHash>
#include <QTest>

namespace {

// What a screen reader learns of the fields' text from the change notices alone, as it would
// rebuild it, and how much text the notices carried.
struct Ecouteur {
    QHash<const QObject *, QString> textes;
    qsizetype caracteres = 0;
    QStringList mensonges;                // notices that remove text the field did not hold
    QStringList descriptions;             // the drawing's, as each notice of a change found it
    QHash<const QObject *, int> curseurs; // where the last notice of each field put its cursor

    void retirer(const QObject *objet, int position, const QString &retire)
    {
        QString &texte = textes[objet];
        if (texte.mid(position, retire.size()) != retire)
            mensonges << QString("%1: removes %2 characters at %3 that are not there")
                             .arg(objet->objectName())
                             .arg(retire.size())
                             .arg(position);
        texte.remove(position, retire.size());
        caracteres += retire.size();
    }
    void inserer(const QObject *objet, int position, const QString &insere)
    {
        textes[objet].insert(position, insere);
        caracteres += insere.size();
    }
};
Ecouteur *ecouteur = nullptr;

void ecouter(QAccessibleEvent *evenement)
{
    const QObject *objet = evenement->object();
    switch (evenement->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        ecouteur->curseurs[objet] =
            static_cast<QAccessibleTextCursorEvent *>(evenement)->cursorPosition();
        break;
    default:
        break;
    }
    switch (evenement->type()) {
    case QAccessible::TextInserted: {
        const auto *insertion = static_cast<QAccessibleTextInsertEvent *>(evenement);
        ecouteur->inserer(objet, insertion->changePosition(), insertion->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *retrait = static_cast<QAccessibleTextRemoveEvent *>(evenement);
        ecouteur->retirer(objet, retrait->changePosition(), retrait->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *remplacement = static_cast<QAccessibleTextUpdateEvent *>(evenement);
        ecouteur->retirer(objet, remplacement->changePosition(), remplacement->textRemoved());
        ecouteur->inserer(objet, remplacement->changePosition(), remplacement->textInserted());
        break;
    }
    case QAccessible::DescriptionChanged:
        if (objet == canvas)
            ecouteur->descriptions
                << evenement->accessibleInterface()->text(QAccessible::Description);
        break;
    default:
        break;
    }
}
} // namespace

class TestNotices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { fermer_fenetre(); }

    void notices_de_texte_fideles_data();
    void notices_de_texte_fideles();
    void description_du_dessin_data();
    void description_du_dessin();

private:
    Ecouteur notices;
};

// Installed before the program's own handler, which passes on to it what it lets through.
void TestNotices::initTestCase()
{
    ecouteur = &notices;
    QAccessible::installUpdateHandler(ecouter);
    preparer_application();
    // The accessibility bus starts when asked for, as a screen reader asks for it.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    QVERIFY2(bus, "no D-Bus session: run under dbus-run-session");
    QVERIFY(bus->startService("org.a11y.Bus").isValid());
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility bridge did not start",
                              attente_maximale_ms);
}

void TestNotices::init()
{
    construire_fenetre();
    notices = {};
    for (QLineEdit *champ : champs())
        notices.textes[champ] = champ->text();
}

void TestNotices::notices_de_texte_fideles_data()
{
    QTest::addColumn<int>("longueur"); // digits in the height field before
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("caracteres"); // the most text the notices may carry

    const int plein = longueur_maximale_champ;
    QTest::newRow("ten digits typed into 19,000") << 19'000 << "ten keys" << 10;
    QTest::newRow("ten Backspaces in 19,000") << 19'000 << "ten Backspaces" << 10;
    QTest::newRow("a paste refused over a selection") << 1 << "paste 20,001 over all" << 0;
    QTest::newRow("a key refused in a full field") << plein << "one key" << 0;
    QTest::newRow("a paste kept over a selection") << 3 << "paste 20,000 over all" << plein + 3;
    QTest::newRow("undo and redo of a paste in 19,000") << 19'000 << "paste, undo, redo" << 3 * 8;
    QTest::newRow("a result replacing the user's text") << 1 << "result" << 2 * 20;
    QTest::newRow("long results, then typed on and undone") << 1 << "long results" << 4 * 320;
}

// The notices say exactly what changed: rebuilt from them alone, each field's text is the field's
// text. A refused edit says nothing, and typing in a long field carries only what was typed.
void TestNotices::notices_de_texte_fideles()
{
    QFETCH(int, longueur);
    QFETCH(QString, edition);
    QFETCH(int, caracteres);

    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    entry_hauteur->setText(QString(longueur, '7'));
    entry_hauteur->setFocus();
    entry_hauteur->end(false);
    notices.caracteres = 0;

    if (edition == "ten keys") {
        QTest::keyClicks(entry_hauteur, "1234567890");
    } else if (edition == "ten Backspaces") {
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(entry_hauteur, Qt::Key_Backspace);
    } else if (edition.startsWith("paste")) {
        QApplication::clipboard()->setText(
            QString(edition.contains("20,001")   ? longueur_maximale_champ + 1
                    : edition.contains("20,000") ? longueur_maximale_champ
                                                 : 8,
                    '2'));
        if (edition.contains("over all"))
            entry_hauteur->selectAll();
        QTest::keyClick(entry_hauteur, Qt::Key_V, Qt::ControlModifier);
        if (edition.contains("undo")) {
            QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
    } else if (edition == "one key") {
        QTest::keyClick(entry_hauteur, Qt::Key_5);
    } else if (edition == "result") {
        entry_pourcentage->setFocus();
        QTest::keyClicks(entry_pourcentage, "abc");
        bouton_calculer->click();
    } else if (edition == "long results") { // wider than the screen: the beginning shown
        entry_longueur->setText("1");
        for (const char *hauteur : {"1e300", "2e300"}) {
            entry_hauteur->setText(hauteur);
            bouton_calculer->click();
            QCOMPARE(entry_pourcentage->cursorPosition(), 0);
            QCOMPARE(notices.curseurs.value(entry_pourcentage), 0); // told where it is
        }
        entry_pourcentage->setFocus();
        QTest::keyClick(entry_pourcentage, Qt::Key_7);
        QTest::keyClick(entry_pourcentage, Qt::Key_Z, Qt::ControlModifier);
    }

    QVERIFY2(notices.mensonges.isEmpty(), qPrintable(notices.mensonges.join("; ")));
    for (QLineEdit *champ : champs())
        QVERIFY2(notices.textes.value(champ) == champ->text(),
                 qPrintable(QString("%1: the notices tell %2 characters, the field holds %3")
                                .arg(champ->objectName())
                                .arg(notices.textes.value(champ).size())
                                .arg(champ->text().size())));
    // And where each notice left the cursor is where it is.
    for (QLineEdit *champ : champs())
        QCOMPARE(notices.curseurs.value(champ, champ->cursorPosition()), champ->cursorPosition());
    qInfo("the notices carried %lld characters", qlonglong(notices.caracteres));
    QVERIFY2(notices.caracteres <= caracteres,
             qPrintable(QString("the notices carried %1 characters").arg(notices.caracteres)));
}

void TestNotices::description_du_dessin_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<QStringList>("entendues");

    QTest::newRow("the same triangle") << "5"
                                       << "10" << QStringList{};
    QTest::newRow("the same triangle, written otherwise") << "5.0"
                                                          << "1e1" << QStringList{};
    QTest::newRow("another triangle")
        << "3"
        << "4" << QStringList{"Triangle rectangle : hauteur 3, longueur 4"};
    QTest::newRow("a negative zero")
        << "-0"
        << "10" << QStringList{"Triangle rectangle : hauteur -0, longueur 10"};
    QTest::newRow("a zero length: nothing changes") << "3"
                                                    << "0" << QStringList{};
}

// A screen reader that listens hears when the drawing's description changes, once, with the new
// description, and nothing when it stays the same.
void TestNotices::description_du_dessin()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(QStringList, entendues);

    entry_hauteur->setText(hauteur);
    entry_longueur->setText(longueur);
    bouton_calculer->click();
    QCOMPARE(notices.descriptions, entendues);
}

QTEST_MAIN(TestNotices)
#include "test_notices.moc"
