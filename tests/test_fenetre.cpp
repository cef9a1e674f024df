// The window as built: its widgets in their order with their settings and padding, centred and
// packed at the top however large the window, the default triangle's pixels, and the input row
// with a pair taken out.

#include "fenetre.h"
#include "outils_fenetre.h"
#include "rangee.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QIcon>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

struct Pixel {
    QPoint point; // canvas coordinates
    QColor couleur;
};
} // namespace
Q_DECLARE_METATYPE(Pixel)

class TestFenetre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparer_application(); }
    void init() { construire_fenetre(); }
    void cleanup();

    void etat_au_demarrage();
    void widgets_crees_dans_l_ordre();
    void disposition_centree_en_haut();
    void disposition_inchangee_quand_on_agrandit();
    void couleurs_des_champs_et_du_bouton();
    void entree_ne_fait_rien();
    void aucune_feuille_de_style();
    void pointeurs_nuls_apres_fermeture();
    void dessins_repetes_sans_accumulation();
    void pixels_du_triangle_data();
    void pixels_du_triangle();
    void legendes_visibles();
    void jambes_nettes_data() { donnees_des_jambes(); }
    void jambes_nettes();
    void rangee_sans_un_widget_data();
    void rangee_sans_un_widget();
    void icone_du_theme_apres_la_premiere_image();
};

void TestFenetre::cleanup()
{
    const QPointer<QWidget> fenetre = root;
    fermer_fenetre();
    QVERIFY(fenetre.isNull()); // closing the window releases it and every widget in it
}

