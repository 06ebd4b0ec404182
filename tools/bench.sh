#!/usr/bin/env bash
# The benchmark command. Sets up, builds in Release into build-bench/, runs
# every benchmark and timing harness (the frame and start-up ones on a
# virtual screen) and writes docs/performance.md from bench/performance.md.in.
# Takes several minutes; the test command only runs each benchmark once,
# briefly (ctest label bench-smoke), and reads no figure.
#
# VOSTREL_BENCH_RUNS (default 5) sets the number of repeated runs of each
# frame and start-up measurement.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-bench"
runs=${VOSTREL_BENCH_RUNS:-5}
"$root/tools/setup.sh"

echo "== build (Release) into build-bench/"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target \
  vostrel game bench_bridge bench_buffers frame_cubes frame_sample frame_game frame_light_setup startup_game \
  startup_probe startup_floor reload_sample
cmake --build "$dir" -j"$(nproc)" --target frame_hud bench_hud
cmake --build "$dir" -j"$(nproc)" --target mixer_bench
cmake --build "$dir" -j"$(nproc)" --target frame_bloom
cmake --build "$dir" -j"$(nproc)" --target recording_bench
cmake --build "$dir" -j"$(nproc)" --target bench_collisions

. "$root/tools/xvfb.sh"
start_xvfb

out=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$out"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

echo "== bridge calls"
"$dir/bench_bridge" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$out/bridge.csv" 2>/dev/null
echo "== collisions"
"$dir/bench_collisions" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$out/collisions.csv" 2>/dev/null
echo "== buffer update"
"$dir/bench_buffers" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$out/buffers.csv" 2>/dev/null
echo "== frames: sample"
"$dir/frame_sample" "$runs" "$dir/bench-sample.png" >"$out/frames.txt" 2>/dev/null
echo "== frames: sample, edges smoothed"
VOSTREL_SMOOTH_EDGES=1 "$dir/frame_sample" "$runs" 2>/dev/null \
  | sed -n 's/^\(frame\|shading\) sample /\1 sample-smooth /p' >>"$out/frames.txt"
for n in 1000 10000 100000; do
  echo "== frames: $n cubes"
  "$dir/frame_cubes" "$n" "$runs" "$dir/bench-cubes-$n.png" >>"$out/frames.txt" 2>/dev/null
done
echo "== frames: real game"
"$dir/frame_game" "$runs" "$dir/bench-game" >>"$out/frames.txt" 2>/dev/null
echo "== frames: real game on two cores"
# The rasteriser's threads and the process held to two cores, as on a
# two-core machine.
LP_NUM_THREADS=2 taskset -c 0,1 "$dir/frame_game" "$runs" 2>/dev/null \
  | sed -n 's/^\(frame\|split\|map\|group\|shading\|autoscale\) /\1 two-/p' >>"$out/frames.txt"
echo "== first frames of new light set-ups"
# Mesa's shader cache off, as on a machine's first run; then warm, as the
# first run left it.
MESA_SHADER_CACHE_DISABLE=true "$dir/frame_light_setup" 2>/dev/null | sed -n 's/^setup /cold /p' >"$out/setup.txt"
"$dir/frame_light_setup" 2>/dev/null | sed -n 's/^setup /warm /p' >>"$out/setup.txt"
echo "== frames: sample with a HUD"
"$dir/frame_hud" "$runs" "$dir/bench-hud.png" >>"$out/frames.txt" 2>/dev/null
echo "== mixer"
"$dir/mixer_bench" "$runs" >"$out/mixer.txt" 2>/dev/null
echo "== recording"
"$dir/recording_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$out/recording.csv" 2>/dev/null
echo "== start-up"
"$dir/startup_probe" start "$dir/startup_floor" "$runs" | sed 's/^startup /floor /' >"$out/startup.txt"
"$dir/startup_probe" start "$dir/startup/vostrel" "$runs" >>"$out/startup.txt"
MESA_SHADER_CACHE_DISABLE=true "$dir/startup_probe" start "$dir/startup/vostrel" "$runs" \
  | sed 's/^startup /nocache /' >>"$out/startup.txt"
