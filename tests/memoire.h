#pragma once

// The process's resident memory, as the tests and the start-up benchmark read it: a header of its
// own, free of the program, so that the bare-Qt floor includes it too.

#include <charconv>
#include <fcntl.h>
#include <unistd.h>

// The process's resident memory, in bytes; -1 where it cannot be read. Read with plain system
// calls: iostreams would bring in, at the moment of measuring, library code that the measured
// process does not otherwise use (about 280 KiB resident).
inline long memoire_residente()
{
    char texte[128]; // "size resident shared ...", in pages
    const int fichier = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fichier < 0)
        return -1;
    const ssize_t lu = read(fichier, texte, sizeof texte);
    close(fichier);
    if (lu <= 0)
        return -1;
    const char *const fin = texte + lu;
    long pages = 0, pages_residentes = -1;
    const char *suite = std::from_chars(texte, fin, pages).ptr;
    if (suite < fin)
        std::from_chars(suite + 1, fin, pages_residentes);
    return pages_residentes < 0 ? -1 : pages_residentes * sysconf(_SC_PAGESIZE);
}
