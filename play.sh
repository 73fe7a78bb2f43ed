#!/usr/bin/env bash
# installs what is missing, builds the game and its data (no tests, benchmarks or server) and starts it
set -euo pipefail
cd "$(dirname "$0")"

# a sound card, or a sound server to play through
has_sound() {
  compgen -G "/dev/snd/pcmC*p" >/dev/null && return 0
  [ -n "${PULSE_SERVER:-}" ] && return 0
  local run=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
  [ -S "$run/pulse/native" ] || [ -S "$run/pipewire-0" ]
}

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target quob gamedata
# with nothing to play sound on, SDL's try of ALSA fills the terminal with alsa-lib's complaints before
# the game goes on silent; the silent driver is asked for at once instead
if [ -z "${SDL_AUDIODRIVER:-}" ] && ! has_sound; then
  export SDL_AUDIODRIVER=dummy
fi
exec build/game/quob
