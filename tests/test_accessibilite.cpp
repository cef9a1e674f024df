// What assistive technologies are given, read through Qt's accessibility interfaces offscreen:
// names, the drawing's description and text, the tab order, each field's whole text, the pieces
// around an offset, and the characters' rectangles and the offsets found at points on the screen.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

namespace {
QAccessibleInterface *interface_de(const char *nom)
{
    return QAccessible::queryAccessibleInterface(root->findChild<QWidget *>(nom));
}

} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparer_application(); }
    void init() { construire_fenetre(); }
    void cleanup() { fermer_fenetre(); }

    void noms_data();
    void noms();
    void description_du_dessin_data();
    void description_du_dessin();
    void ordre_de_tabulation();
    void texte_lu_en_entier_data();
    void texte_lu_en_entier();
    void fenetre_et_champ_resultat();
    void rectangles_des_caracteres_data();
    void rectangles_des_caracteres();
    void rectangles_d_un_champ_plein();
    void rectangle_apres_defilement();
    void points_sur_le_dessin();
    void rectangle_du_curseur_comme_celui_de_qt_data();
    void rectangle_du_curseur_comme_celui_de_qt();
    void morceaux_autour_d_une_position_data();
    void morceaux_autour_d_une_position();
    void morceaux_aux_positions_nommees();
};

void TestAccessibilite::noms_data()
{
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("height") << "entry_hauteur"
                            << "Hauteur" << QAccessible::EditableText;
    QTest::newRow("length") << "entry_longueur"
                            << "Longueur" << QAccessible::EditableText;
    QTest::newRow("result") << "entry_pourcentage"
                            << "Pourcentage" << QAccessible::EditableText;
    QTest::newRow("button") << "bouton_calculer"
                            << "Calcule du Pourcentage de pente" << QAccessible::Button;
    QTest::newRow("drawing") << "canvas"
                             << "Triangle" << QAccessible::Graphic;
}

void TestAccessibilite::noms()
{
    QFETCH(QString, objet);
    QFETCH(QString, nom);
    QFETCH(QAccessible::Role, role);

    QAccessibleInterface *interface = interface_de(qPrintable(objet));
    QVERIFY(interface && interface->isValid());
    QCOMPARE(interface->text(QAccessible::Name), nom);
    QCOMPARE(interface->role(), role);
    // A field's text can be edited and selected, as a screen reader tells its user.
    const bool champ = role == QAccessible::EditableText;
    QCOMPARE(bool(interface->state().editable), champ);
    QCOMPARE(bool(interface->state().selectableText), champ);
}

void TestAccessibilite::description_du_dessin_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<QString>("description");

    QTest::newRow("3 / 4") << "3"
                           << "4"
                           << "Triangle rectangle : hauteur 3, longueur 4";
    QTest::newRow("shortest forms") << "0.1"
                                    << "1e300"
                                    << "Triangle rectangle : hauteur 0.1, longueur 1e+300";
    QTest::newRow("as read, not as typed") << " 1_0.50 "
                                           << "2.5e0"
                                           << "Triangle rectangle : hauteur 10.5, longueur 2.5";
    QTest::newRow("-0 and infinity") << "-0"
                                     << "inf"
                                     << "Triangle rectangle : hauteur -0, longueur inf";
    QTest::newRow("NaN") << "-nan"
                         << "1"
                         << "Triangle rectangle : hauteur nan, longueur 1";
}

void TestAccessibilite::description_du_dessin()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(QString, description);

    QAccessibleInterface *dessin = interface_de("canvas");
    QCOMPARE(dessin->text(QAccessible::Description),
             QString("Triangle rectangle : hauteur 5, longueur 10"));
    entry_hauteur->setText(hauteur);
    entry_longueur->setText(longueur);
    bouton_calculer->click();
    QCOMPARE(dessin->text(QAccessible::Description), description);

    // A review of the screen reads the drawing's text: the description again, one line whose
    // characters share the drawing's width, each found again at either of its edges.
    QAccessibleTextInterface *texte = dessin->textInterface();
    QVERIFY(texte);
    QCOMPARE(texte->text(0, texte->characterCount()), description);
    int debut = -1, fin = -1;
    QCOMPARE(texte->textAtOffset(0, QAccessible::LineBoundary, &debut, &fin), description);
    const QRect zone(canvas->mapToGlobal(QPoint(2, 2)), QSize(400, 250));
    QRect lignes;
    for (int position = 0; position < texte->characterCount(); ++position) {
        const QRect caractere = texte->characterRect(position);
        QCOMPARE(caractere.top(), zone.top());
        QCOMPARE(caractere.height(), zone.height());
        QCOMPARE(texte->offsetAtPoint(caractere.topLeft()), position);
        QCOMPARE(texte->offsetAtPoint(caractere.bottomRight()), position);
        lignes |= caractere;
    }
    QCOMPARE(lignes, zone);
}

