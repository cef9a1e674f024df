// Where each position of a field's text lies across it, laid out once in pieces: the positions
// that the characters' rectangles are placed from.

#include "abscisses.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// QTextLine::cursorToX takes time in proportion to the position, so a text that reads left to
// right throughout is laid out in pieces of about this many units, cut between characters. Each
// piece's layout starts with the last character of the piece before it, so that the kerning across
// a cut is kept: the positions are those of one layout of the whole text.
constexpr qsizetype taille_de_troncon = 256;

bool a_de_la_droite_vers_la_gauche(const QString &texte)
{
    return std::any_of(texte.begin(), texte.end(), [](QChar c) {
        const auto direction = c.direction();
        return direction == QChar::DirR || direction == QChar::DirAL ||
               direction == QChar::DirRLE || direction == QChar::DirRLO ||
               direction == QChar::DirRLI;
    });
}

} // namespace

// Laid out once, so that a client asking for every character's rectangle, as AT-SPI's range
// extents do, costs one layout in all. A text with any right-to-left character is laid out
// whole, as bidirectional order needs.
AbscissesDuTexte::AbscissesDuTexte(const QString &texte, const QFont &police,
                                   Qt::LayoutDirection sens)
    : texte_(texte), police_(police), sens_(sens)
{
    const bool en_troncons = sens == Qt::LeftToRight && !a_de_la_droite_vers_la_gauche(texte);
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, texte);
    qsizetype debut = 0;
    while (debut < texte.size() || troncons_.empty()) {
        qsizetype fin = texte.size();
        if (en_troncons && debut + taille_de_troncon < texte.size()) {
            caracteres.setPosition(debut + taille_de_troncon);
            fin = caracteres.isAtBoundary() ? caracteres.position() : caracteres.toNextBoundary();
        }
        qsizetype origine = 0;
        if (debut > 0) {
            caracteres.setPosition(debut);
            origine = caracteres.toPreviousBoundary();
        }
        const double gauche = troncons_.empty() ? 0 : x(origine);
        auto &troncon = troncons_.emplace_back(
            Troncon{debut,
                    origine,
                    gauche,
                    std::make_unique<QTextLayout>(texte.sliced(origine, fin - origine), police),
                    {}});
        QTextOption option = troncon.mise_en_page->textOption();
        option.setTextDirection(sens);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        troncon.mise_en_page->setTextOption(option);
        troncon.mise_en_page->beginLayout();
        troncon.ligne = troncon.mise_en_page->createLine();
        troncon.mise_en_page->endLayout();
        debut = fin;
    }
}

bool AbscissesDuTexte::pour(const QString &texte, const QFont &police,
                            Qt::LayoutDirection sens) const
{
    return texte_ == texte && police_ == police && sens_ == sens;
}

double AbscissesDuTexte::x(qsizetype position) const
{
    const auto suivant =
        std::upper_bound(troncons_.begin(), troncons_.end(), position,
                         [](qsizetype p, const Troncon &t) { return p < t.debut; });
    const Troncon &troncon = *std::prev(suivant);
    return troncon.gauche + troncon.ligne.cursorToX(int(position - troncon.origine));
}
