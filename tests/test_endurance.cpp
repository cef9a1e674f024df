// 100,000 presses of the button with random texts: the program keeps answering, always shows five
// items, and its memory stays flat. A thousand pastes into a field and as many clearings leave
// its memory bounded too, whatever the length of the text.

#include "champ.h"
#include "fenetre.h"
#include "memoire.h"
#include "nombres.h"
#include "outils_fenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>
#include <bit>

namespace {

// Dismisses every message box with its OK button as soon as it is shown, and counts them.
class Congedieur : public QObject {
public:
    int dialogues = 0;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Show)
            if (auto *boite = qobject_cast<QMessageBox *>(objet)) {
                ++dialogues;
                // Queued, so that it runs inside the dialog's own event loop.
                QMetaObject::invokeMethod(boite->button(QMessageBox::Ok), &QAbstractButton::click,
                                          Qt::QueuedConnection);
            }
        return false;
    }
};

QString texte_au_hasard(QRandomGenerator &hasard)
{
    static const QString mots[] = {"inf",
                                   "-Infinity",
                                   "nan",
                                   "-NaN",
                                   "0",
                                   "-0",
                                   "1e400",
                                   "-1e-400",
                                   "5e-324",
                                   "1e308",
                                   "1.7976931348623159e308"};
    static const QString lettres = QString::fromUtf8("0123456789._eE+- ,x%\u00a0\u2212\u0663");
    switch (hasard.bounded(4)) {
    case 0: // any double, written exactly
        return ecrire_nombre_court(std::bit_cast<double>(hasard.generate64()));
    case 1:
        return QString::number(hasard.bounded(-1000, 1000)) + "." +
               QString::number(hasard.bounded(100));
    case 2:
        return mots[hasard.bounded(int(std::size(mots)))];
    default: { // mostly not a number
        QString texte;
        for (int i = hasard.bounded(12); i > 0; --i)
            texte += lettres[hasard.bounded(int(lettres.size()))];
        return texte;
    }
    }
}

} // namespace

class TestEndurance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparer_application(); }
    void cleanup()
    {
        if (root)
            fermer_fenetre();
    }
    void cent_mille_appuis();
    void mille_collages_data();
    void mille_collages();
};

void TestEndurance::cent_mille_appuis()
{
    construire_fenetre();
    Congedieur congedieur;
    qApp->installEventFilter(&congedieur);
    QRandomGenerator hasard(7);
    // Qt's caches fill during the first few thousand presses (about 3,000 under Qt 6.8), after
    // which resident memory must stay flat.
    constexpr int appuis_de_mise_en_route = 10'000;
    long memoire_de_depart = 0;

    for (int appui = 1; appui <= 100'000; ++appui) {
        entry_hauteur->setText(texte_au_hasard(hasard));
        entry_longueur->setText(texte_au_hasard(hasard));
        bouton_calculer->click();
        if (canvas->elements().size() != 5)
            QFAIL(qPrintable(
                QString("%1 items after press %2").arg(canvas->elements().size()).arg(appui)));
        if (appui % 1000 == 0)
            QCoreApplication::processEvents(); // let the drawing area repaint
        if (appui == appuis_de_mise_en_route)
            memoire_de_depart = memoire_residente();
    }
    QVERIFY2(congedieur.dialogues > 10'000, qPrintable(QString::number(congedieur.dialogues)));

    // Still answering, and right.
    const int dialogues = congedieur.dialogues;
    entry_hauteur->setText("3");
    entry_longueur->setText("4");
    bouton_calculer->click();
    QCOMPARE(entry_pourcentage->text(), QString("75.00 %"));
    QCOMPARE(congedieur.dialogues, dialogues); // no dialog for a valid press

    const long croissance = memoire_residente() - memoire_de_depart;
    qInfo("resident memory after %d presses: %ld KiB; growth over the next %d: %ld KiB",
          appuis_de_mise_en_route, memoire_de_depart / 1024, 100'000 - appuis_de_mise_en_route,
          croissance / 1024);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine: resident size says nothing here");
#endif
    QVERIFY2(croissance <= 1024 * 1024, qPrintable(QString("grew by %1 bytes").arg(croissance)));
}

void TestEndurance::mille_collages_data()
{
    QTest::addColumn<int>("longueur");
    QTest::newRow("999 characters") << 999;
    QTest::newRow("the longest text a field takes") << longueur_maximale_champ;
}

// Each edit stays undoable, yet the fields' histories keep within a bound: a thousand cycles of
// Ctrl+V, Ctrl+A and Delete add less than 10 MiB, where Qt alone keeps every character for ever.
void TestEndurance::mille_collages()
{
    QFETCH(int, longueur);

    construire_fenetre();
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    QApplication::clipboard()->setText(QString(longueur, '7'));
    entry_hauteur->setFocus();
    const auto cycle = [] {
        QTest::keyClick(entry_hauteur, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(entry_hauteur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(entry_hauteur, Qt::Key_Delete);
    };
    for (int i = 0; i < 10; ++i) // the allocator's first pages
        cycle();
    const long avant = memoire_residente();
    for (int i = 0; i < 1'000; ++i)
        cycle();
    const long croissance = memoire_residente() - avant;
    QCOMPARE(entry_hauteur->text(), QString());
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier); // the last clearing, undone
    QCOMPARE(entry_hauteur->text(), QString(longueur, '7'));
    qInfo("resident memory added by 1,000 cycles: %ld KiB", croissance / 1024);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine: resident size says nothing here");
#endif
    QVERIFY2(croissance < 10 * 1024 * 1024,
             qPrintable(QString("grew by %1 bytes").arg(croissance)));
}

QTEST_MAIN(TestEndurance)
#include "test_endurance.moc"
