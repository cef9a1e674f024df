#!/usr/bin/env bash
# Start-up against the toolkit's floor: the program's real start-up and a bare 500 × 400 Qt window,
# each run alternately as whole processes in a fresh Xvfb, until their first frame.
#   scripts/mesurer_demarrage.sh [RUNS]     (21 runs each by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh tests >/dev/null
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
    build/bench/mesurer_demarrage build/bench/demarrage_fenetre_nue build/bench/demarrage_programme \
    "${1:-21}"
