// The drawing's geometry, free of any widget: segments clipped to the area at any finite
// coordinate, arrowheads, and lines aligned on device pixels.

#include "decoupage.h"
#include "outils.h"

#include <QTest>
#include <limits>

namespace {
// Checks three geometry functions against tables of rows, with one fixed area for clipping and
// fixed sizes for arrowheads and lines. Qt Test calls a slot ending in _data first, then the slot
// of the same name once per row, which fetches its columns by name and makes one call to the
// function under test. For clipping and for arrowheads, inputs that must give a result and inputs
// that must give none have separate slots. Rows share nothing but the constants, so their order
// does not matter.
constexpr double max_ = std::numeric_limits<double>::max();
// The edges are x = 0 and 400, y = 0 and 250: a QRectF's right edge is x + width, not one less as
// with QRect.
const QRectF zone(0, 0, 400, 250);

// Seventeen significant digits tell any two doubles apart, so a failure message shows even a
// difference in the last bit.
QString texte(QPointF p)
{
    return QString("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
}
} // namespace

class TestDecoupage : public QObject {
    Q_OBJECT

private slots:
    void segment_visible_data();
    void segment_visible();
    void segment_invisible_data();
    void segment_invisible();
    void fleche_data();
    void fleche();
    void fleche_sans_direction_data();
    void fleche_sans_direction();
    void aligner_sur_pixels_data();
    void aligner_sur_pixels();
};

void TestDecoupage::segment_visible_data()
{
    QTest::addColumn<QPointF>("depart");
    QTest::addColumn<QPointF>("arrivee");
    QTest::addColumn<QPointF>("depart_visible");
    QTest::addColumn<QPointF>("arrivee_visible");

    QTest::newRow("inside, unchanged")
        << QPointF(70, 200) << QPointF(270, 100) << QPointF(70, 200) << QPointF(270, 100);
    QTest::newRow("fractional ends kept") << QPointF(70.25, 199.5) << QPointF(0.125, 0.75)
                                          << QPointF(70.25, 199.5) << QPointF(0.125, 0.75);
    QTest::newRow("right end beyond the edge")
        << QPointF(70, 200) << QPointF(470, 200) << QPointF(70, 200) << QPointF(400, 200);
    QTest::newRow("downwards beyond the bottom")
        << QPointF(70, 200) << QPointF(70, 300) << QPointF(70, 200) << QPointF(70, 250);
    // The line y = x enters exactly at the corner (0, 0).
    QTest::newRow("diagonal through a corner region")
        << QPointF(-100, -100) << QPointF(100, 100) << QPointF(0, 0) << QPointF(100, 100);
    QTest::newRow("both ends outside")
        << QPointF(-200, 125) << QPointF(600, 125) << QPointF(0, 125) << QPointF(400, 125);
    QTest::newRow("end at 1.5e308 to the right")
        << QPointF(70, 200) << QPointF(1.5e308, 200) << QPointF(70, 200) << QPointF(400, 200);
    // The width, max_ - (-max_), overflows to infinity, so a plain subtraction of the ends cannot
    // serve to find the crossings.
    QTest::newRow("across the whole range of doubles")
        << QPointF(-max_, 100) << QPointF(max_, 100) << QPointF(0, 100) << QPointF(400, 100);
    // The start is the lower end, since y grows downwards, and stays so once clipped: 250 first,
    // then 0. Clipping keeps the segment's direction.
    QTest::newRow("vertical, both ends near ±DBL_MAX")
        << QPointF(70, max_) << QPointF(70, -max_) << QPointF(70, 250) << QPointF(70, 0);
    // The hypotenuse of height 1e300 and length 10: it comes down almost vertically onto the end
    // of the horizontal leg, and only its last, nearly vertical part is in view.
    QTest::newRow("near-vertical hypotenuse from -2e301")
        << QPointF(70, -2e301) << QPointF(270, 200) << QPointF(270, 0) << QPointF(270, 200);
    // The other way round: almost horizontal, coming from far to the right.
    QTest::newRow("near-horizontal from 1e300 to the right")
        << QPointF(1e300, 100) << QPointF(70, 200) << QPointF(400, 200 - 330 * 100 / (1e300 - 70))
        << QPointF(70, 200);
}

// Coordinates are compared one by one through meme_double, as QCOMPARE accepts doubles that are
// merely close.
void TestDecoupage::segment_visible()
{
    QFETCH(QPointF, depart);
    QFETCH(QPointF, arrivee);
    QFETCH(QPointF, depart_visible);
    QFETCH(QPointF, arrivee_visible);

    const auto visible = decouper_segment(depart, arrivee, zone);
    // QVERIFY leaves the function when it fails, so an empty result is never dereferenced below.
    QVERIFY(visible);
    QVERIFY2(meme_double(visible->depart.x(), depart_visible.x()) &&
                 meme_double(visible->depart.y(), depart_visible.y()),
             qPrintable(texte(visible->depart)));
    QVERIFY2(meme_double(visible->arrivee.x(), arrivee_visible.x()) &&
                 meme_double(visible->arrivee.y(), arrivee_visible.y()),
             qPrintable(texte(visible->arrivee)));
}

void TestDecoupage::segment_invisible_data()
{
    QTest::addColumn<QPointF>("depart");
    QTest::addColumn<QPointF>("arrivee");

    QTest::newRow("left of the area") << QPointF(-50, 10) << QPointF(-1, 240);
    QTest::newRow("below, horizontal") << QPointF(-max_, 300) << QPointF(max_, 300);
    // The line x + y = -50 crosses x = 0 at y = -50, outside the area, yet the segment's bounding
    // box overlaps the area: comparing the ends with the edges is not enough to reject it.
    QTest::newRow("passes beside a corner") << QPointF(-100, 50) << QPointF(50, -100);
    QTest::newRow("far away, huge") << QPointF(1e9, -1e9) << QPointF(1e9 + 1, 1e9);
    QTest::newRow("towards -1e308, starting outside") << QPointF(70, 300) << QPointF(70, 1e308);
    // For this row and the next, the start is in view, yet a single coordinate that is not finite
    // is enough to have no segment at all.
    QTest::newRow("infinite end") << QPointF(70, 200) << QPointF(infini, 200);
    QTest::newRow("NaN end") << QPointF(70, 200) << QPointF(70, nan_);
    QTest::newRow("NaN start") << QPointF(nan_, 200) << QPointF(70, 200);
}

void TestDecoupage::segment_invisible()
{
    QFETCH(QPointF, depart);
    QFETCH(QPointF, arrivee);
    QVERIFY(!decouper_segment(depart, arrivee, zone));
}

void TestDecoupage::fleche_data()
{
    QTest::addColumn<QPointF>("depart");
    QTest::addColumn<QPointF>("arrivee");
    QTest::addColumn<QPointF>("base");
    QTest::addColumn<QPointF>("aile_gauche");
    QTest::addColumn<QPointF>("aile_droite");

    QTest::newRow("to the right") << QPointF(70, 200) << QPointF(270, 200) << QPointF(260, 200)
                                  << QPointF(260, 204) << QPointF(260, 196);
    QTest::newRow("upwards") << QPointF(70, 200) << QPointF(70, 100) << QPointF(70, 110)
                             << QPointF(74, 110) << QPointF(66, 110);
    // The head keeps its full length of 10 on a segment of 2: its base, 72 - 10 = 62, lies behind
    // the start at 70.
    QTest::newRow("shorter than the arrowhead")
        << QPointF(70, 200) << QPointF(72, 200) << QPointF(62, 200) << QPointF(62, 204)
        << QPointF(62, 196);
    // Squaring this dx overflows, and dividing by the infinite length that results would give a
    // direction of 0.
    QTest::newRow("from -DBL_MAX") << QPointF(-max_, 200) << QPointF(100, 200) << QPointF(90, 200)
                                   << QPointF(90, 204) << QPointF(90, 196);
    // The direction is (30, 40) / 50 = (0.6, 0.8), so the base is (30 - 6, 40 - 8) = (24, 32). The
    // wings lie 4 to either side, at (-3.2, 2.4) and (3.2, -2.4) from it.
    QTest::newRow("diagonal 3-4-5") << QPointF(0, 0) << QPointF(30, 40) << QPointF(24, 32)
                                    << QPointF(20.8, 34.4) << QPointF(27.2, 29.6);
}

void TestDecoupage::fleche()
{
    QFETCH(QPointF, depart);
    QFETCH(QPointF, arrivee);
    QFETCH(QPointF, base);
    QFETCH(QPointF, aile_gauche);
    QFETCH(QPointF, aile_droite);

    // The head is 10 long and 8 wide in all, so each wing stands 4 from the base.
    const auto fleche = calculer_fleche(depart, arrivee, 10, 8);
    QVERIFY(fleche);
    QCOMPARE(fleche->pointe, arrivee);
    // Arrowhead corners are rounded once or twice; a millionth of a pixel is far below sight.
    const auto proche = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; };
    QVERIFY2(proche(fleche->base, base), qPrintable(texte(fleche->base)));
    QVERIFY2(proche(fleche->aile_gauche, aile_gauche), qPrintable(texte(fleche->aile_gauche)));
    QVERIFY2(proche(fleche->aile_droite, aile_droite), qPrintable(texte(fleche->aile_droite)));
}