echo "== reload"
"$dir/reload_sample" 30 >"$out/reload.txt" 2>/dev/null
echo "== frames: sample, bloom off and on"
# Runs half as long as the others', twice as many.
"$dir/frame_bloom" "$((runs * 2))" "$dir/bench-bloom.png" >"$out/bloom.txt" 2>/dev/null
echo "== memory"
"$dir/startup_probe" memory "$dir/vostrel" 10 >"$out/memory.txt"
"$dir/startup_probe" memory "$dir/startup_floor" 10 | sed 's/^memory /floor /' >>"$out/memory.txt"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# ---- report ------------------------------------------------------------------

# cpu_time of the median row of benchmark `name` in a CSV file.
median() { awk -F, -v n="\"$2_median\"" '$1 == n { print $4 }' "$1"; }
# Field `f` (1 median, 2 min, 3 max, 4 frames x runs, 5 CPU ms) of "frame <name> ...".
frame() { awk -v n="$1" -v f="$2" '$1 == "frame" && $2 == n { print $(f + 2) }' "$out/frames.txt"; }
startup() { awk -v k="$1" -v n="$2" '$1 == k && $2 == n { print $3 }' "$out/startup.txt"; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"**missed**\" }"; }

renderer=$(awk '$1 == "renderer" { $1 = ""; sub(/^ /, ""); print; exit }' "$out/frames.txt")
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)

{
  echo "| Item | Value |"
  echo "|---|---|"
  echo "| Date | $(date -u '+%Y-%m-%d %H:%M UTC') |"
  echo "| CPU | $cpu, $(nproc) cores |"
  echo "| GL renderer | $renderer (under Xvfb, no vertical sync) |"
  echo "| Load average (1, 5, 15 min) | before: $load_before; after: $load_after |"
  echo "| Command | \`tools/bench.sh\` (Release build in \`build-bench/\`, $runs runs a figure) |"
} >"$out/machine.md"

{
  echo "| Call | Bridge, ns | Bridge calls | ns per bridge call | Direct host call, ns | Ratio | Target ≤ 150 ns a call |"
  echo "|---|---:|---:|---:|---:|---:|---|"
  for pair in "GetChild:1:\`Game::Instance::GetChild\` vs \`Instances[1].GetChild(\"player\")\`" \
              "Position:2:\`Game::CFrame::Position\` vs reading the frame's \`Position\`" \
              "MoveTo:2:\`Game::CFrame::MoveTo\` vs \`CFrame::MoveTo\` on the variable"; do
    IFS=: read -r name calls label <<<"$pair"
    b=$(median "$out/bridge.csv" "${name}Bridge")
    d=$(median "$out/bridge.csv" "${name}Direct")
    per=$(calc "%.0f" "$b / $calls")
    echo "| $label | $(calc "%.0f" "$b") | $calls | $per | $(calc "%.1f" "$d") | $(calc "%.0f×" "$b / $d") | $(verdict "$per <= 150") |"
  done
} >"$out/bridge.md"

{
  echo "| Models | \`World::Buffers::Draw\`, µs | ns per Model | Walking the slot map, ns per Model | Walk + three slot lookups, ns per Model | Floor (contiguous copy), ns per Model | Draw ÷ floor | Target ≤ 25 ns a Model |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---|"
  for n in 1000 10000 100000; do
    d=$(median "$out/buffers.csv" "Draw/$n")
    w=$(median "$out/buffers.csv" "WalkSlots/$n")
    l=$(median "$out/buffers.csv" "WalkAndLookUp/$n")
    f=$(median "$out/buffers.csv" "CopyFloor/$n")
    per=$(calc "%.1f" "$d * 1000 / $n")
    echo "| $n | $(calc "%.1f" "$d") | $per | $(calc "%.1f" "$w * 1000 / $n") | $(calc "%.1f" "$l * 1000 / $n") | $(calc "%.2f" "$f * 1000 / $n") | $(calc "%.0f×" "$d / $f") | $(verdict "$per <= 25") |"
  done
} >"$out/buffers.md"

