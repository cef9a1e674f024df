// The built program in a real X server (the test runs under xvfb-run), seen and driven from outside
// as a user and a window manager would: found by its title, looked at, and closed.

#include "bureau_x11.h"

#include <QFile>

class TestFenetreReelle : public QObject, BureauX11 {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void triangle_par_defaut_a_l_ecran();
    void calcul_au_clavier_et_a_la_souris();
    void touche_tenue_une_seule_fois_data();
    void touche_tenue_une_seule_fois();
    void connue_des_barres_de_taches();
    void fermee_par_le_gestionnaire_de_fenetres();
    void resultat_long_dans_l_ecran();
    void premier_redimensionnement_garde();
    void etat_efface_par_le_gestionnaire();
    void cadre_dans_un_ecran_serre();
    void rien_de_lu_d_avance();
    void facteur_d_echelle_inutilisable_data();
    void facteur_d_echelle_inutilisable();
    void messages_de_qt_au_demarrage();
};

void TestFenetreReelle::initTestCase()
{
    ouvrir();
}

void TestFenetreReelle::init()
{
    demarrer();
}

void TestFenetreReelle::cleanup()
{
    arreter();
}

void TestFenetreReelle::cleanupTestCase()
{
    fermer();
}

void TestFenetreReelle::triangle_par_defaut_a_l_ecran()
{
    QImage image;
    const bool vu = attendre_la_premiere_image(&image);
    if (!vu)
        image.save(QDir::temp().filePath("test_fenetre_reelle.png"));
    // scripts/capture_ecran.sh takes the README's screenshot here.
    if (const QString capture = qEnvironmentVariable("CAPTURE_ECRAN"); vu && !capture.isEmpty())
        QVERIFY(image.save(capture));
    QVERIFY2(vu, "no green leg on screen");
    QCOMPARE(image.size(), QSize(500, 400));
    QVERIFY(couleur_au_point(image, {70, 150}, vert));   // green leg
    QVERIFY(couleur_au_point(image, {170, 150}, rouge)); // red hypotenuse
    QVERIFY(couleur_au_point(image, {170, 140}, blanc));
    QVERIFY(couleur_au_point(image, {300, 200}, blanc)); // past the blue tip
}

// Without a window manager the test gives the keyboard focus itself, as a manager would; the
// window then focuses its first field, the height.
void TestFenetreReelle::calcul_au_clavier_et_a_la_souris()
{
    QVERIFY(attendre_la_premiere_image());
    XSetInputFocus(affichage, fenetre, RevertToParent, CurrentTime);
    taper_touche(affichage, XK_a, XK_Control_L);
    taper_texte(affichage, "3");
    taper_touche(affichage, XK_Tab); // into the length, all of it selected
    taper_texte(affichage, "4");
    const QPoint bouton = centre_de_couleur(capturer(affichage, fenetre), bleu_clair);
    QVERIFY(!bouton.isNull());
    cliquer(affichage, bouton);
    QString pourcentage;
    QVERIFY2(attendre([&] { return (pourcentage = lire_pourcentage()) == "75.00 %"; }),
             qPrintable(pourcentage));
    // The redrawn triangle: the blue leg now ends at x = 150, the green one at y = 140.
    const QImage image = capturer(affichage, fenetre);
    QVERIFY(couleur_au_point(image, {140, 200}, bleu));
    QVERIFY(couleur_au_point(image, {200, 200}, blanc));
    QVERIFY(couleur_au_point(image, {70, 150}, vert));

    // Bad text in the length: the dialog comes, Enter dismisses it, and nothing has changed.
    taper_touche(affichage, XK_Tab, XK_Shift_L); // back from the result field to the length
    taper_texte(affichage, "2,5");
    cliquer(affichage, bouton);
    Window erreur = 0;
    QVERIFY2(attendre([&] {
                 return (erreur = chercher(affichage, DefaultRootWindow(affichage), "Erreur"));
             }),
             "no error dialog");
    XSetInputFocus(affichage, erreur, RevertToParent, CurrentTime);
    taper_touche(affichage, XK_Return);
    QVERIFY2(attendre([&] { return !chercher(affichage, DefaultRootWindow(affichage), "Erreur"); }),
             "the dialog stayed");
    QCOMPARE(lire_pourcentage(), QString("75.00 %"));
    QVERIFY(couleur_au_point(capturer(affichage, fenetre), {140, 200}, bleu));
}

