#!/usr/bin/env bash
# installs what is missing, builds everything twice (plain, then with address, leak and undefined-behaviour
# sanitizers) and runs every test of both builds under a virtual X server; then builds the fuzz targets
# with clang and runs each for a few thousand inputs
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  # -noreset: the X server would reset when its last client leaves, and a game that connects in that
  # moment keeps running with its window gone
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# the sanitized suite checks every program for leaks at its end: ctest sets LSAN_OPTIONS with tests/lsan.supp
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUOB_SANITIZE=ON -DQUOB_BENCH=OFF
FUZZ_JOBS=${FUZZ_JOBS:-4} bash fuzz/run.sh --runs "${FUZZ_RUNS:-2000}"
