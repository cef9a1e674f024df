#pragma once

// The rule that the three fields share for long text: a fixed limit, text that would pass it
// refused whole and never cut, and no undo history kept for very long texts, so that typing stays
// instant and memory bounded whatever is pasted.

#include <QLineEdit>

// The most characters a field holds: a number of many thousands of digits is read whole and
// exactly, and a key press with its repaint stays within a few milliseconds.
inline constexpr int longueur_maximale_champ = 20'000;

// From this many characters on, an edit drops the field's undo history.
inline constexpr int longueur_sans_historique = 1'000;

// Gives `champ` the rule above.
void limiter_longueur(QLineEdit *champ);
