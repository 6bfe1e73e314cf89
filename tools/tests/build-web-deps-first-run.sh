#!/usr/bin/env bash
# The first run of tools/build-web-deps.sh on a machine whose apt has no source entry: with fake
# apt-get and apt-cache on PATH (which answer only once the entry was added and apt updated, and
# talk on standard output as the real ones do), debian_source must print exactly its folder, and
# the entry it adds must name the mirror and key of the machine's own entry for the suite, from a
# deb822 file or from a one-line list.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
updated="$SANDBOX_APT_DIR/updated"
case "$1" in
  update) echo "Get:1 http://mirror.test/debian bookworm InRelease"; echo "Reading package lists..."
          [ -f "$SANDBOX_APT_DIR/sources.list.d/sandbox-deb-src.sources" ] && touch "$updated" ;;
  source) if [ "$2" = --print-uris ]; then
            [ -f "$updated" ] && echo "'http://mirror.test/debian/pool/p/$3_1.0-1.dsc' $3_1.0-1.dsc 100 SHA256:00"
          else
            echo "dpkg-source: info: extracting $3"; mkdir -p "${3%%=*}-1.0"; touch "${3%%=*}-1.0/CMakeLists.txt"
          fi ;;
esac
exit 0
FAKE
cat >"$work/bin/apt-cache" <<'FAKE'
#!/usr/bin/env bash
if [ -f "$SANDBOX_APT_DIR/updated" ]; then printf 'Package: %s\nVersion: 1.0-1\n\n' "$2"
else echo "W: You must put some 'deb-src' URIs in your sources.list" >&2; fi
FAKE
chmod +x "$work/bin/apt-get" "$work/bin/apt-cache"
echo "VERSION_CODENAME=bookworm" >"$work/os-release"

# One machine state: the apt folder with the given source file, no source entry.
check() {  # name file-name file-text expected-uri expected-key
  local name="$1" apt="$work/$1/apt"
  mkdir -p "$apt/sources.list.d"
  printf '%s\n' "$3" >"$apt/$2"
  local out
  out="$(PATH="$work/bin:$PATH" SANDBOX_APT_DIR="$apt" SANDBOX_OS_RELEASE="$work/os-release" bash -c '
    source "$1/tools/build-web-deps.sh"; cache="$2"; debian_source pugixml' _ "$here" "$work/$name/cache" 2>"$work/$name.err")" || true
  local entry="$apt/sources.list.d/sandbox-deb-src.sources" problems=()
  [ "$out" = "$work/$name/cache/src/pugixml-1.0-1" ] || problems+=("printed \"$out\" instead of the folder alone")
  [ -f "$work/$name/cache/src/pugixml-1.0-1/tree/CMakeLists.txt" ] || problems+=("the source is not unpacked")
  grep -qx "URIs: $4" "$entry" 2>/dev/null || problems+=("the entry does not name $4")
  if [ -n "$5" ]; then grep -qx "Signed-By: $5" "$entry" 2>/dev/null || problems+=("the entry does not name the key $5")
  else ! grep -q "Signed-By" "$entry" 2>/dev/null || problems+=("the entry names a key the machine's entry has not"); fi
  if [ ${#problems[@]} -eq 0 ]; then echo "ok: $name"
  else
    echo "FAILED: $name: ${problems[*]}"; sed 's/^/  stderr: /' "$work/$name.err"; failures=$((failures + 1))
  fi
}

check deb822 sources.list.d/debian.sources 'Types: deb
# a comment
URIs: http://mirror.test/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/test-keyring.gpg

Types: deb
URIs: http://mirror.test/debian-security
Suites: bookworm-security
Components: main' http://mirror.test/debian /usr/share/keyrings/test-keyring.gpg
check one-line-with-key sources.list 'deb http://other.test/debian-security bookworm-security main
deb [arch=amd64 signed-by=/etc/apt/keyrings/other.gpg] http://other.test/debian bookworm main contrib' \
  http://other.test/debian /etc/apt/keyrings/other.gpg
check one-line-without-key sources.list 'deb http://plain.test/debian bookworm main' http://plain.test/debian ""

passed=$((3 - failures))
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
