// The whole run: the display opened, the application set up, the window built, the event loop.

#include "programme.h"

#include "affichage.h"
#include "fenetre.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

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
    const int statut = application.exec();
    // WORKAROUND(Qt 6.4.2 under Wayland, a program that never ends): now and then, on a busy
    // machine, the application object's teardown waits for ever on Qt's Wayland event thread, the
    // window already gone (seen under GNOME's compositor; not tried so under Qt 6.8 and 6.11). The
    // program has nothing left to write or free that the system does not take back: under Wayland
    // it ends here, its output flushed.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(statut);
    }
    return statut;
}
