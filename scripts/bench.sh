#!/usr/bin/env bash
# Usage: bench.sh [NAME...]. Runs the benchmarks of those folders of bench/, by default all, and
# prints their figures as one table. Fails when one misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh release benchmarks >&2
names=("$@")
[ $# -gt 0 ] || mapfile -t names < <(dirname bench/*/CMakeLists.txt | cut -d/ -f2)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '| %-56s | %6s | %6s | %-6s | %-20s |\n' Figure Value Target Result 'Ours / baseline'
echo '|---|---|---|---|---|'
status=0
for name in "${names[@]}"; do
  mkdir "$scratch/$name"
  "build/release/bench/bench_$name" "$scratch/$name" || status=1
  rm -r "${scratch:?}/$name"
done
exit "$status"
