#!/usr/bin/env bash
# The real TarveloDemo in a window (under xvfb-run, 800 x 480): every screen opened through the
# menu with xdotool, acted on, and the reaction read back from the X server.
# Usage: ScreensTest.sh <TarveloDemo> <data folder> <XwdPixel> [folder for one screenshot per screen]
# The demo runs with the layers configuration, so that the menu offers the Layer screen.
set -u
demo=$1 data=$2 probe=$3 shots=${4:-}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/Footlight.log" ] && tail -n 30 "$work/Footlight.log"; exit 1; }
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

dump() { xwd -root -silent > "$work/shot.xwd" 2>/dev/null; }
# Waits until every "x y RRGGBB tolerance" holds, at most about 10 s.
expect_screen() {
  local what=$1; shift
  local args=("$@")
  for _ in $(seq 1 200); do
    dump
    local ok=1
    for ((i = 0; i < ${#args[@]}; i += 4)); do
      "$probe" "$work/shot.xwd" "${args[i]}" "${args[i+1]}" "${args[i+2]}" "${args[i+3]}" > /dev/null || { ok=0; break; }
    done
    [ $ok -eq 1 ] && return 0
    sleep 0.05
  done
  for ((i = 0; i < ${#args[@]}; i += 4)); do
    echo "  at ${args[i]},${args[i+1]}: $("$probe" "$work/shot.xwd" "${args[i]}" "${args[i+1]}" 000000 0) expected ${args[i+2]}"
  done
  fail "$what"
}
# The checksum of a rectangle "x y w h" now.
region() { dump; "$probe" --sum "$work/shot.xwd" "$@"; }
# Waits until the rectangle differs from the checksum given first.
expect_change() {
  local what=$1 before=$2; shift 2
  for _ in $(seq 1 200); do
    [ "$(region "$@")" != "$before" ] && return 0
    sleep 0.05
  done
  fail "$what: nothing changed in $*"
}
shoot() { [ -n "$shots" ] && { dump; "$probe" --png "$work/shot.xwd" "$shots/screen-$1.png" 0 0 800 480 || fail "screenshot $1"; }; return 0; }
click() { xdotool mousemove "$1" "$2" click 1; }
drag() { xdotool mousemove "$1" "$2" mousedown 1 mousemove "$3" "$4" sleep 0.2 mousemove "$5" "$6" sleep 0.2 mouseup 1; }

# The menu: the button at the upper left, then the icon of entry $1 in the open box (ten icons of
# 66 in one line from x = 70).
open_screen() {
  click 33 32
  sleep 0.7
  click $((70 + $1 * 66 + 33)) 38
  expect_screen "$2 dialog" 400 30 "$3" 2
  sleep 0.3
}

cp -r "$data/." "$work/" && cd "$work" && rm -f Footlight.log
"$demo" --config FootlightConfigLayers.xml > out.txt 2>&1 &
pid=$!
for _ in $(seq 1 400); do
  [ -n "$(xdotool search --name '^Tarvelo ' 2>/dev/null | head -n 1)" ] && break
  kill -0 $pid 2>/dev/null || fail "the demo ended before it showed a window"
  sleep 0.05
done

# Animation, the first screen: "bounce" drops the picture onto the bottom.
expect_screen "Animation dialog" 400 30 c04030 2
bottom=$(region 300 420 64 60)
click 90 440
expect_change "the falling picture" "$bottom" 300 420 64 60
expect_screen "the picture at the bottom (its sun)" 332 448 ffe070 6
# "InfoText" shows the info box over the video buttons and hides it again.
click 645 450
expect_screen "the info box" 685 390 ffffff 24
click 645 450
expect_screen "the info box hidden" 685 390 e2e7ee 3
# Hidden, the box leaves the clicks to what lies under it: "Forward" moves the video on.
sleep 0.5
video=$(region 480 110 300 200)
click 690 384
expect_change "the video after Forward under the hidden info box" "$video" 480 110 300 200
shoot animation
# A message box: its light panel over the dimmed screen; its OK button closes it.
click 745 450
expect_screen "the message box" 260 125 efefef 0
shoot messagebox
click 400 340
expect_screen "the message box closed" 260 125 efefef 40
"$probe" "$work/shot.xwd" 260 125 efefef 0 > /dev/null && fail "the message box stayed"

# Controls: the slider moves the radial bar.
open_screen 1 Controls 30a050
bar=$(region 420 100 100 100)
drag 110 130 200 130 390 130
expect_change "the radial bar" "$bar" 420 100 100 100
shoot controls

# Advanced: "High" drives the gauge (and the wheel with it) up.
open_screen 2 Advanced 3060c0
gauge=$(region 580 110 210 200)
click 445 400
expect_change "the gauge and the wheel" "$gauge" 580 110 210 200
sleep 2.2
shoot advanced

# Data: "Zoom in" on the x axis widens the chart's grid.
open_screen 3 Data a07820
chart=$(region 20 110 360 200)
click 78 438
expect_change "the chart" "$chart" 20 110 360 200
# "Auto refresh" feeds the plot its sine and cosine rows.
plot=$(region 440 270 340 150)
click 321 391
expect_change "the plot" "$plot" 440 270 340 150
sleep 6
shoot data

# Container: dragging the carousel turns it.
open_screen 4 Container 8040b0
carousel=$(region 20 100 440 240)
drag 300 220 330 220 420 220
expect_change "the carousel" "$carousel" 20 100 440 240
shoot container

# Keyboard: "Rotate" turns the text a quarter.
open_screen 5 Keyboard 30a0a0
text=$(region 20 170 360 120)
click 285 360
expect_change "the turned text" "$text" 20 170 360 120
# The on-screen keyboard (390 x 240 at 400, 150; four rows of 60, the English first row of ten
# keys) types into the password field: the check box shows it in clear, then "q" and "w".
click 350 130
sleep 0.5
password=$(region 20 110 300 40)
click 419 180
expect_change "the typed q" "$password" 20 110 300 40
sleep 0.3
password=$(region 20 110 300 40)
click 458 180
expect_change "the typed w" "$password" 20 110 300 40
shoot keyboard

# Settings: the background combo box, entry "Run-length": the tinted background at once.
open_screen 6 Settings 606870
background=$(region 380 440 40 30)
click 460 130
sleep 0.5
click 300 208
expect_change "the tinted background" "$background" 380 440 40 30
shoot settings

# Playground: dragging the slider turns the gauge, which shares its data-pool entry; the button
# "100" writes that entry, which the bar and the value text show too; the first check box's
# command hides the bar.
open_screen 7 Playground d06080
gauge=$(region 490 104 150 150)
drag 166 130 190 130 260 130
expect_change "the gauge after the slider" "$gauge" 490 104 150 150
bar=$(region 20 110 460 80)
click 324 224
expect_change "the bar and the text after the button" "$bar" 20 110 460 80
shoot playground
bar=$(region 20 165 360 20)
click 38 288
expect_change "the bar hidden" "$bar" 20 165 360 20

# Layer: with the configuration's layers the screen shows its content, not the notice. "Layer 1"
# shows the first layer over its place in changing colours; switched off, it keeps its last
# colour, which the alpha slider fades.
open_screen 8 Layer 5a9020
layer=$(region 20 150 180 200)
click 110 380
expect_change "the first layer switched on" "$layer" 20 150 180 200
sleep 0.3
layer=$(region 20 150 180 200)
expect_change "the first layer's colour" "$layer" 20 150 180 200
click 110 380
sleep 0.5
layer=$(region 20 150 180 200)
drag 372 125 340 125 200 125
expect_change "the first layer faded" "$layer" 20 150 180 200
sleep 0.3
layer=$(region 20 150 180 200)
xdotool mousemove 600 380
sleep 0.5
[ "$(region 20 150 180 200)" = "$layer" ] || fail "the faded layer changed without input"
shoot layer

open_screen 9 Extras 5040a0
shoot extras

kill -INT $pid
wait $pid; rc=$?
pid=
[ $rc -eq 0 ] || fail "exit code after SIGINT $rc"
grep -q 'ERROR' Footlight.log && fail "an ERROR line in the log"
echo "PASS: screens"