{
  s=$(frame sample 1)
  echo "| Scene | ms per frame (median) | Runs' range, ms | FPS | CPU ms per frame, all threads | Target ≥ 60 FPS |"
  echo "|---|---:|---:|---:|---:|---|"
  echo "| Sample game, 1280 × 800 | $(calc "%.2f" "$s") | $(frame sample 2)–$(frame sample 3) | $(calc "%.1f" "1000 / $s") | $(frame sample 5) | $(verdict "1000 / $s >= 60") |"
  echo
  echo "Wall clock, ms per frame (median of the runs):"
  echo
  echo "| Cubes | Empty frame | Bare draw | Manual shadows (FPS) | Manual ÷ bare | Target ≤ 2× | Continuous shadows (FPS) | Continuous ÷ bare | Target ≤ 4× |"
  echo "|---:|---:|---:|---:|---:|---|---:|---:|---|"
  for n in 1000 10000 100000; do
    e=$(frame "empty/$n" 1); b=$(frame "bare/$n" 1)
    m=$(frame "manual/$n" 1); c=$(frame "continuous/$n" 1)
    echo "| $n | $(calc "%.2f" "$e") | $(calc "%.2f" "$b") | $(calc "%.2f" "$m") ($(calc "%.1f" "1000 / $m")) | $(calc "%.2f" "$m / $b") | $(verdict "$m / $b <= 2") | $(calc "%.2f" "$c") ($(calc "%.1f" "1000 / $c")) | $(calc "%.2f" "$c / $b") | $(verdict "$c / $b <= 4") |"
  done
  echo
  echo "CPU time, ms per frame over all threads (median of the runs); a busy machine stretches the wall clock far more than this:"
  echo
  echo "| Cubes | Empty frame | Bare draw | Manual shadows | Manual ÷ bare | Continuous shadows | Continuous ÷ bare |"
  echo "|---:|---:|---:|---:|---:|---:|---:|"
  for n in 1000 10000 100000; do
    e=$(frame "empty/$n" 5); b=$(frame "bare/$n" 5)
    m=$(frame "manual/$n" 5); c=$(frame "continuous/$n" 5)
    echo "| $n | $e | $b | $m | $(calc "%.2f" "$m / $b") | $c | $(calc "%.2f" "$c / $b") |"
  done
  echo
  echo "Frames a run (after warm-up) × runs: sample $(frame sample 4);"
  for n in 1000 10000 100000; do
    echo "$n cubes: empty $(frame "empty/$n" 4), bare $(frame "bare/$n" 4), Manual $(frame "manual/$n" 4), Continuous $(frame "continuous/$n" 4)."
  done
} >"$out/frames.md"