void TestDecoupage::fleche_sans_direction_data()
{
    QTest::addColumn<QPointF>("depart");
    QTest::addColumn<QPointF>("arrivee");

    QTest::newRow("zero length") << QPointF(70, 200) << QPointF(70, 200);
    // Subtracting -0.0 from 200 gives exactly 200, so the end falls on the start again.
    QTest::newRow("zero length at -0") << QPointF(70, 200) << QPointF(70, 200 - (-0.0 * 20));
    QTest::newRow("infinite end") << QPointF(70, 200) << QPointF(70, -infini);
    QTest::newRow("NaN end") << QPointF(70, 200) << QPointF(nan_, 200);
}

void TestDecoupage::fleche_sans_direction()
{
    QFETCH(QPointF, depart);
    QFETCH(QPointF, arrivee);
    QVERIFY(!calculer_fleche(depart, arrivee, 10, 8));
}

void TestDecoupage::aligner_sur_pixels_data()
{
    QTest::addColumn<double>("milieu");
    QTest::addColumn<double>("echelle");
    QTest::addColumn<double>("decalage");
    QTest::addColumn<double>("aligne");

    // The top edge is at (200 - 1.5) * 1 + 2 = 200.5, midway between two boundaries; it goes to
    // 201, which moves the middle to 200.5.
    QTest::newRow("at 100 %, centred on a boundary: half a pixel on")
        << 200.0 << 1.0 << 2.0 << 200.5;
    QTest::newRow("at 100 %, already on pixels") << 200.5 << 1.0 << 2.0 << 200.5;
    QTest::newRow("at 100 %, a quarter off") << 70.25 << 1.0 << 0.0 << 70.5;
    QTest::newRow("6 device pixels at 200 %: unmoved") << 200.0 << 2.0 << 4.0 << 200.0;
    // The top edge, 198.5 * 3 + 6 = 601.5, goes to 602: half a device pixel, or 1/6 in the line's
    // own units.
    QTest::newRow("9 device pixels at 300 %") << 200.0 << 3.0 << 6.0 << 200.0 + 1.0 / 6;
    // The top edge moves from 300.75 to 301, that is 0.25 / 1.5 = 1/6. The line is 4.5 device
    // pixels wide, so its bottom edge stays between boundaries.
    QTest::newRow("at 150 %, the top edge on a boundary") << 200.0 << 1.5 << 3.0 << 200.0 + 1.0 / 6;
    // The top edge, -6.5 + 2 = -4.5, must go to -4: a tie goes towards the larger value, whereas
    // std::round would give -5.
    QTest::newRow("negative") << -5.0 << 1.0 << 2.0 << -4.5;
}

// A 3-pixel line moves by at most half a device pixel, to where its top edge, and its bottom one
// whenever it is a whole number of device pixels wide, lie on device pixel boundaries.
void TestDecoupage::aligner_sur_pixels()
{
    QFETCH(double, milieu);
    QFETCH(double, echelle);
    QFETCH(double, decalage);
    QFETCH(double, aligne);

    // The leading :: is needed, as the unqualified name would find this slot, which takes no
    // arguments.
    const double resultat = ::aligner_sur_pixels(milieu, 3, echelle, decalage);
    QVERIFY2(std::abs(resultat - aligne) < 1e-9, qPrintable(QString::number(resultat, 'g', 17)));
    // The bound is inclusive because a tie, such as 200 moved to 200.5 at 100 %, reaches it
    // exactly.
    QVERIFY(std::abs(resultat - milieu) * echelle <= 0.5);
    // The top edge is half the width of 3 above the middle, then scaled and shifted into device
    // pixels.
    const double haut = (resultat - 1.5) * echelle + decalage;
    QVERIFY(std::abs(haut - std::round(haut)) < 1e-9);
}

// No application object is created, so the code tested here must not need one.
QTEST_APPLESS_MAIN(TestDecoupage)
#include "test_decoupage.moc"
