#!/usr/bin/env bash
# Sets up, builds everything and starts the demo program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" default
# The demo reads its configuration and data set from the working directory.
cd "$top/FL_TarveloDemo/Data"
exec "$top/build/default/FL_TarveloDemo/TarveloDemo" "$@"
