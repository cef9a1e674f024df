// dessiner_triangle: the drawing replaced with the triangle of a height and a length.

#include "fenetre.h"
#include "nombres.h"

void dessiner_triangle(double hauteur, double longueur)
{
    canvas->supprimer_tout();
    for (const Element &element : triangle_rectangle(hauteur, longueur))
        canvas->creer(element);

    // What a screen reader says of the drawing.
    canvas->decrire([hauteur, longueur] {
        return QString("Triangle rectangle : hauteur %1, longueur %2")
            .arg(ecrire_nombre_court(hauteur), ecrire_nombre_court(longueur));
    });
}
