// The fields' rules: every way of putting text into a field that would take it past the limit is
// refused whole, text up to the limit is kept whole, whatever its script; and every edit can be
// undone and redone, at every length.

#include "champ.h"
#include "fenetre.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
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

// Makes an edit of the given kind, as the user would with the keyboard, in a field whose cursor
// stands at its end. Returns the text that undoing it should leave selected.
QString editer(QLineEdit *champ, const QString &edition)
{
    const QString avant = champ->text();
    if (edition == "typing") {
        QTest::keyClicks(champ, "42");
    } else if (edition == "Backspace") {
        QTest::keyClick(champ, Qt::Key_Backspace);
    } else if (edition == "Ctrl+Backspace") { // the word taken comes back selected
        QTest::keyClick(champ, Qt::Key_Backspace, Qt::ControlModifier);
        return avant.sliced(champ->text().size());
    } else if (edition == "deleting a selection") { // so does a selection deleted
        champ->setSelection(int(avant.size() / 3), int(avant.size() / 3));
        QTest::keyClick(champ, Qt::Key_Delete);
        return avant.sliced(avant.size() / 3, avant.size() / 3);
    } else if (edition == "pasting") {
        champ->setCursorPosition(int(avant.size() / 2));
        inserer(champ, "Ctrl+V", "-12.75e3");
    }
    return {};
}

// A number of `longueur` characters, with a decimal point and words for Ctrl+Backspace to take.
QString nombre_long(int longueur)
{
    QString texte;
    for (int i = 0; texte.size() < longueur; ++i)
        texte += QString::number(i % 10);
    texte[longueur / 2] = '.';
    return texte;
}

// The actions of the field's context menu, by their text without the shortcut.
QAction *action_du_menu(QMenu *menu, const QString &texte)
{
    for (QAction *action : menu->actions())
        if (action->text().section('\t', 0, 0).remove('&') == texte)
            return action;
    return nullptr;
}

} // namespace

class TestChamp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparer_application(); }
    void init()
    {
        construire_fenetre();
        root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    }
    void cleanup() { fermer_fenetre(); }

    void insertion_data();
    void insertion();
    void limite_de_vingt_mille_caracteres_data();
    void limite_de_vingt_mille_caracteres();
    void caracteres_refuses_data();
    void caracteres_refuses();
    void limite_en_caracteres_data();
    void limite_en_caracteres();
    void annuler_et_retablir_data();
    void annuler_et_retablir();
    void plusieurs_editions_annulees_une_a_une();
    void menu_annuler_et_retablir();
    void texte_du_programme_efface_l_historique();
    void ecarts_avec_la_ligne_de_qt_data();
    void ecarts_avec_la_ligne_de_qt();
    void collage_du_bouton_du_milieu();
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

    for (QLineEdit *champ : champs()) {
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

void TestChamp::limite_de_vingt_mille_caracteres_data()
{
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<bool>("accepte");

    QTest::newRow("20,000 characters: kept") << 20'000 << true;
    QTest::newRow("20,001 characters: refused") << 20'001 << false;
}

// The limit as the user meets it, written as the figure itself.
void TestChamp::limite_de_vingt_mille_caracteres()
{
    QFETCH(int, caracteres);
    QFETCH(bool, accepte);

    for (QLineEdit *champ : champs()) {
        champ->setFocus();
        champ->selectAll();
        inserer(champ, "Ctrl+V", QString(caracteres, '4'));
        QCOMPARE(champ->text().size(),
                 accepte ? caracteres : 1 + qsizetype(champ == entry_longueur));
    }
}

void TestChamp::caracteres_refuses_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("accepte");

    const QChar nul(0), haute(0xD835), basse(0xDFD3);
    for (const char *mode : {"Ctrl+V", "menu's Paste", "drop", "input method"}) {
        QTest::addRow("%s: a NUL inside", mode) << mode << QString("12") + nul + " 34" << false;
        QTest::addRow("%s: a NUL alone", mode) << mode << QString(nul) << false;
        QTest::addRow("%s: half a pair, the first", mode) << mode << QString("7") + haute << false;
        QTest::addRow("%s: half a pair, the second", mode) << mode << QString(basse) + "7" << false;
        QTest::addRow("%s: a whole pair", mode) << mode << QString(haute) + basse << true;
    }
}

// Text that holds U+0000 or half a surrogate pair is refused whole, whatever brings it: a C
// reader of the field would stop at the NUL, and half a pair is no character.
void TestChamp::caracteres_refuses()
{
    QFETCH(QString, mode);
    QFETCH(QString, texte);
    QFETCH(bool, accepte);

    entry_longueur->setText("10");
    entry_longueur->setFocus();
    entry_longueur->setCursorPosition(mode == "drop" ? 0 : 2);
    inserer(entry_longueur, mode, texte);
    const QString attendu = !accepte ? "10" : mode == "drop" ? texte + "10" : "10" + texte;
    QCOMPARE(entry_longueur->text(), attendu);
}

