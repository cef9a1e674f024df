// The focus ring, black or white, whichever stands out more against the face it covers.

#include "anneau.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <cmath>

namespace {

// WCAG 2's relative luminance.
double luminance(const QColor &couleur)
{
    const auto lineaire = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) +
           0.0722 * lineaire(couleur.blueF());
}

} // namespace

void peindre_anneau_de_focus(QPainter &peintre, const QRect &bord, const QColor &face)
{
    constexpr double epaisseur = 2;
    // Black stands out more than white wherever the face is lighter than the luminance at which
    // both contrast equally, (0.05 × 1.05)^½ − 0.05.
    const QColor couleur = luminance(face) > 0.179 ? Qt::black : Qt::white;
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing, false);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleur);
    const QRectF exterieur(bord);
    const QRectF interieur = exterieur.adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur);
    QPainterPath anneau;
    anneau.addRect(exterieur);
    anneau.addRect(interieur);
    peintre.drawPath(anneau); // odd-even fill: the band between the two
    peintre.restore();
}