# Field `f` of "split <name> <tick> <buffers> <upload> <shadows> <scene> <post> <frame>".
split() { awk -v n="$1" -v f="$2" '$1 == "split" && $2 == n { print $(f + 2) }' "$out/frames.txt"; }
# Field `f` (1 ms, 2 restore ms, 3 vertices, 4 copies, 5 views, 6 vertex-only ms) of "map <name> <kind> ...".
map() { awk -v n="$1" -v k="$2" -v f="$3" '$1 == "map" && $2 == n && $3 == k { print $(f + 3) }' "$out/frames.txt"; }
# Field `f` (1 ms, 2 vertices, 3 copies) of "group <name> <kind> <buffer> ...".
group() { awk -v n="$1" -v k="$2" -v b="$3" -v f="$4" '$1 == "group" && $2 == n && $3 == k && $4 == b { print $(f + 4) }' "$out/frames.txt"; }
setup_label() {
  case $1 in
    game) echo "Manual (directional and spot maps drawn once)" ;;
    every) echo "Every map every frame, still casters kept" ;;
    whole) echo "Every map every frame, every caster drawn" ;;
  esac
}
# The every-frame set-up against the Manual one: the frame may grow as
# 37.6 ms to 45 outside the ring and 60.4 to 68 inside (the figures of a
# two-core machine these targets were set on), and the shadow passes be a
# third of those with every caster drawn.
frame_target() { case $1 in outside) echo 1.197 ;; inside) echo 1.126 ;; esac; }
game_tables() {
  local p=$1 v st g m
  echo "| Set-up | Camera | ms per frame (median) | Runs' range, ms | FPS | CPU ms per frame, all threads | Target |"
  echo "|---|---|---:|---:|---:|---:|---|"
  for st in game every whole; do
    for v in outside inside; do
      g=$(frame "${p}$st-$v" 1)
      [ -n "$g" ] || continue
      case $st in
        # The frame-rate target is the whole machine's.
        game) t=""; [ -n "$p" ] || t="≥ 40 FPS: $(verdict "1000 / $g >= 40")" ;;
        every) m=$(frame "${p}game-$v" 1); t="≤ $(frame_target "$v") × Manual: $(verdict "$g <= $(frame_target "$v") * $m") ($(calc "%.2f" "$g / $m")×)" ;;
        whole) t="" ;;
      esac
      echo "| $(setup_label "$st") | $v the ring | $(calc "%.2f" "$g") | $(frame "${p}$st-$v" 2)–$(frame "${p}$st-$v" 3) | $(calc "%.1f" "1000 / $g") | $(frame "${p}$st-$v" 5) | $t |"
    done
  done
  echo
  echo "The same frames with the game's graphics settings (\`Game::SetRenderScale(0.75f)\`, \`Game::SetAutoScale(25.0f)\`), timed in runs interleaved with the full-scale ones:"
  echo
  echo "| Camera | Full scale, ms (FPS) | Scale 0.75, ms (FPS) | Runs' range at 0.75, ms | Target at 0.75 ≥ 40 FPS | Automatic, 25 ms target, ms (FPS) | Scale it reached | CPU ms per frame at 0.75, automatic |"
  echo "|---|---:|---:|---:|---|---:|---:|---:|"
  for v in outside inside; do
    g=$(frame "${p}game-$v" 1); r=$(frame "${p}game-$v-s75" 1); a=$(frame "${p}game-$v-auto" 1)
    [ -n "$r" ] || continue
    reached=$(awk -v n="${p}game-$v" '$1 == "autoscale" && $2 == n { print $3 }' "$out/frames.txt")
    echo "| $v the ring | $(calc "%.2f" "$g") ($(calc "%.1f" "1000 / $g")) | $(calc "%.2f" "$r") ($(calc "%.1f" "1000 / $r")) | $(frame "${p}game-$v-s75" 2)–$(frame "${p}game-$v-s75" 3) | $(verdict "1000 / $r >= 40") | $(calc "%.2f" "$a") ($(calc "%.1f" "1000 / $a")) | $reached | $(frame "${p}game-$v-s75" 5), $(frame "${p}game-$v-auto" 5) |"
  done
  echo
  echo "Where a frame's time goes, ms (medians of frames whose renderer waited for the rasteriser after each pass):"
  echo
  echo "| Set-up | Camera | Module's tick | Buffer update | Instance upload | Shadow passes | Depth pre-pass, sky and lit scene | Pass to the window | Whole frame (waited) | Target: shadow passes ≤ ⅓ of every caster drawn |"
  echo "|---|---|---:|---:|---:|---:|---:|---:|---:|---|"
  for st in game every whole; do
    for v in outside inside; do
      [ -n "$(split "${p}$st-$v" 1)" ] || continue
      t=""
      if [ "$st" = every ]; then
        w=$(split "${p}whole-$v" 4); e=$(split "${p}every-$v" 4)
        t="≤ $(calc "%.2f" "$w / 3"): $(verdict "$e <= $w / 3") ($(calc "%.2f" "$e / $w")×)"
      fi
      echo "| $(setup_label "$st") | $v the ring | $(split "${p}$st-$v" 1) | $(split "${p}$st-$v" 2) | $(split "${p}$st-$v" 3) | $(split "${p}$st-$v" 4) | $(split "${p}$st-$v" 5) | $(split "${p}$st-$v" 6) | $(split "${p}$st-$v" 7) | $t |"
    done
  done
  echo
  echo "Each shadow map, ms (medians of the same frames; the vertex work alone from frames whose shadow passes discarded their fill; a map that is not drawn has no row):"
  echo
  echo "| Set-up | Camera | Map | Map, ms | Still depth copied back, ms | Vertex work alone, ms | Vertices | Copies drawn | Views drawn |"
  echo "|---|---|---|---:|---:|---:|---:|---:|---:|"
  for st in game every whole; do
    for v in outside inside; do
      for k in directional spot omni; do
        [ -n "$(map "${p}$st-$v" $k 1)" ] || continue
        echo "| $(setup_label "$st") | $v | $k | $(map "${p}$st-$v" $k 1) | $(map "${p}$st-$v" $k 2) | $(map "${p}$st-$v" $k 6) | $(map "${p}$st-$v" $k 3) | $(map "${p}$st-$v" $k 4) | $(map "${p}$st-$v" $k 5) |"
      done
    done
  done
  echo
  echo "Each buffer's casters in each map outside the ring, ms (waited for before and after each buffer's draws, which adds about a tenth of a millisecond to each figure; cube maps over their six faces):"
  echo
  echo "| Set-up | Map | Ring (512 cubes), ms | Copies | Pillars, ms | The sample's model, ms |"
  echo "|---|---|---:|---:|---:|---:|"
  for st in game every whole; do
    for k in directional spot omni; do
      [ -n "$(map "${p}$st-outside" $k 1)" ] || continue
      echo "| $(setup_label "$st") | $k | $(group "${p}$st-outside" $k ring 1) | $(group "${p}$st-outside" $k ring 3) | $(group "${p}$st-outside" $k pillar 1) | $(group "${p}$st-outside" $k base 1) |"
    done
  done
}
{
  game_tables ""
  echo
  share() { calc "%.0f" "$(split "game-$1" 5) / $(split "game-$1" 7) * 100"; }
  echo "The depth pre-pass, sky and lit scene are $(share outside) % of the waited Manual frame outside the ring and $(share inside) % inside it."
  echo
  echo "Frames a run (after warm-up) × runs: outside $(frame game-outside 4), inside $(frame game-inside 4), for each set-up."
} >"$out/game.md"
{
  game_tables "two-"
} >"$out/gametwo.md"

