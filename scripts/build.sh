#!/usr/bin/env bash
# Usage: build.sh [PRESET [TARGET]]. By default builds build/release/vostrela.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
cmake --preset "$preset"
cmake --build "build/$preset" --target "${2:-vostrela}"