// Tab goes height → length → percentage → button and back to the height; the drawing area takes
// no focus.
void TestAccessibilite::ordre_de_tabulation()
{
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    entry_hauteur->setFocus();
    const QWidget *attendus[] = {entry_longueur, entry_pourcentage, bouton_calculer, entry_hauteur};
    for (const QWidget *attendu : attendus) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), attendu);
    }
}

void TestAccessibilite::texte_lu_en_entier_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("position");

    QTest::newRow("one digit") << "5" << 0;
    QTest::newRow("two digits, asked at the end") << "10" << 2;
    QTest::newRow("a result, asked in the middle") << "75.00 %" << 3;
    QTest::newRow("empty") << "" << 0;
}

// A field's text is one run of attributes from end to end, whatever offset is asked: a screen
// reader that reads up to the end of the last run reads it all.
void TestAccessibilite::texte_lu_en_entier()
{
    QFETCH(QString, texte);
    QFETCH(int, position);

    for (const auto &[etiquette, nom] : noms_de_la_rangee) {
        root->findChild<QLineEdit *>(nom)->setText(texte);
        QAccessibleTextInterface *textuel = interface_de(nom)->textInterface();
        QVERIFY(textuel);
        int debut = -1, fin = -1;
        textuel->attributes(position, &debut, &fin);
        QCOMPARE(debut, 0);
        QCOMPARE(fin, texte.size());
        QCOMPARE(textuel->text(0, textuel->characterCount()), texte);
        QCOMPARE(interface_de(nom)->text(QAccessible::Value), texte);
    }
}

// The window is a frame named by its title; the result field says what it holds.
void TestAccessibilite::fenetre_et_champ_resultat()
{
    QAccessibleInterface *fenetre = QAccessible::queryAccessibleInterface(root);
    QCOMPARE(fenetre->role(), QAccessible::Window);
    QCOMPARE(fenetre->text(QAccessible::Name), QString("Calculateur Pourcentage de Pente"));
    QCOMPARE(interface_de("entry_pourcentage")->text(QAccessible::Description),
             QString("Résultat du calcul"));
    QVERIFY(interface_de("entry_pourcentage")->state().editable);
}

void TestAccessibilite::rectangles_des_caracteres_data()
{
    QTest::addColumn<QString>("texte");

    QTest::newRow("a result") << "-17636571.43 %";
    QTest::newRow("600 digits, past the layout's pieces") << QString("0123456789").repeated(60);
    QTest::newRow("letters that kern") << QString("AVAWAY Ta To ").repeated(40);
    QTest::newRow("right to left") << QString::fromUtf8("١٢٣ abc ٤٥٦");
    QTest::newRow("spaces at the end") << QString::fromUtf8("12   ");
    // 255 units, then a character of two: the layout's first piece ends at 256.
    QTest::newRow("an accented letter across the layout's first cut")
        << QString(255, 'e') + QString::fromUtf8("e\u0301") + QString(300, 'e');
}

// Each character's rectangle, as a magnifier or a screen reader's highlight asks for it, starts
// where the field puts its cursor before that character, whichever part of the text shows.
void TestAccessibilite::rectangles_des_caracteres()
{
    QFETCH(QString, texte);

    entry_longueur->setText(texte);
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    QAccessibleTextInterface *textuel = interface_de("entry_longueur")->textInterface();
    for (const int position :
         {0, 1, int(texte.size()) / 3, 255, 256, 257, 300, 599, int(texte.size()) - 1}) {
        if (position >= texte.size() || texte[position].category() == QChar::Mark_NonSpacing)
            continue; // no cursor stands inside a character
        entry_longueur->setCursorPosition(position);
        const QRect curseur = entry_longueur->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint attendu = entry_longueur->mapToGlobal(curseur.center());
        const QRect rectangle = textuel->characterRect(position);
        const int bord = entry_longueur->isRightToLeft() || texte.isRightToLeft()
                             ? rectangle.right() + 1
                             : rectangle.left();
        QVERIFY2(!rectangle.isEmpty() && std::abs(bord - attendu.x()) <= 1,
                 qPrintable(QString("character %1: %2 wide at %3, the cursor at %4")
                                .arg(position)
                                .arg(rectangle.width())
                                .arg(bord)
                                .arg(attendu.x())));
        // And a point on the screen just inside its leading edge, as a magnifier or a mouse
        // review sends it, finds it again.
        const QPoint pres_du_bord(bord == rectangle.left() ? bord + 1 : bord - 2,
                                  rectangle.center().y());
        QCOMPARE(textuel->offsetAtPoint(pres_du_bord), position);
    }
}

