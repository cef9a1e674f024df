#pragma once

// The process's resident memory, as the tests and the start-up benchmark read it: a header of its
// own, free of the program, so that the bare-Qt floor includes it too.

#include <fstream>
#include <unistd.h>

// The process's resident memory, in bytes.
inline long memoire_residente()
{
    long pages_totales = 0, pages_residentes = 0;
    std::ifstream("/proc/self/statm") >> pages_totales >> pages_residentes;
    return pages_residentes * sysconf(_SC_PAGESIZE);
}