# Field `f` (1 main-thread CPU ms, 2 all-threads CPU ms, 3 wall ms) of "extra <name> ...".
extra() { awk -v n="$1" -v f="$2" '$1 == "extra" && $2 == n { print $(f + 2) }' "$out/frames.txt"; }
{
  echo "| Added to the sample's frame | Main thread, CPU ms | All threads, CPU ms | Wall clock, ms | Target: main thread ≤ 1 ms |"
  echo "|---|---:|---:|---:|---|"
  echo "| HUD from the module, through the bridge | $(extra hud 1) | $(extra hud 2) | $(extra hud 3) | $(verdict "$(extra hud 1) <= 1") |"
  echo "| Floor: the same drawing called by the host on the 2D layer | $(extra hud-floor 1) | $(extra hud-floor 2) | $(extra hud-floor 3) | |"
} >"$out/hud.md"

{
  read -r _ voices share share_min share_max floor_share < <(grep '^mix ' "$out/mixer.txt")
  read -r _ lat_median lat_max plays buffer_ms < <(grep '^latency ' "$out/mixer.txt")
  echo "| Mixer | Median | Runs' range | Floor | Target |"
  echo "|---|---:|---:|---:|---|"
  echo "| $voices voices at once, % of one core | $share | $share_min–$share_max | $floor_share (a plain sum of $voices ready buffers) | ≤ 2 %: $(verdict "$share <= 2") |"
  echo "| \`Sound.Play\` in a tick to its first sample out of the device, ms ($plays plays) | $lat_median | max $lat_max | $buffer_ms (one device buffer) | ≤ 50 ms: $(verdict "$lat_max <= 50") |"
} >"$out/mixer.md"

