#include "rangee.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int marge_etiquette = 5;
constexpr int marge_champ = 2;
constexpr int ecart_entre_lignes = 5;

} // namespace

void Rangee::ajouter_paire(QWidget *etiquette, QWidget *champ)
{
    ajouter(etiquette, marge_etiquette);
    ajouter(champ, marge_champ);
}

int Rangee::largeur_de_paire(int paire) const
{
    int largeur = 0;
    for (int i = 2 * paire; i < 2 * paire + 2; ++i) {
        const Entree &entree = entrees_[std::size_t(i)];
        largeur += entree.marge + entree.element->sizeHint().width() + entree.marge;
    }
    return largeur;
}

int Rangee::place_autour(const QWidget *champ) const
{
    for (int paire = 0; paire < count() / 2; ++paire)
        if (const QLayoutItem *element = entrees_[std::size_t(2 * paire + 1)].element.get();
            element->widget() == champ)
            return largeur_de_paire(paire) - element->sizeHint().width();
    return 0;
}

// Pairs go on the current line while it stays within the width, else on a new one.
std::vector<Rangee::Ligne> Rangee::lignes(int largeur) const
{
    std::vector<Ligne> resultat;
    for (int paire = 0; paire < count() / 2; ++paire) {
        const int largeur_paire = largeur_de_paire(paire);
        if (resultat.empty() || resultat.back().taille.width() + largeur_paire > largeur)
            resultat.push_back({paire, 0, {0, 0}});
        Ligne &ligne = resultat.back();
        ++ligne.paires;
        ligne.taille.rwidth() += largeur_paire;
        for (int i = 2 * paire; i < 2 * paire + 2; ++i)
            ligne.taille.rheight() = std::max(
                ligne.taille.height(), entrees_[std::size_t(i)].element->sizeHint().height());
    }
    return resultat;
}

QSize Rangee::taille_des_lignes(const std::vector<Ligne> &lignes)
{
    QSize taille(0, 0);
    for (const Ligne &ligne : lignes) {
        taille.rwidth() = std::max(taille.width(), ligne.taille.width());
        taille.rheight() += (taille.height() > 0 ? ecart_entre_lignes : 0) + ligne.taille.height();
    }
    return taille;
}

QSize Rangee::sizeHint() const
{
    const QWidget *widget = parentWidget();
    const QScreen *ecran = widget ? widget->screen() : nullptr;
    return taille_des_lignes(lignes(ecran ? ecran->availableGeometry().width() : QLAYOUTSIZE_MAX));
}

QSize Rangee::minimumSize() const
{
    int largeur = 0;
    for (int paire = 0; paire < count() / 2; ++paire)
        largeur = std::max(largeur, largeur_de_paire(paire));
    return {largeur, 0}; // its height follows its width
}

int Rangee::heightForWidth(int largeur) const
{
    return taille_des_lignes(lignes(largeur)).height();
}

void Rangee::setGeometry(const QRect &zone)
{
    QLayout::setGeometry(zone);
    const std::vector<Ligne> dans_la_zone = lignes(zone.width());
    // The lines as one block centred in the zone, each line centred in the block.
    const int bloc = taille_des_lignes(dans_la_zone).width();
    const int gauche = zone.left() + std::max(0, (zone.width() - bloc) / 2);
    int y = zone.top();
    for (const Ligne &ligne : dans_la_zone) {
        int x = gauche + std::max(0, (bloc - ligne.taille.width()) / 2);
        for (int i = 2 * ligne.premier; i < 2 * (ligne.premier + ligne.paires); ++i) {
            const Entree &entree = entrees_[std::size_t(i)];
            const QSize naturelle = entree.element->sizeHint();
            const bool etiquette = i % 2 == 0;
            const int hauteur = etiquette ? ligne.taille.height() : naturelle.height();
            x += entree.marge;
            entree.element->setGeometry(QRect(QPoint(x, y + (ligne.taille.height() - hauteur) / 2),
                                              QSize(naturelle.width(), hauteur)));
            x += naturelle.width() + entree.marge;
        }
        y += ligne.taille.height() + ecart_entre_lignes;
    }
}
