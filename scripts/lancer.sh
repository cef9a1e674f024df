#!/usr/bin/env bash
# Sets up what is missing, builds, and opens the calculator's window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh
exec build/calculateur-pente
