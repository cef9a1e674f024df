#!/usr/bin/env bash
# Builds the Debian package and installs it, with the packages it depends on, through apt-get:
# as root, or through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh
rm -f build/calculateur-pente_*.deb
(cd build && cpack -G DEB >/dev/null)
scripts/installer.sh "$PWD"/build/calculateur-pente_*.deb
