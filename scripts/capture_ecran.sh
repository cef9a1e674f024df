#!/usr/bin/env bash
# Remakes docs/capture.png, the README's screenshot, from the real program in a fresh Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh tests >/dev/null
CAPTURE_ECRAN="$PWD/docs/capture.png" xvfb-run --auto-servernum \
    --server-args='-screen 0 800x600x24' build/tests/test_fenetre_reelle triangle_par_defaut_a_l_ecran
