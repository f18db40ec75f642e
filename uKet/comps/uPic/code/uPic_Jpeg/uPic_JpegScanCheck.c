/* uPic_JpegScanCheck: the scan progression check and the size bound of libjpeg readers. */
#include "uPic_JpegScanCheck.h"

#include <string.h>

#include <jerror.h>

/* Called by libjpeg before each piece of input it takes in; checks each scan once, when it starts. */
static void CheckScan(j_common_ptr pkCommon)
{
    j_decompress_ptr cinfo = (j_decompress_ptr)pkCommon;
    uPicJpeg_ScanCheck* pkCheck = (uPicJpeg_ScanCheck*)cinfo->progress;
    int ci, k;
    if (cinfo->input_scan_number == pkCheck->iScan)
        return;
    pkCheck->iScan = cinfo->input_scan_number;
    /* A file cut short ends in its last scan; a short scan with another after it is damage. */
    if (pkCheck->bShortScan)
        ERREXIT(cinfo, JERR_BAD_PROGRESSION);
    {
        /* Sequential scans carry whole blocks at full precision. */
        const int iFirst = cinfo->progressive_mode ? cinfo->Ss : 0;
        const int iLast = cinfo->progressive_mode ? (cinfo->Se < DCTSIZE2 ? cinfo->Se : DCTSIZE2 - 1) : DCTSIZE2 - 1;
        const int iHigh = cinfo->progressive_mode ? cinfo->Ah : 0;
        const int iLow = cinfo->progressive_mode ? cinfo->Al : 0;
        for (ci = 0; ci < cinfo->comps_in_scan && ci < MAX_COMPS_IN_SCAN; ++ci)
        {
            const int iComponent = cinfo->cur_comp_info[ci]->component_index;
            signed char* pcBits;
            if (iComponent < 0 || iComponent >= MAX_COMPONENTS)
                ERREXIT(cinfo, JERR_BAD_PROGRESSION);
            pcBits = pkCheck->aacBits[iComponent];
            for (k = iFirst; k <= iLast; ++k)
            {
                /* A coefficient's first scan starts from nothing; each later one refines the bit
                   that the one before stopped at. Anything else sends bits already there. */
                const int bAdvances = pcBits[k] < 0 ? iHigh == 0 : iHigh != 0 && iHigh == pcBits[k];
                if (!bAdvances)
                    ERREXIT(cinfo, JERR_BAD_PROGRESSION);
                pcBits[k] = (signed char)iLow;
            }
        }
    }
}

void uPicJpeg_StartScanCheck(j_decompress_ptr cinfo, uPicJpeg_ScanCheck* pkCheck)
{
    memset(pkCheck, 0, sizeof(*pkCheck));
    memset(pkCheck->aacBits, 0xFF, sizeof(pkCheck->aacBits));
    pkCheck->pub.progress_monitor = CheckScan;
    cinfo->progress = &pkCheck->pub;
}

void uPicJpeg_NoteWarning(j_common_ptr cinfo)
{
    if (cinfo->err->msg_code == JWRN_HIT_MARKER && cinfo->progress != NULL &&
        cinfo->progress->progress_monitor == CheckScan)
        ((uPicJpeg_ScanCheck*)cinfo->progress)->bShortScan = 1;
}

int uPicJpeg_FitsFileSize(j_decompress_ptr cinfo, unsigned long long ullFileSize)
{
    const unsigned long long ullPixels = (unsigned long long)cinfo->image_width * cinfo->image_height;
    return ullPixels <= ullFileSize * 8 * 64;
}

boolean uPicJpeg_DeliverInput(j_decompress_ptr cinfo, JOCTET* pubBuffer, size_t uiRead, int* pbStartOfFile)
{
    if (uiRead == 0)
    {
        if (*pbStartOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        pubBuffer[0] = 0xFF;
        pubBuffer[1] = JPEG_EOI;
        uiRead = 2;
    }
    cinfo->src->next_input_byte = pubBuffer;
    cinfo->src->bytes_in_buffer = uiRead;
    *pbStartOfFile = 0;
    return TRUE;
}

void uPicJpeg_SkipInput(j_decompress_ptr cinfo, long lCount)
{
    struct jpeg_source_mgr* pkSrc = cinfo->src;
    if (lCount <= 0)
        return;
    while (lCount > (long)pkSrc->bytes_in_buffer)
    {
        lCount -= (long)pkSrc->bytes_in_buffer;
        (*pkSrc->fill_input_buffer)(cinfo);
    }
    pkSrc->next_input_byte += lCount;
    pkSrc->bytes_in_buffer -= (size_t)lCount;
}
