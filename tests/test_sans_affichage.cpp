// The built program started where no window can be opened: one line in French saying why, exit
// status 1, and no abort. Where the display cannot be reached, the line names it; where the cause
// is something else, Qt's own reason follows the line.

#include "outils.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// A desktop session's environment in which no display is named: the runtime folder empty, no
// compositor's socket in it.
QProcessEnvironment sans_affichage(const DossierSession &session)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char *nom :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "QT_SCALE_FACTOR"})
        environnement.remove(nom);
    environnement.insert("XDG_RUNTIME_DIR", session.path());
    return environnement;
}

} // namespace

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void une_ligne_et_statut_1_data();
    void une_ligne_et_statut_1();
    void facteur_d_echelle_aux_bornes_data();
    void facteur_d_echelle_aux_bornes();
};

void TestSansAffichage::une_ligne_et_statut_1_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("plateforme");

    // An X display number that has no server here: neither a socket nor a lock file.
    int numero = 917;
    while (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(numero)) ||
           QFile::exists(QString("/tmp/.X%1-lock").arg(numero)))
        ++numero;
    const QString x11 = QString(":%1").arg(numero);

    const QString debut = "calculateur-pente : impossible d'ouvrir un affichage graphique ";
    QTest::newRow("neither variable set")
        << ""
        << "" << debut + "(ni WAYLAND_DISPLAY ni DISPLAY n'est défini)\n"
        << "";
    QTest::newRow("X display with no server")
        << "DISPLAY" << x11 << debut + "(DISPLAY=" + x11 + ")\n"
        << "";
    QTest::newRow("Wayland display with no compositor")
        << "WAYLAND_DISPLAY"
        << "absent-0" << debut + "(WAYLAND_DISPLAY=absent-0)\n"
        << "";
    // As where a desktop asks for a platform whose plugin is not installed.
    const QString autre = "calculateur-pente : impossible de démarrer l'interface graphique, pour "
                          "une autre raison que l'affichage ; celle que donne Qt :\n";
    QTest::newRow("a platform with no plugin") << "DISPLAY" << x11 << autre << "inconnue";
}

void TestSansAffichage::une_ligne_et_statut_1()
{
    QFETCH(QString, variable);
    QFETCH(QString, valeur);
    QFETCH(QString, ligne);
    QFETCH(QString, plateforme);

    DossierSession session;
    QVERIFY(session.isValid());
    QProcessEnvironment environnement = sans_affichage(session);
    environnement.insert("XDG_SESSION_TYPE", variable == "WAYLAND_DISPLAY" ? "wayland" : "x11");
    if (!variable.isEmpty())
        environnement.insert(variable, valeur);
    if (!plateforme.isEmpty())
        environnement.insert("QT_QPA_PLATFORM", plateforme);

    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.setWorkingDirectory(session.path()); // where a core file would land
    programme.start(CHEMIN_PROGRAMME, {});
    QVERIFY(programme.waitForFinished(attente_maximale_ms));

    QCOMPARE(programme.exitStatus(), QProcess::NormalExit); // not killed by a signal: no abort
    QCOMPARE(programme.exitCode(), 1);
    const QString erreurs = QString::fromUtf8(programme.readAllStandardError());
    if (plateforme.isEmpty()) {
        QCOMPARE(erreurs, ligne);
    } else { // Qt's reason, indented, below the line
        QVERIFY2(erreurs.startsWith(ligne + "  "), qPrintable(erreurs));
        QVERIFY2(erreurs.contains(QString("platform plugin \"%1\"").arg(plateforme)),
                 qPrintable(erreurs));
    }
    QCOMPARE(programme.readAllStandardOutput(), QByteArray());
    QCOMPARE(QDir(session.path()).entryList(QDir::Files), QStringList());
}

void TestSansAffichage::facteur_d_echelle_aux_bornes_data()
{
    QTest::addColumn<QString>("facteur");
    QTest::addColumn<bool>("ignore");

    QTest::newRow("0.1, the smallest kept") << "0.1" << false;
    QTest::newRow("10, the largest kept") << "10" << false;
    QTest::newRow("0.09") << "0.09" << true;
    QTest::newRow("10.5") << "10.5" << true;
}

// The scale factors from 0.1 to 10 are kept, and only those: the line that says a factor is
// ignored comes before the program tries to open a window, here before the line that says none
// can be opened.
void TestSansAffichage::facteur_d_echelle_aux_bornes()
{
    QFETCH(QString, facteur);
    QFETCH(bool, ignore);

    DossierSession session;
    QVERIFY(session.isValid());
    QProcessEnvironment environnement = sans_affichage(session);
    environnement.insert("QT_SCALE_FACTOR", facteur);
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(CHEMIN_PROGRAMME, {});
    QVERIFY(programme.waitForFinished(attente_maximale_ms));

    const QString ignoree = "calculateur-pente : QT_SCALE_FACTOR=" + facteur +
                            " ignoré ; un facteur d'échelle de 0,1 à 10 est attendu\n";
    const QString erreurs = QString::fromUtf8(programme.readAllStandardError());
    QCOMPARE(erreurs, (ignore ? ignoree : QString()) +
                          "calculateur-pente : impossible d'ouvrir un affichage graphique "
                          "(ni WAYLAND_DISPLAY ni DISPLAY n'est défini)\n");
}

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "test_sans_affichage.moc"
