#pragma once

// The program's one window. Its widgets are program-wide: built by construire_fenetre(), owned
// by `root` through Qt's parent links, and reached by name by the two routines. Each becomes null
// when the window, closed, deletes itself and them.
// Their names, in English where the rest is French, are the window's fixed names, kept as given.

#include "canevas.h"
#include "champ.h"
#include "champ_resultat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

inline QPointer<QWidget> root;
inline QPointer<Canevas> canvas;
inline QPointer<QWidget> frame_entrees;
inline QPointer<QLabel> label_hauteur;
inline QPointer<Champ> entry_hauteur;
inline QPointer<QLabel> label_longueur;
inline QPointer<Champ> entry_longueur;
inline QPointer<QLabel> label_pourcentage;
inline QPointer<ChampResultat> entry_pourcentage;
inline QPointer<QPushButton> bouton_calculer;

// What the whole program sets before its first window, once, right after the application object
// is made: Qt's own texts in French, the desktop entry and icon the window belongs to, what
// assistive technologies and the keyboard need, and a proportional default font.
void preparer_application();

// Builds the window and its widgets, draws the default triangle and shows the window; everything
// of start-up but the event loop. The window deletes itself, and so all its widgets, when closed.
void construire_fenetre();

// Replaces the drawing with the right triangle of the given height and horizontal length.
void dessiner_triangle(double hauteur, double longueur);

// The button's action: reads the two fields, shows the slope and redraws the triangle.
void calculer_pente();
