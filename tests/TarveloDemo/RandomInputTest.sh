#!/usr/bin/env bash
# Random input through the real TarveloDemo, replayed from an event record by the program's own
# recording and playback input, on SDL's offscreen video and dummy audio, in a copy of the data
# set in a temporary folder.
# Usage: RandomInputTest.sh <case> <TarveloDemo> <data folder> <RandomRecord>
#   random        a few thousand events over every screen: the program ends by itself with exit
#                 code 0, without a sanitizer report or an error line, having shown every screen
#   deterministic one record replayed twice ends on the same screen (the final F1 screenshots)
# TARVELO_RANDOM_SEED replays another seed; a failure prints the seed it ran with.
set -u
case_name=$1 demo=$2 data=$3 generator=$4
seed=${TARVELO_RANDOM_SEED:-20261215}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "seed $seed (TARVELO_RANDOM_SEED=$seed replays it)"
fail() {
  echo "FAIL (seed $seed): $*"
  [ -f "$last/Footlight.log" ] && grep -v '^DEBUG' "$last/Footlight.log" | tail -n 30
  [ -f "$last/out.txt" ] && grep -A30 -m1 'Sanitizer\|runtime error' "$last/out.txt"
  exit 1
}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
last=

# Replays the record in a fresh copy of the data set in $work/<name>; fails unless the program
# ends by itself with exit code 0 and without a sanitizer report.
replay() {
  last=$work/$1
  mkdir -p "$last" && cp -r "$data/." "$last/" && rm -f "$last/Footlight.log" "$last"/screenshot_*.bmp
  cp "$work/record.dat" "$last/other_resources/EventRecord.dat"
  (cd "$last" && TARVELO_REPLAY=1 timeout 800 "$demo" > out.txt 2>&1); local rc=$?
  [ $rc -eq 124 ] && fail "the program did not end by itself"
  [ $rc -eq 0 ] || fail "exit code $rc"
  grep -q 'Sanitizer\|runtime error' "$last/out.txt" && fail "sanitizer report"
  grep -q 'CFootlightBase::RunReplay: replaying the event record' "$last/Footlight.log" || fail "no replay"
}

# The newest screenshot of a run: the one the record's last key wrote.
final_screen() { ls "$1"/screenshot_*.bmp 2>/dev/null | sort -t_ -k2 -n | tail -n 1; }

case $case_name in
random)
  "$generator" "$seed" 3000 "$work/record.dat" || fail "no record"
  replay run
  grep 'ERROR' "$last/Footlight.log" && fail "an ERROR line in the log"
  for screen in Advanced Animation Container Controls Data Extras Keyboard Playground Settings; do
    grep -q "LoadDialogFromFile: Opening file '$screen'" "$last/Footlight.log" || fail "screen $screen never shown"
  done
  [ -n "$(final_screen "$last")" ] || fail "no final screenshot"
  ;;
deterministic)
  "$generator" "$seed" 600 "$work/record.dat" || fail "no record"
  replay first
  first=$(final_screen "$last")
  replay second
  second=$(final_screen "$last")
  [ -n "$first" ] && [ -n "$second" ] || fail "no final screenshot"
  [ "$(basename "$first")" = "$(basename "$second")" ] || fail "the runs wrote different screenshots"
  cmp -s "$first" "$second" || fail "the final screens differ"
  ;;
*)
  echo "unknown case $case_name"; exit 2 ;;
esac
echo "PASS: $case_name"
