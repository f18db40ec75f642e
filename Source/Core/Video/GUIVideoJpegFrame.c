/* GUIVideoJpegFrame: libjpeg with an in-memory source, priming tables and setjmp error recovery.
   Kept in C so that no C++ frame with destructors lies between setjmp and libjpeg's longjmp. */
#include "GUIVideoJpegFrame.h"

#include <setjmp.h>
#include <stdio.h>
#include <string.h>

#include <jerror.h>
#include <jpeglib.h>

typedef struct
{
    struct jpeg_error_mgr kPub;
    jmp_buf kJump;
    char* acMessage;
    size_t uMessageSize;
} ErrorMgr_t;

static void OnError(j_common_ptr pkInfo)
{
    ErrorMgr_t* pkErr = (ErrorMgr_t*)pkInfo->err;
    char acBuffer[JMSG_LENGTH_MAX];
    (*pkInfo->err->format_message)(pkInfo, acBuffer);
    if (pkErr->uMessageSize > 0)
    {
        strncpy(pkErr->acMessage, acBuffer, pkErr->uMessageSize - 1);
        pkErr->acMessage[pkErr->uMessageSize - 1] = 0;
    }
    longjmp(pkErr->kJump, 1);
}

/* Warnings (such as corrupt data that libjpeg works around) are not worth a line on stderr. */
static void OnMessage(j_common_ptr pkInfo) { (void)pkInfo; }

/* Entropy data that ends early, or a scan that is not a whole sequential one, would be filled up
   with zeros: a frame that makes libjpeg warn about that is refused, so that a few bytes cannot
   stand for a picture of any size. Other warnings are passed over. */
static void OnEmit(j_common_ptr pkInfo, int iLevel)
{
    const int iCode = pkInfo->err->msg_code;
    if (iLevel < 0 && (iCode == JWRN_HIT_MARKER || iCode == JWRN_JPEG_EOF || iCode == JWRN_NOT_SEQUENTIAL))
        OnError(pkInfo);
}

static void InitSource(j_decompress_ptr pkInfo) { (void)pkInfo; }
static void TermSource(j_decompress_ptr pkInfo) { (void)pkInfo; }

/* The whole buffer was there from the start: asking for more means the frame is cut short. */
static boolean FillInput(j_decompress_ptr pkInfo)
{
    ERREXIT(pkInfo, JERR_INPUT_EOF);
    return FALSE;
}

static void SkipInput(j_decompress_ptr pkInfo, long lBytes)
{
    struct jpeg_source_mgr* pkSrc = pkInfo->src;
    if (lBytes <= 0)
        return;
    if ((unsigned long)lBytes > pkSrc->bytes_in_buffer)
        FillInput(pkInfo);
    pkSrc->next_input_byte += lBytes;
    pkSrc->bytes_in_buffer -= (size_t)lBytes;
}

/* The source lives in the permanent pool and is pointed at each buffer in turn. */
static void UseBuffer(j_decompress_ptr pkInfo, const unsigned char* pub, size_t uSize)
{
    struct jpeg_source_mgr* pkSrc = pkInfo->src;
    if (pkSrc == NULL)
    {
        pkSrc = (struct jpeg_source_mgr*)(*pkInfo->mem->alloc_small)((j_common_ptr)pkInfo, JPOOL_PERMANENT,
                                                                     sizeof(struct jpeg_source_mgr));
        pkSrc->init_source = InitSource;
        pkSrc->fill_input_buffer = FillInput;
        pkSrc->skip_input_data = SkipInput;
        pkSrc->resync_to_restart = jpeg_resync_to_restart;
        pkSrc->term_source = TermSource;
        pkInfo->src = pkSrc;
    }
    pkSrc->next_input_byte = pub;
    pkSrc->bytes_in_buffer = uSize;
}

int GUIVideoDecodeJpegFrame(const GUIVideoJpegJob_t* pkJob, char* acMessage, size_t uMessageSize)
{
    struct jpeg_decompress_struct kInfo;
    ErrorMgr_t kErr;
    volatile int iResult = GUI_VIDEO_JPEG_OK;
    JSAMPROW pRow = pkJob->pubRow;

    if (uMessageSize > 0)
        acMessage[0] = 0;
    memset(&kInfo, 0, sizeof(kInfo));
    kInfo.err = jpeg_std_error(&kErr.kPub);
    kErr.kPub.error_exit = OnError;
    kErr.kPub.output_message = OnMessage;
    kErr.kPub.emit_message = OnEmit;
    kErr.acMessage = acMessage;
    kErr.uMessageSize = uMessageSize;
    if (setjmp(kErr.kJump) != 0)
    {
        jpeg_destroy_decompress(&kInfo);
        return GUI_VIDEO_JPEG_ERROR;
    }
    jpeg_create_decompress(&kInfo);

    /* Motion-JPEG frames as a rule carry no Huffman tables: those of the priming stream stay
       defined in the decompressor when it is set back to its start state. */
    if (pkJob->pubPriming != NULL && pkJob->uPrimingSize > 0)
    {
        UseBuffer(&kInfo, pkJob->pubPriming, pkJob->uPrimingSize);
        jpeg_read_header(&kInfo, FALSE);
        jpeg_abort_decompress(&kInfo);
    }

    UseBuffer(&kInfo, pkJob->pubFrame, pkJob->uFrameSize);
    jpeg_read_header(&kInfo, TRUE);
    if (kInfo.image_width != pkJob->uiWidth || kInfo.image_height != pkJob->uiHeight)
    {
        if (uMessageSize > 0)
            snprintf(acMessage, uMessageSize, "%ux%u", (unsigned)kInfo.image_width, (unsigned)kInfo.image_height);
        iResult = GUI_VIDEO_JPEG_SIZE;
    }
    else if (kInfo.num_components != 1 && kInfo.num_components != 3)
    {
        if (uMessageSize > 0)
            snprintf(acMessage, uMessageSize, "%d", kInfo.num_components);
        iResult = GUI_VIDEO_JPEG_COMPONENTS;
    }
    else if (kInfo.arith_code || kInfo.progressive_mode || kInfo.comps_in_scan != kInfo.num_components)
    {
        /* Motion-JPEG frames are one baseline scan: other codings have no bound on how many
           pixels a few bytes make, and would keep a whole picture of coefficients. */
        if (uMessageSize > 0)
            snprintf(acMessage, uMessageSize, "not a single Huffman-coded sequential scan");
        iResult = GUI_VIDEO_JPEG_ERROR;
    }
    else
    {
        /* Grey frames too come out in colour. */
        kInfo.out_color_space = pkJob->iColourSpace != 0 ? (J_COLOR_SPACE)pkJob->iColourSpace : JCS_RGB;
        kInfo.dct_method = JDCT_FLOAT;
        jpeg_start_decompress(&kInfo);
        while (kInfo.output_scanline < kInfo.output_height)
        {
            const unsigned uiRow = kInfo.output_scanline;
            JSAMPROW pTarget = pkJob->iColourSpace != 0 ? pkJob->pubDirect + uiRow * pkJob->uDirectPitch : pRow;
            if (jpeg_read_scanlines(&kInfo, &pTarget, 1) != 1)
                ERREXIT(&kInfo, JERR_INPUT_EOF);
            if (pkJob->iColourSpace == 0)
                pkJob->pfnRow(pkJob->pvContext, pkJob->pubRow, uiRow);
        }
        jpeg_finish_decompress(&kInfo);
    }
    jpeg_destroy_decompress(&kInfo);
    return iResult;
}
