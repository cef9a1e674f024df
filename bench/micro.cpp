// In-process micro-benchmarks: reading and writing numbers, one press of the button, and the
// fields holding the longest text they take.
//
//   build/bench/micro            (headless: uses Qt's offscreen platform unless told otherwise)

#include "champ.h"
#include "fenetre.h"
#include "memoire.h"
#include "nombres.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void lire(benchmark::State &etat, const char *texte)
{
    const QString chaine = QString::fromUtf8(texte);
    for (auto _ : etat)
        benchmark::DoNotOptimize(lire_nombre(chaine));
}
BENCHMARK_CAPTURE(lire, entier, "5");
BENCHMARK_CAPTURE(lire, decimal, "-12.75");
BENCHMARK_CAPTURE(lire, blancs_soulignes_exposant, " 1_000.5e-3 ");
BENCHMARK_CAPTURE(lire, chiffres_pleine_chasse, "\uff13\uff14");
BENCHMARK_CAPTURE(lire, invalide, "2,5");
BENCHMARK_CAPTURE(lire, infini, "-Infinity");

// Linear in the length of the text, up to a pasted number of 150,000 digits.
void lire_long(benchmark::State &etat)
{
    const QString chaine = "7." + QString(etat.range(0), '7');
    for (auto _ : etat)
        benchmark::DoNotOptimize(lire_nombre(chaine));
    etat.SetComplexityN(etat.range(0));
    etat.SetBytesProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(lire_long)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Arg(150'000)->Complexity(benchmark::oN);

void ecrire(benchmark::State &etat, double valeur)
{
    for (auto _ : etat)
        benchmark::DoNotOptimize(ecrire_nombre(valeur));
}
BENCHMARK_CAPTURE(ecrire, cinquante, 50.0);
BENCHMARK_CAPTURE(ecrire, un_tiers, 100.0 / 3);
BENCHMARK_CAPTURE(ecrire, moins_zero, -0.001);
BENCHMARK_CAPTURE(ecrire, un_million, 1e6);
BENCHMARK_CAPTURE(ecrire, 1e300, 1e300);

// One press: the calculation, the new items, and the repaint of the drawing area.
void appui(benchmark::State &etat)
{
    entry_hauteur->setText("3");
    entry_longueur->setText("4");
    for (auto _ : etat) {
        calculer_pente();
        canvas->repaint();
    }
}
BENCHMARK(appui)->Unit(benchmark::kMicrosecond);

// One key press with its repaint in a field holding the most characters it takes: a digit typed
// into a field one character short of full, then Backspace, in turn. The field's text is `motif`
// repeated, in characters whatever their script.
void touche_champ_plein(benchmark::State &etat, const char *motif)
{
    const QList<uint> caracteres = QString::fromUtf8(motif).toUcs4();
    QList<uint> texte;
    while (texte.size() < longueur_maximale_champ - 1)
        texte += caracteres;
    texte.resize(longueur_maximale_champ - 1);
    entry_hauteur->setText(
        QString::fromUcs4(reinterpret_cast<const char32_t *>(texte.constData()), texte.size()));
    entry_hauteur->setFocus();
    bool plein = false;
    for (auto _ : etat) {
        QTest::keyClick(entry_hauteur, plein ? Qt::Key_Backspace : Qt::Key_5);
        entry_hauteur->repaint();
        plein = !plein;
    }
    entry_hauteur->setText("5");
}
BENCHMARK_CAPTURE(touche_champ_plein, chiffres, "7")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(touche_champ_plein, lettres, "abcdefghij")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(touche_champ_plein, ideogrammes, "\u65e5\u672c\u8a9e")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(touche_champ_plein, chiffres_hors_bmp, "\U0001D7D3\U0001D7D4")
    ->Unit(benchmark::kMillisecond);

// Resident memory that cycles of pasting a text with Ctrl+V and clearing it with Ctrl+A and Delete
// add to the program: arguments, the text's length and the number of cycles.
void coller_effacer(benchmark::State &etat)
{
    QApplication::clipboard()->setText(QString(etat.range(0), '7'));
    entry_hauteur->setFocus();
    for (auto _ : etat) {
        const long avant = memoire_residente();
        for (int cycle = 0; cycle < etat.range(1); ++cycle) {
            QTest::keyClick(entry_hauteur, Qt::Key_V, Qt::ControlModifier);
            entry_hauteur->repaint();
            QTest::keyClick(entry_hauteur, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(entry_hauteur, Qt::Key_Delete);
            entry_hauteur->repaint();
        }
        etat.counters["croissance_Kio"] = double(memoire_residente() - avant) / 1024;
    }
    entry_hauteur->setText("5");
}
BENCHMARK(coller_effacer)
    ->Args({longueur_maximale_champ, 100})
    ->Args({999, 1'000})
    ->Args({longueur_maximale_champ, 1'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The processor time that the program takes over five idle seconds, the focus in a field holding
// the longest accepted text, as a share of one core: with the cursor blinking (argument 1), and
// with a steady cursor (0), which leaves only what the program would do between blinks.
void repos_champ_plein(benchmark::State &etat)
{
    const int clignotement = QApplication::cursorFlashTime();
    if (etat.range(0) == 0)
        QApplication::setCursorFlashTime(0);
    entry_hauteur->setText(QString(longueur_maximale_champ, '7'));
    entry_hauteur->setFocus();
    const auto processeur = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    for (auto _ : etat) {
        const double avant = processeur();
        QEventLoop boucle; // an event loop like the program's own, idle for five seconds
        QTimer::singleShot(5000, &boucle, &QEventLoop::quit);
        boucle.exec();
        etat.counters["processeur_pourcent"] = (processeur() - avant) / 5 * 100;
    }
    entry_hauteur->setText("5");
    QApplication::setCursorFlashTime(clignotement);
}
BENCHMARK(repos_champ_plein)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    char nom[] = "micro";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    QApplication application(nombre_arguments, arguments);
    preparer_application();
    construire_fenetre();
    root->activateWindow(); // the field's cursor blinks only in the active window
    if (!QTest::qWaitForWindowActive(root,
                                     attente_maximale_ms)) // until then, a repaint paints nothing
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
