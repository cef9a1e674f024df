#pragma once

// Characters as the user sees them in a UTF-16 string: a code point outside the Basic
// Multilingual Plane is one character written as two units, a surrogate pair, which no cut may
// separate. Free of any widget.

#include <QStringView>

// Whether a cut at `position` would fall between the two halves of a surrogate pair.
inline bool coupe_une_paire(QStringView texte, qsizetype position)
{
    return position > 0 && position < texte.size() && texte[position - 1].isHighSurrogate() &&
           texte[position].isLowSurrogate();
}

// How many characters (code points) `texte` holds; a lone surrogate counts as one.
inline qsizetype nombre_de_caracteres(QStringView texte)
{
    qsizetype nombre = texte.size();
    for (qsizetype i = 1; i < texte.size(); ++i)
        if (coupe_une_paire(texte, i))
            --nombre;
    return nombre;
}

// Whether [debut, fin) is a range of `texte` that an edit or a selection may take: in order,
// within the text, and cutting no surrogate pair in two. Any int, however far off, is answered
// without overflow.
inline bool plage_valide(QStringView texte, qint64 debut, qint64 fin)
{
    return 0 <= debut && debut <= fin && fin <= texte.size() && !coupe_une_paire(texte, debut) &&
           !coupe_une_paire(texte, fin);
}
