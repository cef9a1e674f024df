// The character, word, sentence or line around an offset, as screen readers ask for them.

#include "morceaux.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace {

// The kind of boundary that QTextBoundaryFinder finds for `limite`; nothing where the piece is
// the whole text.
std::optional<QTextBoundaryFinder::BoundaryType>
type_de_limite(QAccessible::TextBoundaryType limite)
{
    switch (limite) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default: // lines, paragraphs, no boundary: a field's one line
        return std::nullopt;
    }
}

bool limite_d_element(const QTextBoundaryFinder &chercheur)
{
    return chercheur.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The last boundary of an item at or before `position`, 0 at the latest; and the first after it,
// the text's end at the latest. Each walks only as far as the next item.
qsizetype debut_d_element(QTextBoundaryFinder &chercheur, qsizetype position)
{
    chercheur.setPosition(position);
    while (chercheur.position() > 0 && !(chercheur.isAtBoundary() && limite_d_element(chercheur)))
        if (chercheur.toPreviousBoundary() < 0)
            return 0;
    return std::max<qsizetype>(chercheur.position(), 0);
}

qsizetype fin_d_element(QTextBoundaryFinder &chercheur, qsizetype position, qsizetype taille)
{
    chercheur.setPosition(position);
    do {
        if (chercheur.toNextBoundary() < 0)
            return taille;
    } while (!limite_d_element(chercheur));
    return chercheur.position();
}

} // namespace

Morceau morceau_a(const QString &texte, qsizetype position, QAccessible::TextBoundaryType limite)
{
    const qsizetype taille = texte.size();
    const auto type = type_de_limite(limite);
    const qsizetype bout = position < 0 ? 0 : taille; // where there is none
    if (!type)
        return position >= 0 && position <= taille ? Morceau{0, taille} : Morceau{bout, bout};
    if (position < 0 || position >= taille)
        return {bout, bout};
    QTextBoundaryFinder chercheur(*type, texte);
    const qsizetype debut = debut_d_element(chercheur, position);
    return {debut, fin_d_element(chercheur, debut, taille)};
}

Morceau morceau_avant(const QString &texte, qsizetype position,
                      QAccessible::TextBoundaryType limite)
{
    const qsizetype taille = texte.size();
    const auto type = type_de_limite(limite);
    if (!type || position <= 0 || position > taille)
        return {0, 0};
    QTextBoundaryFinder chercheur(*type, texte);
    const qsizetype fin = debut_d_element(chercheur, position);
    if (fin == 0)
        return {0, 0};
    return {debut_d_element(chercheur, fin - 1), fin};
}

Morceau morceau_apres(const QString &texte, qsizetype position,
                      QAccessible::TextBoundaryType limite)
{
    const qsizetype taille = texte.size();
    const auto type = type_de_limite(limite);
    if (!type || position < 0 || position >= taille)
        return {taille, taille};
    QTextBoundaryFinder chercheur(*type, texte);
    const qsizetype debut = fin_d_element(chercheur, position, taille);
    if (debut >= taille)
        return {taille, taille};
    return {debut, fin_d_element(chercheur, debut, taille)};
}

QString morceau_demande(const QString &texte, int position, int curseur,
                        QAccessible::TextBoundaryType limite, Cote cote, int *debut, int *fin)
{
    const qsizetype nommee = position == -2   ? curseur
                             : position == -1 ? texte.size()
                                              : qsizetype(position);
    const Morceau morceau = cote == Cote::avant ? morceau_avant(texte, nommee, limite)
                            : cote == Cote::a   ? morceau_a(texte, nommee, limite)
                                                : morceau_apres(texte, nommee, limite);
    *debut = int(morceau.debut);
    *fin = int(morceau.fin);
    return texte.sliced(morceau.debut, morceau.fin - morceau.debut);
}
