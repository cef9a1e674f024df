// The result field: its fixed face, its width for each result, and a cut-off result's
// beginning in view, the whole in its tooltip.

#include "champ_resultat.h"

#include <QFontMetricsF>
#include <cmath>

ChampResultat::ChampResultat(const QString &texte, QWidget *parent)
    : Champ(texte, parent), texte_donne_(texte)
{
    // The text on the fixed face is fixed too, in every state: black, and black on lightskyblue
    // where selected.
    QPalette jaune = palette();
    jaune.setColor(QPalette::Base, QColor(255, 255, 224)); // lightyellow
    jaune.setColor(QPalette::Text, Qt::black);
    jaune.setColor(QPalette::Highlight, QColor(135, 206, 250)); // lightskyblue
    jaune.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(jaune);
}

void ChampResultat::texte_change(bool de_l_exterieur)
{
    texte_donne_intact_ = de_l_exterieur;
    if (de_l_exterieur) {
        texte_donne_ = text();
        updateGeometry();
    }
    montrer_le_texte_donne(de_l_exterieur);
}

void ChampResultat::resizeEvent(QResizeEvent *evenement)
{
    Champ::resizeEvent(evenement);
    // Narrowed below a text given from outside that the user has not edited: its beginning.
    montrer_le_texte_donne(!tronque_ && texte_donne_intact_);
}

// The text's advance rounded up, and a pixel for the cursor after it.
int ChampResultat::largeur_pour_le_texte_donne() const
{
    return largeur_pour_texte(
        int(std::ceil(QFontMetricsF(font()).horizontalAdvance(texte_donne_))) + 1);
}

QSize ChampResultat::sizeHint() const
{
    const QSize dix_caracteres = Champ::sizeHint();
    return {std::max(dix_caracteres.width(), largeur_pour_le_texte_donne()),
            dix_caracteres.height()};
}

// Where the field is narrower than the text given from outside, which it still holds: the whole
// in its tooltip, and with `au_debut` the text's beginning in view.
void ChampResultat::montrer_le_texte_donne(bool au_debut)
{
    const bool tronque = text() == texte_donne_ && width() < largeur_pour_le_texte_donne();
    if (const QString bulle = tronque ? texte_donne_ : QString(); toolTip() != bulle)
        setToolTip(bulle);
    if (tronque && au_debut)
        setCursorPosition(0);
    tronque_ = tronque;
}
