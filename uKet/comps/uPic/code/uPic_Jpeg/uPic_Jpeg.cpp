// uPic_Jpeg: libjpeg set-up, the file source manager, error recovery by setjmp and the row conversion.
//
// libjpeg reports errors by calling error_exit, which must not return. It jumps back to the
// recovery point of the running Init or Load. Every frame between the setjmp and the jump
// (these functions, libjpeg's C frames and the callbacks below) holds only trivially
// destructible objects, so the jump skips no destructor; nothing is thrown across libjpeg.
#include "uPic_Jpeg.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw.h"
#include "uDrw_Bitmap.h"

#include <jerror.h>

#include <cstring>
#include <new>

namespace
{
uPicJpeg_SourceMgr* SourceOf(j_decompress_ptr cinfo) { return reinterpret_cast<uPicJpeg_SourceMgr*>(cinfo->src); }

void my_error_exit(j_common_ptr cinfo)
{
    // The message is formatted as the standard manager would, and dropped: the loader reports
    // nothing.
    char acBuffer[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200];
    (*cinfo->err->format_message)(cinfo, acBuffer);
    my_error_mgr* pkErr = reinterpret_cast<my_error_mgr*>(cinfo->err);
    longjmp(pkErr->setjmp_buffer, 1);
}

// Warnings are counted as the standard manager does but not printed: the loader reports
// nothing. A scan whose data ran short is noted for the scan check.
void uPicJpeg_EmitMessage(j_common_ptr cinfo, int iLevel)
{
    if (iLevel >= 0)
        return;
    ++cinfo->err->num_warnings;
    uPicJpeg_NoteWarning(cinfo);
}

void uPicJpeg_InitSource(j_decompress_ptr cinfo) { SourceOf(cinfo)->bStartOfFile = true; }

boolean uPicJpeg_FillInputBuffer(j_decompress_ptr cinfo)
{
    uPicJpeg_SourceMgr* pkSrc = SourceOf(cinfo);
    const uB_UInt uiRead = pkSrc->pFile->Read8(pkSrc->pubBuffer, uPic_Jpeg::INPUT_BUFFER_SIZE);
    int bStartOfFile = pkSrc->bStartOfFile ? 1 : 0;
    const boolean bResult = uPicJpeg_DeliverInput(cinfo, pkSrc->pubBuffer, uiRead, &bStartOfFile);
    pkSrc->bStartOfFile = false;
    return bResult;
}

void uPicJpeg_TermSource(j_decompress_ptr) {}
}  // namespace

uPic_Jpeg::uPic_Jpeg() : m_bHeaderRead(false)
{
    std::memset(&cinfo, 0, sizeof(cinfo));
    std::memset(&jerr, 0, sizeof(jerr));
    m_pkFile = nullptr;
}

uPic_Jpeg::~uPic_Jpeg() { Release(); }

void uPic_Jpeg::Release()
{
    // Destroying a destroyed or never created decompressor is harmless in libjpeg.
    jpeg_destroy_decompress(&cinfo);
    uPicJpeg_SourceMgr* pkSrc = SourceOf(&cinfo);
    if (pkSrc != nullptr)
    {
        delete[] pkSrc->pubBuffer;
        delete pkSrc;
        cinfo.src = nullptr;
    }
    m_bHeaderRead = false;
}

uB_Bool uPic_Jpeg::Init(uB_File* pkFile)
{
    Release();
    if (pkFile == nullptr)
        return false;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = my_error_exit;
    jerr.pub.emit_message = uPicJpeg_EmitMessage;
    if (setjmp(jerr.setjmp_buffer) != 0)
    {
        Release();
        return false;
    }
    // The library's own macro passes the version and structure size it was built with.
    jpeg_create_decompress(&cinfo);

    uPicJpeg_SourceMgr* pkSrc = new (std::nothrow) uPicJpeg_SourceMgr;
    if (pkSrc == nullptr)
    {
        Release();
        return false;
    }
    std::memset(pkSrc, 0, sizeof(*pkSrc));
    cinfo.src = &pkSrc->pub;
    pkSrc->pubBuffer = new (std::nothrow) uB_UByte[INPUT_BUFFER_SIZE];
    if (pkSrc->pubBuffer == nullptr)
    {
        Release();
        return false;
    }
    pkSrc->pub.init_source = uPicJpeg_InitSource;
    pkSrc->pub.fill_input_buffer = uPicJpeg_FillInputBuffer;
    pkSrc->pub.skip_input_data = uPicJpeg_SkipInput;
    pkSrc->pub.resync_to_restart = jpeg_resync_to_restart;
    pkSrc->pub.term_source = uPicJpeg_TermSource;
    pkSrc->pub.bytes_in_buffer = 0;
    pkSrc->pub.next_input_byte = nullptr;
    pkSrc->pFile = pkFile;
    pkSrc->bStartOfFile = true;
    uPicJpeg_StartScanCheck(&cinfo, &m_tScans);

    jpeg_read_header(&cinfo, TRUE);
    // CMYK and YCCK would leave the rows unwritten; sides past the limit would not fit a bitmap.
    if ((cinfo.num_components != 1 && cinfo.num_components != 3) ||
        !IsValidSize(cinfo.image_width, cinfo.image_height) || !uPicJpeg_FitsFileSize(&cinfo, pkFile->GetFilesize()))
    {
        Release();
        return false;
    }
    m_bHeaderRead = true;
    return true;
}

