#!/usr/bin/env bash
# installs the Debian packages that building, running and testing QUOB need (root or sudo), and the
# packages named as arguments (the fuzz build's clang)
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libstb-dev libenet-dev libgl-dev
          libgtest-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri xdotool iproute2 libx11-dev libxtst-dev imagemagick fonts-dejavu-core "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
