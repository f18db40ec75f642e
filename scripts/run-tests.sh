#!/usr/bin/env bash
# Sets up, builds and runs all tests: run-tests.sh [default|asan|tsan]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$preset"
cd "$top"
ctest --preset "$preset"
