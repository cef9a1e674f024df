#pragma once

// What the drawing area shows, free of any widget: line and text items in the manner of a
// structured canvas, and the right triangle that a height and a horizontal length describe.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <array>
#include <variant>

struct Ligne {
    QPointF depart;
    QPointF arrivee;
    double largeur;
    QColor couleur;
    bool fleche; // arrowhead at `arrivee`
};

struct Texte {
    QPointF position; // the middle of the text's left edge
    QString texte;
    QFont police;
};

using Element = std::variant<Ligne, Texte>;

// The right triangle of a height and a horizontal length, at 20 pixels per unit from a fixed
// corner: its five items in the order they are drawn (the blue horizontal leg and the green
// vertical leg as arrows from the corner, the red hypotenuse, then the captions "Longueur" and
// "Hauteur"). Any value is drawn as it is, without rounding or clamping.
std::array<Element, 5> triangle_rectangle(double hauteur, double longueur);
