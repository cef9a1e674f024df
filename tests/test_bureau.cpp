// The window on the desktops users run: dark palettes, large desktop fonts, and windows shrunk
// below their content.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMap>
#include <QScreen>
#include <QTest>

class TestBureau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void contraste_des_textes_data();
    void contraste_des_textes();
    void polices_du_bureau_data();
    void polices_du_bureau();
    void resultats_longs_data();
    void resultats_longs();
    void fenetre_retrecie_data();
    void fenetre_retrecie();
    void rangee_repliee_puis_depliee_data();
    void rangee_repliee_puis_depliee();

private:
    QPalette palette_initiale;
    QFont police_initiale;
};

void TestBureau::initTestCase()
{
    preparer_application();
    palette_initiale = QApplication::palette();
    police_initiale = QApplication::font();
    // The measuring rule itself: black on white is the largest contrast there is.
    QCOMPARE(contraste(Qt::black, Qt::white), 21.0);
}

void TestBureau::cleanup()
{
    if (root)
        fermer_fenetre();
    QApplication::setPalette(palette_initiale);
    QApplication::setFont(police_initiale);
}

void TestBureau::contraste_des_textes_data()
{
    QTest::addColumn<bool>("sombre");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("etat");

    for (const bool sombre : {false, true}) {
        const char *palette = sombre ? "dark" : "default";
        const auto ligne = [&](const char *widget, const char *etat) {
            QTest::addRow("%s palette: %s %s", palette, widget, etat) << sombre << widget << etat;
        };
        for (const auto &[etiquette, champ] : noms_de_la_rangee)
            ligne(etiquette, "");
        for (const auto &[etiquette, champ] : noms_de_la_rangee)
            ligne(champ, "");
        ligne("entry_pourcentage", "selected");
        ligne("entry_pourcentage", "disabled");
        for (const char *etat : {"", "focused", "pressed", "disabled"})
            ligne("bouton_calculer", etat);
    }
}

// Every text stays readable, at least 4.5 : 1 against its own face, under the desktop's palette;
// where the program fixes a face (the result field, the button) it fixes the text on it too.
void TestBureau::contraste_des_textes()
{
    QFETCH(bool, sombre);
    QFETCH(QString, widget);
    QFETCH(QString, etat);

    if (sombre)
        QApplication::setPalette(palette_sombre());
    construire_fenetre();
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    QWidget *cible = root->findChild<QWidget *>(widget);
    QVERIFY(cible);

    if (etat == "selected") { // a text longer than the field, selected from end to end
        entry_pourcentage->setText(QString(40, '7'));
        entry_pourcentage->selectAll();
    } else if (etat == "disabled") {
        cible->setEnabled(false);
    } else if (etat == "focused") {
        cible->setFocus();
        QVERIFY(cible->hasFocus());
    } else if (etat == "pressed") {
        bouton_calculer->setDown(true);
    }

    // Inside the frame or border that the style draws around fields and the button.
    const int bord = qobject_cast<QLabel *>(cible) ? 0 : 3;
    const QImage image = capturer(cible);
    const double mesure =
        contraste_du_texte(image, image.rect().adjusted(bord, bord, -bord, -bord));
    QVERIFY2(mesure >= 4.5, qPrintable(QString("contrast %1 : 1").arg(mesure, 0, 'f', 2)));
}

void TestBureau::polices_du_bureau_data()
{
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("points");

    for (const char *famille : {"DejaVu Sans", "Liberation Sans", "Cantarell"})
        for (const int points : {9, 10, 11, 12, 14, 16, 20, 24})
            QTest::addRow("%s %d", famille, points) << famille << points;
    QTest::newRow("Liberation Serif 13") << "Liberation Serif" << 13;
}

