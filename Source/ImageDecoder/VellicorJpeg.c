/* VellicorJpeg: libjpeg from the decoder's file, 4096 bytes at a time, with setjmp recovery. */
#include "VellicorJpeg.h"

#include <string.h>

#include <jerror.h>

/* The source manager and its job, in the decompressor's permanent pool. */
typedef struct VellicorSource
{
    /* pub has to stay the first member: libjpeg holds only a pointer to it in cinfo->src, and the
       callbacks below cast that pointer back to the whole VellicorSource. */
    struct jpeg_source_mgr pub;
    const VellicorJob* pkJob;
    int bStartOfFile; /* true until the first fill of the load delivered data */
    uPicJpeg_ScanCheck kScans;
} VellicorSource;

/* Formats libjpeg's message into acMessage, where the caller can read it after a
   VELLICOR_LIBJPEG_ERROR. It then jumps to the setjmp in VellicorDecode, which destroys the
   decompressor and returns, so control never comes back into libjpeg. */
static void ErrorExit(j_common_ptr cinfo)
{
    VellicorErrorMgr* pkErr = (VellicorErrorMgr*)cinfo->err;
    (*cinfo->err->format_message)(cinfo, pkErr->acMessage);
    longjmp(pkErr->kJump, 1);
}

/* Warnings go to the standard output of the error manager; a scan that ran short is noted. */
static void EmitMessage(j_common_ptr cinfo, int iLevel)
{
    /* libjpeg passes a negative level for warnings (corrupt data it can go past) and zero or more
       for trace messages. Only warnings are noted for the scan check, but every message still goes
       to the saved standard emitter. */
    VellicorErrorMgr* pkErr = (VellicorErrorMgr*)cinfo->err;
    if (iLevel < 0)
        uPicJpeg_NoteWarning(cinfo);
    pkErr->pfnStandardEmit(cinfo, iLevel);
}

/* libjpeg calls this when it starts reading, so every load begins with the start-of-file flag set. */
static void InitSource(j_decompress_ptr cinfo) { ((VellicorSource*)cinfo->src)->bStartOfFile = 1; }

static boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    VellicorSource* pkSrc = (VellicorSource*)cinfo->src;
    const VellicorJob* pkJob = pkSrc->pkJob;
    /* Reads at most one buffer's worth (4096 bytes) into the job's own buffer. What happens to the
       byte count, including zero at the end of the file, is left to uPicJpeg_DeliverInput. */
    const unsigned uiRead = pkJob->pfnRead(pkJob->pvUser, pkJob->pubInput, VELLICOR_INPUT_BUFFER_SIZE);
    return uPicJpeg_DeliverInput(cinfo, pkJob->pubInput, uiRead, &pkSrc->bStartOfFile);
}

/* Nothing to release: the source lives in the permanent pool and goes with
   jpeg_destroy_decompress, and the input buffer belongs to the job. */
static void TermSource(j_decompress_ptr cinfo) { (void)cinfo; }

