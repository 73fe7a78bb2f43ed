#!/usr/bin/env bash
# fuzz/run.sh - builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each of them from the shipped data and small valid records.
#   bash fuzz/run.sh SECONDS [TARGET...]    each target for SECONDS (by hand: 600)
#   bash fuzz/run.sh --runs N [TARGET...]   each target for N inputs (CI: a few thousand); net_receive, whose
#                                           inputs wait for loopback round trips, for a tenth of them
# TARGET is a name of fuzz/CMakeLists.txt without "fuzz_" (level_gnd, server, ...); none means all.
# FUZZ_JOBS=2 runs two targets at a time. The corpus each target grows stays in build-fuzz/fuzz/corpus/,
# a crashing input lands in build-fuzz/fuzz/crashes/, one line per target goes to build-fuzz/fuzz/report.txt.
# FUZZ_BUILD names another build folder. Exits 1 when a target found a fault.
set -uo pipefail
cd "$(dirname "$0")/.."
limit=()
runs=
case "${1:-}" in
  --runs) [ -n "${2:-}" ] || { echo "usage: $0 SECONDS|--runs N [TARGET...]" >&2; exit 2; }
          # a fixed seed: a short run finds the same inputs every time
          runs=$2; limit=(-seed="${FUZZ_SEED:-1}"); what="$2 runs"; shift 2 ;;
  ''|-*)  echo "usage: $0 SECONDS|--runs N [TARGET...]" >&2; exit 2 ;;
  *)      limit=(-max_total_time="$1"); what="$1 s"; shift ;;
esac

build=${FUZZ_BUILD:-build-fuzz}
bash tools/install-deps.sh clang-14 libclang-rt-14-dev || exit 1   # libFuzzer and the sanitizer runtimes
# the build's output is shown only when it fails
mkdir -p "$build"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOB_FUZZ=ON \
  -DQUOB_TESTS=OFF -DQUOB_BENCH=OFF >"$build/fuzz-build.txt" 2>&1 &&
  cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_all >>"$build/fuzz-build.txt" 2>&1 ||
  { tail -40 "$build/fuzz-build.txt" >&2; echo "fuzz/run.sh: the fuzz build failed" >&2; exit 1; }

dir=$build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$dir"/fuzz_*; do
    name=${t##*/fuzz_}
    [ "$name" = seeds ] || targets+=("$name")
  done
fi
rm -rf "$dir/seeds"
"$dir/fuzz_seeds" "$build/game" "$dir/seeds" || exit 1
mkdir -p "$dir/corpus" "$dir/crashes" "$dir/logs"
: >"$dir/report.txt"
# a smaller quarantine and no fill of new blocks: the level targets free and make thousands of nodes an
# input, and run several times faster so; use-after-free is still caught within the quarantine
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:max_malloc_fill_size=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_AUDIODRIVER=dummy

run_one() {   # $1 target name
  local t=$1 log=$dir/logs/$1.txt
  mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
  local seeds=$dir/seeds/$t
  [ -d "$seeds" ] || seeds=
  local count=()
  if [ -n "$runs" ]; then
    count=(-runs="$runs")
    [ "$t" = net_receive ] && count=(-runs="$(( (runs + 9) / 10 ))")
  fi
  "$dir/fuzz_$t" "${limit[@]}" "${count[@]}" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" $seeds >"$log" 2>&1
  local status=$? runs rate secs verdict=clean
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    verdict="FOUND: $(grep -m1 -E 'ERROR:|runtime error|SUMMARY|abort|Test unit written' "$log" | cut -c1-160)"
  fi
  printf '%-22s %9s runs %6s s %7s/s  %s\n' "$t" "${runs:-?}" "${secs:-?}" "${rate:-?}" "$verdict" >>"$dir/report.txt"
  return $status
}

echo "fuzzing ${#targets[@]} targets, $what each"
failed=0
jobs=${FUZZ_JOBS:-1}
running=0
for t in "${targets[@]}"; do
  [ -x "$dir/fuzz_$t" ] || { echo "no fuzz target fuzz_$t" >&2; failed=1; continue; }
  run_one "$t" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
sort "$dir/report.txt"
total=$(wc -l <"$dir/report.txt")
found=$(grep -c FOUND "$dir/report.txt")
echo "fuzz targets: $((total - found)) clean, $found with a finding"
[ $failed -eq 0 ] && [ "$found" -eq 0 ]
