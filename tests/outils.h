#pragma once

// Helpers shared by the tests and benchmarks: exact comparison of doubles, reading pixels of a
// widget, contrast of text against its face, resident memory, and closing the program's window
// between tests.

#include "fenetre.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <unistd.h>

// Same value to the bit, NaN equal to NaN and -0 different from +0: QCOMPARE on doubles is fuzzy.
inline bool meme_double(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// The widget as it paints itself, one pixel per logical pixel.
inline QImage capturer(QWidget *widget)
{
    return widget->grab().toImage();
}

inline QColor couleur_a(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Whether any pixel in the rectangle is darker than mid-grey: text or line ink on white.
inline bool contient_encre(const QImage &image, const QRect &zone)
{
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

// WCAG 2 relative luminance and contrast ratio, from 1 (none) to 21 (black on white).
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

// The process's resident memory, in bytes.
inline long memoire_residente()
{
    long pages_totales = 0, pages_residentes = 0;
    std::ifstream("/proc/self/statm") >> pages_totales >> pages_residentes;
    return pages_residentes * sysconf(_SC_PAGESIZE);
}

// Closes the window as the user would: it deletes itself, and every widget in it, at once.
inline void fermer_fenetre()
{
    root->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
