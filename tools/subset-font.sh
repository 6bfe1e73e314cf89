#!/usr/bin/env bash
# Writes FONT subset to the scripts the game's interface and its players write (Latin, Greek,
# Cyrillic, punctuation, arrows and common symbols), kerning kept, for the browser download.
# Without pyftsubset (Debian's fonttools) the font is copied whole.
#   tools/subset-font.sh FONT OUT
set -euo pipefail
font="$1" out="$2"
mkdir -p "$(dirname "$out")"
if ! command -v pyftsubset >/dev/null 2>&1; then
  echo "pyftsubset not found: $(basename "$font") goes in whole" >&2
  cp "$font" "$out"
  exit 0
fi
ranges="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF"
ranges+=",U+2100-214F,U+2190-21FF,U+2200-22FF,U+2300-23FF,U+2500-25FF,U+2600-26FF,U+2700-27BF,U+FFFD"
pyftsubset "$font" --unicodes="$ranges" --layout-features='kern,liga' --legacy-kern --no-hinting \
  --desubroutinize --output-file="$out.tmp"
mv "$out.tmp" "$out"
