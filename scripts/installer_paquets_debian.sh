#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing, without the packages they only
# recommend; does nothing when none is. As root, or through sudo otherwise. A package file (a path
# to a .deb) is always installed.
#   scripts/installer_paquets_debian.sh PACKAGE...
# The packages that each set-up needs are named in scripts/preparer.sh.
set -euo pipefail
manquants=()
for paquet in "$@"; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed' ||
        manquants+=("$paquet")
done
((${#manquants[@]})) || exit 0
. "$(dirname "$0")/root.sh"
if ! root_possible; then
    echo "These Debian packages are missing: ${manquants[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "    apt-get install --no-install-recommends ${manquants[*]}" >&2
    exit 1
fi
"${root[@]}" apt-get update
"${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${manquants[@]}"
