#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing; does nothing when none is. As
# root, or through sudo otherwise. A package file (a path to a .deb) is always installed.
#   scripts/installer.sh PACKAGE...
set -euo pipefail
manquants=()
for paquet in "$@"; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed' ||
        manquants+=("$paquet")
done
((${#manquants[@]})) || exit 0
root=()
[ "$(id -u)" -eq 0 ] || root=(sudo)
"${root[@]}" apt-get update
"${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
