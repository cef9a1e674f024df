// The README's rule for Wayland, where a program cannot know where its window is: the window grows
// no wider than it opened. Under GNOME's compositor, headless, which takes keys from a test through
// its RemoteDesktop API: the program and a bare Qt window get the same keys (a long result typed
// before any resize, maximise and restore with super+Up and super+Down, close with alt+F4), and
// the sizes each draws its window at are compared after each. And Return held on the button, which
// the client itself repeats under Wayland, is one press.

#include "outils.h"
#include "session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

const QString prise = "calculateur-pente-gnome";

// What a client tells of itself in its protocol log (WAYLAND_DEBUG=1, on stderr): the keys it has
// received, the size its window is drawn at, and whether it is closed.
struct Journal {
    QString texte;

    inline static const QRegularExpression touche{R"(wl_keyboard@\d+\.key\()"};

    int touches() const { return int(texte.count(touche)); }
    // Everything after the nth key received.
    QString apres_la_touche(int numero) const
    {
        qsizetype debut = 0;
        for (int i = 0; i < numero; ++i) {
            const QRegularExpressionMatch trouve = touche.match(texte, debut);
            if (!trouve.hasMatch())
                return {};
            debut = trouve.capturedEnd();
        }
        return texte.mid(debut);
    }
    // The size of the buffer last committed to the window's surface, or an invalid one. Qt draws
    // its decorations in that buffer, and gives the window a geometry that covers it whole; but
    // restored to a size it drew before, Qt 6.4 may reuse that buffer and send no geometry.
    QSize taille_dessinee() const
    {
        static const QRegularExpression evenement(
            R"(get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))"
            R"(|create_buffer\(new id (wl_buffer@\d+), -?\d+, (\d+), (\d+),)"
            R"(|(wl_surface@\d+)\.attach\((wl_buffer@\d+))"
            R"(|(wl_surface@\d+)\.commit\(\))");
        QString fenetre; // the window's surface, not the pointer's
        QHash<QString, QSize> tampons;
        QSize attache, dessinee;
        for (const QRegularExpressionMatch &trouve : evenement.globalMatch(texte)) {
            if (trouve.hasCaptured(1))
                fenetre = trouve.captured(1);
            else if (trouve.hasCaptured(2)) // an identifier may be given again once freed
                tampons[trouve.captured(2)] =
                    QSize(trouve.captured(3).toInt(), trouve.captured(4).toInt());
            else if (trouve.hasCaptured(5) && trouve.captured(5) == fenetre)
                attache = tampons.value(trouve.captured(6));
            else if (trouve.hasCaptured(7) && trouve.captured(7) == fenetre)
                dessinee = attache;
        }
        return dessinee;
    }
    // The client has destroyed its window, as a close asks.
    bool fermee() const
    {
        return texte.contains(QRegularExpression(R"(-> xdg_toplevel@\d+\.destroy\(\))"));
    }
    // How many windows the client has opened: its own, then each dialog.
    int fenetres() const
    {
        return int(texte.count(QRegularExpression(R"(-> xdg_surface@\d+\.get_toplevel\()")));
    }
};

} // namespace

class TestWaylandGnome : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void plus_large_qu_a_l_ouverture_jamais();
    void touche_tenue_une_seule_fois();

