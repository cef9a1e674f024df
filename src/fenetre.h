#pragma once

// The program's one window. Its widgets are program-wide: built once by construire_fenetre(),
// owned by `root` through Qt's parent links, and reached by name by the two routines.

#include "canevas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

inline QWidget *root = nullptr;
inline Canevas *canvas = nullptr;
inline QWidget *frame_entrees = nullptr;
inline QLabel *label_hauteur = nullptr;
inline QLineEdit *entry_hauteur = nullptr;
inline QLabel *label_longueur = nullptr;
inline QLineEdit *entry_longueur = nullptr;
inline QLabel *label_pourcentage = nullptr;
inline QLineEdit *entry_pourcentage = nullptr;
inline QPushButton *bouton_calculer = nullptr;

// Builds the window and its widgets, draws the default triangle and shows the window; everything
// of start-up but the event loop. The window deletes itself, and so all its widgets, when closed.
void construire_fenetre();

// Replaces the drawing with the right triangle of the given height and horizontal length.
void dessiner_triangle(double hauteur, double longueur);

// The button's action: reads the two fields, shows the slope and redraws the triangle.
void calculer_pente();
