#!/usr/bin/env bash
# Builds the optimised tree, runs the renderer benchmarks and prints one table: operation, size, ours, peer, ratio.
# Medians of BENCH_REPS runs (5), pinned to the cores BENCH_CPUS (6,7) when taskset exists: on a shared
# machine other work still shows in the figures, so compare ratios from one run only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
reps=${BENCH_REPS:-5}
cpus=${BENCH_CPUS:-6,7}
mintime=${BENCH_MIN_TIME:-0.2}
cd "$top"
cmake --preset default >/dev/null
cmake --build --preset default --target bench_uDrw bench_uDrw_Blit bench_uDrw_ScaledBlit bench_uDrw_RLEBlit bench_Platform \
  bench_Platform_Redraw bench_Core_Wheel >/dev/null
bin=build/default/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpus"); fi
for b in uDrw/bench_uDrw uDrw/bench_uDrw_Blit uDrw/bench_uDrw_ScaledBlit uDrw/bench_uDrw_RLEBlit Platform/bench_Platform \
  Platform/bench_Platform_Redraw Core/bench_Core_Wheel; do
  echo "running $b" >&2
  "${pin[@]}" "$bin/$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_min_time="$mintime" --benchmark_color=false 2>/dev/null >"$out/$(basename "$b").txt"
done

# name -> median time in microseconds; "<name>:present_ms" -> that counter in microseconds.
awk '
  $1 ~ /_median$/ {
    name = $1; sub(/_median$/, "", name)
    scale = $3 == "ns" ? 0.001 : ($3 == "ms" ? 1000 : ($3 == "s" ? 1e6 : 1))
    t[name] = $2 * scale
    for (i = 4; i <= NF; ++i)
      if ($i ~ /^present_ms=/) { v = $i; sub(/^present_ms=/, "", v); t[name ":present_ms"] = v * 1000 }
  }
  function row(op, size, ours, peer, pname) {
    if (!(ours in t) || !(peer in t)) { printf "%-34s %-9s %12s %12s %-30s %6s\n", op, size, "-", "-", pname, "-"; return }
    printf "%-34s %-9s %12.3f %12.3f %-30s %6.2f\n", op, size, t[ours], t[peer], pname, t[ours] / t[peer]
  }
  function sizes(op, ours, peer, pname,   s, n, a) {
    n = split("8/8 64/64 800/480", a, " ")
    for (s = 1; s <= n; ++s) { size = a[s]; gsub("/", "x", size); row(op, size, ours "/" a[s], peer "/" a[s], pname) }
  }
  # Run-length images against the same image as ARGB32 pixels, 256 x 256.
  function rle(op, key, pname,   i, n, img, f) {
    n = split("ui noise", img, " ")
    for (i = 1; i <= n; ++i)
      for (f = 8; f <= 16; f += 8)
        row(op " RLE" f " (" img[i] ")", "256x256", "BM_RLE/" key "/" img[i] "/rle" f, "BM_RLE/" key "/" img[i] "/argb32", pname)
  }
  END {
    printf "%-34s %-9s %12s %12s %-30s %6s\n", "operation", "size", "ours (us)", "peer (us)", "peer", "ratio"
    sizes("opaque fill ARGB32", "BM_uDrw_FillRect/opaque", "BM_Memset/argb32", "memset")
    sizes("opaque fill A8", "BM_uDrw_FillRectA8/opaque", "BM_Memset/a8", "memset")
    sizes("translucent fill ARGB32 (a=128)", "BM_uDrw_FillRect/alpha128", "BM_Pixman_Fill/over_alpha128", "pixman fill OVER")
    sizes("translucent fill A8 (a=128)", "BM_uDrw_FillRectA8/alpha128", "BM_Pixman_FillA8/over_alpha128", "pixman fill OVER")
    sizes("copy ARGB32", "BM_uDrw/copy", "BM_Memcpy", "memcpy")
    sizes("source-over, own alpha", "BM_uDrw/over_alpha255", "BM_Pixman/over_alpha255", "pixman OVER")
    sizes("source-over, global alpha 128", "BM_uDrw/over_alpha128", "BM_Pixman/over_alpha128", "pixman OVER + solid mask")
    sizes("source-alpha blit, global 128", "BM_uDrw/blit_alpha128", "BM_Pixman/over_alpha128", "pixman OVER + solid mask")
    sizes("A8 coverage colour blit", "BM_uDrw_Coverage", "BM_Pixman_Coverage", "pixman OVER solid + a8")
    row("bilinear 2x upscale", "256>512", "BM_uDrw_StretchBilinear2x", "BM_Pixman_ScaleBilinear2x", "pixman scale BILINEAR")
    row("bilinear rotation 30 deg", "256>384", "BM_uDrw_Rotate30Bilinear", "BM_Pixman_Rotate30Bilinear/over", "pixman rotate BILINEAR")
    rle("plain blit", "blit", "ARGB32 blit (opaque)")
    rle("alpha blit", "blitalpha", "ARGB32 alpha blit, own mask")
    rle("bottom-right 64x64 of", "corner64", "ARGB32 blit of the rectangle")
    rle("2x magnified", "mag2x", "ARGB32 nearest StretchBlit 2x")
    row("1,000-glyph line, 16 px", "800x480", "BM_FreeType_Text/16/1", "BM_SDLttf_RenderUTF8_Blended/16", "SDL2_ttf blended")
    row("present, 1 rect (whole screen)", "800x480", "BM_RedrawAndPresent/1:present_ms", "BM_SDLUploadAndPresent", "SDL upload + present")
    row("present, one button", "800x480", "BM_RedrawOneButton:present_ms", "BM_SDLUploadAndPresent", "SDL upload + present")
    row("wheel drag step, 10,000 entries", "800x480", "BM_Wheel_DragStep/10000", "BM_RedrawAndPresent/1", "full redraw + present")
  }' "$out"/*.txt
