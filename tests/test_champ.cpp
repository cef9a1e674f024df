// The fields' limit on long text: every way of putting text into a field that would take it past
// the limit is refused whole, text up to the limit is kept whole, and undo still serves ordinary
// edits.

#include "champ.h"
#include "fenetre.h"
#include "outils.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

namespace {

// Puts `texte` into the field at its cursor, or over its selection, as the user would.
void inserer(QLineEdit *champ, const QString &mode, const QString &texte)
{
    if (mode == "Ctrl+V") {
        QApplication::clipboard()->setText(texte);
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    } else if (mode == "menu's Paste") {
        QApplication::clipboard()->setText(texte);
        champ->paste();
    } else if (mode == "drop") { // dragged over the field's left end and dropped there
        QMimeData donnees;
        donnees.setText(texte);
        const QPoint point(1, champ->height() / 2);
        QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(champ, &entree);
        QDropEvent depot(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(champ, &depot);
    } else if (mode == "input method") {
        QInputMethodEvent saisie;
        saisie.setCommitString(texte);
        QApplication::sendEvent(champ, &saisie);
    } else {
        QTest::keyClicks(champ, texte);
    }
}

} // namespace

class TestChamp : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        construire_fenetre();
        root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root));
    }
    void cleanup() { fermer_fenetre(); }

    void insertion_data();
    void insertion();
    void annuler_et_retablir_data();
    void annuler_et_retablir();
    void historique_des_textes_tres_longs();
};

void TestChamp::insertion_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("deja_la");    // characters in the field before
    QTest::addColumn<bool>("selection"); // those characters all selected
    QTest::addColumn<int>("inseres");    // characters put in
    QTest::addColumn<bool>("accepte");

    const int limite = longueur_maximale_champ;
    for (const char *mode : {"Ctrl+V", "menu's Paste", "drop", "input method"}) {
        QTest::addRow("%s: up to the limit", mode) << mode << 3 << false << limite - 3 << true;
        QTest::addRow("%s: one past the limit", mode) << mode << 3 << false << limite - 2 << false;
        QTest::addRow("%s: a megabyte", mode) << mode << 3 << false << 1'000'000 << false;
        if (QString(mode) == "drop")
            continue; // a drop goes where it is dropped, not over the selection
        QTest::addRow("%s: over a full selection, up to the limit", mode)
            << mode << limite << true << limite << true;
        QTest::addRow("%s: over a full selection, one past", mode)
            << mode << limite << true << limite + 1 << false;
    }
    QTest::newRow("typed into a full field") << "keys" << limite << false << 1 << false;
    QTest::newRow("typed up to the limit") << "keys" << limite - 2 << false << 2 << true;
    QTest::newRow("typed over a selection in a full field")
        << "keys" << limite << true << 1 << true;
}

// The field either takes the whole text or keeps what it had, selection included: never a text
// cut at the limit, which would be another number.
void TestChamp::insertion()
{
    QFETCH(QString, mode);
    QFETCH(int, deja_la);
    QFETCH(bool, selection);
    QFETCH(int, inseres);
    QFETCH(bool, accepte);

    for (QLineEdit *champ : {entry_hauteur, entry_longueur, entry_pourcentage}) {
        const QString avant = QString(deja_la, '1');
        champ->setText(avant);
        champ->setFocus();
        if (selection)
            champ->selectAll();
        else
            champ->setCursorPosition(mode == "drop" ? 0 : deja_la);
        const QString texte = QString(inseres, '2');

        inserer(champ, mode, texte);

        const QString attendu = !accepte         ? avant
                                : selection      ? texte
                                : mode == "drop" ? texte + avant
                                                 : avant + texte;
        QVERIFY2(champ->text() == attendu, qPrintable(QString("%1 holds %2 characters")
                                                          .arg(champ->objectName())
                                                          .arg(champ->text().size())));
        QCOMPARE(champ->selectedText().size(), accepte || !selection ? 0 : deja_la);
    }
}

void TestChamp::annuler_et_retablir_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("texte");

    QTest::newRow("typed") << "keys"
                           << "25";
    QTest::newRow("a number pasted") << "Ctrl+V"
                                     << "-12.75e3";
    QTest::newRow("a field of 999 characters")
        << "Ctrl+V" << QString(longueur_sans_historique - 2, '9');
}

// Ctrl+Z takes back an ordinary edit and Ctrl+Shift+Z (or Ctrl+Y) brings it back.
void TestChamp::annuler_et_retablir()
{
    QFETCH(QString, mode);
    QFETCH(QString, texte);

    entry_hauteur->setFocus();
    entry_hauteur->end(false);
    inserer(entry_hauteur, mode, texte);
    QCOMPARE(entry_hauteur->text(), "5" + texte);
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry_hauteur->text(), QString("5"));
    entry_hauteur->redo();
    QCOMPARE(entry_hauteur->text(), "5" + texte);
}

// Texts of thousands of characters keep no undo history, which Qt would never free; clearing such
// a text can still be undone once.
void TestChamp::historique_des_textes_tres_longs()
{
    const QString long_texte(longueur_sans_historique, '7');
    entry_hauteur->setFocus();
    inserer(entry_hauteur, "Ctrl+V", long_texte);
    QCOMPARE(entry_hauteur->text(), "5" + long_texte);
    QVERIFY(!entry_hauteur->isUndoAvailable());
    QCOMPARE(entry_hauteur->cursorPosition(), 1 + long_texte.size()); // where the paste left it

    entry_hauteur->selectAll();
    QTest::keyClick(entry_hauteur, Qt::Key_Delete);
    QCOMPARE(entry_hauteur->text(), QString());
    entry_hauteur->undo();
    QCOMPARE(entry_hauteur->text(), "5" + long_texte);
    QVERIFY(!entry_hauteur->isUndoAvailable());
}

QTEST_MAIN(TestChamp)
#include "test_champ.moc"
