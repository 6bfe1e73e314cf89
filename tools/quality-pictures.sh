#!/usr/bin/env bash
# Pictures of a map at every graphics quality level, drawn by the game's own renderer through SDL's
# offscreen driver: a desktop window (1280 x 720, keyboard and mouse) and a phone's screen
# (2340 x 1080, touch), each shrunk to a small PNG for docs/. With HARDWARE_PATHS=1 the renderer
# draws what graphics hardware draws (SANDBOX_HARDWARE_PATHS), slowly, on a software rasterizer.
# Usage: [HARDWARE_PATHS=1] tools/quality-pictures.sh [BUILD_DIR] [OUT_DIR] [NAME_PREFIX] [SCENE]
set -euo pipefail
build=${1:-build}
out=${2:-docs/pictures}
prefix=${3:-quality}
scene=${4:-Sunvale}
mkdir -p "$out"
if [ "${HARDWARE_PATHS:-0}" = 1 ]; then export SANDBOX_HARDWARE_PATHS=1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=("very-low" "low" "medium" "high" "very-high" "ultra")
for level in 0 1 2 3 4 5; do
  # The level is set the way the settings menu sets it, then the player looks about a little.
  cat >"$work/script.jsonl" <<EOF
{"frame": 1, "call": {"object": "Managers", "component": "SettingsMenu", "method": "SetQualityLevel", "arg": $level}}
{"frame": 40, "mouse_move": [-120.0, 18.0]}
EOF
  for form in desktop phone; do
    if [ "$form" = desktop ]; then size=1280x720; control=pc; else size=2340x1080; control=mobile; fi
    shot="$work/$form-$level.png"
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$build/sandbox" --scene "$scene" --control "$control" \
      --frames 90 --dt 0.0166667 --size "$size" --script "$work/script.jsonl" --data-dir "$work/data" \
      --screenshot "$shot" >/dev/null 2>&1
    convert "$shot" -resize 480x -strip -define png:compression-level=9 "$out/$prefix-${levels[$level]}-$form.png"
  done
done
echo "pictures in $out"
