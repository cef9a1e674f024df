#include "accessibilite.h"

#include "annonce.h"
#include "canevas.h"
#include "champ.h"
#include "interface_champ.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *interface_accessible(const QString &, QObject *objet)
{
    if (QAccessibleInterface *annonce = interface_d_annonce(objet))
        return annonce;
    if (auto *champ = qobject_cast<Champ *>(objet))
        return interface_de_champ(champ);
    // The drawing is a picture, not the frame it is built on.
    if (auto *dessin = qobject_cast<Canevas *>(objet))
        return new QAccessibleWidget(dessin, QAccessible::Graphic);
    // A plain widget as a top-level window is a frame, whose title a screen reader can read.
    if (objet && objet->metaObject() == &QWidget::staticMetaObject) {
        auto *widget = static_cast<QWidget *>(objet);
        if (widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

QAccessible::UpdateHandler gestionnaire_precedent = nullptr;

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
