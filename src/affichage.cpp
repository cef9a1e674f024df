// A start that cannot open a window, said in one line in French with status 1; a scale factor
// that Qt cannot use, ignored with one line.

#include "affichage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct MessageRetenu {
    QtMsgType type;
    QByteArray categorie;
    QString texte;
};

QtMessageHandler gestionnaire_precedent = nullptr;
QList<MessageRetenu> messages_retenus;

// Which displays the environment named, as the platform plugins read them.
QString affichages_demandes()
{
    QStringList noms;
    for (const char *variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const QString valeur = qEnvironmentVariable(variable); !valeur.isEmpty())
            noms << QString("%1=%2").arg(variable, valeur);
    return noms.isEmpty() ? QString("ni WAYLAND_DISPLAY ni DISPLAY n'est défini") : noms.join(", ");
}

// WORKAROUND(Qt 6.4 to 6.8, no API tells a display not reached from a plugin missing):
// Whether Qt's messages say that the platform plugin was there but reached no display: X11's
// and Wayland's plugins say so in these words, in Qt 6.4 and 6.8 alike.
bool affichage_injoignable()
{
    return std::any_of(messages_retenus.begin(), messages_retenus.end(), [](const auto &message) {
        return message.texte.contains(QLatin1String("could not connect to display")) ||
               message.texte.contains(QLatin1String("Failed to create wl_display")) ||
               message.texte.contains(QLatin1String("Failed to connect to Wayland display"));
    });
}

void ecrire(const QString &texte)
{
    std::fputs(texte.toLocal8Bit().constData(), stderr);
}

void retenir(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
{
    if (type != QtFatalMsg) {
        messages_retenus.append({type, QByteArray(contexte.category), texte});
        return;
    }
    // While the application object is created: no platform plugin started.
    if (affichage_injoignable()) {
        ecrire(QString("calculateur-pente : impossible d'ouvrir un affichage graphique (%1)\n")
                   .arg(affichages_demandes()));
    } else {
        ecrire("calculateur-pente : impossible de démarrer l'interface graphique, pour une autre "
               "raison que l'affichage ; celle que donne Qt :\n");
        for (const MessageRetenu &message : messages_retenus)
            ecrire("  " + message.texte.trimmed() + "\n");
        ecrire("  " + texte.trimmed().replace("\n\n", "\n").replace("\n", "\n  ") + "\n");
    }
    std::_Exit(1); // an exit, not an abort: no core file
}

} // namespace

void debut_ouverture_affichage()
{
    gestionnaire_precedent = qInstallMessageHandler(retenir);
}

void fin_ouverture_affichage()
{
    qInstallMessageHandler(gestionnaire_precedent);
    for (const MessageRetenu &message : std::exchange(messages_retenus, {})) {
        const QMessageLogContext contexte(
            nullptr, 0, nullptr,
            message.categorie.isNull() ? nullptr : message.categorie.constData());
        gestionnaire_precedent(message.type, contexte, message.texte);
    }
}

void ecarter_facteur_d_echelle_inutilisable()
{
    const QByteArray valeur = qgetenv("QT_SCALE_FACTOR");
    if (valeur.isEmpty())
        return;
    bool nombre = false;
    const double facteur = valeur.toDouble(&nombre);
    if (nombre && facteur >= 0.1 && facteur <= 10)
        return;
    ecrire(QString("calculateur-pente : QT_SCALE_FACTOR=%1 ignoré ; un facteur d'échelle de 0,1 "
                   "à 10 est attendu\n")
               .arg(QString::fromLocal8Bit(valeur)));
    qunsetenv("QT_SCALE_FACTOR");
}