void TestChamp::limite_en_caracteres_data()
{
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<int>("inseres");
    QTest::addColumn<bool>("accepte");

    const int limite = longueur_maximale_champ;
    const QString chiffre_gras = QString::fromUtf8("\U0001D7D3"); // 𝟓, two UTF-16 units
    QTest::newRow("digits outside the BMP, up to the limit") << chiffre_gras << limite << true;
    QTest::newRow("digits outside the BMP, one past") << chiffre_gras << limite + 1 << false;
    QTest::newRow("ideograms, up to the limit") << QString::fromUtf8("\u65e5") << limite << true;
    QTest::newRow("emoji, far past") << QString::fromUtf8("\U0001F600") << 3 * limite << false;
}

// The limit counts characters whatever their script: a text of twice as many UTF-16 units is
// kept whole when it has no more characters than the limit.
void TestChamp::limite_en_caracteres()
{
    QFETCH(QString, caractere);
    QFETCH(int, inseres);
    QFETCH(bool, accepte);

    entry_hauteur->setFocus();
    entry_hauteur->selectAll();
    const QString texte = caractere.repeated(inseres);
    inserer(entry_hauteur, "Ctrl+V", texte);
    QCOMPARE(entry_hauteur->text() == texte, accepte);
    if (!accepte)
        QCOMPARE(entry_hauteur->text(), QString("5"));
}

