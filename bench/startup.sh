#!/bin/bash
# Start-up to the first frame: the game (`sandbox --scene Sunvale --frames 1`) against the bare
# reference program (`reference_render --frames 1`, which opens its window, loads the same map and
# draws one frame with one light and one shadow map), each run from process start to exit,
# interleaved RUNS times (default 9); prints the medians and their ratio.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-9}
for program in sandbox reference_render; do
  if [ ! -x "$build/$program" ]; then
    echo "bench/startup.sh: $build/$program is missing (make bench builds it; reference_render needs Google Benchmark)" >&2
    exit 1
  fi
done
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then export SDL_VIDEODRIVER=offscreen; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

game="" reference=""
for ((i = 0; i < runs; ++i)); do
  game="$game $(elapsed_ms "$build/sandbox" --scene Sunvale --frames 1 --data-dir "$data")"
  reference="$reference $(elapsed_ms "$build/reference_render" --frames 1)"
done
g=$(echo "$game" | median)
r=$(echo "$reference" | median)
echo "start-up to the first frame, median of $runs (video driver: ${SDL_VIDEODRIVER:-x11 on $DISPLAY})"
echo "  game       $g ms  ($game )"
echo "  reference  $r ms  ($reference )"
awk -v g="$g" -v r="$r" 'BEGIN {printf "  ratio      %.2f  (budget 2.00: %s)\n", g / r, g / r <= 2 ? "within" : "OVER"}'
