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

[ -f "$toolchain" ] || { echo "error: Debian's emscripten is not installed (make web installs it)" >&2; exit 1; }
mkdir -p "$cache/src" "$cache/build" "$cache/prefix/include" "$cache/prefix/lib"
prefix="$cache/prefix"

# apt-get source needs a deb-src entry for the suite the machine installs from.
ensure_deb_src() {
  apt-get source --print-uris "$1" 2>/dev/null | grep -q '\.dsc' && return
  [ "$(id -u)" -eq 0 ] || { echo "error: add a deb-src line for Debian's suite (needs root) and run again" >&2; exit 1; }
  . /etc/os-release
  echo "Adding Debian's source packages for $VERSION_CODENAME"
  cat >/etc/apt/sources.list.d/sandbox-deb-src.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -q
}

# Unpacks Debian's source of $1 (with Debian's patches) into src/ once; prints the folder.
debian_source() {
  local package="$1" version dir
  version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)"
  [ -n "$version" ] || { ensure_deb_src "$package"; version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)"; }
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
  if built "$name" "$id"; then echo "$name: cached"; return; fi
  echo "$name: building $version for wasm"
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
    [ -e "/usr/include/$h" ] || { echo "error: /usr/include/$h is missing (make deps installs it)" >&2; exit 1; }
  done
  ln -sfn /usr/include/glm "$prefix/headers/glm"
  ln -sfn /usr/include/nlohmann "$prefix/headers/nlohmann"
  ln -sfn /usr/include/stb "$prefix/stb"
}

link_host_headers
dir="$(debian_source pugixml)"
build_library pugixml "$(cat "$dir/.unpacked")" "$dir/tree" -DPUGIXML_BUILD_TESTS=OFF
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "error: /usr/src/googletest is missing (Debian's googletest)" >&2; exit 1; }
build_library googletest "$(dpkg-query -W -f='${Version}' googletest)" /usr/src/googletest -DBUILD_GMOCK=OFF \
  -Dgtest_disable_pthreads=ON
dir="$(debian_source bullet)"
TARGETS="LinearMath BulletCollision BulletDynamics" INSTALL=install_bullet \
  build_library bullet "$(cat "$dir/.unpacked")" "$dir/tree" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF
echo "web dependencies ready in $prefix"
