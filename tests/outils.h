#pragma once

// Helpers shared by the tests and benchmarks, free of the program's widgets: exact comparison of
// doubles, the drawing's colours, reading pixels of an image, contrast of text against its face,
// and the legs of a drawn triangle. The window's suites add outils_fenetre.h.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

// How long a test waits at most for what it needs (a window shown, an answer, a repaint): enough
// for a two-core machine under load and the sanitizers; reached only where the event never comes.
inline constexpr int attente_maximale_ms = 60'000;

// The processor time that this process has used, in milliseconds: timed checks read it, not the
// wall clock, which also counts what the other processes of a busy machine took.
inline qint64 processeur_ms()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

inline constexpr double infini = std::numeric_limits<double>::infinity();
inline constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

// Same value to the bit, NaN equal to NaN and -0 different from +0: QCOMPARE on doubles is fuzzy.
inline bool meme_double(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// The drawing's colours, X11's named colours, and the faces of the button (lightblue) and of the
// result field (lightyellow).
inline const QColor blanc(255, 255, 255), noir(0, 0, 0), bleu(0, 0, 255), vert(0, 255, 0),
    rouge(255, 0, 0), bleu_clair(173, 216, 230), jaune_clair(255, 255, 224);

// Whether any pixel in the rectangle is darker than mid-grey: text or line ink on white.
inline bool contient_encre(const QImage &image, const QRect &zone)
{
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

// WCAG 2 relative luminance and contrast ratio, from 1 (none) to 21 (black on white): the tests'
// own measure, written apart from the focus ring's choice of colour (src/anneau.cpp), so that a
// fault there shows against it.
inline double luminance(QColor couleur)
{
    const auto lineaire = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) +
           0.0722 * lineaire(couleur.blueF());
}

inline double contraste(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in `zone` against its face: the face is the zone's most common
// colour, the text's colour that of its pixel farthest from the face (antialiased edges lie in
// between). 1 where no text shows.
inline double contraste_du_texte(const QImage &image, const QRect &zone)
{
    QHash<QRgb, int> nombres;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            ++nombres[image.pixel(x, y)];
    const QColor face =
        std::max_element(nombres.keyValueBegin(), nombres.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    double plus_fort = 1;
    for (auto [pixel, nombre] : nombres.asKeyValueRange())
        plus_fort = std::max(plus_fort, contraste(QColor(pixel), face));
    return plus_fort;
}

// Across a horizontal or vertical line of `couleur` at `point` (canvas coordinates) of a grab of
// the drawing area: the device pixels of exactly that colour, where their run starts, and whether
// any pixel beside them is another colour than white, a half-tone edge.
struct Traversee {
    int debut = -1;
    int pixels = 0;
    bool demi_teinte = false;
};
inline Traversee traverser_le_trait(const QImage &image, QPointF point, Qt::Orientation sens,
                                    QColor couleur)
{
    constexpr int bordure = 2;
    const double ratio = image.devicePixelRatio();
    const QPoint centre = ((point + QPointF(bordure, bordure)) * ratio).toPoint();
    Traversee traversee;
    for (int ecart = int(-8 * ratio); ecart <= int(8 * ratio); ++ecart) {
        const QPoint pixel =
            sens == Qt::Horizontal ? centre + QPoint(0, ecart) : centre + QPoint(ecart, 0);
        const QColor lu = image.pixelColor(pixel);
        if (lu == couleur) {
            if (traversee.pixels++ == 0)
                traversee.debut = sens == Qt::Horizontal ? pixel.y() : pixel.x();
        } else if (lu != QColor(Qt::white)) {
            traversee.demi_teinte = true;
        }
    }
    return traversee;
}

// Triangles whose legs are long enough to cut across: height, length, and a point in the middle
// of each leg's shaft.
inline void donnees_des_jambes()
{
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<QPointF>("bleu");
    QTest::addColumn<QPointF>("vert");

    QTest::newRow("5 / 10, the default") << 5.0 << 10.0 << QPointF(150, 200) << QPointF(70, 125);
    QTest::newRow("3 / 4") << 3.0 << 4.0 << QPointF(110, 200) << QPointF(70, 170);
    QTest::newRow("fractions") << 7.5 << 12.25 << QPointF(150, 200) << QPointF(70, 100);
    QTest::newRow("height -2, downwards") << -2.0 << 10.0 << QPointF(150, 200) << QPointF(70, 215);
    QTest::newRow("length -2, leftwards") << 5.0 << -2.0 << QPointF(52, 200) << QPointF(70, 125);
}

// Each leg is a solid line exactly 3 logical pixels wide in device pixels, with no half-tone edge,
// and stands within half a pixel of where it belongs.
inline void verifier_les_jambes(const QImage &dessin, QPointF sur_le_bleu, QPointF sur_le_vert)
{
    const double ratio = dessin.devicePixelRatio();
    const std::pair<QPointF, Qt::Orientation> jambes[] = {{sur_le_bleu, Qt::Horizontal},
                                                          {sur_le_vert, Qt::Vertical}};
    for (const auto &[point, sens] : jambes) {
        const QColor couleur = sens == Qt::Horizontal ? bleu : vert;
        const Traversee traversee = traverser_le_trait(dessin, point, sens, couleur);
        const double milieu = (traversee.debut + traversee.pixels / 2.0) / ratio - 2;
        const double attendu = sens == Qt::Horizontal ? point.y() : point.x();
        QVERIFY2(traversee.pixels == qRound(3 * ratio) && !traversee.demi_teinte &&
                     std::abs(milieu - attendu) <= 0.5,
                 qPrintable(QString("%1 leg: %2 solid device pixels%3, centred at %4")
                                .arg(sens == Qt::Horizontal ? "blue" : "green")
                                .arg(traversee.pixels)
                                .arg(traversee.demi_teinte ? " and a half-tone edge" : "")
                                .arg(milieu)));
    }
}
