// uPic_Png: libpng set-up, read and memory callbacks, error recovery by setjmp and the row reading.
//
// libpng calls the error callback, which must not return; it jumps back through png_longjmp
// to the recovery point set in ReadHeader or ReadRows. Those functions, libpng's C frames and
// the callbacks hold only trivially destructible objects, so the jump skips no destructor.
#include "uPic_Png.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw.h"
#include "uDrw_Bitmap.h"

#include <new>

double uPic_Png::m_dScreenGamma = 2.2;

namespace
{
// zlib's deflate expands its input at most about 1032 times.
const unsigned long long cullDeflateExpansion = 1032;
// Row buffers of the widest image at 16 bits a channel, and zlib's window and tables.
const unsigned long long cullLibraryWorkingSet = 1u << 20;

void png_read_data(png_structp png_ptr, png_bytep data, size_t length)
{
    uB_File* pkFile = static_cast<uB_File*>(png_get_io_ptr(png_ptr));
    // libpng asks for chunk-sized pieces; read in 32-bit counts all the same.
    while (length > 0)
    {
        const uB_UInt uiCount = length > 0x40000000u ? 0x40000000u : static_cast<uB_UInt>(length);
        if (pkFile == nullptr || pkFile->Read8(data, uiCount) != uiCount)
            png_error(png_ptr, "Read error");
        data += uiCount;
        length -= uiCount;
    }
}

// libpng sizes some buffers by a chunk's length field alone (text chunks); nothing it needs is
// larger than the file inflated at deflate's greatest expansion, or than its own rows and
// zlib's state, so a larger request comes from a damaged length and fails as out of memory.
png_voidp png_user_malloc(png_structp png_ptr, png_alloc_size_t size)
{
    const uPic_Png* pkDecoder = static_cast<const uPic_Png*>(png_get_mem_ptr(png_ptr));
    const unsigned long long ullLimit =
        pkDecoder->m_uiFileSize * cullDeflateExpansion + cullLibraryWorkingSet;
    if (size > ullLimit)
        return nullptr;
    return uB_Malloc(size);
}

void png_user_free(png_structp, png_voidp ptr) { uB_Free(ptr); }

// Warnings do not stop decoding and are not printed: the loader reports nothing.
void png_silent_warning(png_structp, png_const_charp) {}

// Back to the recovery point; libpng must never get control again after an error.
void png_cexcept_error(png_structp png_ptr, png_const_charp) { png_longjmp(png_ptr, 1); }
}  // namespace

uPic_Png::uPic_Png()
    : m_bHasAlpha(false), m_uiWidth(0), m_uiHeight(0), m_uiColorBits(0), m_uiFileSize(0), png_ptr(nullptr),
      info_ptr(nullptr)
{
    m_pkFile = nullptr;
}

uPic_Png::~uPic_Png() { Release(); }

void uPic_Png::Release()
{
    if (png_ptr != nullptr)
        png_destroy_read_struct(&png_ptr, info_ptr != nullptr ? &info_ptr : nullptr, nullptr);
    png_ptr = nullptr;
    info_ptr = nullptr;
}

uB_Bool uPic_Png::Init(uB_File* pkFile)
{
    Release();
    m_bHasAlpha = true;
    m_pkFile = pkFile;
    if (pkFile == nullptr)
        return false;
    png_byte aubSignature[8];
    if (pkFile->Read8(aubSignature, 8) != 8 || png_sig_cmp(aubSignature, 0, 8) != 0)
        return false;
    m_uiFileSize = pkFile->GetFilesize();
    png_ptr = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_cexcept_error, png_silent_warning, this,
                                       png_user_malloc, png_user_free);
    if (png_ptr == nullptr)
        return false;
    info_ptr = png_create_info_struct(png_ptr);
    if (info_ptr == nullptr || !ReadHeader())
    {
        Release();
        return false;
    }
    return true;
}

