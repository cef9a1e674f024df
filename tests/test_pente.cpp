// The button's action in the built window: each pair of texts and the result, drawing or
// dialog it brings, the dialog itself, and the focus back on the field at fault.

#include "champ.h"
#include "fenetre.h"
#include "nombres.h"
#include "outils_fenetre.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// What the error dialog showed, if one opened.
struct Dialogue {
    bool ouvert = false;
    QString titre;
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QList<QAbstractButton *>::size_type boutons = 0;
    QMessageBox::StandardButtons boutons_standard;
    bool modal = false;
    QWidget *parent = nullptr;
    Qt::FocusPolicy focus_du_message = Qt::StrongFocus; // the label that shows its text
    QString nom_accessible; // the dialog's name, as screen readers get it
};

// Runs `action`; if it opens a modal message box, records it and dismisses it with its OK button,
// as the user would, so that the action can return.
Dialogue avec_dialogue(const std::function<void()> &action)
{
    Dialogue dialogue;
    QTimer guetteur;
    guetteur.setInterval(5);
    guetteur.callOnTimeout([&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        guetteur.stop();
        dialogue = {true,
                    boite->windowTitle(),
                    boite->text(),
                    boite->icon(),
                    boite->buttons().size(),
                    boite->standardButtons(),
                    boite->isModal(),
                    boite->parentWidget(),
                    Qt::StrongFocus,
                    {}};
        if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(boite))
            dialogue.nom_accessible = interface->text(QAccessible::Name);
        for (const QLabel *etiquette : boite->findChildren<QLabel *>())
            if (etiquette->text() == boite->text())
                dialogue.focus_du_message = etiquette->focusPolicy();
        if (QAbstractButton *ok = boite->button(QMessageBox::Ok))
            ok->click();
        else
            boite->reject();
    });
    guetteur.start();
    action();
    return dialogue;
}

Dialogue cliquer()
{
    return avec_dialogue([] { QTest::mouseClick(bouton_calculer, Qt::LeftButton); });
}

// The ends of the two legs, which say which triangle is drawn.
std::pair<QPointF, QPointF> extremites()
{
    const auto &elements = canvas->elements();
    return {std::get<Ligne>(elements[0]).arrivee, std::get<Ligne>(elements[1]).arrivee};
}

} // namespace

class TestPente : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparer_application(); }
    void init() { construire_fenetre(); }
    void cleanup() { fermer_fenetre(); }

    void bouton_data();
    void bouton();
    void dialogue_d_erreur();
    void retour_au_champ_fautif_data();
    void retour_au_champ_fautif();
    void touche_sur_le_bouton_data();
    void touche_sur_le_bouton();
    void rien_ne_change_au_demarrage_sans_clic();
    void nombre_colle_lu_en_entier();
};

