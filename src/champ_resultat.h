#pragma once

// The result field: a field like the others, on a lightyellow face whatever the desktop's colours,
// that asks to be as wide as each text set from outside (as a result is), and no narrower than
// ten characters; what the user types there changes nothing of its width. Where its layout gives
// it less, it shows the text's beginning, its sign and leading digits, and its tooltip the whole.

#include "champ.h"

class ChampResultat : public Champ {
    Q_OBJECT

public:
    explicit ChampResultat(const QString &texte, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void texte_change(bool de_l_exterieur) override;
    void resizeEvent(QResizeEvent *evenement) override;

private:
    int largeur_pour_le_texte_donne() const;
    void montrer_le_texte_donne(bool au_debut);

    QString texte_donne_;            // the last text set from outside
    bool tronque_ = false;           // the field is too narrow for that text, which it holds
    bool texte_donne_intact_ = true; // and the user has not edited it since
};
