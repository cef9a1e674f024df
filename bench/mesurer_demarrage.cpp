// Runs programs alternately as whole processes and prints, for each, the median wall time and
// peak resident memory; for each after the first, its ratios to the first and how much more
// memory it takes than the one before it.
//
//   mesurer_demarrage RUNS REFERENCE PROGRAMME...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Mesure {
    double secondes;
    long kibioctets; // peak resident set size
};

Mesure executer(const char *chemin)
{
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl(chemin, chemin, static_cast<char *>(nullptr));
        _exit(127);
    }
    int statut = 0;
    rusage usage{};
    wait4(enfant, &statut, 0, &usage);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", chemin, statut);
        std::exit(1);
    }
    return {duree.count(), usage.ru_maxrss};
}

template <typename T> T mediane(std::vector<T> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS REFERENCE PROGRAMME...\n", argv[0]);
        return 2;
    }
    const int executions = std::max(1, std::atoi(argv[1]));
    const std::vector<const char *> programmes(argv + 2, argv + argc);
    for (const char *programme : programmes) // warm the file cache for all before measuring
        executer(programme);

    std::vector<std::vector<double>> temps(programmes.size());
    std::vector<std::vector<long>> memoire(programmes.size());
    for (int i = 0; i < executions; ++i)
        for (std::size_t j = 0; j < programmes.size(); ++j) {
            const Mesure m = executer(programmes[j]);
            temps[j].push_back(m.secondes);
            memoire[j].push_back(m.kibioctets);
        }

    const std::string titre = "median of " + std::to_string(executions) + " runs";
    std::printf("%-28s %10s %10s %8s %8s %12s\n", titre.c_str(), "wall (ms)", "RSS (KiB)", "× wall",
                "× RSS", "+RSS (KiB)");
    for (std::size_t j = 0; j < programmes.size(); ++j) {
        std::string nom = programmes[j];
        nom = nom.substr(nom.find_last_of('/') + 1);
        std::printf("%-28s %10.1f %10ld", nom.c_str(), mediane(temps[j]) * 1000,
                    mediane(memoire[j]));
        if (j > 0)
            std::printf(" %8.3f %8.3f %+12ld", mediane(temps[j]) / mediane(temps[0]),
                        double(mediane(memoire[j])) / double(mediane(memoire[0])),
                        mediane(memoire[j]) - mediane(memoire[j - 1]));
        std::printf("\n");
    }
}