void TestPente::bouton_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<QString>("pourcentage"); // empty: the field and the drawing are unchanged
    QTest::addColumn<bool>("erreur");

    QTest::newRow("5 / 10") << "5"
                            << "10"
                            << "50.00 %" << false;
    QTest::newRow("3 / 4") << "3"
                           << "4"
                           << "75.00 %" << false;
    QTest::newRow("1 / 3") << "1"
                           << "3"
                           << "33.33 %" << false;
    QTest::newRow("2 / 3") << "2"
                           << "3"
                           << "66.67 %" << false;
    QTest::newRow("-5 / 10") << "-5"
                             << "10"
                             << "-50.00 %" << false;
    QTest::newRow("0 / 10") << "0"
                            << "10"
                            << "0.00 %" << false;
    QTest::newRow("-0 / 10") << "-0"
                             << "10"
                             << "-0.00 %" << false;
    QTest::newRow("1e1 / 1_0") << "1e1"
                               << "1_0"
                               << "100.00 %" << false;
    QTest::newRow("blanks around") << "  3 " << QChar(0xa0) + QString("4\t") << "75.00 %" << false;
    QTest::newRow("one million percent") << "10000"
                                         << "1"
                                         << "1000000.00 %" << false;
    QTest::newRow("comma in height") << "2,5"
                                     << "10"
                                     << "" << true;
    QTest::newRow("comma in length") << "5"
                                     << "2,5"
                                     << "" << true;
    QTest::newRow("empty height") << ""
                                  << "10"
                                  << "" << true;
    QTest::newRow("empty length") << "5"
                                  << ""
                                  << "" << true;
    QTest::newRow("letters") << "abc"
                             << "def"
                             << "" << true;
    QTest::newRow("valid height, invalid length") << "5"
                                                  << "5abc"
                                                  << "" << true;
    QTest::newRow("length 0") << "5"
                              << "0"
                              << "" << false;
    QTest::newRow("length -0") << "5"
                               << "-0"
                               << "" << false;
    QTest::newRow("length 1e-400, zero once read") << "5"
                                                   << "1e-400"
                                                   << "" << false;
    QTest::newRow("invalid height, length 0") << "x"
                                              << "0"
                                              << "" << true;
    QTest::newRow("inf / 10") << "inf"
                              << "10"
                              << "inf %" << false;
    QTest::newRow("5 / inf") << "5"
                             << "inf"
                             << "0.00 %" << false;
    QTest::newRow("-5 / inf") << "-5"
                              << "inf"
                              << "-0.00 %" << false;
    QTest::newRow("nan / 1") << "nan"
                             << "1"
                             << "nan %" << false;
    QTest::newRow("-nan / 1") << "-nan"
                              << "1"
                              << "nan %" << false;
    QTest::newRow("inf / inf") << "inf"
                               << "-inf"
                               << "nan %" << false;
    // Divided first, then multiplied: 1e307 × 100 alone would overflow.
    QTest::newRow("1e307 / 10, divided first")
        << "1e307"
        << "10"
        << "100000000000000001097906362944045541740492309677311846336810"
           "68290315758540491149153716332897849468889906124966972117251561159028374314008832"
           "83070091981460460312716645029330271856974896995885590433383844661650011784268976"
           "26212945177628091195786707458122783970171784415105291802893207873272974885715430"
           "223118336.00 %"
        << false;
    QTest::newRow("1e308 / 1e-10") << "1e308"
                                   << "1e-10"
                                   << "inf %" << false;
    QTest::newRow("-1e308 / 1e-10") << "-1e308"
                                    << "1e-10"
                                    << "-inf %" << false;
}

// Every press reads both fields afresh; success replaces the whole text that the user may have
// typed into the result field and redraws; failure and zero length change nothing.
void TestPente::bouton()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(QString, pourcentage);
    QFETCH(bool, erreur);

    entry_pourcentage->setText("tapé par l'utilisateur");
    entry_hauteur->setText(hauteur);
    entry_longueur->setText(longueur);
    const auto avant = extremites();

    const Dialogue dialogue = cliquer();

    QCOMPARE(dialogue.ouvert, erreur);
    QCOMPARE(canvas->elements().size(), 5u);
    if (pourcentage.isEmpty()) {
        QCOMPARE(entry_pourcentage->text(), QString("tapé par l'utilisateur"));
        QCOMPARE(extremites(), avant);
        return;
    }
    QCOMPARE(entry_pourcentage->text(), pourcentage);
    const auto [fin_longueur, fin_hauteur] = extremites();
    const double h = *lire_nombre(hauteur), l = *lire_nombre(longueur);
    QVERIFY(meme_double(fin_longueur.x(), 70 + l * 20));
    QVERIFY(meme_double(fin_hauteur.y(), 200 - h * 20));
}

