// Run with QT_SCALE_FACTOR=2: the window, its fonts and the drawing scale together, and the
// drawing is painted at device resolution rather than enlarged from a bitmap.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QTest>

class TestEchelle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("QT_SCALE_FACTOR") == "2", "run with QT_SCALE_FACTOR=2");
        preparer_application();
        construire_fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(root, attente_maximale_ms));
    }

    void fenetre_a_l_echelle();
    void dessin_en_resolution_native();
    void jambes_nettes_data() { donnees_des_jambes(); }
    void jambes_nettes();
};

void TestEchelle::fenetre_a_l_echelle()
{
    QCOMPARE(root->devicePixelRatioF(), 2.0);
    QCOMPARE(root->size(), QSize(500, 400));                   // logical pixels
    QCOMPARE(root->grab().toImage().size(), QSize(1000, 800)); // device pixels
    QCOMPARE(canvas->geometry(), QRect(48, 10, 404, 254));
}

// In device pixels the 3-pixel blue leg at y = 200 covers [401, 407): six full rows with white on
// either side. Enlarging a bitmap painted at ratio 1 would leave rows 400 and 407 half blue.
void TestEchelle::dessin_en_resolution_native()
{
    const QImage image = canvas->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.size(), QSize(808, 508));
    const auto a = [&](double x, double y) {
        return image.pixelColor(int(2 * (x + 2)), int(2 * (y + 2)));
    };

    for (int ligne = 401; ligne <= 406; ++ligne)
        QCOMPARE(image.pixelColor(304, ligne), bleu);
    QCOMPARE(image.pixelColor(304, 400), blanc);
    QCOMPARE(image.pixelColor(304, 407), blanc);

    for (int colonne = 141; colonne <= 146; ++colonne) // green leg at x = 70, [141, 147)
        QCOMPARE(image.pixelColor(colonne, 304), vert);
    QCOMPARE(image.pixelColor(140, 304), blanc);
    QCOMPARE(image.pixelColor(147, 304), blanc);

    QCOMPARE(a(170, 150), rouge); // the hypotenuse at twice its logical place
    QCOMPARE(a(170, 140), blanc);
    QCOMPARE(a(272, 200), blanc); // past the blue tip
}

// At 200 %, each leg covers six whole device rows or columns.
void TestEchelle::jambes_nettes()
{
    QFETCH(double, hauteur);
    QFETCH(double, longueur);
    QFETCH(QPointF, bleu);
    QFETCH(QPointF, vert);

    dessiner_triangle(hauteur, longueur);
    verifier_les_jambes(canvas->grab().toImage(), bleu, vert);
}

QTEST_MAIN(TestEchelle)
#include "test_echelle.moc"