private:
    DossierSession session;
    QProcess compositeur;
    QString chemin_session; // the RemoteDesktop session's object path

    QProcessEnvironment environnement() const
    {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        for (const char *nom : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
            environnement.remove(nom);
        environnement.insert("XDG_RUNTIME_DIR", session.path());
        environnement.insert("XDG_SESSION_TYPE", "wayland");
        environnement.insert("WAYLAND_DISPLAY", prise);
        return environnement;
    }

    // A Qt client started on the compositor, its Wayland messages written to its standard error.
    void demarrer_client(QProcess &client, const QString &chemin) const
    {
        QProcessEnvironment environnement_client = environnement();
        environnement_client.insert("QT_QPA_PLATFORM", "wayland");
        environnement_client.insert("WAYLAND_DEBUG", "1");
        client.setProcessEnvironment(environnement_client);
        client.start(chemin, {});
    }

    // A call of a method of mutter's remote desktop (of the session where `chemin` is given), as a
    // plain message: a proxy would introspect mutter's objects and cache what it learns for ever.
    static QDBusMessage message(const QString &methode, const QVariantList &arguments = {},
                                const QString &chemin = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            "org.gnome.Mutter.RemoteDesktop",
            chemin.isEmpty() ? QString("/org/gnome/Mutter/RemoteDesktop") : chemin,
            chemin.isEmpty() ? QString("org.gnome.Mutter.RemoteDesktop")
                             : QString("org.gnome.Mutter.RemoteDesktop.Session"),
            methode);
        message.setArguments(arguments);
        return message;
    }
    static QDBusMessage appeler(const QString &methode, const QVariantList &arguments = {},
                                const QString &chemin = {})
    {
        return QDBusConnection::sessionBus().call(message(methode, arguments, chemin));
    }

    // Presses (true) or releases a key, as a keyboard would, through the remote desktop session.
    // A press goes without waiting for mutter's answer, so that its release follows at once: a
    // client that saw a release come late would repeat the key.
    bool toucher(quint32 symbole, bool enfoncee)
    {
        if (enfoncee)
            return QDBusConnection::sessionBus().send(
                message("NotifyKeyboardKeysym", {symbole, enfoncee}, chemin_session));
        const QDBusMessage reponse =
            appeler("NotifyKeyboardKeysym", {symbole, enfoncee}, chemin_session);
        if (reponse.type() == QDBusMessage::ErrorMessage)
            qWarning("%s", qPrintable(reponse.errorMessage()));
        return reponse.type() != QDBusMessage::ErrorMessage;
    }

    // Presses and releases each key of `touches` in turn, with `tenue` held down meanwhile where
    // given; the number of key events sent.
    int taper(std::initializer_list<quint32> touches, quint32 tenue = 0)
    {
        int envoyees = 0;
        if (tenue && toucher(tenue, true))
            ++envoyees;
        for (const quint32 touche : touches)
            envoyees += int(toucher(touche, true)) + int(toucher(touche, false));
        if (tenue && toucher(tenue, false))
            ++envoyees;
        return envoyees;
    }
};

void TestWaylandGnome::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("mutter").isEmpty(),
             "mutter is missing: scripts/preparer.sh installs it");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
             "no D-Bus session: run under dbus-run-session");
    QVERIFY(session.isValid());
    compositeur.setProcessEnvironment(environnement());
    compositeur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compositeur.setStandardOutputFile(QProcess::nullDevice());
    compositeur.start("mutter", {"--headless", "--wayland", "--no-x11", "--virtual-monitor",
                                 "1280x800", "--wayland-display", prise});
    QVERIFY(compositeur.waitForStarted());
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(session.filePath(prise)); },
                             attente_maximale_ms),
             "mutter did not open its socket");

    // The session lasts as long as this connection to the bus, which opened it.
    QDBusMessage cree;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     cree = appeler("CreateSession");
                     return cree.type() == QDBusMessage::ReplyMessage;
                 },
                 attente_maximale_ms),
             qPrintable("no remote desktop session: " + cree.errorMessage()));
    chemin_session = cree.arguments().value(0).value<QDBusObjectPath>().path();
    const QDBusMessage demarree = appeler("Start", {}, chemin_session);
    QVERIFY2(demarree.type() == QDBusMessage::ReplyMessage, qPrintable(demarree.errorMessage()));
}

void TestWaylandGnome::cleanupTestCase()
{
    if (compositeur.state() != QProcess::NotRunning) {
        compositeur.terminate();
        if (!compositeur.waitForFinished(5000))
            compositeur.kill();
    }
}

