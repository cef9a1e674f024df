// Return presses the focused button as Space does, and a held key presses it once.

#include "clavier.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>

// XKB's C header names a member `explicit`; renamed while it is read, as Qt does.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

// Hands Return and Enter to the button as Space, whose handling presses and releases it.
class EntreeCommeEspace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::KeyRelease)
            return false;
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        if ((touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter) ||
            (touche->modifiers() & ~Qt::KeypadModifier))
            return false;
        QKeyEvent espace(evenement->type(), Qt::Key_Space, Qt::NoModifier, " ",
                         touche->isAutoRepeat());
        QCoreApplication::sendEvent(objet, &espace);
        return true;
    }
};

} // namespace

void presser_avec_la_touche_entree(QAbstractButton *bouton)
{
    bouton->installEventFilter(new EntreeCommeEspace(bouton));
}

void rendre_repetition_detectable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connexion = x11 ? x11->connection() : nullptr;
    if (!connexion)
        return;
    const uint32_t drapeau = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(connexion, xcb_xkb_per_client_flags(connexion, XCB_XKB_ID_USE_CORE_KBD,
                                                          drapeau, drapeau, 0, 0, 0)
                                     .sequence);
}
