#!/usr/bin/env bash
# Usage: fuzz.sh [SECONDS [TARGET...]]. Runs those fuzzers of fuzz/, by default all, for that long
# each, by default 300 seconds, and prints one table. Fails when one finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "Usage: $0 [SECONDS [TARGET...]]" >&2 && exit 2; }
names=("${@:2}")
[ $# -gt 1 ] ||
  mapfile -t names < <(sed -n 's/^vostrela_fuzzer(\([a-z]*\).*/\1/p' fuzz/CMakeLists.txt)
out=build/fuzz/fuzz

scripts/install-deps.sh clang-16 libclang-rt-16-dev llvm-16 >&2
cmake --preset fuzz >&2
cmake --build build/fuzz --target "${names[@]/#/fuzz_}" >&2

# The corpus is kept, so that each run goes on from the last. A fuzzer ends at its first fault.
run() {
  local work=$out/work/$1 extras=()
  rm -rf "$work/faults"
  mkdir -p "$work/corpus" "$work/faults"
  [ ! -f "fuzz/dictionaries/$1.dict" ] || extras+=("-dict=fuzz/dictionaries/$1.dict")
  echo "Fuzzing $1 for $seconds seconds" >&2
  "$out/fuzz_$1" -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=2048 \
    -purge_allocator_interval=-1 -print_final_stats=1 -artifact_prefix="$work/faults/" \
    "${extras[@]}" "$work/corpus" fuzz/seeds examples tests/fixtures </dev/null &>"$work/log" ||
    echo "$?" >"$work/faults/status"
}
export -f run
export seconds out
# With the usual quarantine, and with purging, half of the time goes into mapping fresh pages.
export ASAN_OPTIONS=quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1
printf '%s\n' "${names[@]}" | xargs --max-procs=4 --max-args=1 bash -c 'run "$0"'

printf '| %-14s | %10s | %6s |\n' Target Executions Faults
echo '|---|--:|--:|'
failed=()
for name in "${names[@]}"; do
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/work/$name/log")
  faults=0
  [ ! -e "$out/work/$name/faults/status" ] || { faults=1 && failed+=("$name"); }
  printf '| %-14s | %10s | %6s |\n' "$name" "${executions:-0}" "$faults"
done
for name in "${failed[@]}"; do
  echo "$name: see $out/work/$name/log; the input is in $out/work/$name/faults" >&2
done
[ "${#failed[@]}" -eq 0 ]