# A recording's frames and frame bytes: its header's fields at bytes 12 and 16.
rec_frames() { od -An -tu4 -j12 -N4 "$1" | tr -d ' '; }
rec_bytes() { od -An -tu8 -j16 -N8 "$1" | tr -d ' '; }
{
  s=$(frame sample 1)
  ns=$(median "$out/recording.csv" "RecordFrame")
  # The counter is the CSV's last column.
  busy=$(awk -F, '$1 == "\"RecordFrame_median\"" { print $NF }' "$out/recording.csv")
  input="$root/examples/input/play.rec"
  template="$root/examples/template/play.rec"
  per_input=$(calc "%.1f" "$(rec_bytes "$input") / $(rec_frames "$input")")
  per_template=$(calc "%.1f" "$(rec_bytes "$template") / $(rec_frames "$template")")
  share=$(calc "%.4f" "$ns / ($s * 1e6) * 100")
  echo "| Recording a frame | Median | Share of the sample's frame ($(calc "%.2f" "$s") ms) | Target ≤ 1 % |"
  echo "|---|---:|---:|---|"
  echo "| The input state read into a frame and added to the recording, CPU ns | $(calc "%.0f" "$ns") | $share % | $(verdict "$share <= 1") |"
  echo
  echo "| Play | Frames | Bytes a frame | An hour at 60 FPS, MB | An hour at the sample's $(calc "%.0f" "1000 / $s") FPS, MB | Target ≤ 50 MB an hour |"
  echo "|---|---:|---:|---:|---:|---|"
  for row in "The input example's shipped play (\`examples/input/play.rec\`, played with xdotool):$(rec_frames "$input"):$per_input" \
             "The template's short run (\`examples/template/play.rec\`, no input):$(rec_frames "$template"):$per_template" \
             "The benchmark's busy play (the pointer moving every frame, a key every 15 frames):—:$(calc "%.1f" "$busy")"; do
    IFS=: read -r label frames per <<<"$row"
    hour60=$(calc "%.1f" "$per * 60 * 3600 / 1e6")
    hours=$(calc "%.1f" "$per * (1000 / $s) * 3600 / 1e6")
    echo "| $label | $frames | $per | $hour60 | $hours | $(verdict "$hour60 <= 50 && $hours <= 50") |"
  done
} >"$out/recording.md"

{
  c() { median "$out/collisions.csv" "$1"; }
  echo "| Work | Host, through the bridge | Floor | Host ÷ floor | Target |"
  echo "|---|---:|---:|---:|---|"
  r=$(c RaysThroughTheBridge); rf=$(c RaysDirect)
  echo "| 1,000 rays a frame against the real game's scene (512 cubes, 4 pillars, the sample's model), ms | $(calc "%.2f" "$r / 1000") | $(calc "%.2f" "$rf / 1000") (the same rays in the collision world directly) | $(calc "%.1f×" "$r / $rf") | ≤ 1 ms: $(verdict "$r <= 1000") |"
  p=$(c PickAmongAHundredThousand); pf=$(c RayAmongAHundredThousandDirect)
  echo "| One pick among 100,000 Models, µs | $(calc "%.2f" "$p") | $(calc "%.2f" "$pf") (the ray in the collision world directly) | $(calc "%.1f×" "$p / $pf") | ≤ 100 µs: $(verdict "$p <= 100") |"
  fq=$(c "FirstQueryAmongAHundredThousand/iterations:1")
  echo "| The first query in a scene of 100,000 Models (the world built from the scene), ms, once | $(calc "%.0f" "$fq") | — | — | — |"
  m=$(c MovesKeptInStep); mf=$(c MovesWithoutAWorld)
  echo "| 10,000 Models moved a frame through the bridge with the world kept in step, ms (the world's share: $(calc "%.2f" "($m - $mf) / 1000") ms) | $(calc "%.2f" "$m / 1000") | $(calc "%.2f" "$mf / 1000") (the same moves, no world built) | $(calc "%.1f×" "$m / $mf") | world's share ≤ 2 ms: $(verdict "$m - $mf <= 2000") |"
  b=$(c "PileOfBoxes/iterations:3"); bf=$(c "PileOfBoxesBareBullet/iterations:3")
  echo "| 1,000 dynamic boxes falling onto a floor and piling up, ms a simulation step (their first 5 s) | $(calc "%.2f" "$b / 300") | $(calc "%.2f" "$bf / 300") (a bare Bullet world, primitive box and plane shapes) | $(calc "%.1f×" "$b / $bf") | ≤ 5 ms: $(verdict "$b / 300 <= 5") |"
} >"$out/collisions.md"

