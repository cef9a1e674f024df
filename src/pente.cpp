#include "fenetre.h"
#include "nombres.h"

#include <QMessageBox>

void calculer_pente()
{
    // Height first, then length; either failure gives the same single dialog.
    const std::optional<double> hauteur = lire_nombre(entry_hauteur->text());
    const std::optional<double> longueur =
        hauteur ? lire_nombre(entry_longueur->text()) : std::nullopt;
    if (!hauteur || !longueur) {
        QMessageBox::critical(root, "Erreur", "Veuillez saisir des nombres valides");
        return;
    }
    if (*longueur == 0) // either sign: a vertical wall has no slope to show
        return;

    const double pourcentage = *hauteur / *longueur * 100;
    entry_pourcentage->setText(ecrire_nombre(pourcentage) + " %");
    dessiner_triangle(*hauteur, *longueur);
}
