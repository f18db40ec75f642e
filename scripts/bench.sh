#!/usr/bin/env bash
# Builds the optimised tree, runs the renderer and framework benchmarks and prints one table: operation, size,
# ours, peer, ratio. Medians of BENCH_REPS runs (5), pinned to the cores BENCH_CPUS (6,7) when taskset exists: on
# a shared machine other work still shows in the figures, so compare ratios from one run only.
# Usage: scripts/bench.sh [filter]   - only the rows whose operation contains the filter (any case), and only the
# benchmark programs those rows need, are run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
reps=${BENCH_REPS:-5}
cpus=${BENCH_CPUS:-6,7}
mintime=${BENCH_MIN_TIME:-0.2}
filter=${1:-}
cd "$top"

# programs (space-separated)|operation|size|ours|peer|peer name; "<name>:present_ms" is that counter of the
# benchmark.
rows=()
sizes() {  # program, operation, ours, peer, peer name: one row per size 8x8, 64x64, 800x480
  local s
  for s in 8/8 64/64 800/480; do rows+=("$1|$2|${s/\//x}|$3/$s|$4/$s|$5"); done
}
sizes uDrw/bench_uDrw "opaque fill ARGB32" BM_uDrw_FillRect/opaque BM_Memset/argb32 "memset"
sizes uDrw/bench_uDrw "opaque fill A8" BM_uDrw_FillRectA8/opaque BM_Memset/a8 "memset"
sizes uDrw/bench_uDrw "translucent fill ARGB32 (a=128)" BM_uDrw_FillRect/alpha128 BM_Pixman_Fill/over_alpha128 "pixman fill OVER"
sizes uDrw/bench_uDrw "translucent fill A8 (a=128)" BM_uDrw_FillRectA8/alpha128 BM_Pixman_FillA8/over_alpha128 "pixman fill OVER"
sizes uDrw/bench_uDrw_Blit "copy ARGB32" BM_uDrw/copy BM_Memcpy "memcpy"
sizes uDrw/bench_uDrw_Blit "source-over, own alpha" BM_uDrw/over_alpha255 BM_Pixman/over_alpha255 "pixman OVER"
sizes uDrw/bench_uDrw_Blit "source-over, global alpha 128" BM_uDrw/over_alpha128 BM_Pixman/over_alpha128 "pixman OVER + solid mask"
sizes uDrw/bench_uDrw_Blit "source-alpha blit, global 128" BM_uDrw/blit_alpha128 BM_Pixman/over_alpha128 "pixman OVER + solid mask"
sizes uDrw/bench_uDrw_Blit "A8 coverage colour blit" BM_uDrw_Coverage BM_Pixman_Coverage "pixman OVER solid + a8"
for f in rgb565:RGB565:r5g6b5 rgb32:RGB32:x8r8g8b8 rgb555:RGB555:x1r5g5b5; do
  IFS=: read -r key name px <<<"$f"
  sizes uDrw/bench_uDrw_RGB "opaque fill $name" "BM_uDrw_FillOf/${key}_opaque" "BM_Pixman_FillOf/${key}_src_opaque" "pixman fill SRC $px"
  sizes uDrw/bench_uDrw_RGB "translucent fill $name (a=128)" "BM_uDrw_FillOf/${key}_alpha128" "BM_Pixman_FillOf/${key}_over_alpha128" "pixman fill OVER $px"
  sizes uDrw/bench_uDrw_RGB "copy $name" "BM_uDrw_CopyOf/$key" "BM_MemcpyOf/$key" "memcpy"
  sizes uDrw/bench_uDrw_RGB "source-over into $name, own alpha" "BM_uDrw_OverOf/$key" "BM_Pixman_CompositeOf/${key}_over" "pixman OVER a8r8g8b8"
  sizes uDrw/bench_uDrw_RGB "A8 coverage colour blit into $name" "BM_uDrw_CoverageOf/$key" "BM_Pixman_CompositeOf/${key}_solid_a8" "pixman OVER solid + a8"
