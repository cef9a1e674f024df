#pragma once

// What assistive technologies such as the screen reader Orca are shown of the window: the window
// as a frame whose title can be read, the drawing as a picture, the fields with their text read
// whole and each change told as it happened, and every new result spoken.

#include "historique.h"

#include <QString>

class QLineEdit;
class QWidget;

// Puts the program's accessible interfaces in place of Qt's, for the window, the drawing area and
// the fields; once for the whole program.
void installer_accessibilite();

// Tells assistive technologies that `modification` was just made to the field's text, the cursor
// now standing at `curseur`. Qt's own notices for the program's fields are held back: they go out
// before an edit is checked, and re-send the whole text when it is set.
void signaler_modification(QLineEdit *champ, const Modification &modification, int curseur);

// Has the screen reader speak `texte` at once, wherever the focus is; `source` is the widget the
// news is about.
void annoncer(QWidget *source, const QString &texte);
