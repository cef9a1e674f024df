// What any Qt program with text pays: the bare 500 × 400 window with one label of text, ending
// after its first frame.

#include "premiere_image.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main()
{
    char nom[] = "fenetre-etiquette";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    QApplication application(nombre_arguments, arguments);
    QWidget fenetre;
    fenetre.resize(500, 400);
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(new QLabel("Calculateur Pourcentage de Pente"));
    QuitterApresPremiereImage quitter;
    fenetre.installEventFilter(&quitter);
    fenetre.show();
    return application.exec();
}
