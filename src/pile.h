#pragma once

// The window's column: widgets stacked from the top, each at its natural size and centred
// horizontally, with empty space above and below it. Nothing ever stretches or shrinks: a larger
// window leaves its spare space empty at the bottom, a smaller one cuts off what does not fit at
// its right and bottom edges, so that no widget is squeezed or painted over another. A widget
// whose height follows its width, as the input row's does, is given the window's width where it
// is narrower than the widget's natural one.

#include "disposition.h"

class Pile : public Disposition {
public:
    using Disposition::Disposition;

    // Adds `widget` below the last one, with `marge` pixels of empty space above and below it.
    void empiler(QWidget *widget, int marge) { ajouter(widget, marge); }

    // Wide enough for the widest widget and tall enough for all of them with their space; at
    // the least, as wide as the widest widget that cannot wrap, or wrapped line, its height
    // following its width.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;
    void setGeometry(const QRect &zone) override;

private:
    // The size `element` takes in a column `largeur` wide.
    static QSize taille_dans(const QLayoutItem *element, int largeur);
};
