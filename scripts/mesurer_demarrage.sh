#!/usr/bin/env bash
# Start-up against the toolkit's floor: a bare 500 × 400 Qt window, the same window with one label
# of text (what any Qt program with text pays), and the program's real start-up, run alternately
# as whole processes in a fresh Xvfb, each until its first frame.
#   scripts/mesurer_demarrage.sh [RUNS]     (21 runs each by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh tests >/dev/null
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
    build/bench/mesurer_demarrage "${1:-21}" build/bench/demarrage_fenetre_nue \
    build/bench/demarrage_fenetre_etiquette build/bench/demarrage_programme
