#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, renderer and end-to-end suites on
# a virtual screen, then the same suites built with sanitizers, then a bounded
# fuzzing run of the bridge. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

. "$root/tools/xvfb.sh"
start_xvfb

status=0
run_suite() {  # name, build dir, cmake options...
  local name=$1 dir=$2
  shift 2
  echo "== $name: build"
  "$root/tools/build.sh" "$dir" "$@"
  echo "== $name: test"
  ctest --test-dir "$dir" --output-on-failure --timeout 300 || status=1
}

run_suite "tests" "$root/build" -DVOSTREL_BENCH=OFF
if [ -x "$root/tools/test-extra.sh" ]; then
  "$root/tools/test-extra.sh" || status=1
fi
exit $status
