#!/usr/bin/env bash
# Sets up, builds and runs the host with the sample game. Without a display it
# runs on a virtual screen for a few seconds and saves build/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
# Only the host and the sample game: the tests and benchmarks stay as the
# build directory was configured (the test command builds them in the same
# directory, so nothing is compiled twice).
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target vostrel game

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$root/build/vostrel"
fi

. "$root/tools/xvfb.sh"
start_xvfb
"$root/build/vostrel" &
host=$!
sleep "${VOSTREL_RUN_SECONDS:-5}"
win=$(xdotool search --name '^Vostrel v0.0.0$' 2>/dev/null | head -n1 || true)
if [ -n "$win" ]; then
  import -window "$win" "$root/build/screenshot.png"
  xdotool key --window "$win" Escape || true
fi
for _ in $(seq 1 50); do kill -0 $host 2>/dev/null || break; sleep 0.1; done
kill $host 2>/dev/null || true
wait $host 2>/dev/null || true
if [ -n "$win" ]; then
  echo "No display here: ran the host on a virtual screen and saved build/screenshot.png"
else
  echo "No display here, and the host's window did not appear on the virtual screen" >&2
  exit 1
fi
