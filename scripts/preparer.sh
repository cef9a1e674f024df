#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Quick when nothing changed: no package manager call, an incremental build.
# WERROR=ON in the environment turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installer.sh \
    cmake ninja-build g++ pkg-config qt6-base-dev libxcb-xkb-dev `# the program` \
    qt6-qpa-plugins qt6-wayland `# X11 and Wayland` \
    libqt6svg6 `# the window's icon` \
    qt6-translations-l10n `# Qt's own texts in French` \
    fonts-dejavu-core fonts-liberation2 `# the desktop's font, and Arial's metrics` \
    fonts-cantarell `# a desktop font that the tests try` \
    xvfb xauth libx11-dev libxtst-dev `# the real-window test` \
    weston `# the Wayland test` \
    libbenchmark-dev `# micro-benchmarks` \
    desktop-file-utils appstream dpkg-dev file lintian man-db `# installation and packaging checks` \
    dbus at-spi2-core python3-pyatspi xdotool `# the accessibility tests` \
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales openbox `# the screen reader`

cmake -S . -B build -G Ninja -DWERROR="${WERROR:-OFF}" >/dev/null
cmake --build build
