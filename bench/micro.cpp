// In-process micro-benchmarks: reading and writing numbers, and one press of the button.
//
//   build/bench/micro            (headless: uses Qt's offscreen platform unless told otherwise)

#include "fenetre.h"
#include "nombres.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    char nom[] = "micro";
    char *arguments[] = {nom, nullptr};
    int nombre_arguments = 1;
    QApplication application(nombre_arguments, arguments);
    construire_fenetre();
    if (!QTest::qWaitForWindowExposed(root)) // until then, a repaint paints nothing
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