void TestFenetre::etat_au_demarrage()
{
    QCOMPARE(root->windowTitle(), QString("Calculateur Pourcentage de Pente"));
    QCOMPARE(root->size(), QSize(500, 400));
    QVERIFY(root->isVisible());
    QVERIFY(!root->inherits("QDialog"));
    QCOMPARE(root->minimumSize(), QSize(0, 0));
    QCOMPARE(root->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(entry_hauteur->text(), QString("5"));
    QCOMPARE(entry_longueur->text(), QString("10"));
    QCOMPARE(entry_pourcentage->text(), QString("0"));
    QCOMPARE(label_hauteur->text(), QString("Hauteur:"));
    QCOMPARE(label_longueur->text(), QString("Longueur:"));
    QCOMPARE(label_pourcentage->text(), QString("Pourcentage:"));
    QCOMPARE(bouton_calculer->text(), QString("Calcule du Pourcentage de pente"));
    QCOMPARE(bouton_calculer->font().family(), QString("Arial"));
    QCOMPARE(bouton_calculer->font().pointSizeF(), 10.0);
    for (QLineEdit *champ : champs()) {
        QCOMPARE(champ->alignment(), Qt::AlignCenter);
        QVERIFY(!champ->isReadOnly());
    }
    const auto &elements = canvas->elements();
    QCOMPARE(elements.size(), 5u);
    QCOMPARE(std::get<Ligne>(elements[0]).arrivee, QPointF(270, 200));
    QCOMPARE(std::get<Ligne>(elements[1]).arrivee, QPointF(70, 100));
}

void TestFenetre::widgets_crees_dans_l_ordre()
{
    const auto noms = [](QWidget *parent) {
        QStringList liste;
        for (QWidget *enfant : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            liste << enfant->objectName();
        return liste;
    };
    // Stacked in the window's content, which scrolls where the screen is smaller than it.
    QCOMPARE(canvas->window(), root);
    QCOMPARE(noms(canvas->parentWidget()),
             (QStringList{"canvas", "frame_entrees", "bouton_calculer"}));
    QCOMPARE(noms(frame_entrees),
             (QStringList{"label_hauteur", "entry_hauteur", "label_longueur", "entry_longueur",
                          "label_pourcentage", "entry_pourcentage"}));
    QCOMPARE(root->findChild<QLineEdit *>("entry_hauteur"), entry_hauteur);
    QCOMPARE(root->findChild<Canevas *>("canvas"), canvas);
}

// The three rows are stacked from the top with their padding, each centred; in the input row each
// label stands directly left of its field with 5 pixels around labels and 2 around fields.
void TestFenetre::disposition_centree_en_haut()
{
    const auto centre = [](QWidget *w) { return w->geometry().center().x(); };
    QCOMPARE(canvas->geometry(), QRect(48, 10, 404, 254));
    QCOMPARE(frame_entrees->y(), 10 + 254 + 10 + 5);
    QCOMPARE(bouton_calculer->y(), frame_entrees->geometry().bottom() + 1 + 5 + 15);
    QCOMPARE(bouton_calculer->size(), bouton_calculer->sizeHint());
    for (QWidget *w : QList<QWidget *>{canvas, frame_entrees, bouton_calculer})
        QVERIFY2(qAbs(centre(w) - 249) <= 1, qPrintable(w->objectName()));
    QVERIFY2(frame_entrees->width() <= 500, "the input row fits in the window");

    int x = 0;
    for (QWidget *w : widgets_de_la_rangee()) {
        const int marge = qobject_cast<QLabel *>(w) ? 5 : 2;
        QCOMPARE(w->x(), x + marge);
        x = w->geometry().right() + 1 + marge;
    }
    QCOMPARE(frame_entrees->width(), x);

    for (QLineEdit *champ : champs()) {
        const int dix_caracteres = 10 * champ->fontMetrics().averageCharWidth();
        QVERIFY2(champ->width() >= dix_caracteres && champ->width() <= dix_caracteres + 16,
                 qPrintable(QString::number(champ->width())));
    }
}

void TestFenetre::disposition_inchangee_quand_on_agrandit()
{
    QList<QSize> tailles;
    QList<int> hauteurs;
    for (QWidget *w : QList<QWidget *>{canvas, frame_entrees, bouton_calculer}) {
        tailles << w->size();
        hauteurs << w->y();
    }
    root->resize(900, 700);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->x(), (900 - 404) / 2, attente_maximale_ms);
    int i = 0;
    for (QWidget *w : QList<QWidget *>{canvas, frame_entrees, bouton_calculer}) {
        QCOMPARE(w->size(), tailles[i]);
        QCOMPARE(w->y(), hauteurs[i++]);
        QVERIFY(qAbs(w->geometry().center().x() - 449) <= 1);
    }
    QCOMPARE(std::get<Ligne>(canvas->elements()[0]).arrivee, QPointF(270, 200));
}

void TestFenetre::couleurs_des_champs_et_du_bouton()
{
    const QImage champ = capturer(entry_pourcentage);
    QCOMPARE(champ.pixelColor(6, champ.height() / 2), QColor(255, 255, 224));
    QCOMPARE(capturer(entry_hauteur).pixelColor(6, champ.height() / 2), QColor(Qt::white));

    // A flat face: the same lightblue at the top, middle and bottom of the face, beside the text.
    const QImage bouton = capturer(bouton_calculer);
    for (const int y : {4, bouton.height() / 2, bouton.height() - 5})
        QCOMPARE(bouton.pixelColor(5, y), bleu_clair);
}

void TestFenetre::entree_ne_fait_rien()
{
    entry_longueur->setText("4");
    for (QLineEdit *champ : champs()) {
        champ->setFocus();
        QTest::keyClick(champ, Qt::Key_Return);
        QTest::keyClick(champ, Qt::Key_Enter);
    }
    QCOMPARE(entry_pourcentage->text(), QString("0"));
    QCOMPARE(std::get<Ligne>(canvas->elements()[0]).arrivee, QPointF(270, 200));
}

// A style sheet anywhere would bring in Qt's style sheet engine, and its memory, for nothing.
void TestFenetre::aucune_feuille_de_style()
{
    QVERIFY(attendre_la_premiere_image());
    QCOMPARE(qApp->styleSheet(), QString());
    for (const QWidget *widget : QApplication::allWidgets()) {
        QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(widget->style() == QApplication::style(), qPrintable(widget->objectName()));
    }
}

// Once the window has gone, no program-wide widget is left pointing at freed memory.
void TestFenetre::pointeurs_nuls_apres_fermeture()
{
    fermer_fenetre();
    const QList<QWidget *> widgets = QList<QWidget *>{root, frame_entrees} + widgets_visibles();
    for (qsizetype i = 0; i < widgets.size(); ++i)
        QVERIFY2(!widgets[i], qPrintable(QString("widget %1 of 10 still set").arg(i + 1)));
    construire_fenetre(); // for cleanup()
}

void TestFenetre::dessins_repetes_sans_accumulation()
{
    for (int i = 0; i < 100; ++i)
        dessiner_triangle(i, 100 - i);
    QCOMPARE(canvas->elements().size(), 5u);
    QCOMPARE(std::get<Ligne>(canvas->elements()[0]).arrivee, QPointF(70 + 20, 200));
}

void TestFenetre::pixels_du_triangle_data()
{
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<QList<Pixel>>("pixels");

    // Full pixels under a 3-pixel line, beside it, at the arrowheads and past their tips.
    QTest::newRow("5 / 10") << 5.0 << 10.0
                            << QList<Pixel>{{{150, 200}, bleu},  {{150, 202}, blanc},
                                            {{261, 202}, bleu},  {{270, 200}, blanc},
                                            {{70, 150}, vert},   {{72, 150}, blanc},
                                            {{72, 108}, vert},   {{70, 96}, blanc},
                                            {{170, 150}, rouge}, {{170, 140}, blanc}};
    QTest::newRow("3 / 4") << 3.0 << 4.0
                           << QList<Pixel>{{{100, 200}, bleu},
                                           {{152, 196}, blanc},
                                           {{70, 160}, vert},
                                           {{110, 170}, rouge},
                                           {{200, 200}, blanc}};
    QTest::newRow("height 0: red over blue, no green head")
        << 0.0 << 10.0
        << QList<Pixel>{
               {{150, 200}, rouge}, {{261, 202}, bleu}, {{72, 192}, blanc}, {{70, 195}, blanc}};
    QTest::newRow("length 20, clipped")
        << 5.0 << 20.0 << QList<Pixel>{{{399, 200}, bleu}, {{395, 203}, blanc}};
    QTest::newRow("height -5, downwards")
        << -5.0 << 10.0 << QList<Pixel>{{{70, 249}, vert}, {{70, 195}, blanc}, {{72, 245}, blanc}};
    QTest::newRow("height 1e300: near-vertical hypotenuse")
        << 1e300 << 10.0
        << QList<Pixel>{
               {{270, 50}, rouge}, {{70, 50}, vert}, {{150, 200}, bleu}, {{170, 150}, blanc}};
    QTest::newRow("height infinite: blue leg alone")
        << infini << 10.0 << QList<Pixel>{{{150, 200}, bleu}, {{70, 150}, blanc}};
    QTest::newRow("NaN everywhere: nothing")
        << nan_ << nan_ << QList<Pixel>{{{150, 200}, blanc}, {{70, 150}, blanc}};
}

void TestFenetre::pixels_du_triangle()
{
    QFETCH(double, hauteur);
    QFETCH(double, longueur);
    QFETCH(QList<Pixel>, pixels);

    dessiner_triangle(hauteur, longueur);
    const QImage image = capturer(canvas);
    for (const Pixel &attendu : pixels) {
        const QColor lu = image.pixelColor(attendu.point + QPoint(2, 2));
        QVERIFY2(lu == attendu.couleur, qPrintable(QString("(%1, %2) is %3")
                                                       .arg(attendu.point.x())
                                                       .arg(attendu.point.y())
                                                       .arg(lu.name())));
    }
}

// Both captions show, and "Hauteur", drawn in Arial's metrics, ends clear of the green leg, whose
// left edge is at x = 68.5.
void TestFenetre::legendes_visibles()
{
    const QImage image = capturer(canvas);
    QVERIFY(contient_encre(image, QRect(QPoint(150, 213), QPoint(200, 227)).translated(2, 2)));
    QVERIFY(contient_encre(image, QRect(QPoint(25, 143), QPoint(63, 157)).translated(2, 2)));
    QVERIFY(!contient_encre(image, QRect(QPoint(0, 130), QPoint(23, 170)).translated(2, 2)));
    QVERIFY2(!contient_encre(image, QRect(QPoint(65, 143), QPoint(67, 157)).translated(2, 2)),
             qPrintable("the caption touches the leg; Arial is drawn as " +
                        QFontInfo(QFont("Arial", 8)).family()));
}

// At 100 %, each 3-pixel leg covers three whole rows or columns, with no half-tone beside them.
void TestFenetre::jambes_nettes()
{
    QFETCH(double, hauteur);
    QFETCH(double, longueur);
    QFETCH(QPointF, bleu);
    QFETCH(QPointF, vert);

    dessiner_triangle(hauteur, longueur);
    verifier_les_jambes(capturer(canvas), bleu, vert);
}

void TestFenetre::rangee_sans_un_widget_data()
{
    QTest::addColumn<int>("supprime"); // the index of the widget deleted, labels even

    QTest::newRow("the second field") << 3;
    QTest::newRow("the second label") << 2;
    QTest::newRow("the last field") << 5;
}

// A widget of the row deleted takes its pair out of the row: every label left stays directly left
// of its own field, on the same line.
void TestFenetre::rangee_sans_un_widget()
{
    QFETCH(int, supprime);

    QWidget hote;
    auto *rangee = new Rangee(&hote);
    QList<QPointer<QWidget>> widgets;
    for (const char *nom : {"a", "b", "c"}) {
        widgets << new QLabel(QString(nom) + ":", &hote) << new QLineEdit(nom, &hote);
        rangee->ajouter_paire(widgets[widgets.size() - 2], widgets.last());
    }
    hote.resize(600, 100);
    hote.show();
    delete widgets[supprime];
    rangee->activate();

    QCOMPARE(rangee->count(), 4);
    const int paire = supprime / 2;
    QWidget *partenaire = widgets[supprime % 2 ? supprime - 1 : supprime + 1];
    for (int i = 0; i < rangee->count(); ++i)
        QVERIFY(rangee->itemAt(i)->widget() != partenaire);
    for (int p = 0; p < 3; ++p) {
        if (p == paire)
            continue;
        const QRect etiquette = widgets[2 * p]->geometry(), champ = widgets[2 * p + 1]->geometry();
        QVERIFY2(etiquette.right() < champ.left() && champ.left() - etiquette.right() <= 10 &&
                     std::abs(etiquette.center().y() - champ.center().y()) <= 1,
                 qPrintable(QString("pair %1: the label at %2, its field at %3")
                                .arg(p)
                                .arg(etiquette.x())
                                .arg(champ.x())));
    }
}

// What waits for the first frame runs at each start: here, taking the desktop theme's icon for
// the program, a theme of its own whose icon is all green.
void TestFenetre::icone_du_theme_apres_la_premiere_image()
{
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QDir dossier(themes.path());
    QVERIFY(dossier.mkpath("essai/48x48/apps"));
    QFile index(dossier.filePath("essai/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=essai\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage vert(48, 48, QImage::Format_RGB32);
    vert.fill(QColor(0, 200, 0));
    QVERIFY(vert.save(dossier.filePath("essai/48x48/apps/" ID_APPLICATION ".png")));
    const QStringList chemins = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("essai");
    const QIcon incluse = QApplication::windowIcon();

    fermer_fenetre(); // the one init() built, with the icon built in
    construire_fenetre();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::windowIcon().pixmap(48).toImage().pixelColor(24, 24),
                              QColor(0, 200, 0), attente_maximale_ms);

    QApplication::setWindowIcon(incluse);
    QIcon::setThemeName(QString());
    QIcon::setThemeSearchPaths(chemins);
}

QTEST_MAIN(TestFenetre)
#include "test_fenetre.moc"
