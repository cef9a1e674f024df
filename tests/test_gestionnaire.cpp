// The program's window under a real window manager (openbox, in an Xvfb screen of 1824 × 768 set
// to 1024 × 768 for each test), while the user and the desktop do what they do: maximise it, make
// it fullscreen, move it across monitors or half off the screen, scale it, open panels, change the
// screen's resolution, switch to another window and back. What they decide stands.

#include "bureau_x11.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <array>
#include <csignal>
#include <cstring>

namespace {

// Runs xrandr with these arguments; true where it succeeded.
bool xrandr(const QStringList &arguments)
{
    QProcess commande;
    commande.start("xrandr", arguments);
    return commande.waitForFinished(attente_maximale_ms) &&
           commande.exitStatus() == QProcess::NormalExit && commande.exitCode() == 0;
}

// The screen at this resolution, a mode of the single output of Xvfb.
bool resolution(const QString &mode)
{
    return xrandr({"--output", "screen", "--mode", mode});
}

Atom atome(Display *affichage, const char *nom)
{
    return XInternAtom(affichage, nom, False);
}

// What a pager or the user asks of the window manager for a client window, as a client message
// to the root (the source indication, 2, is a user's).
void demander(Display *affichage, Window fenetre, const char *message, std::array<long, 5> donnees)
{
    XEvent evenement{};
    evenement.xclient.type = ClientMessage;
    evenement.xclient.window = fenetre;
    evenement.xclient.message_type = atome(affichage, message);
    evenement.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        evenement.xclient.data.l[i] = donnees[std::size_t(i)];
    XSendEvent(affichage, DefaultRootWindow(affichage), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &evenement);
    XFlush(affichage);
}

// Adds (true) or removes (false) a state of _NET_WM_STATE, as the title bar's buttons do.
void changer_d_etat(Display *affichage, Window fenetre, bool ajouter, const char *etat,
                    const char *second = nullptr)
{
    demander(affichage, fenetre, "_NET_WM_STATE",
             {ajouter ? 1 : 0, long(atome(affichage, etat)),
              second ? long(atome(affichage, second)) : 0, 2, 0});
}

bool dans_l_etat(Display *affichage, Window fenetre, const char *etat)
{
    Atom type;
    int format;
    unsigned long nombre = 0, reste;
    unsigned char *donnees = nullptr;
    bool trouve = false;
    if (XGetWindowProperty(affichage, fenetre, atome(affichage, "_NET_WM_STATE"), 0, 64, False,
                           XA_ATOM, &type, &format, &nombre, &reste, &donnees) == Success &&
        donnees) {
        const auto *etats = reinterpret_cast<const Atom *>(donnees);
        trouve = std::find(etats, etats + nombre, atome(affichage, etat)) != etats + nombre;
        XFree(donnees);
    }
    return trouve;
}

// Moves the window as a user's drag of the title bar does: the frame's corner from `depuis` to
// `vers`. The window's own gravity, as a window manager's own move keeps it: openbox 3.6 remembers
// a gravity given here and later places the window by it.
void deplacer(Display *affichage, Window fenetre, QPoint depuis, QPoint vers)
{
    Window enfant;
    int x, y;
    XTranslateCoordinates(affichage, fenetre, DefaultRootWindow(affichage), 0, 0, &x, &y, &enfant);
    const QPoint client = QPoint(x, y) + vers - depuis;
    const long sa_gravite = 0, x_et_y = (1 << 8) | (1 << 9), utilisateur = 2L << 12;
    demander(affichage, fenetre, "_NET_MOVERESIZE_WINDOW",
             {sa_gravite | x_et_y | utilisateur, client.x(), client.y(), 0, 0});
}

// Sizes the window, as a user's drag of the frame's bottom-right corner does.
void redimensionner_en_utilisateur(Display *affichage, Window fenetre, QSize taille)
{
    const long sa_gravite = 0, largeur_et_hauteur = (1 << 10) | (1 << 11), utilisateur = 2L << 12;
    demander(
        affichage, fenetre, "_NET_MOVERESIZE_WINDOW",
        {sa_gravite | largeur_et_hauteur | utilisateur, 0, 0, taille.width(), taille.height()});
}

// The X server's time now: that of a change to a property of `propre`, a window of ours.
Time heure_du_serveur(Display *affichage, Window propre)
{
    const Atom heure = atome(affichage, "TEST_HEURE");
    XSelectInput(affichage, propre, PropertyChangeMask);
    XChangeProperty(affichage, propre, heure, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent evenement;
    do
        XWindowEvent(affichage, propre, PropertyChangeMask, &evenement);
    while (evenement.xproperty.atom != heure);
    return evenement.xproperty.time;
}

// Brings `fenetre` to the front with the keyboard focus, as a pager does for the user, through the
// window manager. With the time of now: mutter takes an activation without one for older than the
// user's last click elsewhere, and leaves the window behind.
void activer(Display *affichage, Window fenetre, Window propre)
{
    demander(affichage, fenetre, "_NET_ACTIVE_WINDOW",
             {2, long(heure_du_serveur(affichage, propre)), 0, 0, 0});
}

// The window stacked highest above `cadre`, a child of the root, that shows at `point`: 0 where
// none does. Read from the stacking order, not from where X would send a press there: KWin's
// frames take no input themselves (X then names no window at the title bar).
Window par_dessus(Display *affichage, Window cadre, QPoint point)
{
    Window racine, parent, *enfants = nullptr;
    unsigned int nombre = 0;
    if (!XQueryTree(affichage, DefaultRootWindow(affichage), &racine, &parent, &enfants, &nombre))
        return 0;
    Window dessus = 0;
    bool au_dessus_du_cadre = false;
    for (unsigned int i = 0; i < nombre; ++i) { // from the bottom of the stack up
        XWindowAttributes attributs;
        if (enfants[i] == cadre)
            au_dessus_du_cadre = true;
        else if (au_dessus_du_cadre && XGetWindowAttributes(affichage, enfants[i], &attributs) &&
                 attributs.map_state == IsViewable && attributs.c_class == InputOutput &&
                 QRect(attributs.x, attributs.y, attributs.width + 2 * attributs.border_width,
                       attributs.height + 2 * attributs.border_width)
                     .contains(point))
            dessus = enfants[i];
    }
    if (enfants)
        XFree(enfants);
    return au_dessus_du_cadre ? dessus : DefaultRootWindow(affichage);
}

enum Bord { gauche, droite, haut, bas };

Bord bord_nomme(const QString &nom)
{
    return nom == "left" ? gauche : nom == "right" ? droite : nom == "top" ? haut : bas;
}

// Where a panel along one side of the screen, `epaisseur` pixels thick, lies.
QRect place_du_panneau(QSize ecran, Bord bord, int epaisseur)
{
    return bord == gauche || bord == droite
               ? QRect(bord == gauche ? 0 : ecran.width() - epaisseur, 0, epaisseur, ecran.height())
               : QRect(0, bord == haut ? 0 : ecran.height() - epaisseur, ecran.width(), epaisseur);
}

// A panel along one side of the screen, `epaisseur` pixels thick, which the window manager keeps
// out of the free area.
Window ouvrir_panneau(Display *affichage, QSize ecran, Bord bord, int epaisseur)
{
    const bool vertical = bord == gauche || bord == droite;
    const QRect place = place_du_panneau(ecran, bord, epaisseur);
    const Window panneau =
        XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), place.x(), place.y(),
                            unsigned(place.width()), unsigned(place.height()), 0, 0, 0x808080);
    const Atom dock = atome(affichage, "_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(affichage, panneau, atome(affichage, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    // The room kept, as the older property and as the partial one, whose last eight values say
    // along which stretch of each edge: the whole edge. Some window managers read only one.
    long reserve[12] = {};
    reserve[bord] = epaisseur;
    reserve[4 + 2 * bord + 1] = (vertical ? ecran.height() : ecran.width()) - 1;
    XChangeProperty(affichage, panneau, atome(affichage, "_NET_WM_STRUT"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(reserve), 4);
    XChangeProperty(affichage, panneau, atome(affichage, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(reserve), 12);
    XMapWindow(affichage, panneau);
    XFlush(affichage);
    return panneau;
}

// The screen's free area, as the window manager publishes it.
QRect espace_libre(Display *affichage)
{
    Atom type;
    int format;
    unsigned long nombre = 0, reste;
    unsigned char *donnees = nullptr;
    QRect libre;
    if (XGetWindowProperty(affichage, DefaultRootWindow(affichage),
                           atome(affichage, "_NET_WORKAREA"), 0, 4, False, XA_CARDINAL, &type,
                           &format, &nombre, &reste, &donnees) == Success &&
        donnees && nombre == 4) {
        const auto *valeurs = reinterpret_cast<const long *>(donnees);
        libre = QRect(int(valeurs[0]), int(valeurs[1]), int(valeurs[2]), int(valeurs[3]));
    }
    if (donnees)
        XFree(donnees);
    return libre;
}

// The client window's place and size on screen.
QRect client_de(Display *affichage, Window fenetre)
{
    Window enfant;
    int x, y;
    XTranslateCoordinates(affichage, fenetre, DefaultRootWindow(affichage), 0, 0, &x, &y, &enfant);
    return QRect(QPoint(x, y), taille_de(affichage, fenetre));
}

// The frame that the window manager draws around the client, as it tells its clients
// (_NET_FRAME_EXTENTS), which Qt takes for the window's frame: the window manager's own window may
// be larger, with borders that catch the mouse but show nothing (mutter).
QRect cadre_visible(Display *affichage, Window fenetre)
{
    Atom type;
    int format;
    unsigned long nombre = 0, reste;
    unsigned char *donnees = nullptr;
    QMargins bords;
    if (XGetWindowProperty(affichage, fenetre, atome(affichage, "_NET_FRAME_EXTENTS"), 0, 4, False,
                           XA_CARDINAL, &type, &format, &nombre, &reste, &donnees) == Success &&
        donnees && nombre == 4) {
        const auto *valeurs = reinterpret_cast<const long *>(donnees);
        bords = QMargins(int(valeurs[0]), int(valeurs[2]), int(valeurs[1]), int(valeurs[3]));
    }
    if (donnees)
        XFree(donnees);
    return client_de(affichage, fenetre).marginsAdded(bords);
}

// The size and move requests that some clients send for their own windows (ConfigureWindow with a
// place or a size), as the X server's RECORD extension hands them on: what the bare window and the
// program ask of the window manager themselves, beside what it does to them.
class RequetesDeTaille {
public:
    explicit RequetesDeTaille(const QList<Window> &fenetres) : fenetres_(fenetres)
    {
        controle_ = XOpenDisplay(nullptr);
        donnees_ = XOpenDisplay(nullptr);
        if (!controle_ || !donnees_)
            return;
        // A window of our own, which a request of ours moves: once the server hands that request
        // on, it has handed on everything the clients sent before it.
        repere_ = XCreateSimpleWindow(controle_, DefaultRootWindow(controle_), 0, 0, 1, 1, 0, 0, 0);
        QList<XRecordClientSpec> clients(fenetres.begin(), fenetres.end());
        clients << repere_;
        XRecordRange *plage = XRecordAllocRange();
        plage->core_requests.first = plage->core_requests.last = X_ConfigureWindow;
        contexte_ =
            XRecordCreateContext(controle_, 0, clients.data(), int(clients.size()), &plage, 1);
        XFree(plage);
        XSync(controle_, False);
        if (contexte_)
            actif_ = XRecordEnableContextAsync(donnees_, contexte_, &recevoir,
                                               reinterpret_cast<XPointer>(this));
    }
    ~RequetesDeTaille()
    {
        // The data connection is busy with the recording until its last reply has come.
        if (actif_) {
            XRecordDisableContext(controle_, contexte_);
            XSync(controle_, False);
            if (!attendre([&] {
                    XRecordProcessReplies(donnees_);
                    return fini_;
                }))
                qWarning("the X server did not end the recording");
        }
        if (contexte_)
            XRecordFreeContext(controle_, contexte_);
        if (donnees_)
            XCloseDisplay(donnees_);
        if (controle_)
            XCloseDisplay(controle_);
    }
    bool actif() const { return actif_; }

    // Adds to `demandes` what each window asked for since the last reading, each request as
    // "x 10 y 20 w 500 h 400" with the values it sets, once the server has handed on everything
    // sent so far; false where it never did.
    [[nodiscard]] bool relever(QMap<Window, QStringList> &demandes)
    {
        XWindowChanges changement{};
        changement.x = int(++repere_envoye_ % 1000);
        XConfigureWindow(controle_, repere_, CWX, &changement);
        XFlush(controle_);
        const bool recu = attendre([&] {
            XRecordProcessReplies(donnees_);
            return repere_recu_ == repere_envoye_;
        });
        for (const auto &[fenetre, siennes] : std::exchange(requetes_, {}).asKeyValueRange())
            demandes[fenetre] << siennes;
        if (!recu)
            qWarning("the X server did not hand on a request of ours");
        return recu;
    }

private:
    static void recevoir(XPointer soi, XRecordInterceptData *donnees)
    {
        auto *moi = reinterpret_cast<RequetesDeTaille *>(soi);
        if (donnees->category == XRecordFromClient && donnees->data_len >= 3)
            moi->noter(donnees->data, 4 * std::size_t(donnees->data_len));
        else if (donnees->category == XRecordEndOfData)
            moi->fini_ = true;
        XRecordFreeData(donnees);
    }
    // A ConfigureWindow request as it came on the wire (in this machine's byte order, as the
    // clients run here): the window, the mask of the values set, then the values.
    void noter(const unsigned char *octets, std::size_t taille)
    {
        quint32 fenetre;
        quint16 masque;
        std::memcpy(&fenetre, octets + 4, 4);
        std::memcpy(&masque, octets + 8, 2);
        if (fenetre == repere_) {
            ++repere_recu_;
            return;
        }
        if (!fenetres_.contains(fenetre) || !(masque & (CWX | CWY | CWWidth | CWHeight)))
            return;
        QStringList valeurs;
        std::size_t position = 12;
        for (const auto &[bit, nom] : {std::pair{CWX, "x"},
                                       {CWY, "y"},
                                       {CWWidth, "w"},
                                       {CWHeight, "h"},
                                       {CWBorderWidth, "border"},
                                       {CWSibling, "sibling"},
                                       {CWStackMode, "stack"}})
            if (masque & bit && position + 4 <= taille) {
                qint32 valeur;
                std::memcpy(&valeur, octets + position, 4);
                position += 4;
                valeurs << QString("%1 %2").arg(nom).arg(valeur);
            }
        requetes_[fenetre] << valeurs.join(' ');
    }

    QList<Window> fenetres_;
    Display *controle_ = nullptr;
    Display *donnees_ = nullptr;
    XRecordContext contexte_ = 0;
    bool actif_ = false;
    bool fini_ = false;
    Window repere_ = 0;
    long repere_envoye_ = 0;
    long repere_recu_ = 0;
    QMap<Window, QStringList> requetes_;
};

// Whether one of these requests, as RequetesDeTaille writes them, asks for a place other than
// those of `ici`, where the client window was: Qt 6.11 sends the place it has with every size.
bool demande_une_autre_place(const QStringList &requetes, const QList<QPoint> &ici)
{
    return std::any_of(requetes.begin(), requetes.end(), [&](const QString &requete) {
        const QStringList mots = requete.split(' ');
        const auto valeur = [&](const char *nom, int sinon) {
            const qsizetype i = mots.indexOf(nom);
            return i >= 0 ? mots.value(i + 1).toInt() : sinon;
        };
        return std::none_of(ici.begin(), ici.end(), [&](QPoint place) {
            return valeur("x", place.x()) == place.x() && valeur("y", place.y()) == place.y();
        });
    });
}

} // namespace

class TestGestionnaire : public QObject, BureauX11 {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { fermer(); }

    void etat_du_gestionnaire_garde_data();
    void etat_du_gestionnaire_garde();
    void place_gardee_entre_deux_ecrans();
    void place_gardee_au_bord_de_l_ecran();
    void taille_sur_un_ecran_plus_petit_data();
    void taille_sur_un_ecran_plus_petit();
    void grandit_a_toute_echelle_data();
    void grandit_a_toute_echelle();
    void grandit_apres_maximisation_data();
    void grandit_apres_maximisation();
    void taille_rendue_par_un_ecran_plus_grand();
    void ramenee_juste_dedans_data();
    void ramenee_juste_dedans();
    void dans_l_espace_libre_data();
    void dans_l_espace_libre();
    void vue_gardee_a_l_activation();
    void echelle_du_bureau_changee();
    void comme_une_zone_defilante_nue_data();
    void comme_une_zone_defilante_nue();

private:
    QList<Window> panneaux;

    static QStringList sequence_au_hasard(quint32 graine, bool deux_ecrans, int nombre);

    // The part of the window's title bar that lies on the screen.
    QRect barre_de_titre(Window une) const
    {
        const QRect cadre = cadre_de(affichage, une);
        return QRect(cadre.topLeft(), QPoint(cadre.right(), client_de(affichage, une).top() - 1))
            .intersected(ecran());
    }

    // Moves the window as a user does, by dragging its title bar with the mouse where it is within
    // reach, `a_portee`, once it is in front: its frame's corner to `vers`.
    void glisser(Window une, QRect a_portee, QPoint vers)
    {
        activer(affichage, une, demandeur);
        QVERIFY(attendre_les_reponses({une}));
        const QRect cadre = cadre_de(affichage, une);
        const QPoint prise = a_portee.center();
        // The title bar is caught once nothing lies over it there: the press would go to the
        // window on top.
        Window dessus = 0;
        int essais = 0;
        const auto devant = [&] {
            dessus = par_dessus(affichage, fenetre_du_cadre(affichage, une), prise);
            if (!dessus)
                return true;
            // Asked again each second, as a user clicks the pager again: mutter 43 under the
            // sanitizers' load has once left the window behind for a whole minute.
            if (++essais % 20 == 0)
                activer(affichage, une, demandeur);
            return false;
        };
        QVERIFY2(attendre(devant),
                 qPrintable(QString("the window to drag did not come to the front: 0x%1 lies over "
                                    "its title bar at %2, %3 (the root: its frame 0x%4 is gone)")
                                .arg(dessus, 0, 16)
                                .arg(prise.x())
                                .arg(prise.y())
                                .arg(fenetre_du_cadre(affichage, une), 0, 16)));
        XTestFakeMotionEvent(affichage, -1, prise.x(), prise.y(), CurrentTime);
        XTestFakeButtonEvent(affichage, 1, True, CurrentTime);
        XFlush(affichage);
        QVERIFY(attendre_les_reponses({}));
        for (int pas = 1; pas <= 10; ++pas) {
            const QPoint ici = prise + (vers - cadre.topLeft()) * pas / 10;
            XTestFakeMotionEvent(affichage, -1, ici.x(), ici.y(), CurrentTime);
            XFlush(affichage);
            QVERIFY(attendre_les_reponses({}));
        }
        XTestFakeButtonEvent(affichage, 1, False, CurrentTime);
        XFlush(affichage);
    }

    // A panel, once the window manager manages it (and has set its WM_STATE): a window manager just
    // started may take no notice of a window mapped meanwhile, which is then mapped anew. Whether
    // it keeps the panel's room out of the free area is its own affair.
    void ouvrir_panneau(Bord bord, int epaisseur)
    {
        const Window panneau = ::ouvrir_panneau(affichage, ecran().size(), bord, epaisseur);
        panneaux.push_back(panneau);
        const auto gere = [&] {
            Atom type;
            int format;
            unsigned long nombre = 0, reste;
            unsigned char *donnees = nullptr;
            XGetWindowProperty(affichage, panneau, atome(affichage, "WM_STATE"), 0, 2, False,
                               AnyPropertyType, &type, &format, &nombre, &reste, &donnees);
            if (donnees)
                XFree(donnees);
            return nombre > 0;
        };
        QVERIFY(attendre_les_reponses({})); // the window manager has handled the map, or missed it
        if (!gere()) {
            XUnmapWindow(affichage, panneau);
            XMapWindow(affichage, panneau);
            XFlush(affichage);
            QVERIFY2(attendre(gere), "the window manager took no notice of the panel");
        }
        // At its edge, where a panel keeps itself: fluxbox without its slit places a dock window
        // where it places any other, over the windows at the edge it keeps free.
        const QRect place = place_du_panneau(ecran().size(), bord, epaisseur);
        XMoveWindow(affichage, panneau, place.x(), place.y());
        XFlush(affichage);
        QVERIFY2(
            attendre([&] { return client_de(affichage, panneau).topLeft() == place.topLeft(); }),
            "the panel did not go to its edge");
    }

    // Sizes the window as the user does, and waits until it has that size.
    void redimensionner(QSize taille)
    {
        redimensionner_en_utilisateur(affichage, fenetre, taille);
        QVERIFY(attendre([&] { return taille_de_la_fenetre() == taille; }));
        QVERIFY(attendre_les_reponses({fenetre}));
        QCOMPARE(taille_de_la_fenetre(), taille);
    }
};

void TestGestionnaire::initTestCase()
{
    ouvrir();
    if (QTest::currentTestFailed())
        return;
    // Xvfb offers only the mode it started with: the test's own resolutions.
    QVERIFY(xrandr({"--newmode", "1024x768", "65.00", "1024", "1048", "1184", "1344", "768", "771",
                    "777", "806"}));
    QVERIFY(xrandr({"--newmode", "800x600", "40.00", "800", "840", "968", "1056", "600", "601",
                    "605", "628"}));
    QVERIFY(xrandr(
        {"--newmode", "400x300", "10.00", "400", "420", "484", "528", "300", "301", "303", "314"}));
    for (const char *mode : {"1024x768", "800x600", "400x300"})
        QVERIFY(xrandr({"--addmode", "screen", mode}));
}

// Each test starts openbox once the screen is as it wants: openbox just started may miss a change
// of resolution.
void TestGestionnaire::init()
{
    QVERIFY(resolution("1024x768"));
}

void TestGestionnaire::cleanup()
{
    arreter();
    for (const Window panneau : panneaux)
        XDestroyWindow(affichage, panneau);
    panneaux.clear();
    XFlush(affichage);
    for (const char *moniteur : {"gauche", "droite"})
        xrandr({"--delmonitor", moniteur});
}

void TestGestionnaire::etat_du_gestionnaire_garde_data()
{
    QTest::addColumn<QString>("etat");
    QTest::addColumn<bool>("nouvelle_resolution"); // or a panel that appears

    for (const char *etat : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_FULLSCREEN"}) {
        QTest::addRow("%s, a panel", etat + 14) << etat << false;
        QTest::addRow("%s, 800 × 600", etat + 14) << etat << true;
    }
}

// Maximised or fullscreen, the window stays so, sized by the window manager, whatever the screen
// does meanwhile; leaving that state gives back the size the user had given it.
void TestGestionnaire::etat_du_gestionnaire_garde()
{
    QFETCH(QString, etat);
    QFETCH(bool, nouvelle_resolution);
    const QByteArray nom = etat.toLatin1();
    const bool maximise = etat.contains("MAXIMIZED");

    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    redimensionner(QSize(420, 310));
    changer_d_etat(affichage, fenetre, true, nom,
                   maximise ? "_NET_WM_STATE_MAXIMIZED_HORZ" : nullptr);
    QVERIFY(attendre([&] { return taille_de_la_fenetre().width() > 420; }));
    QVERIFY(attendre_les_reponses({fenetre}));

    if (nouvelle_resolution)
        QVERIFY(resolution("800x600"));
    else
        ouvrir_panneau(haut, 60);
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(dans_l_etat(affichage, fenetre, nom), "the window manager's state was dropped");
    const QRect libre = maximise ? espace_libre(affichage) : ecran();
    QVERIFY2(libre.contains(cadre()),
             qPrintable("the frame, " + decrire(cadre()) + ", out of " + decrire(libre)));

    changer_d_etat(affichage, fenetre, false, nom,
                   maximise ? "_NET_WM_STATE_MAXIMIZED_HORZ" : nullptr);
    QVERIFY(attendre([&] { return !dans_l_etat(affichage, fenetre, nom); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(taille_de_la_fenetre(), QSize(420, 310));
}

// On two monitors side by side, a window dropped across both stays where it was dropped.
void TestGestionnaire::place_gardee_entre_deux_ecrans()
{
    QVERIFY(resolution("1824x768"));
    QVERIFY(xrandr({"--setmonitor", "gauche", "1024/271x768/203+0+0", "screen"}));
    QVERIFY(xrandr({"--setmonitor", "droite", "800/211x600/159+1024+0", "none"}));
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    const int haut_du_cadre = cadre().top();
    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(850, haut_du_cadre));
    QVERIFY(attendre([&] { return cadre().left() == 850; }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(cadre().topLeft(), QPoint(850, haut_du_cadre));
}

void TestGestionnaire::taille_sur_un_ecran_plus_petit_data()
{
    QTest::addColumn<QSize>("taille"); // the user's
    QTest::addColumn<QSize>("a_droite");

    QTest::newRow("too large: fitted") << QSize(900, 650) << QSize(800, 600);
    QTest::newRow("fits: kept") << QSize(600, 450) << QSize(600, 450);
}

// Moved by the user onto a smaller monitor, the window keeps its size where it fits and fits that
// monitor's area where it does not, where the user put it; moved back, it has the user's size
// again.
void TestGestionnaire::taille_sur_un_ecran_plus_petit()
{
    QFETCH(QSize, taille);
    QFETCH(QSize, a_droite);

    QVERIFY(resolution("1824x768"));
    QVERIFY(xrandr({"--setmonitor", "gauche", "1024/271x768/203+0+0", "screen"}));
    QVERIFY(xrandr({"--setmonitor", "droite", "800/211x600/159+1024+0", "none"}));
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(0, 0));
    redimensionner(taille);
    const QSize cadre_seul = cadre().size() - taille;

    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(1024, 0));
    QVERIFY2(attendre([&] {
                 return cadre().topLeft() == QPoint(1024, 0) &&
                        taille_de_la_fenetre() == a_droite.boundedTo(QSize(800, 600) - cadre_seul);
             }),
             qPrintable("the frame, " + decrire(cadre())));
    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(0, 0));
    QVERIFY2(attendre([&] { return taille_de_la_fenetre() == taille; }),
             qPrintable("the frame, " + decrire(cadre())));
}

// A window that the user parked half off the screen stays there when a panel appears.
void TestGestionnaire::place_gardee_au_bord_de_l_ecran()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(800, 100));
    QVERIFY(attendre([&] { return cadre().topLeft() == QPoint(800, 100); }));
    ouvrir_panneau(bas, 60);
    QVERIFY(attendre([&] { return espace_libre(affichage).height() == 768 - 60; }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(cadre().topLeft(), QPoint(800, 100));
}

void TestGestionnaire::grandit_a_toute_echelle_data()
{
    QTest::addColumn<QString>("facteur");
    for (const char *facteur : {"1", "1.25", "1.5", "1.75", "1.9", "2.25"})
        QTest::newRow(facteur) << facteur;
}

// At every scale, a window the user has not sized grows for a long result as it does at 100 %,
// and its frame stays on the screen: the size it opened at, rounded to whole device pixels, is
// not the user's.
void TestGestionnaire::grandit_a_toute_echelle()
{
    QFETCH(QString, facteur);
    demarrer_sous_gestionnaire(facteur);
    QVERIFY(attendre_la_premiere_image());
    QVERIFY(attendre_les_reponses({fenetre}));
    const int largeur = taille_de_la_fenetre().width();
    calculer_au_clavier("1e300", "1e-5"); // 1e307: 308 digits, ".00 %"
    // As wide as the screen lets it grow from where it stands, to within the frame's rounding.
    const int bord_de_l_ecran = ecran().right() - int(std::ceil(4 * facteur.toDouble()));
    QVERIFY2(attendre([&] { return cadre().right() >= bord_de_l_ecran; }),
             qPrintable(QString("%1 px wide, then %2; the frame, ")
                            .arg(largeur)
                            .arg(taille_de_la_fenetre().width()) +
                        decrire(cadre())));
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(ecran().contains(cadre()), qPrintable("the frame, " + decrire(cadre())));
}

void TestGestionnaire::grandit_apres_maximisation_data()
{
    QTest::addColumn<bool>("pendant"); // the result computed while maximised, or once restored
    QTest::newRow("computed once restored") << false;
    QTest::newRow("computed while maximised") << true;
}

// Maximised and restored before the user ever sized it, the window still grows for a long result,
// also for one computed while it was maximised.
void TestGestionnaire::grandit_apres_maximisation()
{
    QFETCH(bool, pendant);
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    changer_d_etat(affichage, fenetre, true, "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ");
    QVERIFY(attendre([&] { return taille_de_la_fenetre().width() > 500; }));
    QVERIFY(attendre_les_reponses({fenetre}));
    if (pendant) {
        calculer_au_clavier("1e300", "1");
        QVERIFY(attendre_les_reponses({fenetre}));
    }
    changer_d_etat(affichage, fenetre, false, "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (!pendant) {
        QVERIFY(attendre([&] { return taille_de_la_fenetre() == QSize(500, 400); }));
        QVERIFY(attendre_les_reponses({fenetre}));
        calculer_au_clavier("1e300", "1");
    }
    QVERIFY2(attendre([&] {
                 return !dans_l_etat(affichage, fenetre, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                        taille_de_la_fenetre().width() > 600;
             }),
             qPrintable("the window did not widen: " + decrire(cadre())));
}

// A screen that shrinks below the user's size fits the window to it; once it grows again, the
// user's size comes back.
void TestGestionnaire::taille_rendue_par_un_ecran_plus_grand()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    redimensionner(QSize(900, 650));
    deplacer(affichage, fenetre, cadre().topLeft(), QPoint(0, 0));
    QVERIFY(attendre([&] { return cadre().topLeft() == QPoint(0, 0); }));
    QVERIFY(resolution("800x600"));
    QVERIFY2(attendre([&] { return QRect(0, 0, 800, 600).contains(cadre()); }),
             qPrintable(decrire(cadre())));
    QVERIFY(resolution("1024x768"));
    QVERIFY2(attendre([&] { return taille_de_la_fenetre() == QSize(900, 650); }),
             qPrintable(decrire(cadre())));
}

void TestGestionnaire::ramenee_juste_dedans_data()
{
    QTest::addColumn<QPoint>("place"); // the frame's corner on the screen of 1024 × 768

    QTest::newRow("past the right edge") << QPoint(400, 100);
    QTest::newRow("past the bottom edge") << QPoint(100, 300);
    QTest::newRow("past both") << QPoint(400, 300);
}

// A frame that a smaller resolution leaves partly outside comes back just inside, against each
// edge it crossed, and stays where it was along the other (openbox leaves it outside).
void TestGestionnaire::ramenee_juste_dedans()
{
    QFETCH(QPoint, place);

    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    deplacer(affichage, fenetre, cadre().topLeft(), place);
    QVERIFY(attendre([&] { return cadre_visible(affichage, fenetre).topLeft() == place; }));
    QVERIFY(attendre_les_reponses({fenetre}));
    const QSize taille = cadre_visible(affichage, fenetre).size();
    QVERIFY(resolution("800x600"));
    const QPoint attendue(std::min(place.x(), 800 - taille.width()),
                          std::min(place.y(), 600 - taille.height()));
    QVERIFY2(attendre([&] { return cadre_visible(affichage, fenetre).topLeft() == attendue; }),
             qPrintable("the frame, " + decrire(cadre_visible(affichage, fenetre)) + ", not at " +
                        QString("(%1, %2)").arg(attendue.x()).arg(attendue.y())));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(cadre_visible(affichage, fenetre).topLeft(), attendue);
}

void TestGestionnaire::dans_l_espace_libre_data()
{
    QTest::addColumn<QString>("facteur");
    QTest::addColumn<bool>("panneaux"); // on the left and at the top

    QTest::newRow("panels on two sides") << "1" << true;
    QTest::newRow("300 %") << "3" << false;
    QTest::newRow("400 %, panels on two sides") << "4" << true;
}

// On an 800 × 600 screen, the frame lies inside the free area when the window opens, and still
// after a long result has widened it.
void TestGestionnaire::dans_l_espace_libre()
{
    QFETCH(QString, facteur);
    QFETCH(bool, panneaux);

    QVERIFY(resolution("800x600"));
    lancer_le_gestionnaire();
    if (panneaux) {
        ouvrir_panneau(gauche, 40);
        ouvrir_panneau(haut, 30);
        QVERIFY2(attendre([&] { return espace_libre(affichage) == QRect(40, 30, 760, 570); }),
                 qPrintable(decrire(espace_libre(affichage))));
    }
    const QRect libre = espace_libre(affichage);
    demarrer(facteur);
    // At 400 % the view, scrolled to the focused field, may show none of the drawing.
    QVERIFY(attendre([&] { return !capturer(affichage, fenetre).isNull(); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(libre.contains(cadre()),
             qPrintable("the frame, " + decrire(cadre()) + ", out of " + decrire(libre)));
    calculer_au_clavier("1e300", "1");
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(libre.contains(cadre()), qPrintable("after a long result, the frame, " +
                                                 decrire(cadre()) + ", out of " + decrire(libre)));
}

// The view scrolled by the user stays where it is when the window is left for another and
// activated again.
void TestGestionnaire::vue_gardee_a_l_activation()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    activer(affichage, fenetre, demandeur);
    redimensionner(QSize(250, 150));
    // The wheel over the drawing: the view scrolls down a little, not as far as the fields.
    const QRect place = cadre();
    XTestFakeMotionEvent(affichage, -1, place.center().x(), place.center().y(), CurrentTime);
    XTestFakeButtonEvent(affichage, 5, True, CurrentTime);
    XTestFakeButtonEvent(affichage, 5, False, CurrentTime);
    XFlush(affichage);
    QVERIFY(attendre_les_reponses({fenetre}));
    const QImage vue = capturer(affichage, fenetre);

    const Window autre = XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 600, 300, 200,
                                             200, 0, 0, 0xffffff);
    XMapWindow(affichage, autre);
    XFlush(affichage);
    QVERIFY(attendre_les_reponses({fenetre}));
    activer(affichage, autre, demandeur);
    QVERIFY(attendre_les_reponses({fenetre}));
    activer(affichage, fenetre, demandeur);
    QVERIFY(attendre_les_reponses({fenetre}));
    XDestroyWindow(affichage, autre);
    XFlush(affichage);
    const QImage apres = capturer(affichage, fenetre);
    if (apres != vue) {
        vue.save(QDir::temp().filePath("vue_avant.png"));
        apres.save(QDir::temp().filePath("vue_apres.png"));
    }
    QVERIFY2(apres == vue, "the view moved");
}

// The desktop's scale changed while the program runs, as a desktop's display settings do through
// XSETTINGS (here xsettingsd), to 150 % and back: every widget and the drawing are redrawn at each
// scale, at the window's size in logical pixels, in place; nothing of the former scale is left,
// nor after a Tab.
void TestGestionnaire::echelle_du_bureau_changee()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString configuration = dossier.filePath("xsettingsd.conf");
    const auto regler = [&](int ppp) {
        QFile fichier(configuration);
        return fichier.open(QIODevice::WriteOnly) &&
               fichier.write(QString("Xft/DPI %1\n").arg(ppp * 1024).toLatin1()) > 0;
    };
    QVERIFY(regler(96));
    QProcess reglages;
    reglages.start("xsettingsd", {"-c", configuration});
    QVERIFY(reglages.waitForStarted());
    const auto arreter_les_reglages = qScopeGuard([&] {
        reglages.terminate();
        reglages.waitForFinished();
    });
    demarrer_sous_gestionnaire();
    QImage avant;
    QVERIFY(attendre_la_premiere_image(&avant));
    QVERIFY(attendre_les_reponses({fenetre}));
    const QRect place = cadre();
    const QRect dessin(origine_dessin, QSize(400, 250));
    avant = capturer(affichage, fenetre).copy(dessin);

    QVERIFY(regler(144));
    ::kill(pid_t(reglages.processId()), SIGHUP);
    QVERIFY2(attendre([&] { return taille_de_la_fenetre().width() == 750; }),
             qPrintable(decrire(cadre())));
    QVERIFY(attendre_les_reponses({fenetre}));
    const QImage a_150 = capturer(affichage, fenetre);
    QCOMPARE(a_150.pixelColor((origine_dessin + QPoint(70, 150)) * 1.5), vert);
    QCOMPARE(a_150.pixelColor((origine_dessin + QPoint(200, 200)) * 1.5), bleu);
    // In place, but for a position in logical pixels rounded to whole device pixels.
    const auto en_place = [&] {
        return (cadre().topLeft() - place.topLeft()).manhattanLength() <= 2;
    };
    QVERIFY2(en_place(), qPrintable(decrire(cadre()) + ", was " + decrire(place)));

    QVERIFY(regler(96));
    ::kill(pid_t(reglages.processId()), SIGHUP);
    QVERIFY(attendre([&] { return taille_de_la_fenetre() == QSize(500, 400); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(en_place(), qPrintable(decrire(cadre()) + ", was " + decrire(place)));
    QVERIFY2(capturer(affichage, fenetre).copy(dessin) == avant, "the drawing, back at 100 %");
    taper_touche(affichage, XK_Tab);
    QVERIFY(attendre_les_reponses({fenetre}));
    QVERIFY2(capturer(affichage, fenetre).copy(dessin) == avant, "the drawing, after Tab");
}

void TestGestionnaire::comme_une_zone_defilante_nue_data()
{
    QTest::addColumn<bool>("deux_ecrans"); // 1024 × 768 and 800 × 600 side by side, or 1024 × 768
    QTest::addColumn<QStringList>("panneaux_au_depart");
    QTest::addColumn<QStringList>("actions"); // as sequence_au_hasard() writes them

    QTest::newRow("the screen smaller and back")
        << false << QStringList() << QStringList{"mode 400x300", "mode 1024x768"};
    QTest::newRow("sized, dragged to the other monitor three times")
        << true << QStringList()
        << QStringList{"resize 420 310", "drag 100 100", "drag 1100 100", "drag 100 100",
                       "drag 1100 100"};
    QTest::newRow("sized, moved by a pager to the other monitor and back")
        << true << QStringList() << QStringList{"resize 420 310", "move 1100 100", "move 100 100"};
    QTest::newRow("sized, a panel appears and goes")
        << false << QStringList() << QStringList{"resize 420 310", "panel bottom 40", "panel off"};
    QTest::newRow("sized, maximised and restored, moved to the other monitor")
        << true << QStringList()
        << QStringList{"resize 420 310", "maximise", "restore", "move 1100 100"};
    QTest::newRow("parked half off the right edge, a panel appears")
        << false << QStringList() << QStringList{"move 800 100", "panel bottom 40"};
    QTest::newRow("moved low, the resolution lowered under it")
        << false << QStringList() << QStringList{"move 202 154", "mode 800x600"};
    QTest::newRow("moved low, a panel appears under it")
        << false << QStringList() << QStringList{"move 202 300", "panel bottom 60"};
    QTest::newRow("fitted to a smaller screen, a panel at the top appears and goes")
        << false << QStringList()
        << QStringList{"move 0 0", "mode 400x300", "panel top 51", "panel off"};
    QTest::newRow("fitted to a smaller screen, dragged partly off it, a panel goes")
        << false << QStringList{"top 38"}
        << QStringList{"mode 400x300", "drag 107 164", "panel off"};
    QTest::newRow("started with panels at the top and the bottom")
        << false << QStringList{"top 30", "bottom 30"} << QStringList{};

    // CI's seeds; GESTIONNAIRE_GRAINES=N tries N more, GESTIONNAIRE_ACTIONS=N as many actions.
    const int graines = qEnvironmentVariableIntValue("GESTIONNAIRE_GRAINES");
    const int actions = qEnvironmentVariableIntValue("GESTIONNAIRE_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("GESTIONNAIRE_ACTIONS")
                            : 12;
    for (quint32 graine = 1; graine <= quint32(4 + graines); ++graine) {
        const bool deux_ecrans = graine % 2 == 0;
        QTest::addRow("seed %u", graine)
            << deux_ecrans << QStringList() << sequence_au_hasard(graine, deux_ecrans, actions);
    }
}

// What a user and the desktop do, drawn at random: maximise, fullscreen, move by a pager's message
// or by dragging the title bar (onto the other monitor, where there are two), resize, change the
// screen's resolution, open or close a panel.
QStringList TestGestionnaire::sequence_au_hasard(quint32 graine, bool deux_ecrans, int nombre)
{
    QRandomGenerator hasard(graine);
    QStringList actions;
    bool maximisee = false, plein_ecran = false, panneau = false;
    QString mode = "1024x768";
    const auto point = [&] {
        // Anywhere a title bar can be caught: on either monitor where there are two.
        const int largeur =
            deux_ecrans && hasard.bounded(2) ? 1024 + hasard.bounded(500) : hasard.bounded(500);
        return QString("%1 %2").arg(largeur).arg(hasard.bounded(300));
    };
    while (actions.size() < nombre) {
        // A maximised or fullscreen window is the window manager's: the user only leaves the state.
        // The screen does not change meanwhile, where window managers treat two windows in one
        // state unlike (icewm fits only the first made fullscreen to a new resolution);
        // etat_du_gestionnaire_garde() tries that.
        const bool sous_etat = maximisee || plein_ecran;
        switch (hasard.bounded(7)) {
        case 0:
            if (plein_ecran)
                continue;
            maximisee = !maximisee;
            actions << (maximisee ? "maximise" : "restore");
            break;
        case 1:
            if (maximisee)
                continue;
            plein_ecran = !plein_ecran;
            actions << (plein_ecran ? "fullscreen" : "leave fullscreen");
            break;
        case 2:
            if (sous_etat)
                continue;
            actions << "move " + point();
            break;
        case 3:
            if (sous_etat)
                continue;
            actions << "drag " + point();
            break;
        case 4:
            if (sous_etat)
                continue;
            actions << QString("resize %1 %2")
                           .arg(250 + hasard.bounded(450))
                           .arg(150 + hasard.bounded(350));
            break;
        case 5: {
            if (deux_ecrans || sous_etat)
                continue;
            static const QStringList modes{"1024x768", "800x600", "400x300"};
            mode = mode != "1024x768" ? "1024x768" : modes[1 + hasard.bounded(2)];
            actions << "mode " + mode;
            break;
        }
        default: {
            if (sous_etat)
                continue;
            static const QStringList bords{"left", "right", "top", "bottom"};
            actions << (panneau ? QString("panel off")
                                : QString("panel %1 %2")
                                      .arg(bords[hasard.bounded(4)])
                                      .arg(20 + hasard.bounded(41)));
            panneau = !panneau;
            break;
        }
        }
    }
    return actions;
}

// Sequences of what a user and the desktop do, sent to the program's window and to a bare Qt window
// side by side, both first moved to one place: after each, both are in the same state, the
// program's window has the bare one's size and place, and the window manager's doings are the
// same for both. The program's rules differ only where the README says: a screen too small for the
// window fits it to the free area (the bare one overflows), and a change of the screen that leaves
// outside the free area a frame that was inside it brings the frame back in, until the user moves
// both again. Where the program's window did as the bare one did, it asked the window manager for
// no size or place that the bare one did not ask for, as the X server records their requests.
void TestGestionnaire::comme_une_zone_defilante_nue()
{
    QFETCH(bool, deux_ecrans);
    QFETCH(QStringList, panneaux_au_depart);
    QFETCH(QStringList, actions);

    if (deux_ecrans) {
        QVERIFY(resolution("1824x768"));
        QVERIFY(xrandr({"--setmonitor", "gauche", "1024/271x768/203+0+0", "screen"}));
        QVERIFY(xrandr({"--setmonitor", "droite", "800/211x600/159+1024+0", "none"}));
    }
    lancer_le_gestionnaire();
    QVERIFY(!QTest::currentTestFailed());
    const auto ecrans = [&] {
        return deux_ecrans ? QList<QRect>{{0, 0, 1024, 768}, {1024, 0, 800, 600}}
                           : QList<QRect>{ecran()};
    };
    for (const QString &panneau : panneaux_au_depart) {
        const QStringList mots = panneau.split(' ');
        ouvrir_panneau(bord_nomme(mots[0]), mots[1].toInt());
    }
    demarrer();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(attendre_la_premiere_image());
    QProcess nue;
    nue.setProcessEnvironment(programme.processEnvironment()); // the same desktop session
    nue.start(CHEMIN_ZONE_DEFILANTE_NUE, {});
    QVERIFY(nue.waitForStarted());
    const auto arreter_la_fenetre_nue = qScopeGuard([&] {
        nue.kill();
        nue.waitForFinished();
    });
    Window oracle = 0;
    QVERIFY(attendre([&] {
        return (oracle = chercher(affichage, DefaultRootWindow(affichage), "Zone défilante nue"));
    }));
    QVERIFY(attendre_les_reponses({fenetre, oracle}));
    const QList<Window> les_deux{fenetre, oracle};

    // The monitor that holds most of the frame, and its free area: the whole monitor where the
    // window manager's free area leaves it none, as Qt takes it (xfwm4 counts the first monitor
    // alone).
    const auto moniteur_sous = [&](QRect cadre) {
        QRect trouve;
        int plus_grande = -1;
        for (const QRect &moniteur : ecrans()) {
            const QRect commune = moniteur.intersected(cadre);
            const int aire = commune.isEmpty() ? 0 : commune.width() * commune.height();
            if (aire > plus_grande) {
                plus_grande = aire;
                trouve = moniteur;
            }
        }
        return trouve;
    };
    const auto espace_libre_sous = [&](QRect cadre) {
        const QRect moniteur = moniteur_sous(cadre);
        const QRect libre = moniteur.intersected(espace_libre(affichage));
        return libre.isEmpty() ? moniteur : libre;
    };
    const auto dedans = [&](Window une) {
        const QRect cadre = cadre_visible(affichage, une);
        return espace_libre_sous(cadre).contains(cadre);
    };
    // Both placed by the window manager; the program's frame inside the free area where the bare
    // one's is.
    if (dedans(oracle))
        QVERIFY2(dedans(fenetre),
                 qPrintable("at the start, the program's frame " +
                            decrire(cadre_visible(affichage, fenetre)) + " out of the free area " +
                            decrire(espace_libre_sous(cadre_visible(affichage, fenetre))) +
                            "; the bare one's " + decrire(cadre_visible(affichage, oracle))));

    // Both from one place, so that what the window manager restores is the same for both.
    for (const Window une : les_deux)
        deplacer(affichage, une, cadre_de(affichage, une).topLeft(), QPoint(100, 100));
    QVERIFY(attendre_les_reponses({fenetre, oracle}));
    QVERIFY2(attendre([&] {
                 return client_de(affichage, fenetre).topLeft() ==
                        client_de(affichage, oracle).topLeft();
             }),
             qPrintable("the two windows were not moved to one place: the program's " +
                        decrire(client_de(affichage, fenetre)) + " in " +
                        decrire(cadre_de(affichage, fenetre)) + ", the bare one " +
                        decrire(client_de(affichage, oracle)) + " in " +
                        decrire(cadre_de(affichage, oracle))));
    // From here on, what each asks of the window manager itself.
    RequetesDeTaille requetes(les_deux);
    QVERIFY2(requetes.actif(), "the X server does not record its clients' requests (RECORD)");
    QMap<Window, QStringList> demandes;
    QVERIFY(requetes.relever(demandes));

    QStringList faits;
    // The program's frame elsewhere than the bare one's: brought back into the free area by its
    // rule, or moved while the program's window was fitted to a screen that the bare one overflows,
    // which a window manager keeps on screen otherwise.
    bool ailleurs = false;
    // The program's window fitted to the free area where the bare one overflows it: after a change
    // of the screen or of monitor, not after the user's own resize, which stands as given. Under
    // mutter and KWin, the program leaves changes of the screen to them.
    bool ajustee = true;
    // The two sizes no longer comparable: the window manager resized both windows alike where the
    // program's had been fitted and the bare one not. The program keeps that size as the window
    // manager's word, the bare window another. States and places are still compared.
    bool tailles_sans_rapport = false;
    const bool le_gestionnaire_suit_l_ecran =
        gestionnaire_choisi().nom == "mutter" || gestionnaire_choisi().nom == "kwin-x11";
    const auto meme_taille = [&] {
        return taille_de(affichage, fenetre) == taille_de(affichage, oracle);
    };
    for (const QString &action : actions) {
        faits << action;
        const QStringList mots = action.split(' ');
        const QString verbe = mots[0];
        const auto nombre = [&](int i) { return mots.value(i).toInt(); };
        const bool dedans_avant = dedans(fenetre);
        const QRect programme_avant = client_de(affichage, fenetre);
        const QRect nu_avant = client_de(affichage, oracle);
        const bool pareilles_avant = !ailleurs && programme_avant == nu_avant;
        const QRect moniteur_avant = moniteur_sous(cadre_visible(affichage, fenetre));
        bool changement_d_ecran = false;
        if (verbe == "maximise" || verbe == "restore") {
            for (const Window une : les_deux)
                changer_d_etat(affichage, une, verbe == "maximise", "_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ");
        } else if (verbe == "fullscreen" || verbe == "leave") {
            for (const Window une : les_deux)
                changer_d_etat(affichage, une, verbe == "fullscreen", "_NET_WM_STATE_FULLSCREEN");
        } else if (verbe == "move") {
            for (const Window une : les_deux)
                deplacer(affichage, une, cadre_de(affichage, une).topLeft(),
                         QPoint(nombre(1), nombre(2)));
            ailleurs = !meme_taille();
        } else if (verbe == "drag") {
            // A title bar is within the user's reach in the free area of its monitor, where no
            // panel lies. A window whose title bar lies wholly off it (the window manager moved it
            // so, or the user did) is out of reach there: it stays where it is.
            bool hors_de_portee = false;
            for (const Window une : les_deux) {
                const QRect barre = barre_de_titre(une);
                const QRect a_portee = barre.intersected(espace_libre_sous(barre));
                if (a_portee.isEmpty()) {
                    hors_de_portee = true;
                    continue;
                }
                glisser(une, a_portee, QPoint(nombre(1), nombre(2)));
                if (QTest::currentTestFailed())
                    return;
            }
            ailleurs = hors_de_portee || !meme_taille();
        } else if (verbe == "resize") {
            for (const Window une : les_deux)
                redimensionner_en_utilisateur(affichage, une, QSize(nombre(1), nombre(2)));
            ajustee = false;
        } else if (verbe == "mode") {
            QVERIFY(resolution(mots[1]));
            changement_d_ecran = true;
        } else if (verbe == "panel") {
            if (mots[1] == "off") {
                XDestroyWindow(affichage, panneaux.takeLast());
                XFlush(affichage);
            } else
                ouvrir_panneau(bord_nomme(mots[1]), nombre(2));
            changement_d_ecran = true;
        } else
            QFAIL(qPrintable("no such action: " + action));
        QVERIFY(attendre_les_reponses({fenetre, oracle}));
        demandes.clear();
        QVERIFY(requetes.relever(demandes));
        const bool autre_moniteur =
            moniteur_sous(cadre_visible(affichage, fenetre)) != moniteur_avant;
        if (changement_d_ecran)
            ajustee = !le_gestionnaire_suit_l_ecran;
        else if (autre_moniteur)
            ajustee = true;
        // fluxbox adds its title bar's height to a window that a pager moves, to the bare one too:
        // the program's window is to take the same change.
        const QSize par_le_gestionnaire = client_de(affichage, oracle).size() - nu_avant.size();
        const bool redimensionnee_au_deplacement =
            verbe == "move" && !autre_moniteur && !par_le_gestionnaire.isNull();

        const auto etat_de = [&](Window une) {
            return QString("%1%2")
                .arg(dans_l_etat(affichage, une, "_NET_WM_STATE_MAXIMIZED_VERT") ? "maximised" : "")
                .arg(dans_l_etat(affichage, une, "_NET_WM_STATE_FULLSCREEN") ? "fullscreen" : "");
        };
        QString ecart;
        const auto pareilles = [&] {
            const QRect programme = client_de(affichage, fenetre);
            const QRect nu = client_de(affichage, oracle);
            const QRect cadre = cadre_visible(affichage, fenetre);
            const QRect libre = espace_libre_sous(cadre);
            ecart.clear();
            if (etat_de(fenetre) != etat_de(oracle))
                ecart = "the state";
            else if (!etat_de(fenetre).isEmpty()) {
                if (programme != nu)
                    ecart = "the place or size the window manager gives";
            } else if (redimensionnee_au_deplacement) {
                if (programme.size() != programme_avant.size() + par_le_gestionnaire)
                    ecart = "the change of size the window manager makes";
            } else if (!tailles_sans_rapport &&
                       programme.size() !=
                           (ajustee ? nu.size().boundedTo(libre.size() -
                                                          (cadre.size() - programme.size()))
                                    : nu.size()))
                ecart = "the size";
            else if (ailleurs)
                ;
            else if (programme.topLeft() != nu.topLeft()) {
                // Brought back in by the program's rule.
                if (changement_d_ecran && dedans_avant && libre.contains(cadre) && !dedans(oracle))
                    ailleurs = true;
                // Moved by the window manager, the program asking for no other place, at most for
                // a size: icewm places a window that it moves into a smaller screen, or that grows
                // back, clear of the other, and a window that asks for a size inside the screen;
                // and it moves a window that the user's resize makes overflow the screen, which
                // the program's fitted window does where the bare one already overflowed it. The
                // place the program's size comes with (Qt 6.11) is where the window stood before,
                // or where the window manager had just put both windows.
                else if ((changement_d_ecran ||
                          (verbe == "resize" && programme_avant.size() != nu_avant.size())) &&
                         programme.topLeft() != programme_avant.topLeft() &&
                         !demande_une_autre_place(demandes.value(fenetre),
                                                  {programme_avant.topLeft(), nu.topLeft()}))
                    ailleurs = true;
                else
                    ecart = "the place";
            }
            return ecart.isEmpty();
        };
        // GESTIONNAIRE_TRACE=1, by hand: both windows after each action, as far as it has gone.
        if (qEnvironmentVariableIsSet("GESTIONNAIRE_TRACE"))
            qInfo("%s: the program's window %s, the bare one %s; the program asked for %s",
                  qPrintable(action), qPrintable(decrire(client_de(affichage, fenetre))),
                  qPrintable(decrire(client_de(affichage, oracle))),
                  qPrintable(demandes.value(fenetre).join("; ")));
        QVERIFY2(attendre(pareilles),
                 qPrintable(QString("%1: %2 differs; the program's window %3 (%4), the bare one "
                                    "%5 (%6), the free area %7; the program asked for %8")
                                .arg(faits.join(", "), ecart,
                                     decrire(client_de(affichage, fenetre)), etat_de(fenetre),
                                     decrire(client_de(affichage, oracle)), etat_de(oracle),
                                     decrire(espace_libre_sous(cadre_visible(affichage, fenetre))),
                                     demandes.value(fenetre).join("; "))));
        if (redimensionnee_au_deplacement && programme_avant.size() != nu_avant.size())
            tailles_sans_rapport = true;
        // Where the program's window did as the bare one, before and after, it asked for no size
        // or place that the bare one did not ask for.
        QVERIFY(requetes.relever(demandes));
        if (pareilles_avant && !ailleurs &&
            client_de(affichage, fenetre) == client_de(affichage, oracle))
            QVERIFY2(demandes.value(fenetre).size() <= demandes.value(oracle).size(),
                     qPrintable(QString("%1: the program asked for %2, the bare window for %3")
                                    .arg(faits.join(", "), demandes.value(fenetre).join("; "),
                                         demandes.value(oracle).join("; "))));
    }
}

QTEST_GUILESS_MAIN(TestGestionnaire)
#include "test_gestionnaire.moc"
