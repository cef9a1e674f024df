#pragma once

// A field's edits and their undo history, free of any widget: what an edit changed, and the
// user's recent edits, each undone and redone whole, within a fixed bound on memory.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <deque>
#include <optional>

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
// end is left out, and no character outside the Basic Multilingual Plane is cut in two. Where
// repeated characters leave a choice of place ("0" to "00"), the edit is put to end at
// `fin_dans_apres` as near as it can, as the cursor after a typed character shows where it went;
// otherwise as far on as it can.
Modification difference(QStringView avant, QStringView apres, qsizetype fin_dans_apres = -1);

// `texte` with the edit made, or taken back.
QString appliquer(QString texte, const Modification &modification);
QString defaire(QString texte, const Modification &modification);

// Where the cursor stands and where the selection starts; the same when nothing is selected.
struct Curseur {
    qsizetype position = 0;
    qsizetype ancre = 0;

    bool selection() const { return position != ancre; }
    qsizetype debut() const { return std::min(position, ancre); }
    qsizetype fin() const { return std::max(position, ancre); }
    bool operator==(const Curseur &) const = default;
};

// Where the cursor stood at `curseur` before the edit from `avant` to `apres` and that edit
// replaced its selection: the selection replaced whole, as Qt records it, even by the same text.
// None where nothing was selected or the edit changed the text elsewhere.
std::optional<Modification> selection_remplacee(QStringView avant, QStringView apres,
                                                Curseur curseur);

class Historique {
public:
    // How an edit begins and ends, as far as joining goes: text written at the cursor, removed
    // before it (Backspace) or after it (Delete), a selection (or a range) removed or replaced.
    enum class Geste { ecriture, retour_arriere, suppression, selection, aucun };

    struct Pas {
        Modification modification;
        Curseur avant;      // where the user's cursor stood before the edit
        Curseur apres;      // and after it
        bool isole = false; // a paste: a step of its own, which nothing joins
        // Set by the history: the step starts apart, whatever came before; what it ends with.
        bool separe = false;
        Geste fin = Geste::aucun;
    };

    // The most edits kept, and the most characters that they may hold together; the oldest are
    // dropped first, never the last one.
    static constexpr std::size_t pas_maximum = 100;
    static constexpr qsizetype caracteres_maximum = 1'000'000;

    // Records an edit that the user has just made, dropping whatever had been undone. As in Qt's
    // line edit, until the cursor moves: what is typed joins what was typed just before it, or
    // the selection removed just before it; so does what Backspace removes, and what Delete
    // removes, each with its like. A word typed, or typed over a selection, is undone whole.
    // `texte` is the text the edit was made on.
    void enregistrer(const Pas &pas, QStringView texte);

    // The step to take back, or to make again, or nullptr; the history moves past it.
    const Pas *annuler();
    const Pas *retablir();

    bool peut_annuler() const { return prochain_ > 0; }
    bool peut_retablir() const { return prochain_ < pas_.size(); }

    // The cursor has moved: the next edit starts a step of its own.
    void separer() { separe_ = true; }

    // Forgets everything, as when the text is replaced from outside.
    void vider();

private:
    static Geste premier_geste(const Pas &pas);
    static Geste dernier_geste(const Pas &pas);
    bool prolonge_le_dernier(const Pas &pas) const;

    std::deque<Pas> pas_;
    std::size_t prochain_ = 0; // pas_[0, prochain_) are done, the rest undone
    qsizetype caracteres_ = 0;
    Geste dernier_ = Geste::aucun; // what the last step done ends with
    bool separe_ = true;           // nothing may join it: the cursor moved, or it was redone
};

// WORKAROUND(Qt 6.4, QLineEdit's undo history grows without bound):
// About how many commands Qt's own undo history holds for a field. Qt keeps one command of 16
// bytes for every character inserted or removed and frees none of them; setting the text anew is
// its only way to drop them. A field that keeps its own history does so once this count says so.
class CommandesDeQt {
public:
    static constexpr qsizetype maximum = 10'000;

    // Counts what Qt records of an edit: one command a unit removed or inserted, and up to two
    // marks, a separator from the edit before and, where a selection is replaced, where it stood.
    void noter(const Modification &modification) { nombre_ += modification.taille() + 2; }
    bool trop_nombreuses() const { return nombre_ >= maximum; }
    // Qt's history has been dropped.
    void oublier() { nombre_ = 0; }

private:
    qsizetype nombre_ = 0;
};
