/* uPic_JpegScanCheck: the bounds that keep a forged JPEG file from costing more than its bytes
   are worth, shared by every libjpeg reader (written in C, so that libjpeg's longjmp crosses C
   frames only). */
#ifndef UPIC_JPEGSCANCHECK_H
#define UPIC_JPEGSCANCHECK_H

#include <stdio.h>

#include <jpeglib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Watches the scans while libjpeg takes them in: each scan must carry the coefficient bits that
   the progression still lacks, and one whose data ran short (a damaged or forged file) may be
   followed by no other. Otherwise a file of empty or repeated scans makes libjpeg walk the whole
   image once per scan, thousands of times. */
typedef struct uPicJpeg_ScanCheck
{
    struct jpeg_progress_mgr pub;
    int iScan;      /* the last scan checked */
    int bShortScan; /* the data of a scan ran out before its blocks did */
    /* Per component and coefficient: -1 before its first scan, else the low bit of its last one. */
    signed char aacBits[MAX_COMPONENTS][DCTSIZE2];
} uPicJpeg_ScanCheck;

/* Resets the check and installs it as the decompressor's progress monitor. */
void uPicJpeg_StartScanCheck(j_decompress_ptr cinfo, uPicJpeg_ScanCheck* pkCheck);
/* To be called for every warning: notes a scan whose data ran short. */
void uPicJpeg_NoteWarning(j_common_ptr cinfo);
/* Huffman coding spends at least one bit on every 8x8 block, so a file that holds fewer bits than
   the header's blocks is cut or forged: decoding it would only allocate the image (and, for
   progressive files, libjpeg's whole coefficient array) for grey filler. Arithmetic coding can go
   below that on flat pictures, but its data gives no bound at all; such files are held to the
   same one. Nonzero when the header's pixels fit the file's size. */
int uPicJpeg_FitsFileSize(j_decompress_ptr cinfo, unsigned long long ullFileSize);

#ifdef __cplusplus
}
#endif

#endif
