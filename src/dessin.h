#pragma once

// What the drawing area shows, free of any widget: line and text items in the manner of a
// structured canvas, and the right triangle that a height and a horizontal length describe.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <array>
#include <variant>

// Which point of a text's bounding box stands on the text's position.
enum class Ancre { nord_ouest, nord, nord_est, ouest, centre, est, sud_ouest, sud, sud_est };

struct Ligne {
    QPointF depart;
    QPointF arrivee;
    double largeur;
    QColor couleur;
    bool fleche; // arrowhead at `arrivee`
};

struct Texte {
    QPointF position;
    QString texte;
    QFont police;
    Ancre ancre;
};

using Element = std::variant<Ligne, Texte>;

// The right triangle of a height and a horizontal length, at 20 pixels per unit from a fixed
// corner: its vertices, and its five items in the order they are drawn (the blue horizontal leg
// and the green vertical leg as arrows from the corner, the red hypotenuse, then the captions
// "Longueur" and "Hauteur"). Any value is drawn as it is, without rounding or clamping.
struct Triangle {
    QPointF coin;     // (x1, y1), the right angle
    QPointF longueur; // (x2, y2), the end of the horizontal leg
    QPointF sommet;   // (x3, y3), the top of the vertical leg
    std::array<Element, 5> elements;
};

Triangle triangle_rectangle(double hauteur, double longueur);
