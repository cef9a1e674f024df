#!/usr/bin/env bash
# Sets up what the tests need, builds everything, and runs the whole test suite headless, as many
# suites at a time as the machine has cores: most of their time is waiting for windows and for
# the screen reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh tests
cd build
ctest --output-on-failure --parallel "$(nproc)"