# Field `f` (1 fragment-shader runs, 2 pixels drawn) of "shading <name> ...".
shading() { awk -v n="$1" -v f="$2" '$1 == "shading" && $2 == n { print $(f + 2) }' "$out/frames.txt"; }
{
  echo "| Frame | Pixels drawn | Fragment-shader runs | Runs per pixel drawn |"
  echo "|---|---:|---:|---:|"
  row() {
    local p r
    p=$(shading "$1" 2); r=$(shading "$1" 1)
    if [ -n "$p" ] && [ "$p" != 0 ]; then
      echo "| $2 | $p | $r | $(calc "%.2f" "$r / $p") |"
    fi
  }
  row sample "Sample game (sky over the whole window, then the scene)"
  row game-outside "Real game, outside the ring (depth pre-pass, sky where open, lit scene)"
  row game-inside "Real game, inside the ring (depth pre-pass, sky where open, lit scene)"
  for n in 1000 10000 100000; do
    row "bare/$n" "$n cubes, bare draw"
    row "manual/$n" "$n cubes, renderer, Manual shadows (sky, then the cubes)"
  done
} >"$out/shading.md"

{
  t2=$(startup startup tick2)
  t2n=$(startup nocache tick2)
  echo "| Process | Spawn → set-up done ¹, ms | Spawn → first frame drawn ², ms | Spawn → first frame presented ³, ms | Target ≤ 500 ms |"
  echo "|---|---:|---:|---:|---|"
  echo "| Floor: the same window and context, one empty frame | $(startup floor init) | $(startup floor tick1) | $(startup floor tick2) | — |"
  echo "| Sample game (Mesa's shader cache on, as a user runs it) | $(startup startup init) | $(startup startup tick1) | ≤ $t2 | $(verdict "$t2 <= 500") |"
  echo "| Sample game, shader cache off (\`MESA_SHADER_CACHE_DISABLE=true\`) | $(startup nocache init) | $(startup nocache tick1) | ≤ $t2n | $(verdict "$t2n <= 500") |"
} >"$out/startup.md"

# Field `f` (1 median, 2 min, 3 max, 4 runs) of "reload <stage> ...".
reload() { awk -v s="$1" -v f="$2" '$1 == "reload" && $2 == s { print $(f + 2) }' "$out/reload.txt"; }
{
  echo "| From the completed module file to | Median, ms | Min, ms | Max, ms | Target ≤ 300 ms |"
  echo "|---|---:|---:|---:|---|"
  echo "| the new build bound, between two frames | $(reload loaded 1) | $(reload loaded 2) | $(reload loaded 3) | — |"
  echo "| (of which the look that read, checked, copied, loaded and registered it) | $(reload work 1) | $(reload work 2) | $(reload work 3) | — |"
  echo "| the end of the first frame whose \`tick\` is the new build's | $(reload ticked 1) | $(reload ticked 2) | $(reload ticked 3) | — |"
  echo "| the end of the next frame, the first picture made by the new code | $(reload shown 1) | $(reload shown 2) | $(reload shown 3) | $(verdict "$(reload shown 1) <= 300") (median) |"
  echo
  echo "Memory kept per reload, over $(reload memory 4) reloads: the process's resident set grew $(reload memory 1) KiB a reload; the builds' images (every mapping of a copy) $(reload memory 2) KiB mapped, $(reload memory 3) KiB resident."
} >"$out/reload.md"

{
  kb=$(awk '$1 == "memory" { print $2 }' "$out/memory.txt")
  floor_kb=$(awk '$1 == "floor" { print $2 }' "$out/memory.txt")
  echo "| Run | Peak resident set, MB | Target ≤ 150 MB |"
  echo "|---|---:|---|"
  echo "| Floor: the same window and context presenting empty frames, 10 s | $(calc "%.1f" "$floor_kb / 1024") | — |"
  echo "| Sample game, 10 s | $(calc "%.1f" "$kb / 1024") | $(verdict "$kb / 1024 <= 150") |"
} >"$out/memory.md"

