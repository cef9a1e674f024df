#pragma once

// The input row: label-and-field pairs side by side, each label directly left of its field, every
// widget at its natural width with empty space on its left and right (5 pixels around a label,
// 2 around a field). Where the pairs would make the row wider than a given width, such as the
// screen's, they flow onto further lines, in order, each line centred. A label is as tall as its
// line, its text centred; a field keeps its own height, centred too.

#include <QLayout>
#include <memory>
#include <vector>

class Rangee : public QLayout {
public:
    explicit Rangee(QWidget *parent);

    void ajouter_paire(QWidget *etiquette, QWidget *champ);

    // No line grows wider than `largeur` unless a single pair does; unlimited at first.
    void limiter_largeur(int largeur);

    // The widest that `champ` can be and still fit in a line of its own with its label.
    int largeur_maximale(const QWidget *champ) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect &zone) override;

    void addItem(QLayoutItem *element) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

private:
    struct Ligne {
        int premier = 0; // index of its first pair
        int paires = 0;
        QSize taille;
    };
    std::vector<Ligne> lignes() const;
    int largeur_de_paire(int paire) const;

    std::vector<std::unique_ptr<QLayoutItem>> elements_; // label, field, label, field…
    int largeur_maximale_ = QLAYOUTSIZE_MAX;
};
