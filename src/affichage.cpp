#include "affichage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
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

void retenir(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
{
    if (type == QtFatalMsg) { // while the application object is created: no platform plugin started
        const QString ligne =
            QString("calculateur-pente : impossible d'ouvrir un affichage graphique (%1)\n")
                .arg(affichages_demandes());
        std::fputs(ligne.toLocal8Bit().constData(), stderr);
        std::_Exit(1); // an exit, not an abort: no core file
    }
    messages_retenus.append({type, QByteArray(contexte.category), texte});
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
