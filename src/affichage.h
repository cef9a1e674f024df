#pragma once

// Starting on a desktop that cannot give the program a window. Qt ends such a program with an
// abort and several lines in English; the program says instead, in one line in French, what is
// wrong, and ends with status 1, with no core file.

// Between these two calls, around the creation of the application object, a failure to start
// prints one line in French and ends the program with status 1: where the display cannot be
// reached, the line names the display asked for; where the cause is something else (a platform
// plugin missing or unusable), the line says so and Qt's own reason follows it. Qt's other
// messages are held back meanwhile and passed on at the end.
void debut_ouverture_affichage();
void fin_ouverture_affichage();

// A scale factor in QT_SCALE_FACTOR that Qt cannot use (not a number, zero or less, infinite, or
// so large or small that no window fits) is ignored with one line in French, so that the window
// opens at the desktop's own scale. Before the application object is made.
void ecarter_facteur_d_echelle_inutilisable();
