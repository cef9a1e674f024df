#pragma once

// The whole program, as main() runs it.

#include <functional>

// Opens the display, sets up the application and builds the window, then runs the event loop
// until the window is closed; returns the exit status. `avant_la_boucle`, where given, runs just
// before the event loop, once the window is built: the start-up benchmark watches it from there.
// The program reads no command line: Qt sees only the program's name, so that no argument, Qt's
// own options included, changes what it does.
int executer_programme(const std::function<void()> &avant_la_boucle = {});
