#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, renderer and end-to-end suites
# (each window test on a virtual screen of its own, side by side), then the
# same suites built with sanitizers (built while the first suites run), then
# a bounded fuzzing run of the bridge. Every stage sets the options it needs
# itself, whatever an earlier command configured; a stage that runs no test
# fails. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
. "$root/tools/stage.sh"

# A fallback screen for anything that opens a window outside the suites.
. "$root/tools/xvfb.sh"
start_xvfb

status=0
stage_begin "tests: build"
"$root/tools/build.sh" "$root/build" -DVOSTREL_TESTS=ON -DVOSTREL_PACKAGE_TESTS=ON -DVOSTREL_BENCH=OFF -DVOSTREL_SANITIZE=OFF
stage_begin "tests: run, with the sanitizer build beside them"
# The suites leave about a third of the processors idle (they wait on
# windows, frames and timers): the sanitizer build takes that time at the
# lowest priority, so the suites run as fast as they would alone.
mkdir -p "$root/build-asan"
asan_log="$root/build-asan/build.log"
nice -n 19 "$root/tools/sanitizer-build.sh" "$root/build-asan" >"$asan_log" 2>&1 &
asan_build=$!
run_ctest "$root/build" --timeout 300 || status=1
stage_begin "sanitizers: build, the rest"
asan_built=yes
wait "$asan_build" || asan_built=no
stage_end
if [ "$asan_built" = yes ]; then
  "$root/tools/test-extra.sh" --built || status=1
else
  tail -n 100 "$asan_log"
  echo "sanitizers: the build failed (whole log: $asan_log)" >&2
  status=1
fi
stage_summary
exit $status
