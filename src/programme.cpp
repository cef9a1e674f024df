#include "programme.h"

#include "affichage.h"
#include "fenetre.h"

#include <QApplication>

int executer_programme(const std::function<void()> &avant_la_boucle)
{
    char nom[] = "calculateur-pente";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    ecarter_facteur_d_echelle_inutilisable();
    debut_ouverture_affichage();
    QApplication application(nombre_arguments, arguments);
    fin_ouverture_affichage();
    preparer_application();
    construire_fenetre();
    if (avant_la_boucle)
        avant_la_boucle();
    return application.exec();
}
