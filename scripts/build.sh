#!/usr/bin/env bash
# Configures and builds one preset: build.sh [default|asan|tsan]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
