// The window manager's name, read from the root window as EWMH publishes it; a window's state as
// fluxbox leaves it.

#include "gestionnaire_de_fenetres.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

using Reponse = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// Null on any platform but X11, Wayland included; the functions below then find no name or install
// nothing. The connection is Qt's own, so it is borrowed, not closed here.
xcb_connection_t *connexion_x11()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// XCB_ATOM_NONE where none is so named and `s_il_existe`.
xcb_atom_t atome(xcb_connection_t *connexion, const char *nom, bool s_il_existe)
{
    // xcb allocates each reply with malloc, hence std::free. The call waits for the server's
    // answer; an error gives a null reply, read below as XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reponse(
        xcb_intern_atom_reply(connexion,
                              xcb_intern_atom(connexion, s_il_existe, uint16_t(strlen(nom)), nom),
                              nullptr),
        &std::free);
    return reponse ? reponse->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Reponse lire_propriete(xcb_connection_t *connexion, xcb_window_t fenetre, const char *nom,
                       xcb_atom_t type)
{
    // A name that no client has interned cannot be that of a property: the search ends here,
    // without creating the atom.
    const xcb_atom_t propriete = atome(connexion, nom, true);
    if (propriete == XCB_ATOM_NONE)
        return {nullptr, &std::free};
    // The length counts 32-bit units: 64 of them read at most 256 bytes. An absent property still
    // gives a reply, of length zero; only a failed request gives null.
    return {xcb_get_property_reply(
                connexion, xcb_get_property(connexion, false, fenetre, propriete, type, 0, 64),
                nullptr),
            &std::free};
}

// The window manager's name (_NET_WM_NAME of the window that _NET_SUPPORTING_WM_CHECK names), or
// nothing where none runs or it does not tell.
QString nom_du_gestionnaire()
{
    xcb_connection_t *connexion = connexion_x11();
    if (!connexion)
        return {};
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
    const Reponse verification =
        lire_propriete(connexion, racine, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // Exactly one 32-bit window id, 4 bytes; this must be tested before the value is dereferenced.
    if (!verification || xcb_get_property_value_length(verification.get()) != 4)
        return {};
    const auto temoin =
        *static_cast<const xcb_window_t *>(xcb_get_property_value(verification.get()));
    const Reponse nom = lire_propriete(connexion, temoin, "_NET_WM_NAME", XCB_ATOM_ANY);
    if (!nom)
        return {};
    // The value has no terminating zero, so its length goes with it.
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(nom.get())),
                             xcb_get_property_value_length(nom.get()));
}

// Turns the deletion of a window's _NET_WM_STATE, before Qt handles it, into a new value.
class EtatEfface : public QObject, public QAbstractNativeEventFilter {
public:
    EtatEfface(xcb_atom_t etat, QObject *parent) : QObject(parent), etat_(etat) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        auto *evenement = static_cast<xcb_generic_event_t *>(message);
        // The type comes first, as `message` is an xcb event only under that name. The mask drops
        // the top bit, set on events that another client sent.
        if (type != "xcb_generic_event_t" ||
            (evenement->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        auto *propriete = reinterpret_cast<xcb_property_notify_event_t *>(evenement);
        // Changed in place, so that Qt, which receives the same event next, sees the new state.
        if (propriete->atom == etat_ && propriete->state == XCB_PROPERTY_DELETE)
            propriete->state = XCB_PROPERTY_NEW_VALUE;
        return false; // Qt handles it
    }

private:
    const xcb_atom_t etat_;
};

} // namespace

// Asks the server anew at each call, so a window manager replaced meanwhile is noticed. An empty
// name matches none.
bool gestionnaire_qui_suit_l_ecran()
{
    const QString nom = nom_du_gestionnaire();
    return nom == u"Mutter" || nom == u"GNOME Shell" || nom == u"KWin";
}

bool gestionnaire_qui_replace_les_fenetres()
{
    // Only the start is compared, since more text follows the name.
    return gestionnaire_qui_suit_l_ecran() || nom_du_gestionnaire().startsWith(u"IceWM ");
}

void lire_l_etat_efface()
{
    // Here the atom is created if missing: XCB_ATOM_NONE would match no later deletion. The
    // application object owns the filter.
    if (xcb_connection_t *connexion = connexion_x11())
        qApp->installNativeEventFilter(
            new EtatEfface(atome(connexion, "_NET_WM_STATE", false), qApp));
}