// Every rectangle of a full field, as AT-SPI's range extents ask for them one by one, in well
// under a second: the text is laid out once, not once a character.
void TestAccessibilite::rectangles_d_un_champ_plein()
{
    entry_longueur->setText(QString(longueur_maximale_champ, '7'));
    QAccessibleTextInterface *textuel = interface_de("entry_longueur")->textInterface();
    const qint64 debut = processeur_ms();
    QRect tout;
    for (int position = 0; position < textuel->characterCount(); ++position)
        tout |= textuel->characterRect(position);
    const qint64 limite = 500 * qEnvironmentVariableIntValue("LENTEUR_SANITIZERS") + 500;
    const qint64 duree = processeur_ms() - debut;
    QVERIFY2(duree < limite, qPrintable(QString("%1 ms of processor time").arg(duree)));
    QVERIFY(tout.width() > longueur_maximale_champ); // each character a few pixels wide
}

// The field scrolls its text as it paints, after the cursor has moved: a rectangle asked for
// before that paint and again after it follows the text where it now shows.
void TestAccessibilite::rectangle_apres_defilement()
{
    entry_longueur->setText(QString("0123456789").repeated(60));
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    QAccessibleTextInterface *textuel = interface_de("entry_longueur")->textInterface();
    entry_longueur->setCursorPosition(600);
    entry_longueur->repaint(); // the end in view
    entry_longueur->setCursorPosition(5);
    const QRect avant = textuel->characterRect(5);
    entry_longueur->repaint(); // the start in view again
    const QRect curseur = entry_longueur->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect apres = textuel->characterRect(5);
    QVERIFY2(apres.left() != avant.left(), "the text did not scroll back");
    QVERIFY2(std::abs(apres.left() - entry_longueur->mapToGlobal(curseur.center()).x()) <= 1,
             qPrintable(QString("at %1, the cursor at %2")
                            .arg(apres.left())
                            .arg(entry_longueur->mapToGlobal(curseur.center()).x())));
}

// A point on the screen, as a magnifier or a mouse review sends it, finds the character of the
// drawing's text whose share of the drawing holds it, and none off the drawing.
void TestAccessibilite::points_sur_le_dessin()
{
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    QAccessibleTextInterface *textuel = interface_de("canvas")->textInterface();
    for (const int position : {0, 7, textuel->characterCount() - 1})
        QCOMPARE(textuel->offsetAtPoint(textuel->characterRect(position).center()), position);
    const QRect dessin(canvas->mapToGlobal(canvas->contentsRect().topLeft()),
                       canvas->contentsRect().size());
    for (const QPoint dehors :
         {dessin.topLeft() - QPoint(3, 0), dessin.topLeft() - QPoint(0, 3),
          dessin.bottomRight() + QPoint(3, 0), dessin.bottomRight() + QPoint(0, 3)})
        QCOMPARE(textuel->offsetAtPoint(dehors), -1);
}

void TestAccessibilite::rectangle_du_curseur_comme_celui_de_qt_data()
{
    QTest::addColumn<quint32>("graine");
    // CI's seeds; RECTANGLES_SEQUENCES=N runs N of them.
    const int sequences = std::max(4, qEnvironmentVariableIntValue("RECTANGLES_SEQUENCES"));
    for (quint32 graine = 1; graine <= quint32(sequences); ++graine)
        QTest::addRow("seed %u", graine) << graine;
}

