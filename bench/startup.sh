#!/bin/bash
# Start-up to the first frame: the game (`sandbox --scene Sunvale --frames 1`) against a bare
# window-and-clear program (`window_clear`: a window, a GL context, one clear; the budget's
# reference) and the bare reference renderer (`reference_render --frames 1`, which opens its window,
# loads the same map and draws one frame with one light and one shadow map), each run from process
# start to exit, interleaved RUNS times (default 9); prints the medians and the ratios. With
# COLD=1 every run starts with a cold shader cache (Mesa's disabled: the first start after the
# driver changed), the game's own caches in its data folder kept from the run before; FIRST=1 also
# empties the data folder before every run (the very first start: textures made, not read).
# Otherwise every cache is warm, as on any start after the first.
#   [COLD=1] [FIRST=1] bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-9}
for program in sandbox reference_render window_clear; do
  if [ ! -x "$build/$program" ]; then
    echo "bench/startup.sh: $build/$program is missing (make bench builds it; reference_render needs Google Benchmark)" >&2
    exit 1
  fi
done
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then export SDL_VIDEODRIVER=offscreen; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ "${COLD:-0}" = 1 ]; then export MESA_SHADER_CACHE_DISABLE=true; fi

elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

game="" reference="" clear=""
# One start beforehand fills the data folder's caches (unless every run is to start without them).
if [ "${FIRST:-0}" != 1 ]; then "$build/sandbox" --scene Sunvale --frames 1 --data-dir "$data" >/dev/null 2>&1 || true; fi
for ((i = 0; i < runs; ++i)); do
  if [ "${FIRST:-0}" = 1 ]; then rm -rf "$data" && mkdir -p "$data"; fi
  game="$game $(elapsed_ms "$build/sandbox" --scene Sunvale --frames 1 --data-dir "$data")"
  clear="$clear $(elapsed_ms "$build/window_clear")"
  reference="$reference $(elapsed_ms "$build/reference_render" --frames 1)"
done
g=$(echo "$game" | median)
c=$(echo "$clear" | median)
r=$(echo "$reference" | median)
echo "start-up to the first frame, median of $runs, shader cache $([ "${COLD:-0}" = 1 ] && echo cold || echo warm), data folder $([ "${FIRST:-0}" = 1 ] && echo empty || echo kept) (video driver: ${SDL_VIDEODRIVER:-x11 on $DISPLAY})"
echo "  game                $g ms  ($game )"
echo "  window and clear    $c ms  ($clear )"
echo "  reference renderer  $r ms  ($reference )"
awk -v g="$g" -v c="$c" -v r="$r" 'BEGIN {
  printf "  game / window and clear    %.2f  (budget 2.00: %s)\n", g / c, g / c <= 2 ? "within" : "OVER"
  printf "  game / reference renderer  %.2f\n", g / r }'