done
sizes uDrw/bench_uDrw_Blit "copy A8" BM_uDrw_A8/copy BM_MemcpyRows/a8 "memcpy"
sizes uDrw/bench_uDrw_Blit "A8 through an A8 mask into A8" BM_uDrw_A8/masked BM_Pixman_A8/masked "pixman OVER a8 + a8 into a8"
sizes uDrw/bench_uDrw_Blit "A8 coverage colour blit into A8" BM_uDrw_A8/coverage BM_Pixman_A8/coverage "pixman OVER solid + a8 into a8"
sizes uDrw/bench_uDrw_A1 "opaque fill A1" BM_uDrw_A1/fill BM_Pixman_A1/fill_src "pixman fill SRC a1"
sizes uDrw/bench_uDrw_A1 "copy blit A1 to A1" BM_uDrw_A1/copy BM_Pixman_A1/copy_src "pixman SRC a1 to a1"
sizes uDrw/bench_uDrw_A1 "RGB32 through an A1 mask into A1" BM_uDrw_A1/masked BM_Pixman_A1/masked_over "pixman OVER x8r8g8b8 + a1"
rle() {  # operation, key, peer name: run-length images against the same image as ARGB32 pixels, 256 x 256
  local img f
  for img in ui noise; do
    for f in 8 16; do
      rows+=("uDrw/bench_uDrw_RLEBlit|$1 RLE$f ($img)|256x256|BM_RLE/$2/$img/rle$f|BM_RLE/$2/$img/argb32|$3")
    done
  done
}
rows+=(
  "uDrw/bench_uDrw_ScaledBlit|bilinear 2x upscale|256>512|BM_uDrw_StretchBilinear2x|BM_Pixman_ScaleBilinear2x|pixman scale BILINEAR"
  "uDrw/bench_uDrw_ScaledBlit|bilinear 2x upscale A8|256>512|BM_uDrw_StretchBilinear2xA8|BM_Pixman_ScaleBilinear2xA8|pixman scale BILINEAR a8"
  "uDrw/bench_uDrw_ScaledBlit|bilinear 2x upscale RGB565|256>512|BM_uDrw_StretchBilinear2xRGB565|BM_Pixman_ScaleBilinear2xRGB565|pixman scale BILINEAR r5g6b5"
  "uDrw/bench_uDrw_ScaledBlit|bilinear 2x upscale RGB32|256>512|BM_uDrw_StretchBilinear2xRGB32|BM_Pixman_ScaleBilinear2xRGB32|pixman scale BILINEAR x8r8g8b8"
  "uDrw/bench_uDrw_ScaledBlit|bilinear 2x upscale RGB555|256>512|BM_uDrw_StretchBilinear2xRGB555|BM_Pixman_ScaleBilinear2xRGB555|pixman scale BILINEAR x1r5g5b5"
  "uDrw/bench_uDrw_WideLine|256 AA lines, width 5, on A8|800x480|BM_uDrw_WideLineA8/rand:1/w10:50/flags:65536|BM_Cairo_WideLine/a8/rand:1/w10:50/aa:1/round:0|cairo A8 stroke"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on A8|256x256|BM_uDrw_PolygonA8/random40_aa_opaque|BM_Cairo_PolygonA8/random40_aa_opaque|cairo A8 even-odd fill"
  "uDrw/bench_uDrw_WideLine|256 plain lines, width 5, on A1|800x480|BM_uDrw_WideLineA1/rand:1/w10:50/flags:0|BM_Cairo_WideLine/a1/rand:1/w10:50/aa:0/round:0|cairo A1 stroke, no AA"
  "uDrw/bench_uDrw_Poly|plain random 40-gon on A1|256x256|BM_uDrw_PolygonA1/random40_aliased_opaque|BM_Cairo_PolygonA1/random40_aliased_opaque|cairo A1 even-odd fill, no AA"
  "uDrw/bench_uDrw_WideLine|256 AA lines, width 5, on RGB565|800x480|BM_uDrw_WideLineRGB565/rand:1/w10:50/flags:65536|BM_Cairo_WideLine/rgb16_565/rand:1/w10:50/aa:1/round:0|cairo RGB16_565 stroke"
  "uDrw/bench_uDrw_WideLine|256 AA lines, width 5, on RGB32|800x480|BM_uDrw_WideLineRGB32/rand:1/w10:50/flags:65536|BM_Cairo_WideLine/rgb24/rand:1/w10:50/aa:1/round:0|cairo RGB24 stroke"
  "uDrw/bench_uDrw_WideLine|256 AA lines, width 5, on RGB555|800x480|BM_uDrw_WideLineRGB555/rand:1/w10:50/flags:65536|BM_Pixman_WideLineRGB555/rand:1/w10:50|pixman triangles x1r5g5b5"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB565|256x256|BM_uDrw_PolygonOf/rgb565_random40_aa_opaque|BM_Cairo_PolygonOf/rgb16_565_random40_aa_opaque|cairo RGB16_565 even-odd fill"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB565 (a=128)|256x256|BM_uDrw_PolygonOf/rgb565_random40_aa_alpha128|BM_Cairo_PolygonOf/rgb16_565_random40_aa_alpha128|cairo RGB16_565 even-odd fill"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB32|256x256|BM_uDrw_PolygonOf/rgb32_random40_aa_opaque|BM_Cairo_PolygonOf/rgb24_random40_aa_opaque|cairo RGB24 even-odd fill"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB32 (a=128)|256x256|BM_uDrw_PolygonOf/rgb32_random40_aa_alpha128|BM_Cairo_PolygonOf/rgb24_random40_aa_alpha128|cairo RGB24 even-odd fill"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB555|256x256|BM_uDrw_PolygonOf/rgb555_random40_aa_opaque|BM_Pixman_PolygonRGB555/random40_aa_opaque|pixman triangle fan x1r5g5b5"
  "uDrw/bench_uDrw_Poly|AA random 40-gon on RGB555 (a=128)|256x256|BM_uDrw_PolygonOf/rgb555_random40_aa_alpha128|BM_Pixman_PolygonRGB555/random40_aa_alpha128|pixman triangle fan x1r5g5b5"
  "uDrw/bench_uDrw_Poly|translucent rect, polygon path, RGB565 (a=128)|800x480|BM_uDrw_TranslucentRectOf/rgb565/800/480|BM_Pixman_TranslucentRectOf/r5g6b5/800/480|pixman OVER solid r5g6b5"
  "uDrw/bench_uDrw_Poly|translucent rect, polygon path, RGB555 (a=128)|800x480|BM_uDrw_TranslucentRectOf/rgb555/800/480|BM_Pixman_TranslucentRectOf/x1r5g5b5/800/480|pixman OVER solid x1r5g5b5"
  "uDrw/bench_uDrw_Poly|AA 40-point star on RGB565 (a=128)|256x256|BM_uDrw_PolygonOf/rgb565_star40_aa_alpha128|BM_Cairo_PolygonOf/rgb16_565_star40_aa_alpha128|cairo RGB16_565 even-odd fill"
  "uDrw/bench_uDrw_Poly|AA 40-point star on RGB555 (a=128)|256x256|BM_uDrw_PolygonOf/rgb555_star40_aa_alpha128|BM_Pixman_PolygonRGB555/star40_aa_alpha128|pixman triangle fan x1r5g5b5"
  "uDrw/bench_uDrw_ScaledBlit|bilinear rotation 30 deg|256>384|BM_uDrw_Rotate30Bilinear/argb32|BM_Pixman_Rotate30Bilinear/over|pixman rotate BILINEAR"
  "uDrw/bench_uDrw_Poly|translucent rect, polygon path (a=128)|64x64|BM_uDrw_TranslucentRect/64/64|BM_Pixman_TranslucentRect/64/64|pixman OVER solid"
  "uDrw/bench_uDrw_Poly|translucent rect, polygon path (a=128)|800x480|BM_uDrw_TranslucentRect/800/480|BM_Pixman_TranslucentRect/800/480|pixman OVER solid"
  "Platform/bench_Platform_Shapes|64 filled ellipses, radius 100|800x480|BM_Shapes_uDrw/0/100|BM_Shapes_Cairo/0/100|cairo"
  "Platform/bench_Platform_Shapes|64 filled pies 30-300 deg, radius 100|800x480|BM_Shapes_uDrw/2/100|BM_Shapes_Cairo/2/100|cairo"
)
for f in rgb565:RGB565:r5g6b5 rgb32:RGB32:x8r8g8b8 rgb555:RGB555:x1r5g5b5; do
  IFS=: read -r key name px <<<"$f"
  rows+=("uDrw/bench_uDrw_ScaledBlit|bilinear rotation 30 deg $name|256>384|BM_uDrw_Rotate30Bilinear/$key|BM_Pixman_Rotate30Bilinear/${key}_over|pixman rotate BILINEAR $px")