uB_Bool uPic_Png::ReadHeader()
{
    const unsigned long long ullFileSize = m_uiFileSize;
    if (setjmp(png_jmpbuf(png_ptr)) != 0)
        return false;
    png_set_read_fn(png_ptr, m_pkFile, png_read_data);
    png_set_sig_bytes(png_ptr, 8);
    // libpng refuses larger images while reading the header.
    png_set_user_limits(png_ptr, uDrw::cuiMaxBitmapSide, uDrw::cuiMaxBitmapSide);
    png_read_info(png_ptr, info_ptr);

    png_uint_32 uiWidth = 0, uiHeight = 0;
    int iBitDepth = 0, iColorType = 0;
    png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    // The image data inflates to at least its packed samples; an image that the file's bytes
    // cannot hold would only allocate its bitmaps to decode garbage.
    const unsigned long long ullSampleBits = static_cast<unsigned long long>(uiWidth) * uiHeight *
                                             png_get_channels(png_ptr, info_ptr) * static_cast<unsigned>(iBitDepth);
    if (ullSampleBits / 8 > ullFileSize * cullDeflateExpansion)
        return false;

    // Every image becomes 8 bits a channel in the byte order blue, green, red, alpha: the
    // little-endian word 0xAARRGGBB.
    if (iBitDepth == 16)
        png_set_strip_16(png_ptr);
    if (iColorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_expand(png_ptr);
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    if (iBitDepth < 8)
        png_set_expand(png_ptr);
    if (png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS) != 0)
        png_set_expand(png_ptr);
    if (iColorType == PNG_COLOR_TYPE_GRAY || iColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png_ptr);
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png_ptr);
    if (iColorType == PNG_COLOR_TYPE_RGB)
    {
        png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_ptr);
    }
    double dFileGamma = 0.0;
    if (png_get_gAMA(png_ptr, info_ptr, &dFileGamma) != 0)
        png_set_gamma(png_ptr, m_dScreenGamma, dFileGamma);
    // Interlaced images are assembled by libpng when it reads the whole image.
    png_set_interlace_handling(png_ptr);
    png_read_update_info(png_ptr, info_ptr);

    png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_uiColorBits = static_cast<uB_UInt>(iBitDepth);
    // The rows are read straight into 32-bit pixels: anything but four 8-bit channels would
    // not fit them.
    return IsValidSize(uiWidth, uiHeight) && iBitDepth == 8 && png_get_channels(png_ptr, info_ptr) == 4 &&
           png_get_rowbytes(png_ptr, info_ptr) == static_cast<size_t>(uiWidth) * 4;
}

uB_Bool uPic_Png::ReadRows(png_bytepp ppRows)
{
    if (setjmp(png_jmpbuf(png_ptr)) != 0)
        return false;
    png_read_image(png_ptr, ppRows);
    png_read_end(png_ptr, nullptr);
    return true;
}

uB_Bool uPic_Png::Load(uDrw_Bitmap* pkBitmap)
{
    if (png_ptr == nullptr || info_ptr == nullptr)
        return false;
    uB_UByte* pubData = LockTarget(pkBitmap);
    if (pubData == nullptr)
    {
        Release();
        return false;
    }
    const size_t tRowBytes = static_cast<size_t>(m_uiWidth) * 4;
    // libpng writes whole rows: a bitmap smaller than the image gets them through a scratch image.
    const bool bDirect = pkBitmap->GetWidth() >= m_uiWidth && pkBitmap->GetHeight() >= m_uiHeight;
    uB_UByte* pubScratch = nullptr;
    if (!bDirect)
        pubScratch = static_cast<uB_UByte*>(uB_Malloc(tRowBytes * m_uiHeight));
    png_bytepp ppRows = new (std::nothrow) png_bytep[m_uiHeight];
    bool bOk = ppRows != nullptr && (bDirect || pubScratch != nullptr);
    if (bOk)
    {
        for (uB_UInt i = 0; i < m_uiHeight; ++i)
            ppRows[i] = bDirect ? pubData + static_cast<size_t>(i) * pkBitmap->GetPitch() : pubScratch + i * tRowBytes;
        bOk = ReadRows(ppRows);
    }
    if (bOk && !bDirect)
    {
        const uB_UInt uiWidth = m_uiWidth < pkBitmap->GetWidth() ? m_uiWidth : pkBitmap->GetWidth();
        const uB_UInt uiHeight = m_uiHeight < pkBitmap->GetHeight() ? m_uiHeight : pkBitmap->GetHeight();
        for (uB_UInt y = 0; y < uiHeight; ++y)
            uB_Memcpy(pubData + static_cast<size_t>(y) * pkBitmap->GetPitch(), pubScratch + y * tRowBytes,
                      static_cast<size_t>(uiWidth) * 4);
    }
    delete[] ppRows;
    uB_Free(pubScratch);
    Release();
    pkBitmap->Unlock(0, 0, 0, 0);
    if (!bOk)
        return false;
    // The ARGB32 bitmap's Unlock has looked for translucent pixels.
    m_bHasAlpha = pkBitmap->HasAlpha();
    return true;
}
