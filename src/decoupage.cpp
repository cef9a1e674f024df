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

} // namespace

std::optional<Segment> decouper_segment(QPointF depart, QPointF arrivee, const QRectF &zone)
{
    if (!est_fini(depart) || !est_fini(arrivee))
        return std::nullopt;

    double x1 = depart.x(), y1 = depart.y(), x2 = arrivee.x(), y2 = arrivee.y();
    double xmin = zone.left(), xmax = zone.right(), ymin = zone.top(), ymax = zone.bottom();

    // Differences of coordinates near ±DBL_MAX overflow; a quarter of everything never does, and
    // scaling by a power of two is exact both ways.
    double echelle = 1;
    if (!std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) {
        echelle = 4;
        for (double *v : {&x1, &y1, &x2, &y2, &xmin, &xmax, &ymin, &ymax})
            *v /= echelle;
    }
    const double dx = x2 - x1, dy = y2 - y1;

    // Liang–Barsky: the point at parameter t lies inside edge i when p[i]·t <= q[i].
    // Edges: 0 left, 1 right, 2 top, 3 bottom.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    double t_entree = 0, t_sortie = 1;
    int bord_entree = -1, bord_sortie = -1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t_sortie)
                return std::nullopt;
            if (t > t_entree) {
                t_entree = t;
                bord_entree = i;
            }
        } else {
            if (t < t_entree)
                return std::nullopt;
            if (t < t_sortie) {
                t_sortie = t;
                bord_sortie = i;
            }
        }
    }

    const auto point_sur_bord = [&](int bord, QPointF extremite) {
        switch (bord) {
        case 0:
        case 1: {
            const double bx = bord == 0 ? xmin : xmax;
            return QPointF(bx, interpoler(bx, x1, y1, x2, y2)) * echelle;
        }
        case 2:
        case 3: {
            const double by = bord == 2 ? ymin : ymax;
            return QPointF(interpoler(by, y1, x1, y2, x2), by) * echelle;
        }
        default:
            return extremite; // the end point itself lies inside
        }
    };
    return Segment{point_sur_bord(bord_entree, depart), point_sur_bord(bord_sortie, arrivee)};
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
