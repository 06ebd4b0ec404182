# Sourced by the test command: stage headers with the time each stage took,
# and ctest run the same way in every stage.
STAGE_NAME=""
STAGE_START=0
STAGE_TIMES=()
stage_end() {
  if [ -n "$STAGE_NAME" ]; then
    STAGE_TIMES+=("$(printf '%5ds  %s' $(( $(date +%s) - STAGE_START )) "$STAGE_NAME")")
  fi
  STAGE_NAME=""
}
stage_begin() {
  stage_end
  STAGE_NAME=$1
  STAGE_START=$(date +%s)
  echo "== $1"
}
stage_summary() {
  stage_end
  echo "== time per stage"
  printf '%s\n' "${STAGE_TIMES[@]}"
}
# run_ctest build-dir [ctest options...]: all cores, failures shown, and no
# tests found is a failure, not a pass.
run_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)" "$@"
}
