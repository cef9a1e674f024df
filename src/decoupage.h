#pragma once

// Plane geometry for the drawing area, in double precision and free of any widget.

#include <QPointF>
#include <QRectF>
#include <optional>

struct Segment {
    QPointF depart;
    QPointF arrivee;
};

// The part of segment depart→arrivee that lies inside `zone`, or nothing when none does or a
// coordinate is not finite. Works for any finite coordinates, up to ±DBL_MAX: each clipped end is
// computed from the segment's nearer end point, so a visible end keeps full precision.
std::optional<Segment> decouper_segment(QPointF depart, QPointF arrivee, const QRectF &zone);

// A triangular arrowhead whose tip is the end point of a segment.
struct Fleche {
    QPointF pointe;
    QPointF base; // where the line's shaft stops, `longueur` back from the tip
    QPointF aile_gauche;
    QPointF aile_droite;
};

// The arrowhead of the segment depart→arrivee, or nothing when the segment has no direction
// (zero length) or a coordinate is not finite.
std::optional<Fleche> calculer_fleche(QPointF depart, QPointF arrivee, double longueur,
                                      double largeur);

// Where to draw the middle of a horizontal or vertical line `largeur` wide, at `milieu`, so that
// both its edges fall on device pixel boundaries: sharp, with no half-tone beside it. `echelle`
// and `decalage` take the coordinate to device pixels (echelle × coordinate + decalage). The line
// moves by at most half a device pixel; at a scale that makes it a whole number of device pixels
// wide, both edges land on boundaries.
double aligner_sur_pixels(double milieu, double largeur, double echelle, double decalage);
