#pragma once

// The built program in a real X server (the tests run under xvfb-run), seen and driven from outside
// as a user and a window manager would: found by its title, looked at, typed into, and closed.

#include "outils.h"
#include "session.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

inline const char titre[] = "Calculateur Pourcentage de Pente";
inline const QPoint origine_dessin(48 + 2, 10 + 2); // the drawing area's inner corner in the window

// Repeats `essai` until it holds, for up to `duree` (attente_maximale_ms by default); false where
// it never did.
inline bool
attendre(const std::function<bool()> &essai,
         std::chrono::milliseconds duree = std::chrono::milliseconds(attente_maximale_ms))
{
    const auto fin = std::chrono::steady_clock::now() + duree;
    while (!essai()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

inline int ignorer_erreurs(Display *, XErrorEvent *)
{
    return 0;
} // windows may vanish as we look

inline QString nom_de_fenetre(Display *affichage, Window fenetre)
{
    const Atom nom_utf8 = XInternAtom(affichage, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(affichage, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long nombre, reste;
    unsigned char *donnees = nullptr;
    QString nom;
    if (XGetWindowProperty(affichage, fenetre, nom_utf8, 0, 1024, False, utf8, &type, &format,
                           &nombre, &reste, &donnees) == Success &&
        donnees) {
        nom = QString::fromUtf8(reinterpret_cast<char *>(donnees), int(nombre));
        XFree(donnees);
    }
    return nom;
}

// The viewable window with this title, searched through the whole tree, or 0. Where a window of
// that title holds another (a frame that mutter 48's frame drawer names after its client), the
// client inside.
inline Window chercher(Display *affichage, Window parent, const QString &nom)
{
    Window racine, parent_lu, *enfants = nullptr;
    unsigned int nombre = 0;
    if (!XQueryTree(affichage, parent, &racine, &parent_lu, &enfants, &nombre))
        return 0;
    Window trouvee = 0;
    for (unsigned int i = 0; i < nombre && !trouvee; ++i) {
        XWindowAttributes attributs;
        trouvee = chercher(affichage, enfants[i], nom);
        if (!trouvee && nom_de_fenetre(affichage, enfants[i]) == nom &&
            XGetWindowAttributes(affichage, enfants[i], &attributs) &&
            attributs.map_state == IsViewable)
            trouvee = enfants[i];
    }
    if (enfants)
        XFree(enfants);
    return trouvee;
}

inline QImage capturer(Display *affichage, Window fenetre)
{
    XWindowAttributes attributs;
    if (!XGetWindowAttributes(affichage, fenetre, &attributs))
        return {};
    XImage *image =
        XGetImage(affichage, fenetre, 0, 0, attributs.width, attributs.height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage copie(attributs.width, attributs.height, QImage::Format_RGB32);
    for (int y = 0; y < attributs.height; ++y)
        for (int x = 0; x < attributs.width; ++x)
            copie.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u); // 24-bit TrueColor
    XDestroyImage(image);
    return copie;
}

// What a window manager sends when the user closes a window.
inline void demander_fermeture(Display *affichage, Window fenetre)
{
    XEvent evenement{};
    evenement.xclient.type = ClientMessage;
    evenement.xclient.window = fenetre;
    evenement.xclient.message_type = XInternAtom(affichage, "WM_PROTOCOLS", False);
    evenement.xclient.format = 32;
    evenement.xclient.data.l[0] = long(XInternAtom(affichage, "WM_DELETE_WINDOW", False));
    evenement.xclient.data.l[1] = CurrentTime;
    XSendEvent(affichage, fenetre, False, NoEventMask, &evenement);
    XFlush(affichage);
}

// Presses and releases a key through the XTEST extension, as a keyboard would, with Control or
// Shift held if asked.
inline void taper_touche(Display *affichage, KeySym touche, KeySym modificateur = NoSymbol)
{
    const auto frapper = [&](KeySym symbole, bool enfoncee) {
        XTestFakeKeyEvent(affichage, XKeysymToKeycode(affichage, symbole), enfoncee, CurrentTime);
    };
    if (modificateur != NoSymbol)
        frapper(modificateur, true);
    frapper(touche, true);
    frapper(touche, false);
    if (modificateur != NoSymbol)
        frapper(modificateur, false);
    XFlush(affichage);
}

// Types ASCII letters, digits and punctuation that need no Shift on a US keyboard.
inline void taper_texte(Display *affichage, const char *texte)
{
    for (; *texte; ++texte)
        taper_touche(affichage, KeySym(static_cast<unsigned char>(*texte)));
}

// Holds a key down for `duree`, as a user leaning on it: the X server repeats it meanwhile.
inline void tenir_touche(Display *affichage, KeySym touche, std::chrono::milliseconds duree)
{
    const KeyCode code = XKeysymToKeycode(affichage, touche);
    XTestFakeKeyEvent(affichage, code, True, CurrentTime);
    XFlush(affichage);
    std::this_thread::sleep_for(duree);
    XTestFakeKeyEvent(affichage, code, False, CurrentTime);
    XFlush(affichage);
}

inline void cliquer(Display *affichage, QPoint ecran)
{
    XTestFakeMotionEvent(affichage, -1, ecran.x(), ecran.y(), CurrentTime);
    XTestFakeButtonEvent(affichage, 1, True, CurrentTime);
    XTestFakeButtonEvent(affichage, 1, False, CurrentTime);
    XFlush(affichage);
}

// The centre of the region of the image that has exactly this colour: how the test finds the
// button (lightblue) and the result field (lightyellow) without knowing the fonts.
inline QPoint centre_de_couleur(const QImage &image, QColor couleur)
{
    QRect zone;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == couleur)
                zone |= QRect(x, y, 1, 1);
    return zone.center();
}

// A rectangle on screen, for a failure message.
inline QString decrire(QRect rectangle)
{
    return QString("%1 × %2 at (%3, %4)")
        .arg(rectangle.width())
        .arg(rectangle.height())
        .arg(rectangle.x())
        .arg(rectangle.y());
}

// The text that the CLIPBOARD selection holds, asked for as UTF-8 through `demandeur`.
inline QString lire_presse_papiers(Display *affichage, Window demandeur)
{
    const Atom presse_papiers = XInternAtom(affichage, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(affichage, "UTF8_STRING", False);
    const Atom propriete = XInternAtom(affichage, "TEST_LECTURE", False);
    XConvertSelection(affichage, presse_papiers, utf8, propriete, demandeur, CurrentTime);
    XFlush(affichage);
    QString texte;
    attendre([&] {
        XEvent evenement;
        if (!XCheckTypedWindowEvent(affichage, demandeur, SelectionNotify, &evenement))
            return false;
        if (evenement.xselection.property == None)
            return true;
        Atom type;
        int format;
        unsigned long nombre, reste;
        unsigned char *donnees = nullptr;
        if (XGetWindowProperty(affichage, demandeur, propriete, 0, 1 << 16, True, AnyPropertyType,
                               &type, &format, &nombre, &reste, &donnees) == Success &&
            donnees) {
            texte = QString::fromUtf8(reinterpret_cast<char *>(donnees), int(nombre));
            XFree(donnees);
        }
        return true;
    });
    return texte;
}

// The X display, the program and the window manager that a real-window test drives.
class BureauX11 {
public:
    // Opens the display; QVERIFY fails where there is none.
    void ouvrir()
    {
        affichage = XOpenDisplay(nullptr);
        QVERIFY2(affichage, "no X display: run under xvfb-run");
        QVERIFY(dossier_session.isValid());
        XSetErrorHandler(ignorer_erreurs);
        demandeur =
            XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, 1, 1, 0, 0, 0);
    }
    void fermer()
    {
        if (affichage)
            XCloseDisplay(affichage);
    }
    // Stops the program and the window manager, where they run.
    void arreter()
    {
        if (programme.state() != QProcess::NotRunning) {
            programme.kill();
            programme.waitForFinished();
        }
        // Killed: fluxbox takes SIGTERM only once an X event wakes it.
        if (gestionnaire.state() != QProcess::NotRunning) {
            gestionnaire.kill();
            gestionnaire.waitForFinished();
        }
    }

    // Starts the program as a desktop session would, with QT_SCALE_FACTOR where given, on the
    // platforms that QT_QPA_PLATFORM lists, and waits for its window.
    void demarrer(const QString &facteur = {}, const QString &plateformes = "xcb");
    // Stops the program, and starts the window manager (gestionnaire_choisi()); returns once it
    // manages the screen.
    void lancer_le_gestionnaire();
    // Starts the program anew under the window manager.
    void demarrer_sous_gestionnaire(const QString &facteur = {})
    {
        lancer_le_gestionnaire();
        if (!QTest::currentTestFailed())
            demarrer(facteur);
    }
    // The window manager's frame around the program's window, in screen coordinates.
    QRect cadre() const;
    // Waits until the window shows the default triangle's green leg, at any scale and wherever the
    // view is scrolled: its first frame is on screen. The window as last captured goes to `image`
    // where one is given.
    bool attendre_la_premiere_image(QImage *image = nullptr) const;
    QSize taille_de_la_fenetre() const;
    QRect ecran() const;
    // Waits until each client has handled every event sent to it so far, and the window manager
    // (where it runs) what they asked of it meanwhile: the program's answer, if any, has come,
    // however busy the machine. False, with a warning that says who did not answer, where one
    // never did.
    [[nodiscard]] bool attendre_les_reponses(std::initializer_list<Window> clients) const;

    // Focuses the window, as a window manager would, types the height over the first field's text
    // and the length into the second, all of it selected on Tab, and presses the button with Space.
    void calculer_au_clavier(const char *hauteur, const char *longueur)
    {
        XSetInputFocus(affichage, fenetre, RevertToParent, CurrentTime);
        taper_touche(affichage, XK_a, XK_Control_L);
        taper_texte(affichage, hauteur);
        taper_touche(affichage, XK_Tab);
        taper_texte(affichage, longueur);
        taper_touche(affichage, XK_Tab);
        taper_touche(affichage, XK_Tab);
        taper_touche(affichage, XK_space);
    }

    // Selects the whole result field with a click and Ctrl+A, copies it, and reads the copy.
    QString lire_pourcentage()
    {
        cliquer(affichage, centre_de_couleur(capturer(affichage, fenetre), jaune_clair));
        taper_touche(affichage, XK_a, XK_Control_L);
        taper_touche(affichage, XK_c, XK_Control_L);
        return lire_presse_papiers(affichage, demandeur);
    }

    bool couleur_au_point(const QImage &image, QPoint canevas, QColor couleur) const
    {
        const QPoint p = origine_dessin + canevas;
        return image.valid(p) && image.pixelColor(p) == couleur;
    }

    Display *affichage = nullptr;
    DossierSession dossier_session;
    QProcess programme;
    Window fenetre = 0;
    Window demandeur = 0; // our own window, to receive the clipboard's text
    QProcess gestionnaire;
};

inline void BureauX11::demarrer(const QString &facteur, const QString &plateformes)
{
    fenetre = 0;
    // A desktop session's environment: an X display and a private runtime directory.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("QT_QPA_PLATFORM", plateformes);
    environnement.insert("XDG_RUNTIME_DIR", dossier_session.path());
    if (!facteur.isEmpty())
        environnement.insert("QT_SCALE_FACTOR", facteur);
    programme.setProcessEnvironment(environnement);
    programme.start(CHEMIN_PROGRAMME, {});
    QVERIFY(programme.waitForStarted());
    QVERIFY2(attendre([&] {
                 return (fenetre = chercher(affichage, DefaultRootWindow(affichage), titre));
             }),
             "the window did not appear");
}

// The window manager that the real-window suites run under: openbox, or the one that GESTIONNAIRE
// names, each started as its desktop starts it (those that want a D-Bus session take the suite's).
struct Gestionnaire {
    QString nom;
    QString programme;
    QStringList arguments;
};

inline Gestionnaire gestionnaire_choisi()
{
    const QString nom = qEnvironmentVariable("GESTIONNAIRE", "openbox");
    if (nom == "xfwm4")
        return {nom, "xfwm4", {"--compositor=off", "--sm-client-disable"}};
    if (nom == "mutter")
        return {nom, "mutter", {"--x11", "--replace", "--sm-disable"}};
    if (nom == "kwin-x11")
        return {nom, "kwin_x11", {"--replace"}};
    if (nom == "icewm")
        return {nom, "icewm", {}};
    if (nom == "fluxbox")
        return {nom, "fluxbox", {"-no-slit", "-no-toolbar"}};
    return {"openbox", "openbox", {"--sm-disable"}};
}

inline void BureauX11::lancer_le_gestionnaire()
{
    arreter(); // the program started before, with no window manager
    QTRY_VERIFY_WITH_TIMEOUT(!chercher(affichage, DefaultRootWindow(affichage), titre),
                             attente_maximale_ms);
    // Left on the root by an earlier window manager: the new one's sign that it runs, and the free
    // area it had reckoned (a panel of the test before), which the new one sets anew where it has
    // one.
    const Atom verification = XInternAtom(affichage, "_NET_SUPPORTING_WM_CHECK", False);
    for (const char *propriete : {"_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"})
        XDeleteProperty(affichage, DefaultRootWindow(affichage),
                        XInternAtom(affichage, propriete, False));
    const Gestionnaire choisi = gestionnaire_choisi();
    if (choisi.nom != qEnvironmentVariable("GESTIONNAIRE", "openbox"))
        QFAIL("GESTIONNAIRE: openbox, xfwm4, mutter, kwin-x11, icewm or fluxbox");
    gestionnaire.setProcessChannelMode(QProcess::ForwardedChannels);
    gestionnaire.start(choisi.programme, choisi.arguments);
    QVERIFY2(gestionnaire.waitForStarted(), qPrintable(choisi.programme + " did not start"));
    const auto posee = [&](Atom propriete) {
        Atom type;
        int format;
        unsigned long nombre = 0, reste;
        unsigned char *donnees = nullptr;
        XGetWindowProperty(affichage, DefaultRootWindow(affichage), propriete, 0, 1, False,
                           AnyPropertyType, &type, &format, &nombre, &reste, &donnees);
        if (donnees)
            XFree(donnees);
        return nombre > 0;
    };
    QVERIFY2(attendre([&] { return posee(verification); }), "the window manager did not start");
    QVERIFY(attendre_les_reponses({})); // and once it answers, it has reckoned the free area
}

// The window manager's window that holds a client window, right below the root (the client
// itself where no window manager frames it).
inline Window fenetre_du_cadre(Display *affichage, Window fenetre)
{
    Window courante = fenetre, racine = 0, parent = 0, *enfants = nullptr;
    unsigned int nombre = 0;
    while (XQueryTree(affichage, courante, &racine, &parent, &enfants, &nombre)) {
        if (enfants)
            XFree(enfants);
        if (parent == racine)
            break;
        courante = parent;
    }
    return courante;
}

// The window manager's frame around a client window, in screen coordinates.
inline QRect cadre_de(Display *affichage, Window fenetre)
{
    const Window courante = fenetre_du_cadre(affichage, fenetre);
    XWindowAttributes attributs;
    XGetWindowAttributes(affichage, courante, &attributs);
    return QRect(attributs.x, attributs.y, attributs.width + 2 * attributs.border_width,
                 attributs.height + 2 * attributs.border_width);
}

inline QRect BureauX11::cadre() const
{
    return cadre_de(affichage, fenetre);
}

inline bool BureauX11::attendre_la_premiere_image(QImage *image) const
{
    QImage derniere;
    const bool vue = attendre([&] {
        derniere = capturer(affichage, fenetre);
        for (int y = 0; y < derniere.height(); ++y)
            for (int x = 0; x < derniere.width(); ++x)
                if (derniere.pixelColor(x, y) == vert)
                    return true;
        return false;
    });
    if (image)
        *image = derniere;
    return vue;
}

inline QSize taille_de(Display *affichage, Window fenetre)
{
    XWindowAttributes attributs;
    if (!XGetWindowAttributes(affichage, fenetre, &attributs))
        return {};
    return {attributs.width, attributs.height};
}

inline QSize BureauX11::taille_de_la_fenetre() const
{
    return taille_de(affichage, fenetre);
}

inline QRect BureauX11::ecran() const
{
    XWindowAttributes racine; // asked of the server: the screen's size may have changed
    XGetWindowAttributes(affichage, DefaultRootWindow(affichage), &racine);
    return QRect(0, 0, racine.width, racine.height);
}

// Each round pings every client as a window manager does (_NET_WM_PING, which Qt answers from its
// event loop, once it has handled what came before), and asks the window manager to move a window
// of ours that it does not manage (an unmapped one, which every window manager moves as asked),
// which it does once it has handled what came before; a second round takes in what the answers to
// the first brought, down to work that the program queued for its next pass. On a connection of
// its own, so as to disturb no other event that the test waits for; closing it destroys the window
// of ours.
inline bool BureauX11::attendre_les_reponses(std::initializer_list<Window> clients) const
{
    Display *ecoute = XOpenDisplay(nullptr);
    if (!ecoute) {
        qWarning("no X display for the round trips");
        return false;
    }
    const auto fermer_l_ecoute = qScopeGuard([&] { XCloseDisplay(ecoute); });
    const Window racine = DefaultRootWindow(ecoute);
    const Atom protocoles = XInternAtom(ecoute, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(ecoute, "_NET_WM_PING", False);
    const Window temoin = XCreateSimpleWindow(ecoute, racine, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(ecoute, racine, StructureNotifyMask); // where Qt sends its answer to a ping
    XSelectInput(ecoute, temoin, StructureNotifyMask);
    long numero = 0;
    for (int tour = 0; tour < 2; ++tour) {
        // Asked again each second: a window manager that has only just started may drop what came
        // while it took over the screen.
        const int premier = 1000 * tour + 1;
        int essais = 0;
        if (!attendre([&] {
                if (essais % 20 == 0) {
                    XWindowChanges changement{};
                    changement.x = premier + essais / 20;
                    XConfigureWindow(ecoute, temoin, CWX, &changement);
                    XFlush(ecoute);
                }
                ++essais;
                XEvent recu;
                while (XCheckTypedWindowEvent(ecoute, temoin, ConfigureNotify, &recu))
                    if (recu.xconfigure.x >= premier && recu.xconfigure.x < premier + 1000)
                        return true;
                return false;
            })) {
            qWarning("the window manager did not answer a request to move a window");
            return false;
        }
        for (int passe = 0; passe < 2; ++passe)
            for (const Window client : clients) {
                XEvent demande{};
                demande.xclient.type = ClientMessage;
                demande.xclient.window = client;
                demande.xclient.message_type = protocoles;
                demande.xclient.format = 32;
                demande.xclient.data.l[0] = long(ping);
                demande.xclient.data.l[1] = ++numero; // the time stamp, which the answer carries
                demande.xclient.data.l[2] = long(client);
                XSendEvent(ecoute, client, False, NoEventMask, &demande);
                XFlush(ecoute);
                if (!attendre([&] {
                        XEvent recu;
                        while (XCheckTypedWindowEvent(ecoute, racine, ClientMessage, &recu))
                            if (recu.xclient.data.l[0] == long(ping) &&
                                recu.xclient.data.l[1] == numero)
                                return true;
                        return false;
                    })) {
                    qWarning("window 0x%lx did not answer a ping", client);
                    return false;
                }
            }
    }
    return true;
}
