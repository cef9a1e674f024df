#include "bouton.h"

#include "anneau.h"

#include <QPainter>

Bouton::Bouton(const QString &texte, const QColor &face, QWidget *parent)
    : QPushButton(texte, parent), face_(face)
{
    // A flat face, where the style's own button would only tint its gradient, with a 2-pixel
    // raised edge of the same colour that sinks while pressed.
    const QString couleur = face.name();
    setStyleSheet(QString("QPushButton { background-color: %1; color: black;"
                          " border: 2px outset %1; padding: 4px 8px; }"
                          "QPushButton:pressed { border-style: inset; }")
                      .arg(couleur));
}

void Bouton::paintEvent(QPaintEvent *evenement)
{
    QPushButton::paintEvent(evenement);
    if (hasFocus()) {
        QPainter peintre(this);
        peindre_anneau_de_focus(peintre, rect(), face_);
    }
}