uB_Bool uPic_Jpeg::Load(uDrw_Bitmap* pkBitmap)
{
    if (!m_bHeaderRead)
        return false;
    uB_UByte* const pubData = LockTarget(pkBitmap);
    if (pubData == nullptr)
    {
        Release();
        return false;
    }
    const uB_UInt uiPitch = pkBitmap->GetPitch();
    const uB_UInt uiWidth = GetWidth() < pkBitmap->GetWidth() ? GetWidth() : pkBitmap->GetWidth();
    const uB_UInt uiHeight = GetHeight() < pkBitmap->GetHeight() ? GetHeight() : pkBitmap->GetHeight();
    if (setjmp(jerr.setjmp_buffer) != 0)
    {
        pkBitmap->Unlock(0, 0, 0, 0);
        Release();
        return false;
    }
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo writes the same samples as blue, green, red, 0xFF: the little-endian word
    // 0xFFRRGGBB, straight into the bitmap's rows.
    cinfo.out_color_space = JCS_EXT_BGRA;
#endif
    jpeg_start_decompress(&cinfo);
    const int iComponents = cinfo.output_components;
    // Full size, and grey, RGB or the word layout: anything else is not what the rows below take.
    if (cinfo.output_width != cinfo.image_width ||
        (iComponents != 4 && iComponents != cinfo.num_components))
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    const bool bInPlace = iComponents == 4 && GetWidth() <= pkBitmap->GetWidth();
    JSAMPARRAY ppRow = nullptr;
    if (!bInPlace)
        ppRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                           cinfo.output_width * static_cast<JDIMENSION>(iComponents), 1);
    uB_UInt y = 0;
    while (y < uiHeight && cinfo.output_scanline < cinfo.output_height)
    {
        if (bInPlace)
        {
            // Several rows at once where libjpeg has them.
            JSAMPROW apRows[8];
            JDIMENSION uiRows = 0;
            for (; uiRows < 8 && y + uiRows < uiHeight; ++uiRows)
                apRows[uiRows] = pubData + static_cast<size_t>(y + uiRows) * uiPitch;
            const JDIMENSION uiRead = jpeg_read_scanlines(&cinfo, apRows, uiRows);
            y += uiRead > 0 ? uiRead : 1;
            continue;
        }
        const JDIMENSION uiRead = jpeg_read_scanlines(&cinfo, ppRow, 1);
        if (uiRead == 1)
        {
            uB_UInt* puiOut = reinterpret_cast<uB_UInt*>(pubData + static_cast<size_t>(y) * uiPitch);
            const JSAMPLE* pSample = ppRow[0];
            if (iComponents == 1)
            {
                for (uB_UInt x = 0; x < uiWidth; ++x)
                    puiOut[x] = 0xFF000000u | (static_cast<uB_UInt>(pSample[x]) * 0x010101u);
            }
            else
            {
                const int iStep = iComponents;
                // RGB, or blue, green, red, 0xFF in the word layout.
                const int iR = iComponents == 4 ? 2 : 0, iB = iComponents == 4 ? 0 : 2;
                for (uB_UInt x = 0; x < uiWidth; ++x, pSample += iStep)
                    puiOut[x] = 0xFF000000u | (static_cast<uB_UInt>(pSample[iR]) << 16) |
                                (static_cast<uB_UInt>(pSample[1]) << 8) | pSample[iB];
            }
        }
        // A row that did not come is left as it is.
        ++y;
    }
    // A bitmap lower than the image stops early; finishing would then be an error.
    if (cinfo.output_scanline < cinfo.output_height)
        jpeg_abort_decompress(&cinfo);
    else
        jpeg_finish_decompress(&cinfo);
    pkBitmap->Unlock(0, 0, 0, 0);
    m_bHeaderRead = false;
    return true;
}
