#!/usr/bin/env bash
# Runs the real TarveloDemo program.
# Usage: ProgramTest.sh <case> <TarveloDemo> <data folder> [XwdPixel for window, RandomRecord for elsewhere]
#   help      "--help" and an unknown option: the usage text, no window, exit 0
#   missing   a "--config" file that does not exist: exit 1
#   version7  a configuration of version 7: the reader's errors, the clean shutdown, exit 1
#   elsewhere from another folder with "--resourcepath": every file, the fonts included, is found
#   norecord  TARVELO_REPLAY without an event record: an ERROR line, exit 1
#   nodisplay no display and no driver asked for: an ERROR line, exit 1 instead of an unseen run
#   window    (under xvfb-run) the demo in a window: first dialog, menu, a switch, SIGINT
set -u
case_name=$1 demo=$2 data=$3 probe=${4:-}
work=$(mktemp -d)
pid=
# A failing check must not leave the demo running: xvfb-run would wait for it.
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/Footlight.log" ] && tail -n 30 "$work/Footlight.log"; exit 1; }
export SDL_AUDIODRIVER=dummy
# SDL's software renderer: what was presented is what the X server shows, and no OpenGL driver
# is probed (its libraries keep allocations the leak checker would report).
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# Sanitized builds: the leak checker ignores what the system's D-Bus library keeps.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

case $case_name in
help)
  cd "$work" && "$demo" --help > out.txt 2>&1; rc=$?
  [ $rc -eq 0 ] || fail "--help exit code $rc"
  [ "$(grep -c '^INFO: ' out.txt)" -eq 18 ] || fail "expected the 18 usage lines"
  grep -qx 'INFO: Usage:  Footlight \[options\]' out.txt || fail "no usage head line"
  grep -q 'CFootlightStartupLinux::ConstructWrapperClasses' Footlight.log && fail "wrappers were built"
  # An unknown option prints the same usage and ends the same way.
  "$demo" --bogus > out.txt 2>&1; rc=$?
  [ $rc -eq 0 ] || fail "unknown option exit code $rc"
  grep -qx 'INFO: Usage:  Footlight \[options\]' out.txt || fail "no usage after an unknown option"
  grep -qx 'WARNING: ignoring unknown option: --bogus' out.txt || fail "no warning for the unknown option"
  grep -q 'CFootlightStartupLinux::ConstructWrapperClasses' Footlight.log && fail "wrappers were built"
  ;;
missing)
  cd "$work" && "$demo" --config nothere.xml > out.txt 2>&1; rc=$?
  [ $rc -eq 1 ] || fail "missing configuration exit code $rc"
  grep -q 'Configurator::LoadConfiguration: Could not open file "nothere.xml".' Footlight.log || fail "no open error"
  grep -q 'CFootlightStartupLinux::ConstructWrapperClasses' Footlight.log && fail "wrappers were built"
  ;;
version7)
  cd "$work" && printf '<Configuration>\n<FileVersion>7</FileVersion>\n</Configuration>\n' > FootlightConfig.xml
  "$demo" > out.txt 2>&1; rc=$?
  [ $rc -eq 1 ] || fail "version 7 exit code $rc"
  grep -q 'Invalid file version 7.' Footlight.log || fail "no version error"
  grep -q 'An unrecoverable error occurred. Executing clean shutdown.' Footlight.log || fail "no clean shutdown"
  grep -q 'Input media destruction' Footlight.log || fail "no wrapper teardown"
  ;;
