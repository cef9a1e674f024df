#pragma once

// Where the keyboard focus is, seen at a glance on any palette: a ring 2 pixels wide just inside
// a widget's edge, in black or in white, whichever stands out more against the face it covers,
// so that the pixels it changes change by far more than 3 : 1, on light, dark and high-contrast
// desktops alike.

class QColor;
class QPainter;
class QRect;

// Paints the ring along the inside of `bord`, over pixels of the colour `face`.
void peindre_anneau_de_focus(QPainter &peintre, const QRect &bord, const QColor &face);