void TestFenetreReelle::touche_tenue_une_seule_fois_data()
{
    QTest::addColumn<KeySym>("touche");
    QTest::newRow("Space") << KeySym(XK_space);
    QTest::newRow("Return") << KeySym(XK_Return);
    QTest::newRow("keypad Enter") << KeySym(XK_KP_Enter);
}

// Text that is not a number, and the button held down from the keyboard for three seconds, long
// past the server's repeat delay: one error dialog, which opens once the key is up and stays.
void TestFenetreReelle::touche_tenue_une_seule_fois()
{
    QFETCH(KeySym, touche);

    QVERIFY(attendre_la_premiere_image());
    XSetInputFocus(affichage, fenetre, RevertToParent, CurrentTime);
    taper_touche(affichage, XK_a, XK_Control_L);
    taper_texte(affichage, "x");
    for (int i = 0; i < 3; ++i) // to the button
        taper_touche(affichage, XK_Tab);

    // Every other window that the program maps from now on, as the server reports it: here, only
    // error dialogs.
    XSelectInput(affichage, DefaultRootWindow(affichage), SubstructureNotifyMask);
    XSync(affichage, True);
    int dialogues = 0;
    const auto compter = [&] {
        while (XPending(affichage)) {
            XEvent evenement;
            XNextEvent(affichage, &evenement);
            // A dialog may be gone, name and all, by the time it is looked at.
            if (evenement.type == MapNotify && evenement.xmap.window != fenetre)
                ++dialogues;
        }
    };
    tenir_touche(affichage, touche, std::chrono::milliseconds(3000));
    XSync(affichage, False);
    compter();
    QCOMPARE(dialogues, 0); // nothing while the key is down
    QVERIFY2(attendre([&] {
                 compter();
                 return dialogues > 0;
             }),
             "no dialog once the key was up");
    QVERIFY(attendre_les_reponses({fenetre})); // and a second dialog, if any, is mapped by now
    XSync(affichage, False);
    compter();
    QCOMPARE(dialogues, 1);
    QVERIFY2(chercher(affichage, DefaultRootWindow(affichage), "Erreur"), "the dialog closed");
    XSelectInput(affichage, DefaultRootWindow(affichage), NoEventMask);
}

// Docks and task bars tie the window to its desktop entry by its WM_CLASS, and show the icon that
// it carries: the program's own, built in where it is not installed.
void TestFenetreReelle::connue_des_barres_de_taches()
{
    QFile entree(CHEMIN_ENTREE);
    QVERIFY(entree.open(QIODevice::ReadOnly | QIODevice::Text));
    QString classe_de_l_entree;
    for (const QString &ligne : QString::fromUtf8(entree.readAll()).split('\n'))
        if (ligne.startsWith("StartupWMClass="))
            classe_de_l_entree = ligne.section('=', 1);
    QVERIFY2(!classe_de_l_entree.isEmpty(), "no StartupWMClass in the desktop entry");

    XClassHint classe{};
    QVERIFY(XGetClassHint(affichage, fenetre, &classe));
    const QString nom_de_classe = QString::fromLatin1(classe.res_class);
    XFree(classe.res_name);
    XFree(classe.res_class);
    QCOMPARE(nom_de_classe, classe_de_l_entree);

    // _NET_WM_ICON: images one after the other, each its width, its height and ARGB pixels.
    Atom type;
    int format;
    unsigned long nombre = 0, reste;
    unsigned char *donnees = nullptr;
    QVERIFY(XGetWindowProperty(affichage, fenetre, XInternAtom(affichage, "_NET_WM_ICON", False), 0,
                               1 << 20, False, XA_CARDINAL, &type, &format, &nombre, &reste,
                               &donnees) == Success);
    const auto *valeurs = reinterpret_cast<const unsigned long *>(donnees);
    QList<QImage> images;
    for (unsigned long i = 0; i + 2 <= nombre;) {
        const int largeur = int(valeurs[i]), hauteur = int(valeurs[i + 1]);
        i += 2;
        if (largeur <= 0 || hauteur <= 0 || i + unsigned(largeur * hauteur) > nombre)
            break;
        QImage image(largeur, hauteur, QImage::Format_ARGB32);
        for (int p = 0; p < largeur * hauteur; ++p)
            image.setPixel(p % largeur, p / largeur, QRgb(valeurs[i + unsigned(p)]));
        i += unsigned(largeur * hauteur);
        images << image;
    }
    if (donnees)
        XFree(donnees);
    // Each size built in, the pixels of the icon rendered from its SVG at build time.
    const QList<int> tailles{TAILLES_ICONE};
    QCOMPARE(images.size(), tailles.size());
    for (const QImage &image : images) {
        QCOMPARE(image.width(), image.height());
        QVERIFY2(tailles.contains(image.width()), qPrintable(QString::number(image.width())));
        const QImage rendue(QString("%1/%2.png").arg(CHEMIN_ICONES).arg(image.width()));
        QCOMPARE(image, rendue.convertToFormat(QImage::Format_ARGB32));
    }
    // The icon's blue and green legs and red hypotenuse.
    const QImage &grande = images.last();
    QCOMPARE(grande.width(), tailles.last());
    for (const QColor couleur : {bleu, vert, rouge}) {
        int pixels = 0;
        for (int y = 0; y < grande.height(); ++y)
            for (int x = 0; x < grande.width(); ++x)
                pixels += grande.pixelColor(x, y) == couleur;
        QVERIFY2(pixels >= grande.width(), qPrintable(couleur.name() + " missing from the icon"));
    }
}

