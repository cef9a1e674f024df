#pragma once

// What the window's two layouts share: their items in the order added, each owned by the layout
// and kept with the empty space that surrounds its widget, as QLayout asks every layout to hold
// them.

#include <QLayout>
#include <memory>
#include <vector>

class Disposition : public QLayout {
public:
    // No margins of its own, and no size forced on the widget it lays out.
    explicit Disposition(QWidget *parent);

    // Adds `widget` after the last item, with `marge` pixels of empty space on either side.
    void ajouter(QWidget *widget, int marge);

    void addItem(QLayoutItem *element) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

protected:
    struct Entree {
        std::unique_ptr<QLayoutItem> element;
        int marge = 0;
    };
    std::vector<Entree> entrees_;
};
