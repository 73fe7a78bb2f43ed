#!/usr/bin/env bash
# installs what is missing, builds the game and starts it on the bundled data
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/game/quob