// Whatever the desktop's font, every label shows whole, next to its field, nothing overlaps, and
// the window opens at 500 × 400 or, where the content needs more, just large enough for it, but
// never larger than the screen's free area (the offscreen screen is 800 pixels wide): where the
// input row would not fit, its pairs wrap onto further lines, each centred.
void TestBureau::polices_du_bureau()
{
    QFETCH(QString, famille);
    QFETCH(int, points);

    QApplication::setFont(QFont(famille, points));
    QCOMPARE(QFontInfo(QApplication::font()).family(), famille); // the font is really there
    construire_fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    const QSize disponible = root->screen()->availableGeometry().size();

    for (const auto &[label, champ] : paires_de_la_rangee())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                     label->contentsRect().width(),
                 qPrintable(label->objectName()));
    const QString paires = chevauchements();
    QVERIFY2(paires.isEmpty(), qPrintable("overlapping: " + paires));
    for (QWidget *widget : widgets_visibles())
        QVERIFY2(root->rect().contains(dans_la_fenetre(widget)), qPrintable(widget->objectName()));

    // Each label directly left of its field, on the same line.
    int une_ligne = 0;
    for (const auto &[label, champ] : paires_de_la_rangee()) {
        QCOMPARE(label->geometry().right() + 1 + 5 + 2, champ->x());
        QVERIFY(qAbs(label->geometry().center().y() - champ->geometry().center().y()) <= 1);
        une_ligne += 5 + label->width() + 5 + 2 + champ->width() + 2;
    }
    // One line wherever it fits, as at ordinary sizes; else several, each centred.
    const QList<Champ *> tous = champs();
    const bool sur_une_ligne = std::all_of(tous.begin(), tous.end(), [&](const Champ *champ) {
        return champ->y() == tous.first()->y();
    });
    QCOMPARE(sur_une_ligne, une_ligne <= disponible.width());
    for (const auto &[label, champ] : paires_de_la_rangee()) {
        int gauche = frame_entrees->width(), droite = 0;
        for (const auto &[autre_label, autre_champ] : paires_de_la_rangee())
            if (autre_champ->y() == champ->y()) {
                gauche = std::min(gauche, autre_label->x() - 5);
                droite = std::max(droite, autre_champ->geometry().right() + 1 + 2);
            }
        QVERIFY2(qAbs(gauche - (frame_entrees->width() - droite)) <= 1,
                 qPrintable(QString("the line of %1 is not centred").arg(label->text())));
    }

    const int largeur = std::max(500, frame_entrees->width());
    const int hauteur = std::max(400, dans_la_fenetre(bouton_calculer).bottom() + 1 + 15);
    QCOMPARE(root->size(), QSize(largeur, hauteur).boundedTo(disponible));
}

void TestBureau::resultats_longs_data()
{
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<int>("caracteres"); // in the result

    for (const auto &[famille, points] : {std::pair("DejaVu Sans", 9), {"DejaVu Sans", 16}}) {
        const auto ligne = [&](const char *hauteur, int caracteres) {
            QTest::addRow("%s %d: %s", famille, points, hauteur)
                << famille << points << hauteur << caracteres;
        };
        ligne("nan", 5);
        ligne("5", 8);
        ligne("123456", 13);
        ligne("-1e10", 19);
        ligne("1e20", 28);
        ligne("1e32", 40);
        ligne("1e300", 308);
    }
}

// In a window the user has not sized, every result shows whole, the window growing with the field
// as far as the screen allows; beyond that, the field shows the result's beginning, and its
// tooltip the whole. The next short
// result brings the field back to ten characters.
void TestBureau::resultats_longs()
{
    QFETCH(QString, famille);
    QFETCH(int, points);
    QFETCH(QString, hauteur);
    QFETCH(int, caracteres);

    QApplication::setFont(QFont(famille, points));
    construire_fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    const int dix_caracteres = entry_pourcentage->width();
    entry_hauteur->setText(hauteur);
    entry_longueur->setText("1");
    bouton_calculer->click();
    mettre_en_page();
    const QString resultat = entry_pourcentage->text();
    QCOMPARE(resultat.size(), caracteres);

    const QString paires = chevauchements();
    QVERIFY2(paires.isEmpty(), qPrintable("overlapping: " + paires));
    for (QWidget *widget : widgets_visibles())
        QVERIFY2(root->rect().contains(dans_la_fenetre(widget)), qPrintable(widget->objectName()));
    QVERIFY(root->width() <= root->screen()->availableGeometry().width());

    // The text's ink, on the field's face: from its first dark column to its last.
    const QImage image = capturer(entry_pourcentage);
    int premiere = image.width(), derniere = -1;
    for (int x = 0; x < image.width(); ++x)
        if (contient_encre(image, QRect(x, 4, 1, image.height() - 8))) {
            premiere = std::min(premiere, x);
            derniere = x;
        }
    const int largeur_texte = entry_pourcentage->fontMetrics().horizontalAdvance(resultat);
    const int interieur = entry_pourcentage->width() - 2 * 3;
    if (largeur_texte < interieur) { // the whole text, centred, none of it cut off
        QVERIFY2(premiere > 3 && derniere < image.width() - 4,
                 qPrintable(QString("ink from %1 to %2").arg(premiere).arg(derniere)));
        QVERIFY2(qAbs((derniere - premiere + 1) - largeur_texte) <= 4,
                 qPrintable(QString("%1 pixels of ink for %2 of text")
                                .arg(derniere - premiere + 1)
                                .arg(largeur_texte)));
        QVERIFY(entry_pourcentage->toolTip().isEmpty());
    } else { // too long for the screen: its beginning, and the whole in the tooltip
        QCOMPARE(caracteres, 308);
        QCOMPARE(entry_pourcentage->cursorPosition(), 0);
        QVERIFY2(premiere <= 8, qPrintable(QString("the ink starts at %1").arg(premiere)));
        QCOMPARE(entry_pourcentage->toolTip(), resultat);
        QCOMPARE(QAccessible::queryAccessibleInterface(entry_pourcentage)->text(QAccessible::Value),
                 resultat);
    }

    entry_hauteur->setText("5");
    entry_longueur->setText("10");
    bouton_calculer->click();
    mettre_en_page();
    QCOMPARE(entry_pourcentage->width(), dix_caracteres);
    QVERIFY(entry_pourcentage->toolTip().isEmpty());
}