done
rle "plain blit" blit "ARGB32 blit (opaque)"
rle "alpha blit" blitalpha "ARGB32 alpha blit, own mask"
rle "bottom-right 64x64 of" corner64 "ARGB32 blit of the rectangle"
rle "2x magnified" mag2x "ARGB32 nearest StretchBlit 2x"
rows+=(
  "Platform/bench_Platform|1,000-glyph line, 16 px text|800x480|BM_FreeType_Text/16/1|BM_SDLttf_RenderUTF8_Blended/16|SDL2_ttf blended"
  "Platform/bench_Platform_Redraw|present, 1 rect (whole screen)|800x480|BM_RedrawAndPresent/1:present_ms|BM_SDLUploadAndPresent|SDL upload + present"
  "Platform/bench_Platform_Redraw|present, one button|800x480|BM_RedrawOneButton:present_ms|BM_SDLUploadAndPresent|SDL upload + present"
  "Core/bench_Core_Wheel Platform/bench_Platform_Redraw|wheel drag step, 10,000 entries|800x480|BM_Wheel_DragStep/10000|BM_RedrawAndPresent/1|full redraw + present"
  "Platform/bench_Platform_ScrollView|touch scroll view snap step, 1,000 children|800x480|BM_TouchScrollView_SnapStep|BM_ScrollView_Redraw|full redraw of the view"
  "Platform/bench_Platform_ScrollView|scroll view bar adjustment, 1,000 children|800x480|BM_ScrollView_AdjustScrollBars|BM_ScrollView_Redraw|full redraw of the view"
  "Platform/bench_Platform_ScrollView|scroll view filled with 1,000 children|800x480|BM_ScrollView_Fill|BM_ScrollView_Redraw|full redraw of the view"
  "Platform/bench_Platform_Chart|chart, 10,000 values, all visible|800x480|BM_Chart_Draw/0|BM_Cairo_Polyline/10000|cairo polyline w2 + 10,000 circles r3"
  "Platform/bench_Platform_Chart|chart, 10,000 values, 100-value window|800x480|BM_Chart_Draw/1|BM_Cairo_Polyline/100|cairo polyline w2 + 100 circles r3"
  "Platform/bench_Platform_Chart|plot frame, 10 sources x 300 samples|800x480|BM_Plot_Frame|BM_Cairo_PlotPolylines|cairo 10 polylines"
  "Platform/bench_Platform_ListBox|list box scroll frame, 10,000 items|800x480|BM_ListBox_ScrollFrame/10000|BM_ListBox_ScrollFrame/100|the same, 100 items"
  "Platform/bench_Platform_ListBox|list box scroll frame, 10,000 items|800x480|BM_ListBox_ScrollFrame/10000|BM_Cairo_ListRows|cairo rows: rects + DejaVu texts"
  "Platform/bench_Platform_ListBox|list box filled, arranging each, 10,000|800x480|BM_ListBox_Fill/1/10000|BM_ListBox_Fill/0/10000|adding, then arranging once"
  "Platform/bench_ImageCache|image-cache hit, LRU, 1,000 images|32x32|BM_BlitCacheHitLRU/1000|BM_BlitCacheHitLRU/10|the same, 10 images"
  "Platform/bench_ImageCache|image-cache hit, FIFO, 1,000 images|32x32|BM_BlitCacheHitFIFO/1000|BM_BlitCacheHitFIFO/10|the same, 10 images"
  "Platform/bench_ImageCache|image-cache hit, greedy, 1,000 images|32x32|BM_BlitCacheHitGreedy/1000|BM_BlitCacheHitGreedy/10|the same, 10 images"
  "Platform/bench_ImageCache|image-cache hit, LRU, 1,000 images|32x32|BM_BlitCacheHitLRU/1000|BM_BlitWithoutCache/1000|blit without a cache"
  "Platform/bench_ImageCache|image loads through prefetch (64)|32x32|BM_Prefetch/real_time|BM_LoadSynchronously|synchronous loads"
)

