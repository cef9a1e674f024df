// The drawing area: its items kept in order and painted antialiased, clipped to the area, with
// horizontal and vertical lines on whole device pixels.

#include "canevas.h"

#include "decoupage.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace {

constexpr int epaisseur_bordure = 2;

// Arrowhead for a 3-pixel line: its tip on the end point, its base this far back.
constexpr double longueur_fleche = 10;
constexpr double largeur_fleche = 8;

// Lines are clipped to the visible area widened by this margin, so that no cap or arrowhead
// begins or ends inside the view; wider than an arrowhead is long.
constexpr double marge_decoupage = 16;

void peindre_segment(QPainter &peintre, QPointF depart, QPointF arrivee, const QRectF &zone)
{
    if (const auto visible = decouper_segment(depart, arrivee, zone))
        peintre.drawLine(visible->depart, visible->arrivee);
}

// How far to move a horizontal or vertical line across itself so that its edges fall on device
// pixel boundaries; other lines stay where they are, antialiased.
QPointF alignement(const QPainter &peintre, const Ligne &ligne)
{
    const QTransform vers_l_ecran = peintre.deviceTransform(); // a scale and a translation
    if (ligne.depart.y() == ligne.arrivee.y())
        return {0, aligner_sur_pixels(ligne.depart.y(), ligne.largeur, vers_l_ecran.m22(),
                                      vers_l_ecran.dy()) -
                       ligne.depart.y()};
    if (ligne.depart.x() == ligne.arrivee.x())
        return {aligner_sur_pixels(ligne.depart.x(), ligne.largeur, vers_l_ecran.m11(),
                                   vers_l_ecran.dx()) -
                    ligne.depart.x(),
                0};
    return {};
}

void peindre(QPainter &peintre, const Ligne &ligne, const QRectF &zone)
{
    peintre.setPen(QPen(ligne.couleur, ligne.largeur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF decalage = alignement(peintre, ligne);
    const auto fleche =
        ligne.fleche ? calculer_fleche(ligne.depart, ligne.arrivee, longueur_fleche, largeur_fleche)
                     : std::nullopt;
    if (!fleche) {
        peindre_segment(peintre, ligne.depart + decalage, ligne.arrivee + decalage, zone);
        return;
    }
    // The shaft stops at the arrowhead's base, so that no line cap pokes past the tip; a line
    // shorter than the arrowhead is the arrowhead alone. The arrowhead itself keeps its tip on
    // the end point.
    const QPointF ecart = ligne.arrivee - ligne.depart; // may overflow to infinity, never NaN
    if (std::hypot(ecart.x(), ecart.y()) > longueur_fleche)
        peindre_segment(peintre, ligne.depart + decalage, fleche->base + decalage, zone);
    if (zone.contains(fleche->pointe)) {
        peintre.save();
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(ligne.couleur);
        peintre.drawPolygon(QPolygonF{fleche->pointe, fleche->aile_gauche, fleche->aile_droite});
        peintre.restore();
    }
}

void peindre(QPainter &peintre, const Texte &texte, const QRectF &zone)
{
    const QFontMetricsF mesures(texte.police, peintre.device());
    const QSizeF taille(mesures.horizontalAdvance(texte.texte), mesures.height());
    const QPointF coin = texte.position - QPointF(0, taille.height() / 2);
    if (!std::isfinite(coin.x()) || !std::isfinite(coin.y()) ||
        !QRectF(coin, taille).intersects(zone))
        return;
    peintre.setFont(texte.police);
    peintre.setPen(Qt::black); // the area is always white, whatever the desktop's colours
    peintre.drawText(coin + QPointF(0, mesures.ascent()), texte.texte);
}

} // namespace

Canevas::Canevas(QSize taille, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(epaisseur_bordure);
    setFixedSize(taille.grownBy(
        QMargins(epaisseur_bordure, epaisseur_bordure, epaisseur_bordure, epaisseur_bordure)));
}

void Canevas::supprimer_tout()
{
    elements_.clear();
    update();
}

void Canevas::decrire(std::function<QString()> description)
{
    // A screen reader that listens hears of each change of the description, and of nothing else;
    // where none listens, nothing is written.
    const bool ecoute = QAccessible::isActive();
    const QString avant = ecoute ? this->description() : QString();
    description_ = std::move(description);
    if (ecoute && this->description() != avant) {
        QAccessibleEvent evenement(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&evenement);
    }
}

void Canevas::creer(const Element &element)
{
    elements_.push_back(element);
    update();
}

void Canevas::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    const QRect interieur = contentsRect();
    peintre.fillRect(interieur, Qt::white);
    drawFrame(&peintre);

    peintre.setClipRect(interieur);
    peintre.translate(interieur.topLeft());
    peintre.setRenderHint(QPainter::Antialiasing);
    const QRectF zone =
        QRectF(QPointF(0, 0), interieur.size())
            .adjusted(-marge_decoupage, -marge_decoupage, marge_decoupage, marge_decoupage);
    for (const Element &element : elements_)
        std::visit([&](const auto &item) { peindre(peintre, item, zone); }, element);
}
