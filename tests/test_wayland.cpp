// The built program natively under Wayland, in a headless weston of the test's own with a private
// runtime folder and socket: the title and application id that the compositor receives, and a
// screenshot of what it shows.

#include "outils.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// One name for three uses: weston creates its socket under it, initTestCase() waits for that file
// in the runtime folder, and clients find it through WAYLAND_DISPLAY.
const QString prise = "calculateur-pente-test";

// How many pixels of the image have exactly this colour.
int pixels_de_couleur(const QImage &image, QColor couleur)
{
    // A pixel blended at a line's edge differs from the pure colour and is not counted. A null
    // image has no rows, so a failed screenshot gives 0.
    int nombre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nombre += image.pixelColor(x, y) == couleur;
    return nombre;
}

} // namespace

// One compositor serves the whole suite: initTestCase() starts it, the test runs the program in it
// and takes screenshots until the drawing shows, and cleanupTestCase() stops both.
class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fenetre_native();

private:
    // Declared before the processes, so destroyed after them: its path is their runtime folder.
    DossierSession session;
    QProcess compositeur;
    QProcess programme;

    QProcessEnvironment environnement() const
    {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        // Inherited values would override the choice made here: QT_QPA_PLATFORM forces a platform
        // plugin, and libwayland takes WAYLAND_SOCKET before WAYLAND_DISPLAY.
        for (const char *nom : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
            environnement.remove(nom);
        environnement.insert("XDG_RUNTIME_DIR", session.path());
        environnement.insert("XDG_CONFIG_HOME", session.filePath("config"));
        environnement.insert("XDG_SESSION_TYPE", "wayland");
        environnement.insert("WAYLAND_DISPLAY", prise);
        return environnement;
    }

    // A screenshot of the whole output, as weston-screenshooter saves it.
    QImage capture_d_ecran()
    {
        // Emptied before each capture, so that a picture found afterwards can only be the new one,
        // whatever its file name.
        QDir dossier(session.filePath("captures"));
        for (const QString &ancienne : dossier.entryList({"*.png"}))
            dossier.remove(ancienne);
        QProcess capteur;
        capteur.setProcessEnvironment(environnement());
        capteur.setWorkingDirectory(dossier.path());
        capteur.start("weston-screenshooter", {});
        // A failure gives a null image rather than failing the test: the caller, which polls,
        // counts no pixels in it and tries again.
        if (!capteur.waitForFinished(attente_maximale_ms) || capteur.exitCode() != 0)
            return {};
        const QStringList fichiers = dossier.entryList({"*.png"});
        return fichiers.isEmpty() ? QImage() : QImage(dossier.filePath(fichiers.first()));
    }
};

void TestWayland::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("weston").isEmpty(),
             "weston is missing: scripts/preparer.sh installs it");
    QVERIFY(session.isValid());
    QVERIFY(QDir(session.path()).mkpath("captures"));

    // --debug lets weston-screenshooter take screenshots.
    compositeur.setProcessEnvironment(environnement());
    compositeur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compositeur.setStandardOutputFile(QProcess::nullDevice());
    compositeur.start("weston",
                      {"--backend=headless-backend.so", "--use-pixman", "--debug", "--no-config",
                       "--socket=" + prise, "--width=800", "--height=600", "--idle-time=0"});
    QVERIFY(compositeur.waitForStarted());
    // A started process is not yet a listening one: a client launched before the socket exists
    // could not connect.
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(session.filePath(prise)); },
                             attente_maximale_ms),
             "weston did not open its socket");
}

void TestWayland::cleanupTestCase()
{
    // The program goes first, while its compositor is still there to answer it. One that never
    // started is passed over.
    for (QProcess *processus : {&programme, &compositeur})
        if (processus->state() != QProcess::NotRunning) {
            processus->terminate();
            if (!processus->waitForFinished(5000))
                processus->kill();
        }
}

// Qt picks its Wayland plugin by itself: no X display is there to fall back on.
void TestWayland::fenetre_native()
{
    QProcessEnvironment environnement_programme = environnement();
    environnement_programme.insert("WAYLAND_DEBUG", "1"); // the protocol's requests, on stderr
    programme.setProcessEnvironment(environnement_programme);
    programme.start(CHEMIN_PROGRAMME, {});
    QVERIFY(programme.waitForStarted());

    // Gathered over all reads, since one may stop mid-line: after `set_title("Calc` the expression
    // matches nothing until the closing quote has come.
    QByteArray protocole;
    const QRegularExpression titre(R"re(set_title\("([^"]*)"\))re"),
        id(R"re(set_app_id\("([^"]*)"\))re");
    const auto lu = [&](const QRegularExpression &requete) {
        // Without a match, captured(1) is an empty string, which the wait below takes as "not sent
        // yet".
        return requete.match(QString::fromUtf8(protocole)).captured(1);
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     protocole += programme.readAllStandardError();
                     return !lu(titre).isEmpty() && !lu(id).isEmpty();
                 },
                 attente_maximale_ms),
             "no title or application id sent to the compositor");
    QCOMPARE(lu(titre), QString("Calculateur Pourcentage de Pente"));
    QCOMPARE(lu(id), QString("fr.calculateurpente.CalculateurPente"));

    // The blue, green and red lines and the lightblue button, on screen.
    QImage ecran;
    // The title can be sent before anything is drawn, hence new screenshots until all four colours
    // reach their minimum in the same one.
    const bool vu = QTest::qWaitFor(
        [&] {
            ecran = capture_d_ecran();
            return pixels_de_couleur(ecran, bleu) >= 300 && pixels_de_couleur(ecran, vert) >= 200 &&
                   pixels_de_couleur(ecran, rouge) >= 300 &&
                   pixels_de_couleur(ecran, bleu_clair) >= 2000;
        },
        attente_maximale_ms);
    // The last screenshot is kept in the temporary folder, to show what was on screen when the
    // colours were not found.
    if (!vu && !ecran.isNull())
        ecran.save(QDir::temp().filePath("test_wayland.png"));
    QVERIFY2(vu, "the triangle or the button is missing from the screenshot");
    QCOMPARE(programme.state(), QProcess::Running);
}

// No GUI application here: the test needs no display itself, and QImage works without one.
QTEST_GUILESS_MAIN(TestWayland)
#include "test_wayland.moc"
