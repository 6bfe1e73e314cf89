#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, into a cache folder outside the
# sources (build-web-deps/ by default, ignored by git): Bullet and pugixml from Debian's source
# packages, googletest from /usr/src/googletest. Every library is compiled with the same exception
# model as the game (-fwasm-exceptions: objects of different models do not link together) and -O3.
# A library already built with the same version and flags is reused.
#
#   tools/build-web-deps.sh [CACHE_DIR]     (or SANDBOX_WEB_DEPS=DIR)
#
# Leaves CACHE_DIR/prefix with include/ and lib/ for the web CMake preset, and links to the
# header-only libraries Debian keeps in /usr/include, which em++ does not search: headers/ holds
# glm and nlohmann, stb/ is Debian's stb folder (each layer sees only the ones it names).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="$(realpath -m "${1:-${SANDBOX_WEB_DEPS:-$here/build-web-deps}}")"
jobs="${JOBS:-4}"
flags="-O3 -fwasm-exceptions"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
export NODE_PATH=/usr/share/nodejs  # emscripten's optimising link steps need Debian's node modules

prefix="$cache/prefix"

# Every message goes to standard error: standard output carries only what a function returns
# (debian_source prints its folder, and its callers capture it).
say() { echo "$@" >&2; }

# Where apt keeps its sources (another folder only for the script's own test).
apt_dir="${SANDBOX_APT_DIR:-/etc/apt}"

# The address and signing key of the machine's own binary entry for suite $1, as "URI KEYRING" on
# one line (KEYRING empty when the entry names none); nothing when no entry names the suite. Reads
# both the deb822 files (*.sources) and the one-line lists (sources.list, *.list).
apt_mirror_of() {
  local suite="$1" f
  for f in "$apt_dir"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One stanza a paragraph: the first whose Types has deb and whose Suites has the suite.
    awk -v suite="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uri != "") { print uri, key; found = 1; exit }
        types = suites = uri = key = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "")
        if (field == "types") types = $0
        else if (field == "suites") suites = $0
        else if (field == "uris") { split($0, u, " "); uri = u[1] }
        else if (field == "signed-by") { split($0, k, " "); key = k[1] } }
      END { if (!found) flush() }' "$f" | head -1 | grep . && return
  done
  for f in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      $1 != "deb" { next }
      { key = ""; i = 2
        if ($2 ~ /^\[/) {  # options in brackets, signed-by among them
          for (; i <= NF; ++i) { if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
                                 if ($i ~ /\]$/) { ++i; break } } }
        if ($(i + 1) == suite) { print $i, key; exit } }' "$f" | head -1 | grep . && return
  done
  return 0
}

# apt-get source needs a deb-src entry for the suite the machine installs from: added from the
# machine's own entry for that suite (the same mirror and signing key).
ensure_deb_src() {
  apt-get source --print-uris "$1" 2>/dev/null | grep -q '\.dsc' && return
  [ -w "$apt_dir/sources.list.d" ] || { say "error: add a deb-src line for Debian's suite (needs root) and run again"; exit 1; }
  local codename mirror uri key
  codename="$(. "${SANDBOX_OS_RELEASE:-/etc/os-release}" && echo "$VERSION_CODENAME")"
  mirror="$(apt_mirror_of "$codename")"
  [ -n "$mirror" ] || { say "error: no apt source of this machine names the suite $codename; add a deb-src line for it and run again"; exit 1; }
  read -r uri key <<<"$mirror"
  say "Adding Debian's source packages for $codename from $uri"
  {
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $codename"
    echo "Components: main"
    [ -z "$key" ] || echo "Signed-By: $key"
  } >"$apt_dir/sources.list.d/sandbox-deb-src.sources"
  apt-get update -q >&2
}

# Unpacks Debian's source of $1 (with Debian's patches) into src/ once; prints the folder, and only
# that, on standard output.
debian_source() {
  local package="$1" version dir
  version="$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | head -1)"
  [ -n "$version" ] || { ensure_deb_src "$package"; version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)"; }
  [ -n "$version" ] || { say "error: apt knows no source package $package"; exit 1; }
  dir="$cache/src/$package-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    ensure_deb_src "$package"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$package=$version" >&2)
    local tree
    tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)"
    mv "$tree" "$dir/tree"
    echo "$version" >"$dir/.unpacked"
  fi
  echo "$dir"
}

# True when $1 was built from version/flags $2 already.
built() { [ -f "$cache/build/$1.stamp" ] && [ "$(cat "$cache/build/$1.stamp")" = "$2" ]; }
stamp() { echo "$2" >"$cache/build/$1.stamp"; }

configure() {  # source build [cmake args...]
  local src="$1" build="$2"; shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
}

# Builds and installs one library into the prefix unless the same version and flags are cached.
#   [TARGETS="a b"] [INSTALL=function] build_library NAME VERSION SOURCE [cmake options...]
build_library() {
  local name="$1" version="$2" src="$3"
  shift 3
  local id="$name $version $flags" b="$cache/build/$name"
  if built "$name" "$id"; then say "$name: cached"; return; fi
  say "$name: building $version for wasm"
  rm -rf "$b"
  configure "$src" "$b" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  # shellcheck disable=SC2086
  cmake --build "$b" -j "$jobs" ${TARGETS:+--target $TARGETS} >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  if [ -n "${INSTALL:-}" ]; then
    "$INSTALL" "$src" "$b"
  else
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  fi
  stamp "$name" "$id"
}

# Bullet's own install wants every part built: only the three the game links are, and copied.
install_bullet() {
  local src="$1" b="$2"
  rm -rf "$prefix/include/bullet" && mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
     btBulletDynamicsCommon.h -name "*.h" -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$b" -name "lib*.a" -exec cp {} "$prefix/lib/" \;
}

link_host_headers() {
  mkdir -p "$prefix/headers"
  for h in glm nlohmann stb; do
    [ -e "/usr/include/$h" ] || { say "error: /usr/include/$h is missing (make deps installs it)"; exit 1; }
  done
  ln -sfn /usr/include/glm "$prefix/headers/glm"
  ln -sfn /usr/include/nlohmann "$prefix/headers/nlohmann"
  ln -sfn /usr/include/stb "$prefix/stb"
}

main() {
  [ -f "$toolchain" ] || { say "error: Debian's emscripten is not installed (make web installs it)"; exit 1; }
  mkdir -p "$cache/src" "$cache/build" "$cache/prefix/include" "$cache/prefix/lib"
  link_host_headers
  dir="$(debian_source pugixml)"
  build_library pugixml "$(cat "$dir/.unpacked")" "$dir/tree" -DPUGIXML_BUILD_TESTS=OFF
  [ -f /usr/src/googletest/CMakeLists.txt ] || { say "error: /usr/src/googletest is missing (Debian's googletest)"; exit 1; }
  build_library googletest "$(dpkg-query -W -f='${Version}' googletest)" /usr/src/googletest -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=ON
  dir="$(debian_source bullet)"
  TARGETS="LinearMath BulletCollision BulletDynamics" INSTALL=install_bullet \
    build_library bullet "$(cat "$dir/.unpacked")" "$dir/tree" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF
  say "web dependencies ready in $prefix"
}

# Sourced (by the script's test), it only defines the functions.
[ "${BASH_SOURCE[0]}" != "$0" ] || main
