#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Quick when nothing changed: no package manager call, an incremental build.
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(
    cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core # the program
    xvfb xauth libx11-dev libxtst-dev                                    # the real-window test
)

manquants=()
for paquet in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed' ||
        manquants+=("$paquet")
done
if ((${#manquants[@]})); then
    root=()
    [ "$(id -u)" -eq 0 ] || root=(sudo)
    "${root[@]}" apt-get update
    "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja "$@"
cmake --build build
