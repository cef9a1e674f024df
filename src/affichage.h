#pragma once

// Qt ends a program that can open no graphical display with an abort and several lines in
// English. Between these two calls, around the creation of the application object, that failure
// instead prints one line in French, naming the display asked for where it is known, and ends the
// program with status 1. Qt's other messages are held back meanwhile and passed on at the end.

void debut_ouverture_affichage();
void fin_ouverture_affichage();
