#pragma once

// The program's single-line field: a QLineEdit with the rules that the three fields share. It is
// ten average characters wide; the result field widens for its results (champ_resultat.h).
// - It holds at most longueur_maximale_champ characters (limite_du_texte.h).
// - It keeps its own undo history, bounded in memory, in place of Qt's, which keeps one entry per
//   character for ever: the user can undo and redo their recent edits at any length of text.
// - Assistive technologies are told each change as it happened: what changed, not the whole text,
//   and nothing at all for a refused edit.

#include "historique.h"
#include "limite_du_texte.h"

#include <QClipboard>
#include <QLineEdit>
#include <optional>

class Champ : public QLineEdit {
    Q_OBJECT

public:
    explicit Champ(const QString &texte, QWidget *parent = nullptr);

    // Take back the user's last edit, or make again the last one taken back, as Ctrl+Z,
    // Ctrl+Maj+Z and the context menu's "Annuler" and "Rétablir" do.
    void annuler();
    void retablir();
    bool peut_annuler() const { return historique_.peut_annuler(); }
    bool peut_retablir() const { return historique_.peut_retablir(); }

    // Replaces the units [debut, fin) of the text with `texte` as an edit of the user's does:
    // checked against the field's rules, and recorded for undo. Where it is refused, the cursor
    // and the selection stay where they were. The range must be valid (plage_valide).
    void modifier(int debut, int fin, const QString &texte);

    // Puts a text of the program's in the field, as a result is: the text replaced whole, the
    // history started anew, and the text's beginning shown where the field is too narrow for it,
    // also when the text is the one already there.
    void afficher(const QString &texte);

    // Whether the notice that assistive technologies are being sent about this field's text is
    // the field's own; Qt's are to be dropped.
    bool envoie_sa_notice() const { return notice_en_cours_; }

    // Where the field draws its cursor, in its own coordinates. Reading it lays out the whole
    // text, so it is read once and kept until what it depends on changes: the text, the cursor,
    // the field's size, font or style, or the scrolling, which the field sets as it paints.
    QRect rectangle_du_curseur() const;

    // Ten average characters of its font wide.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *evenement) override;
    void inputMethodEvent(QInputMethodEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void contextMenuEvent(QContextMenuEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;

    // Called after each change of the text: `de_l_exterieur` where it was set from outside, as a
    // result is, rather than edited by the user (typed, pasted, undone or redone).
    virtual void texte_change(bool de_l_exterieur) { Q_UNUSED(de_l_exterieur); }

    // The field's width for a text `largeur_du_texte` pixels wide, with the margins, frame and
    // padding that its style draws around the text.
    int largeur_pour_texte(int largeur_du_texte) const;

private:
    void noter_curseur();
    void noter_changement(const QString &texte);
    void recommencer();
    void remplacer(const QString &texte, Curseur curseur);
    void coller();
    void separer_si_refuse(quint64 changements_avant, bool selection);
    void terminer_la_composition();
    void placer(Curseur curseur);
    Curseur curseur_actuel() const;
    void signaler(const Modification &modification);
    int largeur_de_dix_caracteres() const;

    Historique historique_;
    QString dernier_texte_;                   // the text before the change being noted
    Curseur dernier_curseur_;                 // and the cursor then
    bool edition_ = false;                    // the change being noted is the user's edit
    bool remplacement_ = false;               // the change is an undo or redo
    std::optional<QClipboard::Mode> collage_; // the change is a paste, from that clipboard
    int evenements_en_cours_ = 0;             // events being handled, one inside another
    quint64 changements_ = 0;                 // of the text, counted
    bool compose_ = false;                    // an input method is composing
    bool methode_en_cours_ = false;           // an input method's event is being handled
    CommandesDeQt commandes_qt_;
    bool notice_en_cours_ = false;
    mutable std::optional<QRect> rectangle_du_curseur_; // as last read, none since a change
};
