#pragma once

// The keyboard as desktop and screen-reader users expect it of a button: Return and keypad Enter
// press the focused button as Space does, and a key held down presses it once, however long it
// is held.

class QAbstractButton;

// Return and keypad Enter on `bouton` act as Space: pressed on the way down, activated on the way
// up, once per physical press. Enter elsewhere is left alone.
void presser_avec_la_touche_entree(QAbstractButton *bouton);

// On X11 a held key repeats as presses alone, with no release between them. Otherwise the X
// server sends a release before each repeated press, and Qt, which tells them apart only when the
// press has already arrived, sometimes takes the pair for a new press: a button held down went
// off again and again. Elsewhere (Wayland), repeats already come marked as such. For the whole
// program, once the application object exists.
void rendre_repetition_detectable();
