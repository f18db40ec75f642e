#!/usr/bin/env bash
# Sets up, builds everything and starts the demo program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" default
demo="$top/build/default/FL_TarveloDemo/TarveloDemo"
if [ -x "$demo" ]; then
  cd "$top/FL_TarveloDemo" && exec "$demo" "$@"
fi
echo "Everything is built; the demo program TarveloDemo is not built yet."
