// The drawing area alone: its size and white face, its items read back as created, lines
// clipped at any coordinate, arrowheads, west-anchored text, and non-finite coordinates drawn
// as nothing.

#include "canevas.h"
#include "outils_fenetre.h"

#include <QTest>
#include <limits>

namespace {
constexpr double max_ = std::numeric_limits<double>::max();
constexpr int bordure = 2; // canvas coordinates start inside the border

// The drawing area alone, as an image indexed by canvas coordinates.
struct Dessin {
    QImage image;
    QColor operator()(int x, int y) const { return image.pixelColor(x + bordure, y + bordure); }
    bool encre(const QRect &zone) const
    {
        return contient_encre(image, zone.translated(bordure, bordure));
    }
};
Dessin dessiner(Canevas &canevas)
{
    return {capturer(&canevas)};
}
} // namespace

class TestCanevas : public QObject {
    Q_OBJECT

private slots:
    void init() { canevas = std::make_unique<Canevas>(QSize(400, 250)); }
    void cleanup() { canevas.reset(); }

    void taille_et_fond();
    void elements_relus_tels_que_crees();
    void supprimer_tout_vide_la_liste();
    void lignes_data();
    void lignes();
    void fleche_pointe_sur_l_extremite();
    void fleche_de_longueur_nulle();
    void fleche_plus_longue_que_la_ligne();
    void texte_ancre_a_l_ouest();
    void coordonnees_non_finies_sans_effet_sur_le_reste();

private:
    std::unique_ptr<Canevas> canevas;
};

void TestCanevas::taille_et_fond()
{
    QCOMPARE(canevas->size(), QSize(404, 254));
    QCOMPARE(canevas->contentsRect(), QRect(2, 2, 400, 250));
    const Dessin dessin = dessiner(*canevas);
    for (const QPoint p :
         {QPoint(0, 0), QPoint(399, 0), QPoint(0, 249), QPoint(399, 249), QPoint(200, 125)})
        QCOMPARE(dessin(p.x(), p.y()), blanc);
    QVERIFY(dessin.image.pixelColor(0, 0) != blanc); // the sunken border
}

void TestCanevas::elements_relus_tels_que_crees()
{
    const QFont police("Arial", 8);
    canevas->creer(Ligne{{70, 200}, {1e308 * 20, 200.125}, 3, Qt::blue, true});
    canevas->creer(Ligne{{-0.0, nan_}, {-infini, 1e-300}, 1.5, Qt::red, false});
    canevas->creer(Texte{{25.5, -3e200}, "Hauteur", police});

    const auto &elements = canevas->elements();
    QCOMPARE(elements.size(), 3u);
    const auto &bleue = std::get<Ligne>(elements[0]);
    QVERIFY(meme_double(bleue.depart.x(), 70) && meme_double(bleue.depart.y(), 200));
    QVERIFY(meme_double(bleue.arrivee.x(), infini) && meme_double(bleue.arrivee.y(), 200.125));
    QCOMPARE(bleue.largeur, 3.0);
    QCOMPARE(bleue.couleur, QColor(Qt::blue));
    QVERIFY(bleue.fleche);
    const auto &rouge = std::get<Ligne>(elements[1]);
    QVERIFY(meme_double(rouge.depart.x(), -0.0) && meme_double(rouge.depart.y(), nan_));
    QVERIFY(meme_double(rouge.arrivee.x(), -infini) && meme_double(rouge.arrivee.y(), 1e-300));
    QVERIFY(!rouge.fleche);
    const auto &texte = std::get<Texte>(elements[2]);
    QVERIFY(meme_double(texte.position.x(), 25.5) && meme_double(texte.position.y(), -3e200));
    QCOMPARE(texte.texte, QString("Hauteur"));
    QCOMPARE(texte.police, police);
}

void TestCanevas::supprimer_tout_vide_la_liste()
{
    canevas->creer(Ligne{{0, 0}, {400, 250}, 3, noir, false});
    canevas->creer(Texte{{10, 10}, "x", QFont()});
    canevas->supprimer_tout();
    QVERIFY(canevas->elements().empty());
    QVERIFY(!dessiner(*canevas).encre(QRect(0, 0, 400, 250)));
}

void TestCanevas::lignes_data()
{
    QTest::addColumn<QPointF>("depart");
    QTest::addColumn<QPointF>("arrivee");
    QTest::addColumn<QList<QPoint>>("noirs");
    QTest::addColumn<QList<QPoint>>("blancs");

    QTest::newRow("inside") << QPointF(70, 200) << QPointF(270, 200)
                            << QList<QPoint>{{70, 200}, {269, 200}, {150, 199}}
                            << QList<QPoint>{{69, 200}, {270, 200}, {150, 197}, {150, 202}};
    QTest::newRow("across the whole range of doubles")
        << QPointF(-max_, 100) << QPointF(max_, 100)
        << QList<QPoint>{{0, 100}, {200, 100}, {399, 100}} << QList<QPoint>{{200, 96}, {200, 103}};
    QTest::newRow("end at 1.5e308")
        << QPointF(70, 200) << QPointF(1.5e308, 200) << QList<QPoint>{{70, 200}, {399, 200}}
        << QList<QPoint>{{69, 200}, {399, 196}};
    QTest::newRow("vertical, ends near ±DBL_MAX")
        << QPointF(70, max_) << QPointF(70, -max_) << QList<QPoint>{{70, 0}, {70, 249}}
        << QList<QPoint>{{66, 125}, {73, 125}};
    QTest::newRow("near-vertical from -2e301")
        << QPointF(70, -2e301) << QPointF(270, 200)
        << QList<QPoint>{{270, 0}, {270, 100}, {270, 199}}
        << QList<QPoint>{{266, 100}, {273, 100}, {270, 203}, {100, 100}};
    QTest::newRow("below the area, huge")
        << QPointF(-max_, 300) << QPointF(max_, 300) << QList<QPoint>{} << QList<QPoint>{};
    QTest::newRow("far right, huge")
        << QPointF(1e9, -1e9) << QPointF(1e9 + 1, 1e9) << QList<QPoint>{} << QList<QPoint>{};
    QTest::newRow("infinite end") << QPointF(70, 200) << QPointF(infini, 200) << QList<QPoint>{}
                                  << QList<QPoint>{};
    QTest::newRow("NaN end") << QPointF(70, 200) << QPointF(70, nan_) << QList<QPoint>{}
                             << QList<QPoint>{};
}

