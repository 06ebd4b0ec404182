#!/usr/bin/env bash
# The sanitizer and fuzzing stages of the test command (tools/test.sh runs
# this after the normal suites, with DISPLAY already set):
#   1. the suites built with AddressSanitizer, UndefinedBehaviorSanitizer and
#      LeakSanitizer (GCC) into build-asan/ (tools/sanitizer-build.sh), and
#      run there; any report fails the test;
#   2. the bridge fuzzer built with clang and libFuzzer into build-fuzz/ and
#      run for a bounded time on a copy of the seed corpus; a finding fails the
#      stage and is kept in build-fuzz/findings/.
# Usage: tools/test-extra.sh [fuzz seconds, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${1:-60}
status=0
. "$root/tools/stage.sh"

asan="$root/build-asan"
stage_begin "sanitizers: build"
"$root/tools/sanitizer-build.sh" "$asan"

stage_begin "sanitizers: run"
# Leaks inside the system's graphics, audio and windowing libraries are
# theirs, listed in lsan.supp; everything else is reported and fails.
asan_options=detect_leaks=1:abort_on_error=1
# Closing the window unloads Mesa's driver, whose globals still point at
# blocks it allocated: unloaded, they are no root, and the blocks would read
# as a leak of no library at exit. Loading the driver up front keeps it (and
# its globals) for the life of each process.
dri="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
preload=()
if [ -f "$dri" ]; then
  preload=(env "LD_PRELOAD=$dri")
  asan_options+=:verify_asan_link_order=0
fi
ASAN_OPTIONS=$asan_options \
LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "${preload[@]}" bash -c '. "$1/tools/stage.sh"; shift; run_ctest "$@"' _ "$root" "$asan" --timeout 600 \
  || status=1

stage_begin "fuzz: build"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVOSTREL_FUZZ=ON -DVOSTREL_TESTS=OFF -DVOSTREL_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" --target bridge_fuzzer

stage_begin "fuzz: run ${fuzz_seconds}s"
# The seeds stay as they are: the run grows a copy.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/* "$corpus/"
findings="$root/build-fuzz/findings"
mkdir -p "$findings"
log="$root/build-fuzz/fuzz.log"
if "$root/build-fuzz/bridge_fuzzer" "$corpus" \
    -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
  grep -aE '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$log" || true
  runs=$(LC_ALL=C sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  if [ "${runs:-0}" -le 0 ]; then
    echo "fuzz: the fuzzer ran no input" >&2
    status=1
  fi
else
  cat "$log"
  echo "fuzz: finding kept in $findings/; replay it with" \
       "BRIDGE_FUZZ_TRACE=1 build-fuzz/bridge_fuzzer <file>" >&2
  status=1
fi
stage_summary
exit $status
