// The window manager's name, read from the root window as EWMH publishes it.

#include "gestionnaire_de_fenetres.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

using Reponse = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

Reponse lire_propriete(xcb_connection_t *connexion, xcb_window_t fenetre, const char *nom,
                       xcb_atom_t type)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atome(
        xcb_intern_atom_reply(
            connexion, xcb_intern_atom(connexion, true, uint16_t(strlen(nom)), nom), nullptr),
        &std::free);
    if (!atome || atome->atom == XCB_ATOM_NONE)
        return {nullptr, &std::free};
    return {xcb_get_property_reply(
                connexion, xcb_get_property(connexion, false, fenetre, atome->atom, type, 0, 64),
                nullptr),
            &std::free};
}

// The window manager's name (_NET_WM_NAME of the window that _NET_SUPPORTING_WM_CHECK names), or
// nothing where none runs or it does not tell.
QString nom_du_gestionnaire()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connexion = x11 ? x11->connection() : nullptr;
    if (!connexion)
        return {};
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
    const Reponse verification =
        lire_propriete(connexion, racine, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (!verification || xcb_get_property_value_length(verification.get()) != 4)
        return {};
    const auto temoin =
        *static_cast<const xcb_window_t *>(xcb_get_property_value(verification.get()));
    const Reponse nom = lire_propriete(connexion, temoin, "_NET_WM_NAME", XCB_ATOM_ANY);
    if (!nom)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(nom.get())),
                             xcb_get_property_value_length(nom.get()));
}

} // namespace

bool gestionnaire_qui_suit_l_ecran()
{
    const QString nom = nom_du_gestionnaire();
    return nom == u"Mutter" || nom == u"GNOME Shell" || nom == u"KWin";
}

bool gestionnaire_qui_replace_les_fenetres()
{
    return gestionnaire_qui_suit_l_ecran() || nom_du_gestionnaire().startsWith(u"IceWM ");
}