// Full pixels under a 3-pixel line are its colour; pixels beside it, or past its ends, are white.
// A line with no visible part leaves the whole area white.
void TestCanevas::lignes()
{
    QFETCH(QPointF, depart);
    QFETCH(QPointF, arrivee);
    QFETCH(QList<QPoint>, noirs);
    QFETCH(QList<QPoint>, blancs);

    canevas->creer(Ligne{depart, arrivee, 3, noir, false});
    const Dessin dessin = dessiner(*canevas);
    for (const QPoint p : noirs)
        QVERIFY2(dessin(p.x(), p.y()) == noir,
                 qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint p : blancs)
        QVERIFY2(dessin(p.x(), p.y()) == blanc,
                 qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    if (noirs.isEmpty())
        QVERIFY(!dessin.encre(QRect(0, 0, 400, 250)));
}

void TestCanevas::fleche_pointe_sur_l_extremite()
{
    canevas->creer(Ligne{{70, 200}, {270, 200}, 3, noir, true});
    const Dessin dessin = dessiner(*canevas);
    QCOMPARE(dessin(150, 200), noir);  // the shaft
    QCOMPARE(dessin(150, 202), blanc); // just below the 3-pixel shaft
    QCOMPARE(dessin(261, 202), noir);  // the head is wider than the shaft near its base
    QCOMPARE(dessin(261, 197), noir);
    QCOMPARE(dessin(266, 200), noir); // and narrows to the tip
    QCOMPARE(dessin(268, 202), blanc);
    QVERIFY(!dessin.encre(QRect(270, 190, 20, 20))); // nothing pokes past the tip at x = 270
    // A pixel short of the tip the head is far narrower than the shaft, which stops at its base:
    // none of the shaft's rows is dark there.
    for (int y = 199; y <= 201; ++y)
        QVERIFY2(dessin(269, y).lightnessF() > 0.5, qPrintable(QString("(269, %1)").arg(y)));
}

void TestCanevas::fleche_de_longueur_nulle()
{
    canevas->creer(Ligne{{70, 200}, {70, 200}, 3, noir, true});
    QVERIFY(!dessiner(*canevas).encre(QRect(0, 0, 400, 250)));
}

// A line shorter than its arrowhead (a leg of 0.1, 2 pixels) is the arrowhead alone, of its
// standard size: the tip on the end point, the base 10 pixels back, behind the start, 8 wide.
void TestCanevas::fleche_plus_longue_que_la_ligne()
{
    canevas->creer(Ligne{{100, 100}, {102, 100}, 3, noir, true});
    const Dessin dessin = dessiner(*canevas);
    QCOMPARE(dessin(95, 100), noir);            // behind the start, inside the head
    QVERIFY(dessin.encre(QRect(92, 96, 2, 2))); // its wings, near the base: wider than the line
    QVERIFY(dessin.encre(QRect(92, 102, 2, 2)));
    QVERIFY(!dessin.encre(QRect(80, 90, 10, 20)));  // nothing behind the base
    QVERIFY(!dessin.encre(QRect(103, 90, 10, 20))); // nor past the tip
}

void TestCanevas::texte_ancre_a_l_ouest()
{
    canevas->creer(Texte{{150, 220}, "Longueur", QFont("Arial", 8)});
    const Dessin dessin = dessiner(*canevas);
    QVERIFY(dessin.encre(QRect(150, 212, 8, 16)));    // the first letter starts on the point
    QVERIFY(!dessin.encre(QRect(130, 200, 19, 40)));  // nothing left of it
    QVERIFY(!dessin.encre(QRect(140, 190, 100, 18))); // centred on y = 220: nothing far above
    QVERIFY(!dessin.encre(QRect(140, 229, 100, 20))); // nor far below
    QVERIFY(dessin.encre(QRect(185, 212, 10, 16)));   // it runs to the right
}

void TestCanevas::coordonnees_non_finies_sans_effet_sur_le_reste()
{
    canevas->creer(Ligne{{70, 200}, {70, -infini}, 3, noir, true});
    canevas->creer(Ligne{{70, nan_}, {270, 200}, 3, noir, false});
    canevas->creer(Texte{{nan_, 150}, "Hauteur", QFont("Arial", 8)});
    canevas->creer(Texte{{25, infini}, "Hauteur", QFont("Arial", 8)});
    canevas->creer(Ligne{{70, 100}, {270, 100}, 3, noir, false});
    const Dessin dessin = dessiner(*canevas);
    QCOMPARE(canevas->elements().size(), 5u);
    QCOMPARE(dessin(150, 100), noir);
    QVERIFY(!dessin.encre(QRect(0, 0, 400, 97)));
    QVERIFY(!dessin.encre(QRect(0, 102, 400, 148)));
}

QTEST_MAIN(TestCanevas)
#include "test_canevas.moc"
