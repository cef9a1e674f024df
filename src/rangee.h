#pragma once

// The input row: label-and-field pairs side by side, each label directly left of its field, every
// widget at its natural width with empty space on its left and right (5 pixels around a label,
// 2 around a field). Where the pairs would make the row wider than the width it is given, they
// flow onto further lines, in order, each line centred, as Qt's flow layout example does. A label
// is as tall as its line, its text centred; a field keeps its own height, centred too.

#include "disposition.h"

#include <vector>

class Rangee : public Disposition {
public:
    using Disposition::Disposition;

    void ajouter_paire(QWidget *etiquette, QWidget *champ);

    // The width that `champ`'s pair takes beside the field itself: its label and their space.
    int place_autour(const QWidget *champ) const;

    // All the pairs on one line, or on as many lines as the width of the screen needs.
    QSize sizeHint() const override;
    // As narrow as one pair a line; its height follows its width.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    void setGeometry(const QRect &zone) override;

private:
    struct Ligne {
        int premier = 0; // index of its first pair
        int paires = 0;
        QSize taille;
    };
    // The lines that the pairs make in a row `largeur` wide; a pair wider than that has a line
    // of its own.
    std::vector<Ligne> lignes(int largeur) const;
    int largeur_de_paire(int paire) const;
    static QSize taille_des_lignes(const std::vector<Ligne> &lignes);
};
