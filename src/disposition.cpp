/*
 * Keeps a layout's items in one vector, entered through addItem and handed back through takeAt,
 * and leaves sizing to derived classes.
 */
#include "disposition.h"

Disposition::Disposition(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

void Disposition::ajouter(QWidget *widget, int marge)
{
    addWidget(widget);
    // addWidget has just called addItem, so the last entry is this widget's.
    entrees_.back().marge = marge;
}

void Disposition::addItem(QLayoutItem *element)
{
    entrees_.push_back({std::unique_ptr<QLayoutItem>(element)});
}

QLayoutItem *Disposition::itemAt(int index) const
{
    // Null past the end is how Qt's index loops stop.
    return index >= 0 && index < count() ? entrees_[std::size_t(index)].element.get() : nullptr;
}

QLayoutItem *Disposition::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // Released before the erase, which would otherwise delete the item the caller now owns.
    QLayoutItem *element = entrees_[std::size_t(index)].element.release();
    entrees_.erase(entrees_.begin() + index);
    return element;
}

int Disposition::count() const
{
    return int(entrees_.size());
}
