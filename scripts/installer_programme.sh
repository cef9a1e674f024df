#!/usr/bin/env bash
# Builds the program's Debian package and installs it, with the packages it depends on, through
# apt-get: as root, or through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
paquet=$(scripts/construire_paquet.sh | tail -n 1)
scripts/installer_paquets_debian.sh "$paquet"
