// The input row's layout: label-and-field pairs, wrapped onto centred lines where it is narrow.

#include "rangee.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr int marge_etiquette = 5;
constexpr int marge_champ = 2;
constexpr int ecart_entre_lignes = 5;

} // namespace

Rangee::Rangee(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

void Rangee::ajouter_paire(QWidget *etiquette, QWidget *champ)
{
    addWidget(etiquette);
    cases_.back().marge = marge_etiquette;
    addWidget(champ);
    cases_.back().marge = marge_champ;
}

int Rangee::largeur_de_paire(int paire, bool minimale) const
{
    int largeur = 0;
    for (int i = 2 * paire; i < 2 * paire + 2; ++i) {
        const Case &une_case = cases_[std::size_t(i)];
        const QSize taille =
            minimale ? une_case.element->minimumSize() : une_case.element->sizeHint();
        largeur += une_case.marge + taille.width() + une_case.marge;
    }
    return largeur;
}

// Pairs go on the current line while it stays within the width, else on a new one.
std::vector<Rangee::LigneDePaires> Rangee::lignes(int largeur) const
{
    std::vector<LigneDePaires> resultat;
    for (int paire = 0; paire < count() / 2; ++paire) {
        const int largeur_paire = largeur_de_paire(paire);
        if (resultat.empty() || resultat.back().taille.width() + largeur_paire > largeur)
            resultat.push_back({paire, 0, {0, 0}});
        LigneDePaires &ligne = resultat.back();
        ++ligne.paires;
        ligne.taille.rwidth() += largeur_paire;
        for (int i = 2 * paire; i < 2 * paire + 2; ++i)
            ligne.taille.rheight() = std::max(ligne.taille.height(),
                                              cases_[std::size_t(i)].element->sizeHint().height());
    }
    return resultat;
}

// The lines as one block: as wide as the widest, each narrowed to `largeur` where it is wider.
QSize Rangee::taille_des_lignes(const std::vector<LigneDePaires> &lignes, int largeur)
{
    QSize taille(0, 0);
    for (const LigneDePaires &ligne : lignes) {
        taille.rwidth() = std::max(taille.width(), std::min(ligne.taille.width(), largeur));
        taille.rheight() += (taille.height() > 0 ? ecart_entre_lignes : 0) + ligne.taille.height();
    }
    return taille;
}

QSize Rangee::sizeHint() const
{
    return taille_des_lignes(lignes(QLAYOUTSIZE_MAX), QLAYOUTSIZE_MAX);
}

QSize Rangee::minimumSize() const
{
    int largeur = 0;
    for (int paire = 0; paire < count() / 2; ++paire)
        largeur = std::max(largeur, largeur_de_paire(paire, true));
    return {largeur, 0}; // its height follows its width
}

int Rangee::heightForWidth(int largeur) const
{
    return taille_des_lignes(lignes(largeur), largeur).height();
}

void Rangee::setGeometry(const QRect &zone)
{
    QLayout::setGeometry(zone);
    const std::vector<LigneDePaires> dans_la_zone = lignes(zone.width());
    // The lines as one block centred in the zone, each line centred in the block.
    const int bloc = taille_des_lignes(dans_la_zone, zone.width()).width();
    const int gauche = zone.left() + std::max(0, (zone.width() - bloc) / 2);
    int y = zone.top();
    for (const LigneDePaires &ligne : dans_la_zone) {
        // Too wide for the zone: its fields give up the excess, the last first.
        const int trop = std::max(0, ligne.taille.width() - zone.width());
        int exces = trop;
        std::vector<int> largeurs;
        for (int i = 2 * ligne.premiere; i < 2 * (ligne.premiere + ligne.paires); ++i)
            largeurs.push_back(cases_[std::size_t(i)].element->sizeHint().width());
        for (std::size_t j = largeurs.size(); j-- > 0 && exces > 0;) {
            if (est_une_etiquette(j)) // a label keeps its width
                continue;
            const QLayoutItem *champ = cases_[std::size_t(2 * ligne.premiere) + j].element.get();
            const int cede =
                std::min(exces, std::max(0, largeurs[j] - champ->minimumSize().width()));
            largeurs[j] -= cede;
            exces -= cede;
        }
        const int largeur_ligne = ligne.taille.width() - (trop - exces);
        int x = gauche + std::max(0, (bloc - largeur_ligne) / 2);
        for (std::size_t j = 0; j < largeurs.size(); ++j) {
            const Case &une_case = cases_[std::size_t(2 * ligne.premiere) + j];
            const int hauteur = est_une_etiquette(j) ? ligne.taille.height()
                                                     : une_case.element->sizeHint().height();
            x += une_case.marge;
            une_case.element->setGeometry(QRect(
                QPoint(x, y + (ligne.taille.height() - hauteur) / 2), QSize(largeurs[j], hauteur)));
            x += largeurs[j] + une_case.marge;
        }
        y += ligne.taille.height() + ecart_entre_lignes;
    }
}

void Rangee::invalidate()
{
    QLayout::invalidate();
    if (QWidget *widget = parentWidget())
        widget->updateGeometry();
}

void Rangee::addItem(QLayoutItem *element)
{
    cases_.push_back({std::unique_ptr<QLayoutItem>(element)});
}

QLayoutItem *Rangee::itemAt(int index) const
{
    return index >= 0 && index < count() ? cases_[std::size_t(index)].element.get() : nullptr;
}

// A pair goes as a whole, so that every label stays beside its own field: the item taken, and its
// partner's item with it, whose widget is then no longer laid out (a layout neither hides nor
// deletes a widget).
QLayoutItem *Rangee::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *element = cases_[std::size_t(index)].element.release();
    const int premier = est_une_etiquette(std::size_t(index)) ? index : index - 1;
    cases_.erase(cases_.begin() + premier, cases_.begin() + std::min(premier + 2, count()));
    invalidate();
    return element;
}

int Rangee::count() const
{
    return int(cases_.size());
}
