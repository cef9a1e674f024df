#pragma once

// The window's column: widgets stacked from the top, each at its natural size and centred
// horizontally, with empty space above and below it. Nothing ever stretches or shrinks: a larger
// window leaves its spare space empty at the bottom, a smaller one cuts off what does not fit at
// its right and bottom edges, so that no widget is squeezed or painted over another.

#include <QLayout>
#include <memory>
#include <vector>

class Pile : public QLayout {
public:
    explicit Pile(QWidget *parent);

    // Adds `widget` below the last one, with `marge` pixels of empty space above and below it.
    void empiler(QWidget *widget, int marge);

    // Wide enough for the widest widget and tall enough for all of them with their space. No
    // minimum size: the user may shrink the window at will.
    QSize sizeHint() const override;
    void setGeometry(const QRect &zone) override;

    void addItem(QLayoutItem *element) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

private:
    struct Etage {
        std::unique_ptr<QLayoutItem> element;
        int marge = 0;
    };
    std::vector<Etage> etages_;
};
