// Runs two programs alternately as whole processes and prints, for each, the median wall time
// and peak resident memory, and the ratios of the second to the first.
//
//   mesurer_demarrage REFERENCE PROGRAMME [RUNS]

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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REFERENCE PROGRAMME [RUNS]\n", argv[0]);
        return 2;
    }
    const int executions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    executer(argv[1]); // warm the file cache for both before measuring
    executer(argv[2]);

    std::vector<double> temps[2];
    std::vector<long> memoire[2];
    for (int i = 0; i < executions; ++i)
        for (int j = 0; j < 2; ++j) {
            const Mesure m = executer(argv[1 + j]);
            temps[j].push_back(m.secondes);
            memoire[j].push_back(m.kibioctets);
        }

    const std::string titre = "median of " + std::to_string(executions) + " runs";
    std::printf("%-28s %14s %16s\n", titre.c_str(), "wall time (ms)", "peak RSS (KiB)");
    for (int j = 0; j < 2; ++j) {
        std::string nom = argv[1 + j];
        nom = nom.substr(nom.find_last_of('/') + 1);
        std::printf("%-28s %14.1f %16ld\n", nom.c_str(), mediane(temps[j]) * 1000,
                    mediane(memoire[j]));
    }
    std::printf("%-28s %14.3f %16.3f\n", "ratio", mediane(temps[1]) / mediane(temps[0]),
                double(mediane(memoire[1])) / double(mediane(memoire[0])));
}
