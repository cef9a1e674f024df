// The toolkit's floor: a bare 500 × 400 window that shows nothing, ending after its first frame.

#include "premiere_image.h"

#include <QApplication>
#include <QWidget>

int main()
{
    char nom[] = "fenetre-nue";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    QApplication application(nombre_arguments, arguments);
    QWidget fenetre;
    fenetre.resize(500, 400);
    QuitterApresPremiereImage quitter;
    fenetre.installEventFilter(&quitter);
    fenetre.show();
    return application.exec();
}