// The field keeps where its cursor stands until something it depends on changes, for the
// characters' rectangles that screen readers ask for: after each of random results computed,
// keys, resizes, fonts and paints, the rectangle of the character at the cursor (or before it, at
// the end) starts where Qt's line edit says the cursor is at that moment, painted or not yet.
void TestAccessibilite::rectangle_du_curseur_comme_celui_de_qt()
{
    QFETCH(quint32, graine);
    QRandomGenerator hasard(graine);
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    // Results of other lengths, and of one length but other widths ("nan %", "inf %").
    static const char *const hauteurs[] = {"3", "1e300", "nan", "inf", "-0", "2e300", "1"};
    // A space too: at the end of the text, its width still counts.
    static const Qt::Key touches[] = {Qt::Key_7,     Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Left,
                                      Qt::Key_Right, Qt::Key_Home,  Qt::Key_End};
    QStringList faits;
    for (int pas = 0; pas < 60; ++pas) {
        Champ *champ =
            hasard.bounded(2) ? static_cast<Champ *>(entry_pourcentage) : entry_longueur.data();
        switch (hasard.bounded(6)) {
        case 0: {
            const char *hauteur = hauteurs[hasard.bounded(int(std::size(hauteurs)))];
            entry_hauteur->setText(hauteur);
            entry_longueur->setText("1");
            bouton_calculer->click();
            faits << QString("computed %1 / 1").arg(hauteur);
            break;
        }
        case 1: {
            const Qt::Key touche = touches[hasard.bounded(int(std::size(touches)))];
            QTest::keyClick(champ, touche);
            faits << QString("key %1 in %2")
                         .arg(QKeySequence(touche).toString(), champ->objectName());
            break;
        }
        case 2: {
            const QSize taille(250 + hasard.bounded(500), 200 + hasard.bounded(300));
            root->resize(taille);
            faits << QString("window %1 x %2").arg(taille.width()).arg(taille.height());
            break;
        }
        case 3: {
            QFont police = champ->font();
            police.setPointSize(8 + hasard.bounded(9));
            champ->setFont(police);
            faits << QString("%1 at %2 points").arg(champ->objectName()).arg(police.pointSize());
            break;
        }
        case 4:
            champ->repaint();
            faits << "painted " + champ->objectName();
            break;
        default:
            mettre_en_page();
            faits << "laid out";
            break;
        }
        for (Champ *un : {static_cast<Champ *>(entry_pourcentage), entry_longueur.data()}) {
            const QString texte = un->text();
            if (texte.isEmpty())
                continue;
            QAccessibleTextInterface *textuel =
                QAccessible::queryAccessibleInterface(un)->textInterface();
            const int position = un->cursorPosition();
            const int bord = position < texte.size()
                                 ? textuel->characterRect(position).left()
                                 : textuel->characterRect(position - 1).right() + 1;
            const QRect curseur = un->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const int attendu = un->mapToGlobal(curseur.center()).x();
            QVERIFY2(std::abs(bord - attendu) <= 1,
                     qPrintable(QString("%1: %2 puts its cursor at %3, its character at %4")
                                    .arg(faits.join(", "), un->objectName())
                                    .arg(attendu)
                                    .arg(bord)));
        }
    }
}

void TestAccessibilite::morceaux_autour_d_une_position_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("a field") << "entry_hauteur";
    QTest::newRow("the drawing") << "canvas";
}

// A screen reader asks for the character at an offset, and for the one before and after it: each
// answers its own, in the fields and in the drawing's text alike.
void TestAccessibilite::morceaux_autour_d_une_position()
{
    QFETCH(QString, nom);
    entry_hauteur->setText("12345");
    QAccessibleTextInterface *textuel = interface_de(qPrintable(nom))->textInterface();
    const QString texte = textuel->text(0, textuel->characterCount());
    int debut = -1, fin = -1;
    QCOMPARE(textuel->textBeforeOffset(2, QAccessible::CharBoundary, &debut, &fin),
             texte.mid(1, 1));
    QCOMPARE(debut, 1);
    QCOMPARE(textuel->textAtOffset(2, QAccessible::CharBoundary, &debut, &fin), texte.mid(2, 1));
    QCOMPARE(debut, 2);
    QCOMPARE(textuel->textAfterOffset(2, QAccessible::CharBoundary, &debut, &fin), texte.mid(3, 1));
    QCOMPARE(debut, 3);
}

// An offset of -2 names the cursor, and -1 the end of the text, as Qt's accessibility interfaces
// have it: the character at the cursor, and the one before the end.
void TestAccessibilite::morceaux_aux_positions_nommees()
{
    entry_hauteur->setText("12345");
    entry_hauteur->setCursorPosition(1);
    QAccessibleTextInterface *textuel = interface_de("entry_hauteur")->textInterface();
    int debut = -1, fin = -1;
    QCOMPARE(textuel->textAtOffset(-2, QAccessible::CharBoundary, &debut, &fin), QString("2"));
    QCOMPARE(debut, 1);
    QCOMPARE(textuel->textBeforeOffset(-2, QAccessible::CharBoundary, &debut, &fin), QString("1"));
    QCOMPARE(textuel->textBeforeOffset(-1, QAccessible::CharBoundary, &debut, &fin), QString("5"));
    QCOMPARE(debut, 4);
    QCOMPARE(textuel->textAtOffset(-1, QAccessible::CharBoundary, &debut, &fin), QString());
    QCOMPARE(debut, 5);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
