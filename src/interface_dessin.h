#pragma once

// The drawing as assistive technologies read it.

class Canevas;
class QAccessibleInterface;

// WORKAROUND(Orca 43 to 51, flat review reads a picture by its name alone):
// A picture, named as the drawing is ("Triangle"), whose description says what it shows, its
// height and length. Orca's flat review reads a picture by its name alone, and a text where the
// object has one: the description is also the picture's text, one line across the drawing, so
// that reviewing the screen reads what the drawing shows. It sends no notice of its own, so
// that nothing is said of it as the focus moves.
QAccessibleInterface *interface_de_dessin(Canevas *dessin);
