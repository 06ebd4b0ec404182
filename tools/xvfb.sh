# Sourced by the run and test commands: starts Xvfb on a free display, exports
# DISPLAY and stops the server when the calling script exits.
start_xvfb() {
  local dispfile
  dispfile=$(mktemp)
  # The server is no test subject: keep the sanitizer stage's preloads and
  # options away from it.
  env -u LD_PRELOAD -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS \
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dispfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$dispfile" ] && break
    sleep 0.05
  done
  if [ ! -s "$dispfile" ]; then
    echo "xvfb: the virtual screen did not start" >&2
    rm -f "$dispfile"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dispfile")"
  rm -f "$dispfile"
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
}
