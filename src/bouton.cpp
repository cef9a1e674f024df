// The button's own painting: its flat face, raised edge, black text and focus ring.

#include "bouton.h"

#include "anneau.h"

#include <QPainter>

namespace {

constexpr int bord = 2; // the raised edge
// From the button's outside to its text: the edge, then 8 pixels across and 4 down.
constexpr QMargins autour_du_texte{bord + 8, bord + 4, bord + 8, bord + 4};

// The raised edge as a CSS "outset" border draws it, pixel for pixel: four trapezoids mitred at
// the corners, the lit ones last, antialiased. Pressed, it is "inset": the light moves to the
// bottom and right.
void peindre_bord(QPainter &peintre, const QRectF &r, const QColor &face, bool enfonce)
{
    const QColor eclaire = face.lighter();
    const QColor haut_gauche = enfonce ? face : eclaire;
    const QColor bas_droite = enfonce ? eclaire : face;
    const qreal g = r.left(), d = r.right(), h = r.top(), b = r.bottom();
    const auto trapeze = [&peintre](const QColor &couleur, const QPointF(&coins)[4]) {
        peintre.setBrush(couleur);
        peintre.drawConvexPolygon(coins, 4);
    };
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    trapeze(bas_droite, {{g + bord, b - bord}, {g, b}, {d, b}, {d - bord, b - bord}});
    trapeze(bas_droite, {{d - bord, h + bord}, {d - bord, b - bord}, {d, b}, {d, h}});
    trapeze(haut_gauche, {{g, h}, {g, b}, {g + bord, b - bord}, {g + bord, h + bord}});
    trapeze(haut_gauche, {{g, h}, {g + bord, h + bord}, {d - bord, h + bord}, {d, h}});
    peintre.restore();
}

} // namespace

Bouton::Bouton(const QString &texte, const QColor &face, QWidget *parent)
    : QPushButton(texte, parent), face_(face)
{
}

QSize Bouton::sizeHint() const
{
    const QSize texte = fontMetrics().size(Qt::TextShowMnemonic, text());
    return texte.grownBy(autour_du_texte);
}

QSize Bouton::minimumSizeHint() const
{
    return sizeHint();
}

void Bouton::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.fillRect(rect(), face_);
    peindre_bord(peintre, QRectF(rect()), face_, isDown());
    peintre.setPen(Qt::black);
    peintre.drawText(rect() - autour_du_texte, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus())
        peindre_anneau_de_focus(peintre, rect(), face_);
}