int VellicorDecode(struct jpeg_decompress_struct* pkInfo, VellicorErrorMgr* pkErr, const VellicorJob* pkJob)
{
    VellicorSource* pkSrc;
    JSAMPARRAY ppRow;
    /* volatile because the value must be read after a longjmp; a non-volatile local changed after
       setjmp would have an indeterminate value there. */
    volatile int iResult = VELLICOR_OK;

    memset(pkInfo, 0, sizeof(*pkInfo));
    memset(pkErr, 0, sizeof(*pkErr));
    pkInfo->err = jpeg_std_error(&pkErr->pub);
    /* The standard emitter is kept before it is replaced, because EmitMessage forwards every
       message to it. */
    pkErr->pfnStandardEmit = pkErr->pub.emit_message;
    pkErr->pub.error_exit = ErrorExit;
    pkErr->pub.emit_message = EmitMessage;
    /* setjmp comes before any libjpeg call that can fail, so an error anywhere below, including in
       jpeg_create_decompress, returns here with a nonzero value. */
    if (setjmp(pkErr->kJump) != 0)
    {
        jpeg_destroy_decompress(pkInfo);
        return iResult != VELLICOR_OK ? iResult : VELLICOR_LIBJPEG_ERROR;
    }
    jpeg_create_decompress(pkInfo);
    /* The permanent pool keeps the source alive until jpeg_destroy_decompress and frees it there,
       so no separate free is needed on any way out. */
    pkSrc = (VellicorSource*)(*pkInfo->mem->alloc_small)((j_common_ptr)pkInfo, JPOOL_PERMANENT, sizeof(VellicorSource));
    memset(pkSrc, 0, sizeof(*pkSrc));
    pkSrc->pub.init_source = InitSource;
    pkSrc->pub.fill_input_buffer = FillInputBuffer;
    pkSrc->pub.skip_input_data = uPicJpeg_SkipInput;
    pkSrc->pub.resync_to_restart = jpeg_resync_to_restart;
    pkSrc->pub.term_source = TermSource;
    pkSrc->pkJob = pkJob;
    pkInfo->src = &pkSrc->pub;
    uPicJpeg_StartScanCheck(pkInfo, &pkSrc->kScans);

    /* With TRUE, a stream that holds only tables and no image is an error that leaves through
       ErrorExit. */
    jpeg_read_header(pkInfo, TRUE);
    /* These checks run on the header alone, before decompression starts and before pfnStart is
       called, so a refused file never makes the caller allocate. */
    if (pkInfo->jpeg_color_space == JCS_CMYK || pkInfo->jpeg_color_space == JCS_YCCK)
        iResult = VELLICOR_COLOUR_SPACE;
    else if (pkInfo->image_width < 1 || pkInfo->image_height < 1 || pkInfo->image_width > 32767 ||
             pkInfo->image_height > 32767 || !uPicJpeg_FitsFileSize(pkInfo, pkJob->ullFileSize))
        iResult = VELLICOR_TOO_LARGE;
    if (iResult != VELLICOR_OK)
    {
        jpeg_destroy_decompress(pkInfo);
        return iResult;
    }
    jpeg_start_decompress(pkInfo);
    /* output_components is known only after jpeg_start_decompress. Anything other than grey (1) or
       RGB (3) leaves through ErrorExit as VELLICOR_LIBJPEG_ERROR. */
    if (pkInfo->output_components != 1 && pkInfo->output_components != 3)
        ERREXIT(pkInfo, JERR_CONVERSION_NOTIMPL);
    /* A single row of output_width × components samples, for example 640 × 3 = 1920 for RGB. It
       sits in the image pool, which finish, abort or destroy release. */
    ppRow = (*pkInfo->mem->alloc_sarray)((j_common_ptr)pkInfo, JPOOL_IMAGE,
                                         pkInfo->output_width * (JDIMENSION)pkInfo->output_components, 1);
    /* pfnStart learns the output size before the first row, so the caller can make room for
       exactly output_height rows. */
    if (!pkJob->pfnStart(pkJob->pvUser, pkInfo->output_width, pkInfo->output_height, pkInfo->output_components))
    {
        jpeg_destroy_decompress(pkInfo);
        return VELLICOR_REFUSED;
    }
    {
        JDIMENSION y;
        /* The loop always runs output_height times, so pfnRow is called exactly once per row,
           whatever libjpeg delivers. */
        for (y = 0; y < pkInfo->output_height; ++y)
        {
            /* A row that does not come still takes its place, so the rows below stay where they belong. */
            const JDIMENSION uiRead = jpeg_read_scanlines(pkInfo, ppRow, 1);
            /* jpeg_read_scanlines returns 0 when the input has run dry and the source suspends;
               the caller then gets null instead of stale samples. */
            pkJob->pfnRow(pkJob->pvUser, uiRead == 1 ? ppRow[0] : NULL);
        }
    }
    /* jpeg_finish_decompress expects every scanline to have been read. When rows were missing, the
       decompression is aborted instead. */
    if (pkInfo->output_scanline < pkInfo->output_height)
        jpeg_abort_decompress(pkInfo);
    else
        jpeg_finish_decompress(pkInfo);
    jpeg_destroy_decompress(pkInfo);
    /* A file that ended early still returns VELLICOR_OK, with the missing rows reported as nulls. */
    return VELLICOR_OK;
}
