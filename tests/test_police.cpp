// The window's fonts where the fonts installed are Liberation's alone, as on a minimal Debian that
// installs the program: the labels and fields in a proportional sans-serif font, as on the
// screenshot, not in the monospace one that fontconfig answers Qt's default family with there.
// Run a second time with POLICE_DU_BUREAU naming the font a desktop gives every program.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

class TestPolice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { construire_fenetre(); }
    void cleanup() { fermer_fenetre(); }

    void etiquettes_et_champs_en_chasse_variable();
    void police_du_bureau_gardee();

private:
    QString police_par_defaut; // as Qt resolved its default font, before the program's set-up
};

void TestPolice::initTestCase()
{
    if (const QString bureau = qEnvironmentVariable("POLICE_DU_BUREAU"); !bureau.isEmpty())
        QApplication::setFont(QFont(bureau, 10));
    const QFontInfo par_defaut(QApplication::font());
    police_par_defaut = par_defaut.family() + (par_defaut.fixedPitch() ? " (fixed pitch)" : "");
    preparer_application();
}

// Qt's default family resolves to a fixed-pitch font here: the labels and fields take another.
void TestPolice::etiquettes_et_champs_en_chasse_variable()
{
    QVERIFY2(police_par_defaut.endsWith(" (fixed pitch)"),
             qPrintable("Qt's default font resolves to " + police_par_defaut +
                        ": not a minimal system's fonts"));
    for (QWidget *widget : widgets_de_la_rangee()) {
        const QFontInfo police(widget->font());
        QVERIFY2(!police.fixedPitch(), qPrintable(widget->objectName() + ": " + police.family()));
    }
    QCOMPARE(QFontInfo(bouton_calculer->font()).family(), QString("Liberation Sans")); // Arial's
}

// A monospace font that the desktop names for every program is the user's choice, and stays.
void TestPolice::police_du_bureau_gardee()
{
    const QString bureau = qEnvironmentVariable("POLICE_DU_BUREAU");
    if (bureau.isEmpty())
        QSKIP("for a run with POLICE_DU_BUREAU");
    QCOMPARE(QFontInfo(label_hauteur->font()).family(), bureau);
    QCOMPARE(QFontInfo(entry_hauteur->font()).family(), bureau);
}

int main(int argc, char **argv)
{
    // Before fontconfig is first read: Liberation's fonts alone.
    qputenv("FONTCONFIG_FILE", CONFIGURATION_POLICES);
    QApplication application(argc, argv);
    TestPolice test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_police.moc"
