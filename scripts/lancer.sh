#!/usr/bin/env bash
# Sets up what building and running the program needs, builds it, and opens the calculator's
# window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh programme
exec build/calculateur-pente