selected=()
progs=()
for r in "${rows[@]}"; do
  IFS='|' read -r need op _ <<<"$r"
  if [[ -n "$filter" && "${op,,}" != *"${filter,,}"* ]]; then continue; fi
  selected+=("$r")
  for prog in $need; do
    [[ " ${progs[*]-} " == *" $prog "* ]] || progs+=("$prog")
  done
done
if [[ ${#selected[@]} -eq 0 ]]; then
  echo "no row matches '$filter'" >&2
  exit 1
fi

cmake --preset default >/dev/null
cmake --build --preset default --target "${progs[@]##*/}" >/dev/null
bin=build/default/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpus"); fi
for b in "${progs[@]}"; do
  echo "running $b" >&2
  "${pin[@]}" "$bin/$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_min_time="$mintime" --benchmark_color=false 2>/dev/null >"$out/$(basename "$b").txt"
done
printf '%s\n' "${selected[@]}" >"$out/rows.list"

# name -> median time in microseconds; "<name>:present_ms" -> that counter in microseconds.
awk '
  FNR == NR { nrows++; row_line[nrows] = $0; next }
  $1 ~ /_median$/ {
    name = $1; sub(/_median$/, "", name)
    scale = $3 == "ns" ? 0.001 : ($3 == "ms" ? 1000 : ($3 == "s" ? 1e6 : 1))
    t[name] = $2 * scale
    for (i = 4; i <= NF; ++i)
      if ($i ~ /^present_ms=/) { v = $i; sub(/^present_ms=/, "", v); t[name ":present_ms"] = v * 1000 }
  }
  END {
    printf "%-40s %-9s %12s %12s %-30s %6s\n", "operation", "size", "ours (us)", "peer (us)", "peer", "ratio"
    for (r = 1; r <= nrows; ++r) {
      split(row_line[r], f, "|")
      op = f[2]; size = f[3]; ours = f[4]; peer = f[5]; pname = f[6]
      if (!(ours in t) || !(peer in t)) { printf "%-40s %-9s %12s %12s %-30s %6s\n", op, size, "-", "-", pname, "-"; continue }
      printf "%-40s %-9s %12.3f %12.3f %-30s %6.2f\n", op, size, t[ours], t[peer], pname, t[ours] / t[peer]
    }
  }' FS='\n' "$out/rows.list" FS=' ' $(for b in "${progs[@]}"; do echo "$out/$(basename "$b").txt"; done)
