#!/usr/bin/env bash
# Prints the speed and memory figures; fails when one misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh release bench_lint >&2
inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
build/release/bench/lint/bench_lint "$inputs"
