#!/usr/bin/env bash
# Sets up what the tests need, builds everything, and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh tests
cd build
ctest --output-on-failure
