/* uPic_JpegScanCheck: the bounds that keep a forged JPEG file from costing more than its bytes
   are worth, and the input steps of a file source, shared by every libjpeg reader (written in C,
   so that libjpeg's longjmp crosses C frames only). */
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

/* Hands libjpeg the uiRead bytes just read into pubBuffer (at least two bytes long). Nothing read
   is an error at the start of the file (*pbStartOfFile set); later it is a file cut short, which
   ends in a fake end-of-image marker after a warning, so that what was read still decodes. */
boolean uPicJpeg_DeliverInput(j_decompress_ptr cinfo, JOCTET* pubBuffer, size_t uiRead, int* pbStartOfFile);
/* The source manager's skip: refills through its fill_input_buffer while the count exceeds the
   buffer; a count of 0 or less does nothing. */
void uPicJpeg_SkipInput(j_decompress_ptr cinfo, long lCount);

#ifdef __cplusplus
}
#endif

#endif
