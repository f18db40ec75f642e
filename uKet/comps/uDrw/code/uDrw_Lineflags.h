// uDrw_Lineflags: the flag word of every line drawn by the line templates.
#ifndef UDRW_LINEFLAGS_H
#define UDRW_LINEFLAGS_H

// The edge-quality and clipping bits have the same values as the bitmap's DrawLine_Flags, so
// that a caller's flags pass through unchanged. 0x40000 and 0x80000 have no name; the round
// caps receive the whole nibble 0xF0000.
enum uDrw_Lineflags
{
    uDrw_LF_NONE = 0,
    uDrw_LF_ROUND_START = 0x1,
    uDrw_LF_ROUND_END = 0x2,
    uDrw_LF_ANTIALIAS = 0x10000,
    uDrw_LF_HQ_AA = 0x20000,
    // The caller promises that the line lies inside the bitmap.
    uDrw_LF_DO_NOT_CLIP = 0x100000,
    // Wide-line end treatment; DrawLine sets _S itself for lines narrower than 3.
    uDrw_LF_WIDE_S = 0x1000000,
    uDrw_LF_WIDE_T = 0x2000000,
    uDrw_LF_WIDE = 0x3000000,
    uDrw_LF_WIDE_2 = 0x4000000,
    // Colour from the screen's line pattern.
    uDrw_LF_PATTERN = 0x8000000,
    // Move the screen's pattern offset on by the line's length afterwards.
    uDrw_LF_ADVANCEPATTERN = 0x10000000,
    // One reference length of pattern covers the whole line.
    uDrw_LF_RESCALEPATTERN = 0x20000000,
    // Added by DrawLine to every clipped wide line.
    uDrw_LF_AA_CLIP_END_PART_CORRECTION = 0x40000000
};

#endif
