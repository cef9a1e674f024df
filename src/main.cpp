#include "affichage.h"
#include "fenetre.h"

#include <QApplication>

int main()
{
    // The program reads no command line: Qt sees only the program's name, so that no argument,
    // Qt's own options included, changes what it does.
    char nom[] = "calculateur-pente";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    debut_ouverture_affichage();
    QApplication application(nombre_arguments, arguments);
    fin_ouverture_affichage();
    construire_fenetre();
    return application.exec();
}
