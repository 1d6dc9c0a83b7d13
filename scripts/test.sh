#!/usr/bin/env bash
# Usage: test.sh [release|sanitize]. Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
scripts/build.sh "$preset" all
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error \
  --timeout 600