// The program first, then the bare window, each alone on the output with the keyboard's focus.
void TestWaylandGnome::plus_large_qu_a_l_ouverture_jamais()
{
    QList<QList<QSize>> tailles; // each window's: as it opened, after each group of keys
    for (const QString &chemin : {QString(CHEMIN_PROGRAMME), QString(CHEMIN_ZONE_DEFILANTE_NUE)}) {
        const bool nue = chemin == CHEMIN_ZONE_DEFILANTE_NUE;
        QProcess client;
        demarrer_client(client, chemin);
        QVERIFY(client.waitForStarted());
        Journal journal;
        const auto lire = [&] {
            journal.texte += QString::fromUtf8(client.readAllStandardError());
        };
        // Its first frame, then the keyboard's focus: mutter's seat has a keyboard only once the
        // remote desktop has sent a key, here Shift.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         lire();
                         return journal.taille_dessinee().isValid();
                     },
                     attente_maximale_ms),
                 qPrintable(chemin + ": no window"));
        taper({0xffe1});
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         lire();
                         return journal.texte.contains(
                             QRegularExpression(R"(wl_keyboard@\d+\.enter)"));
                     },
                     attente_maximale_ms),
                 qPrintable(chemin + ": the window has not the keyboard's focus"));
        QList<QSize> siennes{journal.taille_dessinee()};

        // Each group of keys, and what tells that the client has handled it: a frame drawn after
        // the last key (the program's focus moves with Tab), or, for the compositor's shortcuts
        // (whose keys it keeps), a new size given and drawn; the size is read then.
        const auto apres = [&](const std::function<int()> &touches, bool par_le_compositeur) {
            lire();
            const QSize taille_avant = journal.taille_dessinee();
            const int attendues = journal.touches() + touches();
            const QRegularExpression image(R"(wl_surface@\d+\.commit\(\))");
            const bool vu = QTest::qWaitFor(
                [&] {
                    lire();
                    // mutter may first send a configure that changes nothing but the window's
                    // states: the new size, drawn.
                    if (par_le_compositeur)
                        return journal.taille_dessinee() != taille_avant;
                    return journal.touches() >= attendues &&
                           journal.apres_la_touche(attendues).contains(image);
                },
                attente_maximale_ms);
            return vu ? journal.taille_dessinee() : QSize();
        };
        // A long result computed at the keyboard (1e300 ÷ 1: 301 digits), then Tab, whose ring
        // drawn tells that the program has answered; nothing for the bare window, which has no
        // field.
        if (!nue) {
            apres(
                [&] {
                    return taper({'a'}, 0xffe3) + // Ctrl+A
                           taper({'1', 'e', '3', '0', '0', 0xff09, '1', 0xff09, 0xff09, ' '});
                },
                false);
            siennes << apres([&] { return taper({0xff09}); }, false);
        } else
            siennes << siennes.first();
        siennes << apres([&] { return taper({0xff52}, 0xffeb); }, true); // super+Up: maximised
        siennes << apres([&] { return taper({0xff54}, 0xffeb); }, true); // super+Down: restored
        if (!nue) // and Tab again, as the program may take its size back once restored
            siennes.last() = apres([&] { return taper({0xff09}); }, false);
        for (const QSize &taille : siennes)
            QVERIFY2(taille.isValid(), qPrintable(chemin + ": the window did not answer"));
        // alt+F4 closes the window, and the program ends. Under Qt 6.4 a bare Qt program may never
        // end, waiting for ever on its Wayland connection once its window is gone (the program
        // ends before that point): the bare window, closed, is killed.
        taper({0xffc1}, 0xffe9);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         lire();
                         return journal.fermee();
                     },
                     attente_maximale_ms),
                 qPrintable(chemin + ": alt+F4 did not close the window"));
        if (nue)
            client.kill();
        // The event loop of the waits above may already have seen it end, and waitForFinished
        // answers false for a process that has ended.
        QVERIFY2(client.state() == QProcess::NotRunning ||
                     client.waitForFinished(attente_maximale_ms),
                 qPrintable(chemin + " did not end once its window was closed"));
        if (!nue) {
            QCOMPARE(client.exitStatus(), QProcess::NormalExit);
            QCOMPARE(client.exitCode(), 0);
        }
        tailles << siennes;
    }

    const QList<QSize> &programme = tailles[0], &nue = tailles[1];
    const QStringList etapes{"as it opened", "after a long result", "maximised", "restored"};
    for (int i = 0; i < etapes.size(); ++i) {
        const QString quand =
            etapes[i] + QString(": the program's window %1 × %2, the bare one %3 × %4")
                            .arg(programme[i].width())
                            .arg(programme[i].height())
                            .arg(nue[i].width())
                            .arg(nue[i].height());
        // As wide as the bare window, which never grows by itself; as tall where maximised.
        QVERIFY2(programme[i].width() == nue[i].width(), qPrintable(quand));
        if (etapes[i] == "maximised")
            QVERIFY2(programme[i] == nue[i], qPrintable(quand));
    }
}

