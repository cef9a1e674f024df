#!/usr/bin/env bash
# The checks that CI adds to the test suite: the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the number rules' fuzzer for a bounded time.
#   scripts/verifier.sh [FUZZ_SECONDS]     (60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh verification >/dev/null

cmake -S . -B build-asan -G Ninja -DSANITIZE=ON -DWERROR=ON >/dev/null
cmake --build build-asan
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)")

cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON -DWERROR=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
mkdir -p build-fuzz/corpus
# New inputs go to build-fuzz/corpus; the committed seeds are only read. A finding aborts and
# leaves its input as crash-* in the current folder.
build-fuzz/fuzz_nombres -max_total_time="${1:-60}" -print_final_stats=1 \
    build-fuzz/corpus tests/corpus_nombres
