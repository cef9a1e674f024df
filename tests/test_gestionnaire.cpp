// The program's window under a real window manager (openbox, in an Xvfb screen of 1824 × 768 set
// to 1024 × 768 for each test), while the user and the desktop do what they do: maximise it, make
// it fullscreen, move it across monitors or half off the screen, scale it, open panels, change the
// screen's resolution, switch to another window and back. What they decide stands.

#include "bureau_x11.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <array>
#include <csignal>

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

// Gives the keyboard focus to `fenetre` as the user's click on it does, through the window
// manager.
void activer(Display *affichage, Window fenetre)
{
    demander(affichage, fenetre, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
}

enum Bord { gauche, droite, haut, bas };

// A panel along one side of the screen, `epaisseur` pixels thick, which the window manager keeps
// out of the free area.
Window ouvrir_panneau(Display *affichage, QSize ecran, Bord bord, int epaisseur)
{
    const bool vertical = bord == gauche || bord == droite;
    const QRect place =
        vertical
            ? QRect(bord == gauche ? 0 : ecran.width() - epaisseur, 0, epaisseur, ecran.height())
            : QRect(0, bord == haut ? 0 : ecran.height() - epaisseur, ecran.width(), epaisseur);
    const Window panneau =
        XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), place.x(), place.y(),
                            unsigned(place.width()), unsigned(place.height()), 0, 0, 0x808080);
    const Atom dock = atome(affichage, "_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(affichage, panneau, atome(affichage, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    long reserve[4] = {0, 0, 0, 0};
    reserve[bord] = epaisseur;
    XChangeProperty(affichage, panneau, atome(affichage, "_NET_WM_STRUT"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(reserve), 4);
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
    void grandit_apres_maximisation();
    void taille_rendue_par_un_ecran_plus_grand();
    void dans_l_espace_libre_data();
    void dans_l_espace_libre();
    void vue_gardee_a_l_activation();
    void echelle_du_bureau_changee();
    void comme_une_zone_defilante_nue_data();
    void comme_une_zone_defilante_nue();

private:
    std::vector<Window> panneaux;

    // A panel, once the window manager manages it: openbox just started may take no notice of a
    // window mapped meanwhile, which is then mapped anew.
    void ouvrir_panneau(Bord bord, int epaisseur)
    {
        const Window panneau = ::ouvrir_panneau(affichage, ecran().size(), bord, epaisseur);
        panneaux.push_back(panneau);
        const auto gere = [&] {
            Atom type;
            int format;
            unsigned long nombre = 0, reste;
            unsigned char *donnees = nullptr;
            XGetWindowProperty(affichage, panneau, atome(affichage, "_NET_FRAME_EXTENTS"), 0, 4,
                               False, XA_CARDINAL, &type, &format, &nombre, &reste, &donnees);
            if (donnees)
                XFree(donnees);
            return nombre == 4;
        };
        QVERIFY(attendre_les_reponses({})); // the window manager has handled the map, or missed it
        if (!gere()) {
            XUnmapWindow(affichage, panneau);
            XMapWindow(affichage, panneau);
            XFlush(affichage);
            QVERIFY2(attendre(gere), "the window manager took no notice of the panel");
        }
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
    QVERIFY(xrandr({"--addmode", "screen", "1024x768"}));
    QVERIFY(xrandr({"--addmode", "screen", "800x600"}));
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

// Maximised and restored before the user ever sized it, the window still grows for a long result.
void TestGestionnaire::grandit_apres_maximisation()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    changer_d_etat(affichage, fenetre, true, "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ");
    QVERIFY(attendre([&] { return taille_de_la_fenetre().width() > 500; }));
    QVERIFY(attendre_les_reponses({fenetre}));
    changer_d_etat(affichage, fenetre, false, "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ");
    QVERIFY(attendre([&] { return taille_de_la_fenetre() == QSize(500, 400); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    calculer_au_clavier("1e300", "1");
    QVERIFY2(attendre([&] { return taille_de_la_fenetre().width() > 600; }),
             "the window did not widen");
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
    activer(affichage, fenetre);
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
    activer(affichage, autre);
    QVERIFY(attendre_les_reponses({fenetre}));
    activer(affichage, fenetre);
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
    QTest::addColumn<quint32>("graine");
    // CI's seeds; GESTIONNAIRE_GRAINES=N tries N more, GESTIONNAIRE_ACTIONS=N as many actions.
    const int graines = qEnvironmentVariableIntValue("GESTIONNAIRE_GRAINES");
    for (quint32 graine = 1; graine <= quint32(3 + graines); ++graine)
        QTest::addRow("seed %u", graine) << graine;
}

// Seeded sequences of what a user does through the window manager (maximise, fullscreen, move,
// resize, and back), sent to the program's window and to a bare Qt window side by side, both
// first moved to one place: after each, both are in the same state, of the same size and in the
// same place.
void TestGestionnaire::comme_une_zone_defilante_nue()
{
    QFETCH(quint32, graine);
    const int actions = qEnvironmentVariableIntValue("GESTIONNAIRE_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("GESTIONNAIRE_ACTIONS")
                            : 12;

    demarrer_sous_gestionnaire();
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
    // Both from one place, so that what the window manager restores is the same for both.
    for (const Window une : les_deux)
        deplacer(affichage, une, cadre_de(affichage, une).topLeft(), QPoint(100, 100));
    QVERIFY(attendre([&] {
        return cadre_de(affichage, fenetre).topLeft() == QPoint(100, 100) &&
               cadre_de(affichage, oracle).topLeft() == QPoint(100, 100);
    }));

    QRandomGenerator hasard(graine);
    QStringList faits;
    bool maximisee = false, plein_ecran = false;
    for (int i = 0; i < actions; ++i) {
        // A maximised or fullscreen window is the window manager's: openbox ignores a move or a
        // resize asked meanwhile, and the user only leaves the state.
        switch (hasard.bounded(maximisee || plein_ecran ? 2 : 4)) {
        case 0:
            maximisee = !maximisee;
            faits << (maximisee ? "maximise" : "restore");
            for (const Window une : les_deux)
                changer_d_etat(affichage, une, maximisee, "_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ");
            break;
        case 1:
            plein_ecran = !plein_ecran;
            faits << (plein_ecran ? "fullscreen" : "leave fullscreen");
            for (const Window une : les_deux)
                changer_d_etat(affichage, une, plein_ecran, "_NET_WM_STATE_FULLSCREEN");
            break;
        case 2: {
            const QPoint vers(hasard.bounded(500), hasard.bounded(300));
            faits << QString("move to %1, %2").arg(vers.x()).arg(vers.y());
            for (const Window une : les_deux)
                deplacer(affichage, une, cadre_de(affichage, une).topLeft(), vers);
            break;
        }
        default: {
            const QSize taille(250 + hasard.bounded(450), 150 + hasard.bounded(350));
            faits << QString("resize to %1 × %2").arg(taille.width()).arg(taille.height());
            for (const Window une : les_deux)
                redimensionner_en_utilisateur(affichage, une, taille);
            break;
        }
        }
        XFlush(affichage);
        QVERIFY(attendre_les_reponses({fenetre, oracle}));
        const auto pareilles = [&] {
            return dans_l_etat(affichage, fenetre, "_NET_WM_STATE_MAXIMIZED_VERT") ==
                       dans_l_etat(affichage, oracle, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                   dans_l_etat(affichage, fenetre, "_NET_WM_STATE_FULLSCREEN") ==
                       dans_l_etat(affichage, oracle, "_NET_WM_STATE_FULLSCREEN") &&
                   cadre_de(affichage, fenetre) == cadre_de(affichage, oracle);
        };
        QVERIFY2(attendre(pareilles),
                 qPrintable(faits.join(", ") + ": the program's window " +
                            decrire(cadre_de(affichage, fenetre)) + ", the bare one " +
                            decrire(cadre_de(affichage, oracle))));
    }
}

QTEST_GUILESS_MAIN(TestGestionnaire)
#include "test_gestionnaire.moc"
