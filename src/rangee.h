#pragma once

// The input row: label-and-field pairs side by side, each label directly left of its field, every
// widget at its natural width with empty space on its left and right (5 pixels around a label,
// 2 around a field). Where the pairs would make the row wider than the width it is given, they
// flow onto further lines, in order, each line centred, as Qt's flow layout example does; a pair
// that is wider than the row on a line of its own has its field narrowed to fit, no narrower
// than the field's minimum. A label is as tall as its line, its text centred; a field keeps its
// own height, centred too.

#include <QLayout>
#include <memory>
#include <vector>

class Rangee : public QLayout {
public:
    // No margins of its own, and no size forced on the widget it lays out.
    explicit Rangee(QWidget *parent);

    void ajouter_paire(QWidget *etiquette, QWidget *champ);

    // All the pairs on one line.
    QSize sizeHint() const override;
    // As narrow as the widest pair with its field at its minimum; its height follows its width.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    void setGeometry(const QRect &zone) override;
    // Tells the row's widget at once that its size may change, as a nested layout tells its
    // parent: the window then follows in the same pass of events as the row, before the next
    // frame, rather than one frame later.
    void invalidate() override;

    void addItem(QLayoutItem *element) override;
    QLayoutItem *itemAt(int index) const override;
    // Takes the pair that holds the item at `index` out of the row, and returns that item.
    QLayoutItem *takeAt(int index) override;
    int count() const override;

private:
    struct Case {
        std::unique_ptr<QLayoutItem> element;
        int marge = 0; // empty space on either side of it
    };
    // Labels and fields alternate, each pair's label first.
    static bool est_une_etiquette(std::size_t index) { return index % 2 == 0; }
    struct LigneDePaires {
        int premiere = 0; // index of its first pair
        int paires = 0;
        QSize taille; // its widgets at their natural width
    };
    // The lines that the pairs make in a row `largeur` wide; a pair wider than that has a line
    // of its own.
    std::vector<LigneDePaires> lignes(int largeur) const;
    // A pair's width, its widgets at their natural or their minimum width.
    int largeur_de_paire(int paire, bool minimale = false) const;
    static QSize taille_des_lignes(const std::vector<LigneDePaires> &lignes, int largeur);

    std::vector<Case> cases_;
};
