#include "rangee.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr int marge_etiquette = 5;
constexpr int marge_champ = 2;
constexpr int ecart_entre_lignes = 5;

int marge(int index)
{
    return index % 2 == 0 ? marge_etiquette : marge_champ;
}

} // namespace

Rangee::Rangee(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

void Rangee::ajouter_paire(QWidget *etiquette, QWidget *champ)
{
    addWidget(etiquette);
    addWidget(champ);
}

void Rangee::limiter_largeur(int largeur)
{
    largeur_maximale_ = largeur;
    invalidate();
}

int Rangee::largeur_de_paire(int paire) const
{
    int largeur = 0;
    for (int i = 2 * paire; i < 2 * paire + 2; ++i)
        largeur += marge(i) + elements_[std::size_t(i)]->sizeHint().width() + marge(i);
    return largeur;
}

int Rangee::largeur_maximale(const QWidget *champ) const
{
    for (std::size_t i = 1; i < elements_.size(); i += 2)
        if (elements_[i]->widget() == champ)
            return largeur_maximale_ - 2 * marge_etiquette - elements_[i - 1]->sizeHint().width() -
                   2 * marge_champ;
    return largeur_maximale_;
}

// Pairs go on the current line while it stays within the limit, else on a new one.
std::vector<Rangee::Ligne> Rangee::lignes() const
{
    std::vector<Ligne> resultat;
    for (int paire = 0; paire < count() / 2; ++paire) {
        const int largeur = largeur_de_paire(paire);
        if (resultat.empty() || resultat.back().taille.width() + largeur > largeur_maximale_)
            resultat.push_back({paire, 0, {0, 0}});
        Ligne &ligne = resultat.back();
        ++ligne.paires;
        ligne.taille.rwidth() += largeur;
        for (int i = 2 * paire; i < 2 * paire + 2; ++i)
            ligne.taille.rheight() =
                std::max(ligne.taille.height(), elements_[std::size_t(i)]->sizeHint().height());
    }
    return resultat;
}

QSize Rangee::sizeHint() const
{
    QSize taille(0, 0);
    for (const Ligne &ligne : lignes()) {
        taille.rwidth() = std::max(taille.width(), ligne.taille.width());
        taille.rheight() += (taille.height() > 0 ? ecart_entre_lignes : 0) + ligne.taille.height();
    }
    return taille;
}

void Rangee::setGeometry(const QRect &zone)
{
    QLayout::setGeometry(zone);
    int y = zone.top();
    for (const Ligne &ligne : lignes()) {
        int x = zone.left() + std::max(0, (zone.width() - ligne.taille.width()) / 2);
        for (int i = 2 * ligne.premier; i < 2 * (ligne.premier + ligne.paires); ++i) {
            QLayoutItem *element = elements_[std::size_t(i)].get();
            const QSize naturelle = element->sizeHint();
            const bool etiquette = i % 2 == 0;
            const int hauteur = etiquette ? ligne.taille.height() : naturelle.height();
            x += marge(i);
            element->setGeometry(QRect(QPoint(x, y + (ligne.taille.height() - hauteur) / 2),
                                       QSize(naturelle.width(), hauteur)));
            x += naturelle.width() + marge(i);
        }
        y += ligne.taille.height() + ecart_entre_lignes;
    }
}

void Rangee::addItem(QLayoutItem *element)
{
    elements_.emplace_back(element);
}

QLayoutItem *Rangee::itemAt(int index) const
{
    return index >= 0 && index < count() ? elements_[std::size_t(index)].get() : nullptr;
}

QLayoutItem *Rangee::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *element = elements_[std::size_t(index)].release();
    elements_.erase(elements_.begin() + index);
    return element;
}

int Rangee::count() const
{
    return int(elements_.size());
}