void TestFenetreReelle::fermee_par_le_gestionnaire_de_fenetres()
{
    demander_fermeture(affichage, fenetre);
    QVERIFY(programme.waitForFinished(5000));
    const QByteArray erreurs = programme.readAllStandardError();
    QVERIFY2(erreurs.isEmpty(), erreurs.constData());
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 0);
    QCOMPARE(programme.readAllStandardOutput(), QByteArray()); // it wrote nothing
}

// Under a window manager, a result of 308 characters widens a window the user has not sized as far
// as the screen allows, its frame included: no part of the frame goes off the screen.
void TestFenetreReelle::resultat_long_dans_l_ecran()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    calculer_au_clavier("1e300", "1"); // 1e302, 303 digits, ".00 %"

    QVERIFY2(attendre([&] { return taille_de_la_fenetre().width() > 600; }),
             "the window did not widen");
    QVERIFY(attendre_les_reponses({fenetre})); // the frame follows
    const QRect place = cadre();
    QVERIFY2(place.width() > taille_de_la_fenetre().width() && ecran().contains(place),
             qPrintable("the frame, " + decrire(place) + ", on the screen " + decrire(ecran())));
}

// Under a window manager, the first size the user gives the window is kept, and so is it when a
// result then comes.
void TestFenetreReelle::premier_redimensionnement_garde()
{
    demarrer_sous_gestionnaire();
    QVERIFY(attendre_la_premiere_image());
    XResizeWindow(affichage, fenetre, 350, 300); // as a drag of the frame's corner does
    XFlush(affichage);
    QVERIFY(attendre([&] { return taille_de_la_fenetre() == QSize(350, 300); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(taille_de_la_fenetre(), QSize(350, 300));

    calculer_au_clavier("3", "4");
    taper_touche(affichage, XK_Tab, XK_Shift_L); // back into the result, scrolled into view
    taper_touche(affichage, XK_a, XK_Control_L);
    taper_touche(affichage, XK_c, XK_Control_L);
    QString pourcentage;
    QVERIFY2(attendre([&] {
                 return (pourcentage = lire_presse_papiers(affichage, demandeur)) == "75.00 %";
             }),
             qPrintable(pourcentage));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(taille_de_la_fenetre(), QSize(350, 300));
}

// A window manager that takes the window out of fullscreen by deleting its state, as fluxbox does,
// rather than emptying it: the window has left the state, and a long result widens it again.
// Played here by the test, with no window manager, on the window's own property.
void TestFenetreReelle::etat_efface_par_le_gestionnaire()
{
    QVERIFY(attendre_la_premiere_image());
    const Atom etat = XInternAtom(affichage, "_NET_WM_STATE", False);
    const Atom plein_ecran = XInternAtom(affichage, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(affichage, fenetre, etat, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&plein_ecran), 1);
    XFlush(affichage);
    // Fullscreen, the window's size is the window manager's: the result does not widen it.
    calculer_au_clavier("1e300", "1");
    QVERIFY(attendre([&] { return lire_pourcentage().endsWith(".00 %"); }));
    QVERIFY(attendre_les_reponses({fenetre}));
    QCOMPARE(taille_de_la_fenetre(), QSize(500, 400));

    XDeleteProperty(affichage, fenetre, etat);
    taper_touche(affichage, XK_Tab, XK_Shift_L); // from the result field back to the height
    taper_touche(affichage, XK_Tab, XK_Shift_L);
    calculer_au_clavier("1e299", "1");
    QVERIFY2(attendre([&] { return taille_de_la_fenetre().width() > 600; }),
             "the window, out of fullscreen, did not widen");
}

// On a screen too low for the window and its frame (800 × 600 at 150 %, 533 × 400 logical
// pixels), the frame lies inside the screen once the window shows.
void TestFenetreReelle::cadre_dans_un_ecran_serre()
{
    demarrer_sous_gestionnaire("1.5");
    QVERIFY(attendre_la_premiere_image());
    // What the program does once its first frame is painted.
    QVERIFY(attendre_les_reponses({fenetre}));
    const QRect place = cadre();
    QVERIFY2(place.height() > taille_de_la_fenetre().height() && ecran().contains(place),
             qPrintable("the frame, " + decrire(place)));
}

// Once the window shows, the program has read nothing it does not use yet: none of Qt's image
// plugins (the icon is built in as pixels), nor Qt's French catalogue (read for the first of Qt's
// texts that shows).
void TestFenetreReelle::rien_de_lu_d_avance()
{
    QVERIFY(attendre_la_premiere_image());
    // What the program does once its first frame is painted.
    QVERIFY(attendre_les_reponses({fenetre}));
    QFile carte(QString("/proc/%1/maps").arg(programme.processId()));
    QVERIFY(carte.open(QIODevice::ReadOnly));
    const QStringList lus = QString::fromUtf8(carte.readAll()).split('\n');
    for (const char *superflu : {"/imageformats/", "/qtbase_fr.qm"})
        QVERIFY2(lus.filter(superflu).isEmpty(), qPrintable(lus.filter(superflu).join('\n')));
}

void TestFenetreReelle::facteur_d_echelle_inutilisable_data()
{
    QTest::addColumn<QString>("facteur");
    QTest::addColumn<bool>("ignore");

    for (const char *facteur : {"0", "nan", "inf", "1e9", "-2", "deux"})
        QTest::newRow(facteur) << facteur << true;
    QTest::newRow("1, usable") << "1" << false;
}

// A scale factor that Qt cannot use is ignored, with one line in French, and the window opens at
// the desktop's own scale.
void TestFenetreReelle::facteur_d_echelle_inutilisable()
{
    QFETCH(QString, facteur);
    QFETCH(bool, ignore);

    arreter(); // the program that init() started, with no factor
    QTRY_VERIFY_WITH_TIMEOUT(!chercher(affichage, DefaultRootWindow(affichage), titre),
                             attente_maximale_ms);
    demarrer(facteur);
    QVERIFY(fenetre);
    QImage image;
    QVERIFY2(attendre_la_premiere_image(&image), "no green leg on screen");
    QCOMPARE(image.size(), QSize(500, 400));
    QCOMPARE(programme.state(), QProcess::Running);
    const QString attendu = ignore ? "calculateur-pente : QT_SCALE_FACTOR=" + facteur +
                                         " ignoré ; un facteur d'échelle de 0,1 à 10 est attendu\n"
                                   : QString();
    // What the program wrote before its window showed is in the pipe; QProcess reads it as its
    // events come.
    QVERIFY(attendre_les_reponses({fenetre}));
    QString ecrit;
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(ecrit += QString::fromUtf8(programme.readAllStandardError()), attendu,
                              attente_maximale_ms);
}

// What Qt says while the program opens its display, held back meanwhile, still reaches the
// terminal once the window opens: here, that Wayland, tried first, was not there.
void TestFenetreReelle::messages_de_qt_au_demarrage()
{
    arreter(); // the program that init() started, on X11 alone
    QTRY_VERIFY_WITH_TIMEOUT(!chercher(affichage, DefaultRootWindow(affichage), titre),
                             attente_maximale_ms);
    demarrer({}, "wayland;xcb"); // no compositor in the session's runtime folder
    QVERIFY(fenetre);
    QVERIFY(attendre_les_reponses({fenetre}));
    QString ecrit;
    QTRY_VERIFY2_WITH_TIMEOUT((ecrit += QString::fromUtf8(programme.readAllStandardError()))
                                  .contains(QLatin1String("platform plugin \"wayland\"")),
                              qPrintable(ecrit), attente_maximale_ms);
    QVERIFY2(!ecrit.contains(QLatin1String("calculateur-pente :")), qPrintable(ecrit));
}

QTEST_GUILESS_MAIN(TestFenetreReelle)
#include "test_fenetre_reelle.moc"
