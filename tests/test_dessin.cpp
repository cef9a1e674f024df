// The right triangle's items, computed without any widget.

#include "dessin.h"
#include "outils.h"

#include <QTest>
#include <limits>

// Qt Test calls the _data slot first, then runs the test slot once for each row, so each column
// name must match its QFETCH in spelling and type.
class TestDessin : public QObject {
    Q_OBJECT

private slots:
    void elements_du_triangle_data();
    void elements_du_triangle();
};

void TestDessin::elements_du_triangle_data()
{
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y3");

    // Expected values follow x2 = 70 + 20 × longueur and y3 = 200 - 20 × hauteur, y growing
    // downwards: 70 + 200 = 270 and 200 - 100 = 100.
    QTest::newRow("5 / 10, the default") << 5.0 << 10.0 << 270.0 << 100.0;
    QTest::newRow("3 / 4") << 3.0 << 4.0 << 150.0 << 140.0;
    QTest::newRow("height 0") << 0.0 << 10.0 << 270.0 << 200.0;
    QTest::newRow("length 20, past the edge") << 5.0 << 20.0 << 470.0 << 100.0;
    QTest::newRow("height -5, downwards") << -5.0 << 10.0 << 270.0 << 300.0;
    QTest::newRow("fractions, unrounded") << 0.01 << 0.3 << 76.0 << 199.8;
    QTest::newRow("-0") << -0.0 << -0.0 << 70.0 << 200.0;
    // At this magnitude the offsets 70 and 200 vanish in rounding, leaving exactly ∓20 × 1e300.
    QTest::newRow("huge") << 1e300 << -1e300 << -2e301 << -2e301;
    // 20 × 1e308 exceeds the largest double, about 1.8e308, so both coordinates overflow to
    // infinity.
    QTest::newRow("beyond doubles once scaled") << 1e308 << 1e308 << infini << -infini;
    QTest::newRow("infinities") << infini << -infini << -infini << -infini;
    QTest::newRow("NaN") << nan_ << nan_ << nan_ << nan_;
}

void TestDessin::elements_du_triangle()
{
    QFETCH(double, hauteur);
    QFETCH(double, longueur);
    QFETCH(double, x2);
    QFETCH(double, y3);

    const auto elements = triangle_rectangle(hauteur, longueur);
    // Coordinates go through meme_double because NaN never equals itself under ==, which would
    // fail the NaN row.
    const auto meme_point = [](QPointF a, QPointF b) {
        return meme_double(a.x(), b.x()) && meme_double(a.y(), b.y());
    };

    struct Attendue {
        QPointF depart, arrivee;
        QColor couleur;
        bool fleche;
    };
    // Order matters: elements are matched by index, the horizontal leg, the vertical leg, then the
    // hypotenuse joining their far ends.
    const Attendue lignes[] = {{{70, 200}, {x2, 200}, bleu, true},
                               {{70, 200}, {70, y3}, vert, true},
                               {{70, y3}, {x2, 200}, rouge, false}};
    for (int i = 0; i < 3; ++i) {
        // std::get throws if the element at this index holds another type, so the kind of each
        // item is checked too.
        const auto &ligne = std::get<Ligne>(elements[i]);
        QVERIFY2(meme_point(ligne.depart, lignes[i].depart), qPrintable(QString::number(i)));
        QVERIFY2(meme_point(ligne.arrivee, lignes[i].arrivee), qPrintable(QString::number(i)));
        QCOMPARE(ligne.largeur, 3.0);
        QCOMPARE(ligne.couleur, lignes[i].couleur);
        QCOMPARE(ligne.fleche, lignes[i].fleche);
    }
    // The captions follow the three lines, at indices 3 and 4, and keep the same positions for
    // every row of data.
    const std::pair<QPointF, QString> legendes[] = {{{150, 220}, "Longueur"},
                                                    {{25, 150}, "Hauteur"}};
    for (int i = 0; i < 2; ++i) {
        const auto &texte = std::get<Texte>(elements[3 + i]);
        QCOMPARE(texte.position, legendes[i].first);
        QCOMPARE(texte.texte, legendes[i].second);
        QCOMPARE(texte.police.family(), QString("Arial"));
        QCOMPARE(texte.police.pointSizeF(), 8.0);
    }
}

// This main creates only a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDessin)
#include "test_dessin.moc"
