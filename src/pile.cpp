#include "pile.h"

#include <QWidget>
#include <algorithm>

Pile::Pile(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

void Pile::empiler(QWidget *widget, int marge)
{
    addWidget(widget);
    etages_.back().marge = marge;
}

QSize Pile::sizeHint() const
{
    QSize taille(0, 0);
    for (const Etage &etage : etages_) {
        const QSize naturelle = etage.element->sizeHint();
        taille.rwidth() = std::max(taille.width(), naturelle.width());
        taille.rheight() += etage.marge + naturelle.height() + etage.marge;
    }
    return taille;
}

void Pile::setGeometry(const QRect &zone)
{
    QLayout::setGeometry(zone);
    int y = zone.top();
    for (const Etage &etage : etages_) {
        const QSize naturelle = etage.element->sizeHint();
        // Centred; where the window is too narrow, the left edge stays in view.
        const int x = zone.left() + std::max(0, (zone.width() - naturelle.width()) / 2);
        y += etage.marge;
        etage.element->setGeometry(QRect(QPoint(x, y), naturelle));
        y += naturelle.height() + etage.marge;
    }
}

void Pile::addItem(QLayoutItem *element)
{
    etages_.push_back({std::unique_ptr<QLayoutItem>(element)});
}

QLayoutItem *Pile::itemAt(int index) const
{
    return index >= 0 && index < count() ? etages_[std::size_t(index)].element.get() : nullptr;
}

QLayoutItem *Pile::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *element = etages_[std::size_t(index)].element.release();
    etages_.erase(etages_.begin() + index);
    return element;
}

int Pile::count() const
{
    return int(etages_.size());
}
