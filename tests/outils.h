#pragma once

// Helpers shared by the tests: exact comparison of doubles, reading pixels of a widget, and
// closing the program's window between tests.

#include "fenetre.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cmath>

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

// Closes the window as the user would: it deletes itself, and every widget in it, at once.
inline void fermer_fenetre()
{
    root->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