void TestChamp::annuler_et_retablir_data()
{
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QString>("edition");

    for (const int longueur : {500, 999, 1'000, 5'000, 19'990})
        for (const char *edition :
             {"typing", "Backspace", "Ctrl+Backspace", "deleting a selection", "pasting"})
            QTest::addRow("%d characters, %s", longueur, edition) << longueur << edition;
}

// Ctrl+Z takes back the edit just made, whatever the length of the text, and Ctrl+Shift+Z brings
// it back, with the cursor, or the selection, as it stood each time.
void TestChamp::annuler_et_retablir()
{
    QFETCH(int, longueur);
    QFETCH(QString, edition);

    entry_hauteur->setFocus();
    const QString avant = nombre_long(longueur);
    QApplication::clipboard()->setText(avant);
    entry_hauteur->selectAll();
    QTest::keyClick(entry_hauteur, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(entry_hauteur->text(), avant);

    const QString selection = editer(entry_hauteur, edition);
    const QString apres = entry_hauteur->text();
    const int curseur_apres = entry_hauteur->cursorPosition();
    QVERIFY(apres != avant);

    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(entry_hauteur->text() == avant,
             qPrintable(QString("%1 characters after undo").arg(entry_hauteur->text().size())));
    QCOMPARE(entry_hauteur->selectedText(), selection);
    if (edition == "pasting")
        QCOMPARE(entry_hauteur->cursorPosition(), longueur / 2);
    else if (selection.isEmpty())
        QCOMPARE(entry_hauteur->cursorPosition(), longueur);

    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(entry_hauteur->text() == apres,
             qPrintable(QString("%1 characters after redo").arg(entry_hauteur->text().size())));
    QCOMPARE(entry_hauteur->cursorPosition(), curseur_apres);

    // And back once more: the paste that filled the field is undone too, to the first "5".
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry_hauteur->text(), QString("5"));
}

// Edits of different kinds are undone one by one, newest first; a word typed goes back whole.
void TestChamp::plusieurs_editions_annulees_une_a_une()
{
    entry_longueur->setFocus();
    entry_longueur->end(false);
    QTest::keyClicks(entry_longueur, "25");          // "1025"
    QTest::keyClick(entry_longueur, Qt::Key_Home);   // the cursor moves: a new step
    QTest::keyClick(entry_longueur, Qt::Key_Delete); // "025"
    QTest::keyClick(entry_longueur, Qt::Key_Delete); // "25"
    inserer(entry_longueur, "Ctrl+V", "-");          // "-25"
    const QStringList etats{"-25", "25", "1025", "10"};
    for (qsizetype i = 1; i < etats.size(); ++i) {
        QTest::keyClick(entry_longueur, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entry_longueur->text(), etats[i]);
    }
    QTest::keyClick(entry_longueur, Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
    QCOMPARE(entry_longueur->text(), QString("10"));
    for (qsizetype i = etats.size() - 2; i >= 0; --i) {
        QTest::keyClick(entry_longueur, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(entry_longueur->text(), etats[i]);
    }
    // A new edit after an undo leaves nothing to redo.
    QTest::keyClick(entry_longueur, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(entry_longueur, "7");
    QTest::keyClick(entry_longueur, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(entry_longueur->text(), QString("725"));
}

// The context menu's "Annuler" and "Rétablir" use the same history, and say when they can act.
void TestChamp::menu_annuler_et_retablir()
{
    auto *champ = static_cast<Champ *>(entry_pourcentage);
    champ->setFocus();
    champ->selectAll();
    inserer(champ, "Ctrl+V", QString(5'000, '3'));

    const auto ouvrir_menu = [champ] {
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5),
                               champ->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(champ, &clic);
        return champ->findChild<QMenu *>();
    };
    QMenu *premier = ouvrir_menu();
    QVERIFY(premier);
    QVERIFY(action_du_menu(premier, "Annuler")->isEnabled());
    QVERIFY(!action_du_menu(premier, "Rétablir")->isEnabled());
    action_du_menu(premier, "Annuler")->trigger();
    QCOMPARE(champ->text(), QString("0"));
    premier->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QMenu *second = ouvrir_menu();
    QVERIFY(second);
    QVERIFY(action_du_menu(second, "Rétablir")->isEnabled());
    action_du_menu(second, "Rétablir")->trigger();
    QCOMPARE(champ->text(), QString(5'000, '3'));
    second->close();
}

// A text that the program puts in a field, as the result, starts a new history there, as Qt's own
// does: Ctrl+Z never brings back an older result.
void TestChamp::texte_du_programme_efface_l_historique()
{
    entry_pourcentage->setFocus();
    QTest::keyClicks(entry_pourcentage, "9");
    QVERIFY(static_cast<Champ *>(entry_pourcentage)->peut_annuler());
    bouton_calculer->click();
    QCOMPARE(entry_pourcentage->text(), QString("50.00 %"));
    QVERIFY(!static_cast<Champ *>(entry_pourcentage)->peut_annuler());
    entry_pourcentage->setFocus();
    QTest::keyClick(entry_pourcentage, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry_pourcentage->text(), QString("50.00 %"));
}

void TestChamp::ecarts_avec_la_ligne_de_qt_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("curseur");

    // Each of the README's deviations from Qt's line edit, as the user meets it.
    QTest::newRow("composing, a key ends the composition first")
        << "1"
        << "touche:End compose:55 touche:Right tape:2"
        << "12" << 2;
    QTest::newRow("redo puts the cursor where the edit left it")
        << "12345"
        << "touche:End touche:Backspace touche:Ctrl+Z touche:Home touche:Ctrl+Shift+Z"
        << "1234" << 4;
    QTest::newRow("nothing typed after a redo joins it")
        << ""
        << "tape:1 touche:Backspace touche:Ctrl+Z touche:Ctrl+Shift+Z tape:2 touche:Ctrl+Z"
        << "" << 0;
    QTest::newRow("a move before a refused edit still ends the step")
        << "1"
        << "touche:End tape:2 touche:Home colle_trop_long tape:3 touche:Ctrl+Z"
        << "12" << 0;
    QTest::newRow("a refused edit leaves what was undone to be redone")
        << "1"
        << "touche:End tape:2 touche:Ctrl+Z colle_trop_long touche:Ctrl+Shift+Z"
        << "12" << 2;
}

// Where Qt's line edit goes wrong, the fields do otherwise, as the README lists it: the text and
// the cursor after each sequence of the user's.
void TestChamp::ecarts_avec_la_ligne_de_qt()
{
    QFETCH(QString, depart);
    QFETCH(QString, actions);

    entry_hauteur->setText(depart);
    entry_hauteur->setFocus();
    for (const QString &action : actions.split(' ')) {
        const QString genre = action.section(':', 0, 0), valeur = action.section(':', 1);
        if (genre == "tape") {
            QTest::keyClicks(entry_hauteur, valeur);
        } else if (genre == "touche") {
            const QKeyCombination touche = QKeySequence::fromString(valeur)[0];
            QTest::keyClick(entry_hauteur, touche.key(), touche.keyboardModifiers());
        } else if (genre == "compose") {
            QInputMethodEvent saisie(valeur, {});
            QApplication::sendEvent(entry_hauteur, &saisie);
        } else if (genre == "colle_trop_long") { // past the limit: refused whole
            const QString avant = entry_hauteur->text();
            inserer(entry_hauteur, "Ctrl+V", QString(longueur_maximale_champ, '7'));
            QCOMPARE(entry_hauteur->text(), avant);
        } else {
            QFAIL(qPrintable("no such action: " + action));
        }
    }
    QTEST(entry_hauteur->text(), "texte");
    QTEST(entry_hauteur->cursorPosition(), "curseur");
}

// Text pasted with the middle button, from the X11 selection, is a step of its own: what is typed
// next is undone apart from it. Qt pastes so only where the platform has that selection: under X11
// (test_champ_x11).
void TestChamp::collage_du_bouton_du_milieu()
{
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("no X11 selection on this platform: test_champ_x11 runs this under X11");
    entry_hauteur->setText("12");
    entry_hauteur->setFocus();
    entry_hauteur->end(false);
    QApplication::clipboard()->setText("34", QClipboard::Selection);
    QTest::mouseClick(entry_hauteur, Qt::MiddleButton, {},
                      QPoint(entry_hauteur->width() - 3, entry_hauteur->height() / 2));
    QCOMPARE(entry_hauteur->text(), QString("1234"));
    QTest::keyClicks(entry_hauteur, "5");
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry_hauteur->text(), QString("1234"));
    QTest::keyClick(entry_hauteur, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entry_hauteur->text(), QString("12"));
}

QTEST_MAIN(TestChamp)
#include "test_champ.moc"