// Text that is not a number, and Return held down on the button for three seconds, long past the
// compositor's repeat delay: under Wayland the client repeats a held key itself, as a release and a
// press each time, and the button still takes it as one press. One error dialog, which opens once
// the key is up, and stays.
void TestWaylandGnome::touche_tenue_une_seule_fois()
{
    QProcess client;
    demarrer_client(client, CHEMIN_PROGRAMME);
    QVERIFY(client.waitForStarted());
    const auto arreter = qScopeGuard([&] {
        client.kill();
        client.waitForFinished();
    });
    Journal journal;
    const auto lire = [&] { journal.texte += QString::fromUtf8(client.readAllStandardError()); };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     lire();
                     return journal.taille_dessinee().isValid();
                 },
                 attente_maximale_ms),
             "no window");
    taper({0xffe1}); // Shift: mutter's seat has a keyboard once the remote desktop sent a key
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     lire();
                     return journal.texte.contains(QRegularExpression(R"(wl_keyboard@\d+\.enter)"));
                 },
                 attente_maximale_ms),
             "the window has not the keyboard's focus");
    // Keys told apart by their code, as the compositor sends them: the Shift above reaches the
    // window or not, as the seat had a keyboard before it or not.
    const auto pressions = [&](int code) {
        return journal.texte.count(
            QRegularExpression(QString(R"(wl_keyboard@\d+\.key\(\d+, \d+, %1, 1\))").arg(code)));
    };
    constexpr int tabulation = 15, majuscule = 42; // evdev's codes
    taper({'a'}, 0xffe3);                          // Ctrl+A, then x over it
    taper({'x', 0xff09, 0xff09, 0xff09});          // and Tab to the button
    // The third Tab received, and a frame drawn after it: the button has the focus.
    const QRegularExpression image(R"(wl_surface@\d+\.commit\(\))");
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     lire();
                     if (pressions(tabulation) < 3)
                         return false;
                     const qsizetype troisieme = journal.texte.lastIndexOf(QRegularExpression(
                         QString(R"(wl_keyboard@\d+\.key\(\d+, \d+, %1, 1\))").arg(tabulation)));
                     return journal.texte.indexOf(image, troisieme) >= 0;
                 },
                 attente_maximale_ms),
             "the keys did not reach the program");
    QCOMPARE(journal.fenetres(), 1);

    QVERIFY(toucher(0xff0d, true)); // Return, held
    QTest::qWait(3000);
    lire();
    QCOMPARE(journal.fenetres(), 1); // nothing while the key is down
    QVERIFY(toucher(0xff0d, false));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     lire();
                     return journal.fenetres() == 2;
                 },
                 attente_maximale_ms),
             "no dialog once the key was up");
    // A key more, once received, comes after whatever the held key brought.
    const int avant = pressions(majuscule);
    taper({0xffe1});
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     lire();
                     return pressions(majuscule) > avant;
                 },
                 attente_maximale_ms),
             "the last key did not reach the program");
    QCOMPARE(journal.fenetres(), 2);
    QVERIFY2(!journal.texte.contains(QRegularExpression(R"(-> xdg_toplevel@\d+\.destroy\(\))")),
             "the dialog closed");
}

QTEST_GUILESS_MAIN(TestWaylandGnome)
#include "test_wayland_gnome.moc"
