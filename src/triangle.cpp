#include "fenetre.h"
#include "nombres.h"

void dessiner_triangle(double hauteur, double longueur)
{
    constexpr double echelle = 20;      // pixels per unit, fixed: nothing is scaled to fit
    constexpr double x1 = 70, y1 = 200; // the right-angle corner
    const double x2 = x1 + longueur * echelle, y2 = y1;
    const double x3 = x1, y3 = y1 - hauteur * echelle;

    canvas->supprimer_tout();
    canvas->creer_ligne({x1, y1}, {x2, y2}, 3, QColor(0, 0, 255), true);  // blue
    canvas->creer_ligne({x1, y1}, {x3, y3}, 3, QColor(0, 255, 0), true);  // X11 green
    canvas->creer_ligne({x3, y3}, {x2, y2}, 3, QColor(255, 0, 0), false); // red
    const QFont police("Arial", 8);
    canvas->creer_texte({150, 220}, "Longueur", police, Canevas::Ancre::ouest);
    canvas->creer_texte({25, 150}, "Hauteur", police, Canevas::Ancre::ouest);

    // What a screen reader says of the drawing.
    canvas->setAccessibleDescription(
        QString("Triangle rectangle : hauteur %1, longueur %2")
            .arg(ecrire_nombre_court(hauteur), ecrire_nombre_court(longueur)));
}
