// The built program started where no window can be opened: one line in French saying why, exit
// status 1, and no abort. Where the display cannot be reached, the line names it; where the cause
// is something else, Qt's own reason follows the line.

#include "outils.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void une_ligne_et_statut_1_data();
    void une_ligne_et_statut_1();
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

    DossierSession session; // an empty runtime folder: no compositor's socket in it
    QVERIFY(session.isValid());
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char *nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        environnement.remove(nom);
    environnement.insert("XDG_RUNTIME_DIR", session.path());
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

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "test_sans_affichage.moc"