void TestPente::dialogue_d_erreur()
{
    entry_hauteur->setText("2,5");
    const Dialogue dialogue = avec_dialogue(calculer_pente); // returns once dismissed
    QVERIFY(dialogue.ouvert);
    QCOMPARE(dialogue.titre, QString("Erreur"));
    QCOMPARE(dialogue.texte, QString("Veuillez saisir des nombres valides"));
    QCOMPARE(dialogue.icone, QMessageBox::Critical);
    QCOMPARE(dialogue.boutons, 1);
    QCOMPARE(dialogue.boutons_standard, QMessageBox::Ok);
    QVERIFY(dialogue.modal);
    QCOMPARE(dialogue.parent, root);
    // Screen readers (Orca 50 and later) read as the dialog's text only labels that take no focus.
    QCOMPARE(dialogue.focus_du_message, Qt::NoFocus);
    // Braille displays show the focused button with the dialog's name: the message is in it.
    QCOMPARE(dialogue.nom_accessible, QString("Erreur : Veuillez saisir des nombres valides"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestPente::retour_au_champ_fautif_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<bool>("fautif_hauteur");
    QTest::newRow("bad height") << "2,5"
                                << "10" << true;
    QTest::newRow("bad length") << "3"
                                << "x" << false;
    QTest::newRow("both bad: the height first") << ""
                                                << "abc" << true;
    QTest::newRow("good height, empty length") << "3"
                                               << "" << false;
}

// Once the dialog is dismissed and the window is active again, the focus is in the first field at
// fault with all its text selected, so that what the user types replaces it.
void TestPente::retour_au_champ_fautif()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(bool, fautif_hauteur);
    QLineEdit *fautif = fautif_hauteur ? entry_hauteur : entry_longueur;
    QLineEdit *autre = fautif_hauteur ? entry_longueur : entry_hauteur;
    entry_hauteur->setText(hauteur);
    entry_longueur->setText(longueur);
    autre->setFocus();
    autre->selectAll();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));

    QVERIFY(cliquer().ouvert);
    root->activateWindow(); // what the window manager does once the dialog is gone
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    QCOMPARE(QApplication::focusWidget(), fautif);
    QCOMPARE(fautif->selectedText(), fautif->text());
    QCOMPARE(fautif->cursorPosition(), fautif->text().size());
    QVERIFY(!autre->hasSelectedText());
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QCOMPARE(fautif->text(), QString("7"));
}

void TestPente::touche_sur_le_bouton_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addColumn<bool>("presse");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    // Left to shortcuts, as in other programs: Return with a modifier is not a press.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Alt+keypad Enter")
        << int(Qt::Key_Enter) << (Qt::AltModifier | Qt::KeypadModifier) << false;
}

// The focused button is pressed by Space, and by Return or Enter alone.
void TestPente::touche_sur_le_bouton()
{
    QFETCH(int, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    QFETCH(bool, presse);

    entry_hauteur->setText("3");
    entry_longueur->setText("4");
    bouton_calculer->setFocus();
    const auto avant = extremites();
    QTest::keyClick(bouton_calculer, Qt::Key(touche), modificateurs);
    QCOMPARE(entry_pourcentage->text(), QString(presse ? "75.00 %" : "0"));
    QCOMPARE(extremites().first, presse ? QPointF(150, 200) : avant.first);
}

void TestPente::rien_ne_change_au_demarrage_sans_clic()
{
    entry_hauteur->setText("3");
    QTest::keyClick(entry_hauteur, Qt::Key_Return);
    QCOMPARE(entry_pourcentage->text(), QString("0"));
    QCOMPARE(cliquer().ouvert, false);
    QCOMPARE(entry_pourcentage->text(), QString("30.00 %"));
}

// What the user pastes is what is read, up to the fields' limit: here two numbers of exactly and
// nearly that many characters, whose exponents bring their thousands of digits back to 1 and 0.01.
void TestPente::nombre_colle_lu_en_entier()
{
    const QString exposant = "e-19992";
    const qsizetype zeros = longueur_maximale_champ - 1 - exposant.size();
    const QString hauteur = "1" + QString(zeros, '0') + exposant;
    const QString longueur = "1" + QString(zeros - 2, '0') + exposant;
    QCOMPARE(hauteur.size(), longueur_maximale_champ);
    for (const auto &[champ, texte] :
         {std::pair(entry_hauteur, hauteur), {entry_longueur, longueur}}) {
        QApplication::clipboard()->setText(texte);
        champ->selectAll();
        champ->paste();
        QCOMPARE(champ->text(), texte);
    }
    QCOMPARE(cliquer().ouvert, false);
    QCOMPARE(entry_pourcentage->text(), QString("10000.00 %"));
}

QTEST_MAIN(TestPente)
#include "test_pente.moc"
