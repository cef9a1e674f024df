// The program's start-up, exactly as main() runs it, ending after the drawing area's first frame.

#include "affichage.h"
#include "fenetre.h"
#include "premiere_image.h"

#include <QApplication>

int main()
{
    char nom[] = "calculateur-pente";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    debut_ouverture_affichage();
    QApplication application(nombre_arguments, arguments);
    fin_ouverture_affichage();
    construire_fenetre();
    QuitterApresPremiereImage quitter;
    canvas->installEventFilter(&quitter);
    return application.exec();
}
