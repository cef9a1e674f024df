#pragma once

// A drawing area that keeps a list of line and text items, in the manner of a structured canvas:
// items are created in order, later ones lie on top, and the list can be read back as created.

#include "dessin.h"

#include <QFrame>
#include <functional>
#include <vector>

class Canevas : public QFrame {
    Q_OBJECT

public:
    // A white drawing area of `taille` pixels inside a sunken border 2 pixels wide. Coordinates
    // start at the inner top-left corner.
    explicit Canevas(QSize taille, QWidget *parent = nullptr);

    void supprimer_tout();
    void creer(const Element &element);

    const std::vector<Element> &elements() const { return elements_; }

    // What a screen reader says of the drawing, made only when one asks for it: a user without
    // one never pays for writing it.
    void decrire(std::function<QString()> description);
    QString description() const { return description_ ? description_() : QString(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Element> elements_;
    std::function<QString()> description_;
};
