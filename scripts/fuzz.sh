#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target: fuzz.sh [seconds per target, default 60]
# Each target first runs over its seeds and its kept corpus, then fuzzes for the time given.
# Corpora, logs and crash inputs stay outside the source tree, in $FL_FUZZ_DIR (default
# ~/.cache/footlight-fuzz); FL_FUZZ_JOBS targets run at once (default: the number of cores).
# A crash, hang, leak or oversized allocation leaves its input in <dir>/crashes and fails the script.
set -euo pipefail
started=$SECONDS
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
work=${FL_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/footlight-fuzz}
jobs=${FL_FUZZ_JOBS:-$(nproc)}
"$top/scripts/setup.sh"
cd "$top"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=$top/build/fuzz/fuzz
rm -rf "$work/seeds" "$work/logs"
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
"$bin/fuzz_seeds" "$work/seeds"

run_target() {
  local name=$1 max_len=$2 dict=$3
  local corpus=$work/corpus/$name
  mkdir -p "$corpus" "$work/seeds/$name"
  local args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
              -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$work/crashes/$name-")
  [ "$dict" != "-" ] && args+=(-dict="$dict")
  local dirs=("$corpus" "$work/seeds/$name")
  [ -d "$top/fuzz/seeds/$name" ] && dirs+=("$top/fuzz/seeds/$name")
  local start=$SECONDS
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$bin/$name" "${args[@]}" "${dirs[@]}" >"$work/logs/$name.log" 2>&1; then
    local cov execs
    cov=$(grep -o 'cov: [0-9]*' "$work/logs/$name.log" | tail -1 | cut -d' ' -f2)
    execs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/logs/$name.log" | grep -o '[0-9]*$')
    printf '%-28s ok    %4ss  cov %-6s exec/s %s\n' "$name" "$((SECONDS - start))" "${cov:-?}" "${execs:-?}"
  else
    printf '%-28s FAIL  see %s\n' "$name" "$work/logs/$name.log"
    grep -E '^==[0-9]+==ERROR|^SUMMARY|Test unit written|runtime error' "$work/logs/$name.log" | head -5 | sed 's/^/    /'
    return 1
  fi
}
export -f run_target
export work seconds bin top

status=0
grep -v '^$' "$bin/targets.txt" | xargs -P "$jobs" -L 1 bash -c 'run_target "$@"' _ || status=1
if [ $status -ne 0 ]; then
  echo "fuzz.sh: a target failed; its input is in $work/crashes" >&2
fi
echo "fuzz.sh: $(grep -c . "$bin/targets.txt") targets, $((SECONDS - started)) s with the build"
exit $status
