#!/usr/bin/env bash
# Runs a command under an X server of its own: RunUnderXvfb.sh <width>x<height>x<depth> <command> [args]
# Xvfb picks a free display number itself and names it once it accepts connections, so that
# programs started side by side never race for one number (as `xvfb-run -a` can, leaving one
# program on another's server with the wrong cookie) nor connect before the server is up.
set -u
geometry=$1
shift
dir=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 "$geometry" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 400); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "RunUnderXvfb: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    xvfb=
    exit 1
  fi
  sleep 0.05
done
display=$(head -n 1 "$dir/display")
if [ -z "$display" ]; then
  echo "RunUnderXvfb: Xvfb named no display within 20 s" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
exit $status