void TestBureau::fenetre_retrecie_data()
{
    QTest::addColumn<QSize>("taille");

    QTest::newRow("450 x 300") << QSize(450, 300);
    QTest::newRow("200 x 150") << QSize(200, 150);
    QTest::newRow("50 x 50") << QSize(50, 50);
    QTest::newRow("narrow and tall") << QSize(120, 600);
}

// Shrunk below its content, the window scrolls what does not fit at its bottom and right: no
// widget shrinks or is painted over another, the drawing stays where it was, and the left edge
// stays in view; the input row may wrap (see rangee_repliee_puis_depliee).
void TestBureau::fenetre_retrecie()
{
    QFETCH(QSize, taille);

    construire_fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    QList<QRect> avant;
    for (QWidget *widget : widgets_visibles())
        avant << dans_la_fenetre(widget);

    root->resize(taille);
    QTRY_COMPARE_WITH_TIMEOUT(root->size(), taille, attente_maximale_ms);
    QCOMPARE(root->minimumSize(), QSize(0, 0));

    const QList<QWidget *> widgets = widgets_visibles();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QRect apres = dans_la_fenetre(widgets[i]);
        QVERIFY2(apres.size() == avant[i].size() && apres.y() >= avant[i].y() && apres.x() >= 0,
                 qPrintable(widgets[i]->objectName()));
    }
    QCOMPARE(dans_la_fenetre(canvas).y(), avant.first().y());
    const QString paires = chevauchements();
    QVERIFY2(paires.isEmpty(), qPrintable("overlapping: " + paires));
}

void TestBureau::rangee_repliee_puis_depliee_data()
{
    QTest::addColumn<int>("retrait"); // how much narrower than the one-line row the window is
    QTest::addColumn<int>("lignes");

    QTest::newRow("one pixel too narrow") << 1 << 2;
    QTest::newRow("narrower than the drawing: the content scrolls") << 200 << 2;
}

// Made narrower than the input row on one line, the window wraps the row to its own width, or to
// the drawing's where that is wider (the content then scrolls), each label still directly left of
// its field, each line centred, nothing cut off at the right; widened again, every widget is back
// where it was, to the pixel.
void TestBureau::rangee_repliee_puis_depliee()
{
    QFETCH(int, retrait);
    QFETCH(int, lignes);

    construire_fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    const QSize initiale = root->size();
    QList<QRect> avant;
    for (QWidget *widget : widgets_visibles())
        avant << dans_la_fenetre(widget);

    const int largeur = frame_entrees->width() - retrait;
    root->resize(largeur, initiale.height() + 200); // tall enough for the lines: no scroll bar
    QTRY_COMPARE_WITH_TIMEOUT(root->width(), largeur, attente_maximale_ms);
    const int contenu = frame_entrees->parentWidget()->width();
    QCOMPARE(contenu, std::max(largeur, canvas->width()));
    QMap<int, QPair<int, int>> lignes_vues; // each line's y: its left and right edges
    for (const auto &[etiquette, champ] : paires_de_la_rangee()) {
        const QRect e = dans_la_fenetre(etiquette), c = dans_la_fenetre(champ);
        QCOMPARE(c.x(), e.right() + 1 + 5 + 2);
        QCOMPARE(c.center().y(), e.center().y());
        QVERIFY2(e.x() >= 5 && c.right() + 2 < contenu,
                 qPrintable(QString("%1: label at %2, field to %3 of %4")
                                .arg(champ->objectName())
                                .arg(e.x())
                                .arg(c.right())
                                .arg(contenu)));
        if (!lignes_vues.contains(c.y())) // pairs come in order, left to right
            lignes_vues[c.y()].first = e.x() - 5;
        lignes_vues[c.y()].second = c.right() + 1 + 2;
    }
    QCOMPARE(lignes_vues.size(), lignes);
    for (const auto &[gauche, droite] : lignes_vues) // each line centred in the window
        QVERIFY2(std::abs(gauche - (contenu - droite)) <= 1,
                 qPrintable(QString("%1 left, %2 right").arg(gauche).arg(contenu - droite)));
    const QString chevauches = chevauchements();
    QVERIFY2(chevauches.isEmpty(), qPrintable("overlapping: " + chevauches));
    // The row as tall as its lines, the gaps between them included: the button keeps its 5 + 15
    // pixels below the last line.
    int bas_de_la_rangee = 0;
    for (QWidget *widget : widgets_de_la_rangee())
        bas_de_la_rangee = std::max(bas_de_la_rangee, dans_la_fenetre(widget).bottom());
    QCOMPARE(dans_la_fenetre(bouton_calculer).y(), bas_de_la_rangee + 1 + 5 + 15);

    root->resize(initiale);
    QTRY_COMPARE_WITH_TIMEOUT(root->size(), initiale, attente_maximale_ms);
    const QList<QWidget *> widgets = widgets_visibles();
    for (qsizetype i = 0; i < widgets.size(); ++i)
        QCOMPARE(dans_la_fenetre(widgets[i]), avant[i]);
}

QTEST_MAIN(TestBureau)
#include "test_bureau.moc"
