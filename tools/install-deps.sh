#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, if any are missing, and any
# further packages named on the command line (extra tools of some make targets).
# Uses apt-get directly as root, sudo otherwise; says clearly what to do when neither works.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libopenal-dev libpugixml-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them as an administrator (apt-get install ...) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
