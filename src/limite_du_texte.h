#pragma once

// What a field accepts: at most longueur_maximale_champ characters, with neither U+0000 nor half a
// surrogate pair, whatever brings them (a key, a paste, a drop, an input method, an assistive
// technology). An edit that would pass the limit is refused whole, never cut into another number.

class QLineEdit;

// The most characters (code points, whatever their script) a field holds: a number of many
// thousands of digits is read whole and exactly, and a key press with its repaint stays within a
// few milliseconds.
inline constexpr int longueur_maximale_champ = 20'000;

// Sets the limit on `champ`, as its validator and its maximum length.
void limiter_le_texte(QLineEdit *champ);
