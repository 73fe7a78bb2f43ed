#!/usr/bin/env bash
# fuzz/install-deps.sh - what the fuzz build needs beyond the ordinary build: clang 14 with its libFuzzer and
# sanitizer runtimes (root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