elsewhere)
  # Every font the list names lies in the data folder, named relative to it.
  while read -r font; do
    [[ $font == /* ]] && fail "absolute font path $font"
    [ -f "$data/$font" ] || fail "font $font not in the data folder"
  done < <(sed -n 's:.*<FontPath>\(.\+\)</FontPath>.*:\1:p' "$data/fonts_Fonts.xml")
  # A copy of the data set whose event record only waits and presses F1, run from another
  # folder: the program draws its first screen, writes the screenshot there and ends by itself.
  mkdir "$work/data" "$work/run" && cp -r "$data/." "$work/data/"
  "$probe" 1 0 "$work/data/other_resources/EventRecord.dat" > /dev/null || fail "no event record"
  cd "$work/run"
  TARVELO_REPLAY=1 SDL_VIDEODRIVER=offscreen timeout 60 "$demo" --resourcepath "$work/data/" > out.txt 2>&1; rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc"
  grep -q "LoadImg: Opening file 'images/light/icon_" Footlight.log || fail "the GUI was not built"
  grep -E 'ERROR|WARNING|Could not' Footlight.log && fail "errors in the log"
  [ -f screenshot_0.bmp ] || fail "no screenshot in the folder the demo was started in"
  ;;
norecord)
  # Asked to replay without an event record: an ERROR line and exit 1, not a run that waits for input.
  cp -r "$data/." "$work/" && cd "$work" && rm -f Footlight.log other_resources/EventRecord.dat
  TARVELO_REPLAY=1 SDL_VIDEODRIVER=offscreen timeout 60 "$demo" > out.txt 2>&1; rc=$?
  [ $rc -eq 1 ] || fail "exit code without an event record $rc"
  grep -q 'ERROR: CFootlightBase::RunReplay: TARVELO_REPLAY is set, but there is no event record' Footlight.log ||
    fail "no replay error"
  ;;
nodisplay)
  cp -r "$data/." "$work/" && cd "$work" && rm -f Footlight.log
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$demo" > out.txt 2>&1; rc=$?
  [ $rc -eq 1 ] || fail "exit code without a display $rc"
  grep -q 'ERROR: CGfxEnvSDL2::CreateScreen: No display found' Footlight.log || fail "no display error"
  grep -q 'An unrecoverable error occurred. Executing clean shutdown.' Footlight.log || fail "no clean shutdown"
  ;;
window)
  cp -r "$data/." "$work/" && cd "$work" && rm -f Footlight.log
  "$demo" > out.txt 2>&1 &
  pid=$!
  wid=
  for _ in $(seq 1 400); do
    wid=$(xdotool search --name '^Tarvelo ' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 $pid 2>/dev/null || fail "the demo ended before it showed a window"
    sleep 0.05
  done
  [ -n "$wid" ] || fail "no window with the caption"
  caption=$(xdotool getwindowname "$wid")
  [[ $caption =~ ^Tarvelo\ [0-9]+\.[0-9]+\.[0-9]+\ \(.+/uDrw\)$ ]] || fail "caption '$caption'"
  # Waits until every "x y RRGGBB tolerance" holds on a dump of the screen, at most about 10 s
  # (sanitized builds draw slowly; a normal one passes at the first or second dump).
  expect_screen() {
    local what=$1; shift
    for _ in $(seq 1 200); do
      xwd -root -silent > shot.xwd 2>/dev/null
      local ok=1 args=("$@")
      for ((i = 0; i < ${#args[@]}; i += 4)); do
        "$probe" shot.xwd "${args[i]}" "${args[i+1]}" "${args[i+2]}" "${args[i+3]}" > /dev/null || { ok=0; break; }
      done
      [ $ok -eq 1 ] && return 0
      sleep 0.05
    done
    for ((i = 0; i < ${#args[@]}; i += 4)); do
      echo "  at ${args[i]},${args[i+1]}: $("$probe" shot.xwd "${args[i]}" "${args[i+1]}" "${args[i+2]}" 0) expected ${args[i+2]}"
    done
    fail "$what"
  }
  # The first dialog ("Animation": red band over the demo picture) and the closed menu button
  # (light arrow on dark).
  expect_screen "first dialog and menu button" 400 30 c04030 2  33 10 303a46 2  33 30 f0f0f0 2  20 44 303a46 2  400 300 d9e0e6 3
  xdotool mousemove 33 32 click 1
  sleep 0.5
  # Open. The SDL2 input reports multiple touches, so "Extras" joins the eight: nine icons of 66
  # centred in the 668 right of the button, from x = 66 + 37, their colours at their upper left;
  # the box's grey over the band right of them, and the arrow pointing up.
  expect_screen "icon box and icons" 112 14 d03020 2  178 14 20a040 2  244 14 2050d0 2  310 14 d0a020 2 \
    376 14 9030c0 2  442 14 20b0b0 2  508 14 707070 2  574 14 e07090 2  640 14 6040a0 2 \
    700 40 c9b0ad 4  20 44 f0f0f0 2
  xdotool mousemove 202 38 click 1
  # "Controls": the green band at both ends of the title.
  expect_screen "Controls dialog" 400 30 30a050 2  700 20 30a050 2
  kill -INT $pid
  wait $pid; rc=$?
  pid=
  [ $rc -eq 0 ] || fail "exit code after SIGINT $rc"
  grep -q 'Configurator::LoadConfiguration: Opened file "FootlightConfig.xml".' Footlight.log || fail "no start-up line"
  grep -q 'CFootlightStartupLinux::ConstructWrapperClasses' Footlight.log || fail "no wrapper line"
  grep -q 'ERROR' Footlight.log && fail "an ERROR line in the log"
  ;;
*)
  echo "unknown case $case_name"; exit 2 ;;
esac
echo "PASS: $case_name"
