#!/usr/bin/env bash
# Puts one fault into the program on purpose, rebuilds build/ and runs the suites: says whether
# they caught it. The source file is restored whatever happens.
#   scripts/muter.sh FILE FROM TO [CTEST-REGEX]
#     FILE: a file of src/; FROM: text it holds once, exactly; TO: what replaces it.
#     CTEST-REGEX: the suites to run (ctest -R), all of them by default.
# Exit status: 0 caught (a suite failed), 1 missed (all passed), 2 not applied (FROM not found
# once, or the program no longer builds).
set -euo pipefail
cd "$(dirname "$0")/.."
fichier=${1:?usage: $0 FILE FROM TO [CTEST-REGEX]}
de=${2:?usage: $0 FILE FROM TO [CTEST-REGEX]}
vers=${3?usage: $0 FILE FROM TO [CTEST-REGEX]}
filtre=${4:-.}

copie=$(mktemp)
cp "$fichier" "$copie"
# Copied back with a new time, and build/ rebuilt from it: no program with the fault is left there.
restaurer() {
    cp "$copie" "$fichier"
    rm -f "$copie"
    cmake --build build >/dev/null 2>&1 || true
}
trap restaurer EXIT

DE=$de VERS=$vers python3 - "$fichier" <<'PYTHON' || exit 2
import os, sys
chemin = sys.argv[1]
texte = open(chemin, encoding="utf-8").read()
de, vers = os.environ["DE"], os.environ["VERS"]
if texte.count(de) != 1:
    sys.exit(f"{chemin}: the text to change is there {texte.count(de)} times, not once")
open(chemin, "w", encoding="utf-8").write(texte.replace(de, vers))
PYTHON

cmake --build build >/dev/null 2>&1 || { echo "not built"; exit 2; }
if (cd build && ctest --parallel "$(nproc)" -R "$filtre" >/dev/null 2>&1); then
    echo "missed"
    exit 1
fi
echo "caught"
