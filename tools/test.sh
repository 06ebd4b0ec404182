#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, renderer and end-to-end suites
# (each window test on a virtual screen of its own, side by side) and one
# short run of each benchmark, then the same suites built with sanitizers,
# then a bounded fuzzing run of the bridge. Every stage sets the options it
# needs itself, whatever an earlier command configured; a stage that runs no
# test fails. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
. "$root/tools/stage.sh"

# A fallback screen for anything that opens a window outside the suites.
. "$root/tools/xvfb.sh"
start_xvfb
# Every screen test gets a screen here: a suite that finds none fails
# instead of skipping.
export VOSTREL_REQUIRE_SCREEN=1

status=0
stage_begin "tests: build"
"$root/tools/build.sh" "$root/build" -DVOSTREL_TESTS=ON -DVOSTREL_PACKAGE_TESTS=ON -DVOSTREL_BENCH=ON -DVOSTREL_SANITIZE=OFF
stage_begin "tests: run"
run_ctest "$root/build" --timeout 300 || status=1
stage_end

"$root/tools/test-extra.sh" || status=1
stage_summary
exit $status
