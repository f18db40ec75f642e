#!/usr/bin/env bash
# Refreshes the README's pictures of the demo: builds the demo and the screen reader, then runs the
# end-to-end screen test under Xvfb, which writes one PNG per screen into docs/ as it goes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
cd "$top"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j3 --target TarveloDemo XwdPixel
mkdir -p docs
xvfb-run -a -s "-screen 0 800x480x24" bash tests/TarveloDemo/ScreensTest.sh \
  "$top/build/$preset/FL_TarveloDemo/TarveloDemo" "$top/FL_TarveloDemo/Data" \
  "$top/build/$preset/tests/TarveloDemo/XwdPixel" "$top/docs"
ls docs/screen-*.png
