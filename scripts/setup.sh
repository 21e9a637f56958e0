#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Quick when everything
# is already present. Shared by run.sh and test.sh.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.1-0-dev libboost-dev libutfcpp-dev libstb-dev libimgui-dev
  libfreetype-dev libthai-dev libthai-data libdatrie-dev libfribidi-dev
  libglew-dev zlib1g-dev libsdl2-dev
  xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils
  imagemagick librsvg2-bin fonts-dejavu-core fonts-dejavu-extra
  fonts-wqy-microhei fonts-tlwg-loma-ttf fonts-kacst-one clang libclang-rt-dev lld dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
