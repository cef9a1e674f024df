// The button's action: the slope computed from the two fields and shown, or the error dialog.

#include "annonce.h"
#include "fenetre.h"
#include "nombres.h"

#include <QApplication>
#include <QMessageBox>

void calculer_pente()
{
    // While a dialog is open the window takes no input; a screen reader or another assistive
    // technology may still press the button, through the dialog's own event loop: that press does
    // nothing, rather than open a dialog over the dialog.
    if (QApplication::activeModalWidget())
        return;
    // Height first, then length; either failure gives the same single dialog.
    const std::optional<double> hauteur = lire_nombre(entry_hauteur->text());
    const std::optional<double> longueur =
        hauteur ? lire_nombre(entry_longueur->text()) : std::nullopt;
    if (!hauteur || !longueur) {
        QMessageBox erreur(QMessageBox::Critical, "Erreur", "Veuillez saisir des nombres valides",
                           QMessageBox::Ok, root);
        // WORKAROUND(Orca 50 and later, a dialog's selectable message never spoken):
        // A message that takes no focus: Orca 50 and later read a dialog's labels that can take
        // it (as a selectable one does) as controls, not as its text, and so never say it.
        erreur.setTextInteractionFlags(Qt::NoTextInteraction);
        // WORKAROUND(Orca 43 to 51, a dialog's message never brailled):
        // The message in the dialog's name too: Orca shows a braille reader the focused button
        // with the dialog's name, never the message alone; and it leaves out of what it speaks a
        // label that the name already says, so the message is still heard once.
        erreur.setAccessibleName(erreur.windowTitle() + " : " + erreur.text());
        erreur.exec();
        // Back to the first field at fault, its text selected so that typing replaces it.
        QLineEdit *fautif = hauteur ? entry_longueur : entry_hauteur;
        fautif->setFocus(Qt::OtherFocusReason);
        fautif->selectAll();
        return;
    }
    if (*longueur == 0) // either sign: a vertical wall has no slope to show
        return;

    const double pourcentage = *hauteur / *longueur * 100;
    const QString resultat = ecrire_nombre(pourcentage) + " %";
    entry_pourcentage->afficher(resultat);
    dessiner_triangle(*hauteur, *longueur);
    annoncer(bouton_calculer, resultat); // heard at once, wherever the screen reader's focus is
}
