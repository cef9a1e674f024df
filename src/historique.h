#pragma once

// A field's edits and their undo history, free of any widget: what an edit changed, and the
// user's recent edits, each undone and redone whole, within a fixed bound on memory.

#include <QString>
#include <QStringView>
#include <deque>

// One edit of a text: from `position` on, `retire` gave way to `insere`.
struct Modification {
    qsizetype position = 0;
    QString retire;
    QString insere;

    bool vide() const { return retire.isEmpty() && insere.isEmpty(); }
    // The units it holds, removed and inserted, as the history counts them against its bound.
    qsizetype taille() const { return retire.size() + insere.size(); }
    bool operator==(const Modification &) const = default;
};

// The smallest edit that turns `avant` into `apres`: what they share at their start and at their
// end is left out, and no character outside the Basic Multilingual Plane is cut in two.
Modification difference(QStringView avant, QStringView apres);

// `texte` with the edit made, or taken back.
QString appliquer(QString texte, const Modification &modification);
QString defaire(QString texte, const Modification &modification);

// Where the cursor stands and where the selection starts; the same when nothing is selected.
struct Curseur {
    qsizetype position = 0;
    qsizetype ancre = 0;

    bool operator==(const Curseur &) const = default;
};

class Historique {
public:
    struct Pas {
        Modification modification;
        Curseur avant; // where the user's cursor stood before the edit
        Curseur apres; // and after it
    };

    // The most edits kept, and the most characters that they may hold together; the oldest are
    // dropped first, never the last one.
    static constexpr std::size_t pas_maximum = 100;
    static constexpr qsizetype caracteres_maximum = 1'000'000;

    // Records an edit that the user has just made, dropping whatever had been undone. A character
    // typed just after the one typed before, or removed just beside the one removed before, joins
    // the same step, so that a word typed is undone whole.
    void enregistrer(const Pas &pas);

    // The step to take back, or to make again, or nullptr; the history moves past it.
    const Pas *annuler();
    const Pas *retablir();

    bool peut_annuler() const { return prochain_ > 0; }
    bool peut_retablir() const { return prochain_ < pas_.size(); }

    // Forgets everything, as when the text is replaced from outside.
    void vider();

private:
    bool prolonge_le_dernier(const Pas &pas) const;

    std::deque<Pas> pas_;
    std::size_t prochain_ = 0; // pas_[0, prochain_) are done, the rest undone
    qsizetype caracteres_ = 0;
    bool dernier_prolongeable_ = false; // the last step is one character typed or removed
};
