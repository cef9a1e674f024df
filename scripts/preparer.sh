#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked, then configures and builds into
# build/. Quick when nothing changed: no package manager call, an incremental build.
#   scripts/preparer.sh [programme|paquet|tests]
#     programme (the default): what building and running the program needs; builds the program
#     and what installing it takes, no test.
#     paquet: that, and what building its Debian package needs; builds nothing here.
#     tests: that, and everything the tests and benchmarks need; builds everything.
# WERROR=ON in the environment turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."

programme=(
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libxcb-xkb-dev # building
    qt6-qpa-plugins qt6-wayland # X11 and Wayland
    qt6-translations-l10n # Qt's own texts in French
    fonts-liberation2 # a font, with Arial's metrics
)
paquet=(dpkg-dev file git)
tests=(
    fonts-dejavu-core fonts-cantarell # desktop fonts that the tests try
    xvfb xauth libx11-dev libxtst-dev # the real-window test
    weston # the Wayland test
    libbenchmark-dev # micro-benchmarks
    desktop-file-utils appstream lintian man-db devscripts libglib2.0-bin # installation and package
    dbus at-spi2-core python3-pyatspi python3-gi xdotool # the accessibility tests
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales openbox x11-utils # the screen reader
)

case "${1:-programme}" in
programme)
    scripts/installer.sh "${programme[@]}"
    cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF -DBENCHMARKS=OFF -DWERROR="${WERROR:-OFF}" \
        >/dev/null
    cmake --build build
    ;;
paquet)
    scripts/installer.sh "${programme[@]}" "${paquet[@]}"
    ;;
tests)
    scripts/installer.sh "${programme[@]}" "${paquet[@]}" "${tests[@]}"
    cmake -S . -B build -G Ninja -DBUILD_TESTING=ON -DBENCHMARKS=ON -DWERROR="${WERROR:-OFF}" \
        >/dev/null
    cmake --build build
    ;;
*)
    echo "usage: $0 [programme|paquet|tests]" >&2
    exit 2
    ;;
esac
