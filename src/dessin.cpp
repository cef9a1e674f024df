// The right triangle's five items at the fixed scale, from a height and a horizontal length.

#include "dessin.h"

std::array<Element, 5> triangle_rectangle(double hauteur, double longueur)
{
    constexpr double echelle = 20;      // pixels per unit, fixed: nothing is scaled to fit
    constexpr double x1 = 70, y1 = 200; // the right-angle corner
    const double x2 = x1 + longueur * echelle, y2 = y1;
    const double x3 = x1, y3 = y1 - hauteur * echelle;

    const QFont police("Arial", 8);
    return {Ligne{{x1, y1}, {x2, y2}, 3, QColor(0, 0, 255), true},  // blue
            Ligne{{x1, y1}, {x3, y3}, 3, QColor(0, 255, 0), true},  // X11 green
            Ligne{{x3, y3}, {x2, y2}, 3, QColor(255, 0, 0), false}, // red
            Texte{{150, 220}, "Longueur", police}, Texte{{25, 150}, "Hauteur", police}};
}
