#!/usr/bin/env bash
# Draws pictures of the maps with the game's own renderer, from the viewpoints each map names in its
# settings ("views": {"card": {"position": [x, y, z], "euler": [pitch, yaw, 0], "fieldOfView": 60}}).
#   tools/map-pictures.sh [BUILD_DIR]                      every map's card, content/pictures/<Map>.png
#   tools/map-pictures.sh BUILD_DIR MAP VIEW FILE [WxH]    one view of one map into FILE (1280x720)
# The maps are the build list's scenes after "Menu". The map is played for a moment from a copy of
# its scene with a camera at the viewpoint drawn over the player's and the interface hidden, so the
# picture shows the map as a player finds it, props settled.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -x "$build/sandbox" ] || { echo "error: no $build/sandbox; build first" >&2; exit 1; }
build=$(cd "$build" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/content/scenes"
for entry in "$root"/content/*; do
  [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$tmp/content/$(basename "$entry")"
done
for scene in "$root"/content/scenes/*.json; do ln -s "$scene" "$tmp/content/scenes/"; done

# draw MAP VIEW FILE WxH
draw() {
  local map=$1 view=$2 file=$3 size=$4 scene="$tmp/content/scenes/$1.json"
  rm -f "$scene"
  if ! jq --arg view "$view" '
      (.settings.views[$view] // error("the map has no view \"" + $view + "\" in its settings")) as $v
      | .objects |= map(if .template == "map/HUD" then . + {"active": false} else . end)
      | .objects += [{"name": "PictureCamera", "position": $v.position, "euler": $v.euler,
                      "components": [{"type": "Camera", "fields": {"depth": 10, "fieldOfView": ($v.fieldOfView // 60)}}]}]' \
      "$root/content/scenes/$map.json" > "$scene"; then
    echo "error: cannot draw the view \"$view\" of $map" >&2
    return 1
  fi
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} "$build/sandbox" \
    --content "$tmp/content" --data-dir "$tmp/data" --scene "$map" --frames 40 --dt 0.0166667 \
    --size "$size" --screenshot "$file"
  ln -sf "$root/content/scenes/$map.json" "$scene"
}

if [ $# -ge 4 ]; then
  case $4 in /*) out=$4 ;; *) out=$PWD/$4 ;; esac
  draw "$2" "$3" "$out" "${5:-1280x720}"
  exit 0
fi
[ $# -le 1 ] || { echo "usage: $0 [BUILD_DIR] | BUILD_DIR MAP VIEW FILE [WxH]" >&2; exit 2; }
maps=$(jq -r '.scenes | (index("Menu") + 1) as $first | .[$first:][]' "$root/content/build.json")
for map in $maps; do
  draw "$map" card "$root/content/pictures/$map.png" 768x432
done
