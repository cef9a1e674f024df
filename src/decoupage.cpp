// Clipping of segments to the drawing area, arrowheads and pixel alignment, in double
// precision for any finite coordinate.

#include "decoupage.h"

#include <array>
#include <cmath>

namespace {

bool est_fini(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Where the segment (u1, w1)→(u2, w2) crosses u = v, the w coordinate there. Interpolating from the
// end nearer to v keeps the result exact to rounding when that end is close by, however far the
// other one is.
double interpoler(double v, double u1, double w1, double u2, double w2)
{
    if (std::abs(v - u1) <= std::abs(v - u2))
        return w1 + (v - u1) / (u2 - u1) * (w2 - w1);
    return w2 + (v - u2) / (u2 - u1) * (w2 - w1);
}

// The edges of the zone, in the order Liang–Barsky takes them.
enum Bord { gauche, droite, haut, bas, aucun };

// A segment in coordinates brought down where needed, so that their differences do not overflow.
struct Extremites {
    double x1, y1, x2, y2;
    double xmin, xmax, ymin, ymax;
    double echelle = 1; // what the coordinates were divided by
};

// Differences of coordinates near ±DBL_MAX overflow; a quarter of everything never does, and
// scaling by a power of two is exact both ways.
Extremites ramener(QPointF depart, QPointF arrivee, const QRectF &zone)
{
    Extremites e{depart.x(),  depart.y(),   arrivee.x(), arrivee.y(),
                 zone.left(), zone.right(), zone.top(),  zone.bottom()};
    if (!std::isfinite(e.x2 - e.x1) || !std::isfinite(e.y2 - e.y1)) {
        e.echelle = 4;
        for (double *v : {&e.x1, &e.y1, &e.x2, &e.y2, &e.xmin, &e.xmax, &e.ymin, &e.ymax})
            *v /= e.echelle;
    }
    return e;
}

// Where the segment, from parameter 0 at its start to 1 at its end, enters and leaves the zone,
// and through which edge (aucun where an end point lies inside).
struct Parcours {
    double t_entree = 0, t_sortie = 1;
    Bord bord_entree = aucun, bord_sortie = aucun;
};

// Liang–Barsky: the point at parameter t lies inside edge i when p[i]·t <= q[i]. Nothing where
// the segment misses the zone.
std::optional<Parcours> parcourir(const Extremites &e)
{
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{e.x1 - e.xmin, e.xmax - e.x1, e.y1 - e.ymin, e.ymax - e.y1};
    Parcours parcours;
    for (int i = gauche; i <= bas; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > parcours.t_sortie)
                return std::nullopt;
            if (t > parcours.t_entree) {
                parcours.t_entree = t;
                parcours.bord_entree = Bord(i);
            }
        } else {
            if (t < parcours.t_entree)
                return std::nullopt;
            if (t < parcours.t_sortie) {
                parcours.t_sortie = t;
                parcours.bord_sortie = Bord(i);
            }
        }
    }
    return parcours;
}

// Where the segment crosses `bord`, back in the zone's own coordinates; `extremite` itself where
// it lies inside.
QPointF point_sur_bord(const Extremites &e, Bord bord, QPointF extremite)
{
    switch (bord) {
    case gauche:
    case droite: {
        const double x = bord == gauche ? e.xmin : e.xmax;
        return QPointF(x, interpoler(x, e.x1, e.y1, e.x2, e.y2)) * e.echelle;
    }
    case haut:
    case bas: {
        const double y = bord == haut ? e.ymin : e.ymax;
        return QPointF(interpoler(y, e.y1, e.x1, e.y2, e.x2), y) * e.echelle;
    }
    case aucun:
        break;
    }
    return extremite;
}

} // namespace

std::optional<Segment> decouper_segment(QPointF depart, QPointF arrivee, const QRectF &zone)
{
    if (!est_fini(depart) || !est_fini(arrivee))
        return std::nullopt;
    const Extremites extremites = ramener(depart, arrivee, zone);
    const std::optional<Parcours> parcours = parcourir(extremites);
    if (!parcours)
        return std::nullopt;
    return Segment{point_sur_bord(extremites, parcours->bord_entree, depart),
                   point_sur_bord(extremites, parcours->bord_sortie, arrivee)};
}

std::optional<Fleche> calculer_fleche(QPointF depart, QPointF arrivee, double longueur,
                                      double largeur)
{
    if (!est_fini(depart) || !est_fini(arrivee))
        return std::nullopt;
    double dx = arrivee.x() - depart.x(), dy = arrivee.y() - depart.y();
    if (!std::isfinite(dx) || !std::isfinite(dy)) { // same direction, a quarter of the size
        dx = arrivee.x() / 4 - depart.x() / 4;
        dy = arrivee.y() / 4 - depart.y() / 4;
    }
    const double plus_grand = std::max(std::abs(dx), std::abs(dy));
    if (plus_grand == 0)
        return std::nullopt;
    dx /= plus_grand; // brought to [-1, 1] first so that the norm cannot overflow or underflow
    dy /= plus_grand;
    const double norme = std::hypot(dx, dy);
    const QPointF direction(dx / norme, dy / norme);
    const QPointF normale(-direction.y(), direction.x());

    const QPointF base = arrivee - direction * longueur;
    return Fleche{arrivee, base, base + normale * (largeur / 2), base - normale * (largeur / 2)};
}

double aligner_sur_pixels(double milieu, double largeur, double echelle, double decalage)
{
    const double bord = (milieu - largeur / 2) * echelle + decalage;    // in device pixels
    return (std::floor(bord + 0.5) - decalage) / echelle + largeur / 2; // ties go the positive way
}
