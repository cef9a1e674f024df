// Runs programs alternately as whole processes and prints, for each, the median wall time and
// peak resident memory up to its first frame, and its resident memory at rest, 1.5 s after its
// first frame; for each after the first, its ratios to the first and how much more memory it takes
// than the one before it.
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
    long kibioctets; // peak resident set size, or at rest where asked
};

// Runs the program to its first frame; or, `au_repos`, to 1.5 s after it, reading the resident
// memory it then prints.
Mesure executer(const char *chemin, bool au_repos)
{
    int tube[2];
    if (pipe(tube) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        dup2(tube[1], STDOUT_FILENO);
        close(tube[0]);
        close(tube[1]);
        if (au_repos)
            setenv("MESURER_AU_REPOS", "1", 1);
        execl(chemin, chemin, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(tube[1]);
    std::string sortie;
    char tampon[256];
    for (ssize_t lus; (lus = read(tube[0], tampon, sizeof tampon)) > 0;)
        sortie.append(tampon, std::size_t(lus));
    close(tube[0]);
    int statut = 0;
    rusage usage{};
    wait4(enfant, &statut, 0, &usage);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    const long au_repos_kio = au_repos ? std::atol(sortie.c_str()) : 0;
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || (au_repos && au_repos_kio <= 0)) {
        std::fprintf(stderr, "%s failed (status %d)\n", chemin, statut);
        std::exit(1);
    }
    return {duree.count(), au_repos ? au_repos_kio : usage.ru_maxrss};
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
        executer(programme, false);

    const std::size_t n = programmes.size();
    std::vector<std::vector<double>> temps(n);
    std::vector<std::vector<long>> pic(n), repos(n);
    for (int i = 0; i < executions; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const Mesure m = executer(programmes[j], false);
            temps[j].push_back(m.secondes);
            pic[j].push_back(m.kibioctets);
        }
    for (int i = 0; i < executions; ++i)
        for (std::size_t j = 0; j < n; ++j)
            repos[j].push_back(executer(programmes[j], true).kibioctets);

    const std::string titre = "median of " + std::to_string(executions) + " runs";
    // "×" takes two bytes and one column: its headers are one byte wider.
    std::printf("%-28s %9s %9s %8s %8s %9s   %9s %8s %9s\n", titre.c_str(), "wall (ms)", "peak KiB",
                "× wall", "× peak", "+peak", "rest KiB", "× rest", "+rest");
    for (std::size_t j = 0; j < n; ++j) {
        std::string nom = programmes[j];
        nom = nom.substr(nom.find_last_of('/') + 1);
        const auto rapport = [&](const auto &mesures) {
            return double(mediane(mesures[j])) / double(mediane(mesures[0]));
        };
        const auto ecart = [&](const auto &mesures) {
            return mediane(mesures[j]) - mediane(mesures[j - 1]);
        };
        std::printf("%-28s %9.1f %9ld", nom.c_str(), mediane(temps[j]) * 1000, mediane(pic[j]));
        if (j > 0)
            std::printf(" %7.3f %7.3f %+9ld", rapport(temps), rapport(pic), ecart(pic));
        else
            std::printf(" %7s %7s %9s", "", "", "");
        std::printf("   %9ld", mediane(repos[j]));
        if (j > 0)
            std::printf(" %7.3f %+9ld", rapport(repos), ecart(repos));
        std::printf("\n");
    }
}
