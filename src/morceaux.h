#pragma once

// The piece of a text that a screen reader asks for around an offset: the character, word,
// sentence or line there, or the one before or after it. Free of any widget, and answered at
// once for every offset, however far outside the text.

#include <QAccessible>
#include <QString>

struct Morceau {
    qsizetype debut = 0;
    qsizetype fin = 0; // past its last unit; debut == fin where there is none

    bool operator==(const Morceau &) const = default;
};

// The piece of `texte` of the kind `limite` that holds `position`; none (empty, at the nearest end
// of the text) at or past the end, or before the start. Lines, paragraphs and the text as a whole
// are the whole text, as a field has one line, at every position from its start to its end.
Morceau morceau_a(const QString &texte, qsizetype position, QAccessible::TextBoundaryType limite);

// The piece just before the one at `position`, and just after it.
Morceau morceau_avant(const QString &texte, qsizetype position,
                      QAccessible::TextBoundaryType limite);
Morceau morceau_apres(const QString &texte, qsizetype position,
                      QAccessible::TextBoundaryType limite);

// Where the piece asked for lies from the offset: the one that holds it, or the one before or
// after.
enum class Cote { avant, a, apres };

// The piece as an accessible interface answers for it: asked for at an AT-SPI offset, where -2
// names the cursor, at `curseur`, and -1 the end of the text; its bounds go to `debut` and `fin`,
// and its text is returned.
QString morceau_demande(const QString &texte, int position, int curseur,
                        QAccessible::TextBoundaryType limite, Cote cote, int *debut, int *fin);
