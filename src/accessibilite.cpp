// The factory that gives each of the program's widgets the interface assistive technologies
// read: the window as a frame, the drawing as a picture, the fields with their own text.

#include "accessibilite.h"

#include "annonce.h"
#include "canevas.h"
#include "champ.h"
#include "fenetre_principale.h"
#include "interface_champ.h"
#include "interface_dessin.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *interface_accessible(const QString &, QObject *objet)
{
    if (QAccessibleInterface *annonce = interface_d_annonce(objet))
        return annonce;
    if (auto *champ = qobject_cast<Champ *>(objet))
        return interface_de_champ(champ);
    if (auto *dessin = qobject_cast<Canevas *>(objet))
        return interface_de_dessin(dessin);
    // The program's window is a frame, whose title a screen reader can read.
    if (auto *fenetre = qobject_cast<FenetrePrincipale *>(objet); fenetre && fenetre->isWindow())
        return new QAccessibleWidget(fenetre, QAccessible::Window);
    return nullptr;
}

QAccessible::UpdateHandler gestionnaire_precedent = nullptr;

// WORKAROUND(Qt 6.4, a line edit's text notices sent before its validator refuses the
// edit, and the whole text re-sent when it is set): the fields send their own (Champ::signaler).
// Qt's own text notices for the program's fields are dropped; everything else goes on to the
// handler there was before, or to the screen reader's bridge, as if none were installed.
void transmettre(QAccessibleEvent *evenement)
{
    const auto type = evenement->type();
    const bool texte = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                       type == QAccessible::TextUpdated;
    if (const auto *champ = qobject_cast<Champ *>(evenement->object());
        texte && champ && !champ->envoie_sa_notice())
        return;
    QAccessible::installUpdateHandler(gestionnaire_precedent);
    QAccessible::updateAccessibility(evenement);
    QAccessible::installUpdateHandler(transmettre);
}

} // namespace

void installer_accessibilite()
{
    QAccessible::installFactory(interface_accessible);
    gestionnaire_precedent = QAccessible::installUpdateHandler(transmettre);
}
