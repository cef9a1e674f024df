#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Quick when nothing changed: no package manager call, an incremental build.
# WERROR=ON in the environment turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/installer.sh \
    cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core `# the program` \
    xvfb xauth libx11-dev libxtst-dev `# the real-window test` \
    libbenchmark-dev `# micro-benchmarks` \
    desktop-file-utils appstream dpkg-dev file `# installation and packaging checks` \
    dbus at-spi2-core python3-pyatspi `# the screen reader test`

cmake -S . -B build -G Ninja -DWERROR="${WERROR:-OFF}" >/dev/null
cmake --build build