{
  s=$(frame sample 1); e=$(frame sample-smooth 1)
  echo "| Sample game, 1280 × 800 | ms per frame (median) | FPS | CPU ms per frame, all threads |"
  echo "|---|---:|---:|---:|"
  echo "| Edges as drawn | $(calc "%.2f" "$s") | $(calc "%.1f" "1000 / $s") | $(frame sample 5) |"
  echo "| Edges smoothed (\`VOSTREL_SMOOTH_EDGES=1\`) | $(calc "%.2f" "$e") | $(calc "%.1f" "1000 / $e") | $(frame sample-smooth 5) |"
  echo
  echo "The pass adds $(calc "%.0f" "($e / $s - 1) * 100") % to the sample's frame."
} >"$out/smoothing.md"

# Field `f` (1 first frame, 2 steady) of "<cold|warm> <step> ...".
setup() { awk -v c="$1" -v n="$2" -v f="$3" '$1 == c && $2 == n { print $(f + 2) }' "$out/setup.txt"; }
{
  echo "| Change | Shader cache off: first frame, CPU ms | Steady, CPU ms a frame | Cache warm: first frame | Steady |"
  echo "|---|---:|---:|---:|---:|"
  for pair in "start:soft-omni:The first frame, one soft omni light (new set-up)" \
              "new:spot-on:A spot light switched on beside it (new set-up)" \
              "known:spot-off:The spot light off (a set-up seen before)" \
              "known:spot-on:The spot light on again (seen before)" \
              "new:omni-off:The omni light switched off (new set-up)"; do
    step=${pair%:*}
    label=${pair##*:}
    echo "| $label | $(setup cold "$step" 1) | $(setup cold "$step" 2) | $(setup warm "$step" 1) | $(setup warm "$step" 2) |"
  done
} >"$out/setup.md"

# Field `f` (1 median, 2 min, 3 max, 4 frames x runs, 5 CPU ms) of "frame sample-<kind> ...",
# and (1 scene, 2 after the scene) of "passes <kind> ...".
bloom() { awk -v n="sample-$1" -v f="$2" '$1 == "frame" && $2 == n { print $(f + 2) }' "$out/bloom.txt"; }
bloom_pass() { awk -v n="$1" -v f="$2" '$1 == "passes" && $2 == n { print $(f + 2) }' "$out/bloom.txt"; }
{
  echo "| Sample game, 1280 × 800 | ms per frame (median) | Runs' range, ms | FPS | CPU ms per frame, all threads | Scene pass, ms (waited) | After the scene, ms (waited) | Target ≥ 60 FPS |"
  echo "|---|---:|---:|---:|---:|---:|---:|---|"
  for pair in "plain:Bloom off (as shipped)" "bloom:Bloom on"; do
    kind=${pair%%:*}
    b=$(bloom "$kind" 1)
    echo "| ${pair#*:} | $(calc "%.2f" "$b") | $(bloom "$kind" 2)–$(bloom "$kind" 3) | $(calc "%.1f" "1000 / $b") | $(bloom "$kind" 5) | $(bloom_pass "$kind" 1) | $(bloom_pass "$kind" 2) | $(verdict "1000 / $b >= 60") |"
  done
  p=$(bloom plain 1); b=$(bloom bloom 1)
  echo
  echo "Bloom adds $(calc "%.1f" "$b - $p") ms ($(calc "%.0f" "($b / $p - 1) * 100") %) to the sample's frame, $(calc "%.1f" "$(bloom bloom 5) - $(bloom plain 5)") ms of CPU time over all threads. Timed apart: the scene pass $(calc "%+.1f" "$(bloom_pass bloom 1) - $(bloom_pass plain 1)") ms, the passes after it $(calc "%+.1f" "$(bloom_pass bloom 2) - $(bloom_pass plain 2)") ms. Frames a run (after warm-up) × runs: $(bloom bloom 4) of each, alternating; $(awk '$1 == "waited" { print $2 }' "$out/bloom.txt") waited frames of each, alternating frame by frame."
} >"$out/bloom.md"

# The template's lines "@NAME@" become the tables above.
awk -v dir="$out" '
  /^@[a-z]+@$/ { f = dir "/" substr($0, 2, length($0) - 2) ".md"; while ((getline l < f) > 0) print l; close(f); next }
  { print }
' "$root/bench/performance.md.in" >"$root/docs/performance.md"
echo "wrote docs/performance.md"
