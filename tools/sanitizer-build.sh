#!/usr/bin/env bash
# Builds the test suites with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (GCC) into build-asan/ (or the directory given): only the
# test tree and what it depends on (host, game module, fixtures, examples).
# -O1 and line tables: the reports need file and line, not variables, and
# full debug information at -O2 took most of this build's time. The suites
# that build projects against the package test packaging, not memory, and
# run in the normal stage: not built here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${1:-"$root/build-asan"}
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSTREL_SANITIZE=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DVOSTREL_TESTS=ON -DVOSTREL_PACKAGE_TESTS=OFF -DVOSTREL_BENCH=OFF -DVOSTREL_FUZZ=OFF >/dev/null
make -C "$asan/tests" -j"$(nproc)" --no-print-directory
