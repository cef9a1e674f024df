#pragma once

// Where each position of a one-line text lies across it, in pixels from the text's start, as a
// field lays the text out. Free of any widget: a field's accessible interface places every
// character's rectangle from it.

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class AbscissesDuTexte {
public:
    AbscissesDuTexte(const QString &texte, const QFont &police, Qt::LayoutDirection sens);

    // Whether these are the positions of that text, in that font and direction.
    bool pour(const QString &texte, const QFont &police, Qt::LayoutDirection sens) const;

    // The x of the cursor before the unit at `position`, from 0 to the text's size.
    double x(qsizetype position) const;

private:
    // A piece of the text laid out on its own: it answers for the positions from `debut`, and
    // its layout starts at `origine`, `gauche` pixels from the text's start.
    struct Troncon {
        qsizetype debut;
        qsizetype origine;
        double gauche;
        std::unique_ptr<QTextLayout> mise_en_page;
        QTextLine ligne;
    };
    QString texte_;
    QFont police_;
    Qt::LayoutDirection sens_;
    std::vector<Troncon> troncons_;
};
