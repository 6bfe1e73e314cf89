#!/usr/bin/env bash
# Draws the spawn menu's pictures: for every entry of the map's spawn menu (the interface manager's
# categories), its template drawn by the game's own renderer into the PNG the entry names under
# content/. Usage: tools/spawn-pictures.sh [BUILD_DIR] [SCENE]
set -euo pipefail
build=${1:-build}
scene=${2:-Sunvale}
# The map's "Managers": written in the scene, or the template the scene places under that name.
source="content/scenes/$scene.json"
placed=$(jq -r '[.objects[] | .template? // empty | select(test("(^|/)Managers$"))][0] // empty' "$source")
if [ -n "$placed" ]; then source="content/templates/$placed.json"; fi
query='if .objects then .objects[] else . end | select(.name == "Managers") | .components[]
       | select(.type == "GUIManager") | .fields.category[]?.child_category[]?.objects_test[]?
       | "\(.obj)\t\(.texture)"'
args=()
while IFS=$'\t' read -r template picture; do
  args+=(--template-picture "$template" "content/$picture")
done < <(jq -r "$query" "$source")
if [ ${#args[@]} -eq 0 ]; then
  echo "error: the spawn menu of $scene has no entries" >&2
  exit 1
fi
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} "$build/sandbox" "${args[@]}"
