/*
 * Measures and places the widgets of a vertical column. taille_dans settles one widget's size for
 * a given column width, and heightForWidth and setGeometry both rely on it, so the height
 * announced matches the height laid out.
 */
#include "pile.h"

#include <algorithm>

QSize Pile::sizeHint() const
{
    QSize taille(0, 0);
    for (const Entree &entree : entrees_) {
        const QSize naturelle = entree.element->sizeHint();
        taille.rwidth() = std::max(taille.width(), naturelle.width());
        // Margins add up between neighbours: 10 below one and 4 above the next leave 14 pixels.
        taille.rheight() += entree.marge + naturelle.height() + entree.marge;
    }
    return taille;
}

QSize Pile::minimumSize() const
{
    int largeur = 0;
    for (const Entree &entree : entrees_) {
        const QLayoutItem *element = entree.element.get();
        // For an element that can wrap, sizeHint would keep the column from getting narrower than
        // its unwrapped width.
        largeur = std::max(largeur, element->hasHeightForWidth() ? element->minimumSize().width()
                                                                 : element->sizeHint().width());
    }
    return {largeur, 0}; // its height follows its width
}

bool Pile::hasHeightForWidth() const
{
    // False for an empty column.
    return std::any_of(entrees_.begin(), entrees_.end(),
                       [](const Entree &entree) { return entree.element->hasHeightForWidth(); });
}

QSize Pile::taille_dans(const QLayoutItem *element, int largeur)
{
    const QSize naturelle = element->sizeHint();
    // With a natural width of 400, a wrapping element gets 300 in a column of 300, but stays at
    // 400 in one of 500.
    if (!element->hasHeightForWidth() || naturelle.width() <= largeur)
        return naturelle;
    return {largeur, element->heightForWidth(largeur)};
}

int Pile::heightForWidth(int largeur) const
{
    int hauteur = 0;
    for (const Entree &entree : entrees_)
        hauteur +=
            entree.marge + taille_dans(entree.element.get(), largeur).height() + entree.marge;
    return hauteur;
}

void Pile::setGeometry(const QRect &zone)
{
    QLayout::setGeometry(zone);
    // The zone's height is never consulted, so elements may run past its bottom.
    int y = zone.top();
    for (const Entree &entree : entrees_) {
        const QSize taille = taille_dans(entree.element.get(), zone.width());
        // Centred; where the window is too narrow, the left edge stays in view.
        const int x = zone.left() + std::max(0, (zone.width() - taille.width()) / 2);
        y += entree.marge;
        entree.element->setGeometry(QRect(QPoint(x, y), taille));
        y += taille.height() + entree.marge;
    }
}
