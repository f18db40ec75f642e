// CGUIBitmapWriter: conversion of pixels into BMP order and exclusive creation of the numbered screenshot files.
#include "GUIBitmapWriter.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Shared by GetFreeFilename and WriteToFreeFile. It only counts upward, so numbers already used
// are not tried again, and both stop advancing it at INT_MAX.
int CGUIBitmapWriter::ms_iCounter = 0;

namespace
{
// Lives for one system call; the text is freed with it.
class CNativePath
{
public:
    // Converts the path to the platform form and then to a UTF-8 buffer that this object owns. The
    // destructor releases that buffer with delete[].
    explicit CNativePath(const uB_String& kPath)
        : m_pc(CGUIFileSysWrap::GetInstance().MakePlatformPath(kPath).ToUTF8_Alloc())
    {
    }
    ~CNativePath() { delete[] m_pc; }
    const char* c_str() const { return reinterpret_cast<const char*>(m_pc); }

private:
    // Declared private and never defined, so a copy cannot be made. Two copies would otherwise
    // delete the same buffer twice.
    CNativePath(const CNativePath&);
    CNativePath& operator=(const CNativePath&);
    uB_UTF8* m_pc;
};

// Frees a new[] buffer on every way out.
class CBufferGuard
{
public:
    explicit CBufferGuard(uB_UByte* pub) : m_pub(pub) {}
    ~CBufferGuard() { delete[] m_pub; }

private:
    CBufferGuard(const CBufferGuard&);
    CBufferGuard& operator=(const CBufferGuard&);
    uB_UByte* m_pub;
};

// Writes the lowest byte first whatever the host's byte order is, as the BMP header requires. For
// example, 0x12345678 becomes 78 56 34 12.
void PutLE32(uB_UByte* pub, uB_UInt ui)
{
    pub[0] = static_cast<uB_UByte>(ui);
    pub[1] = static_cast<uB_UByte>(ui >> 8);
    pub[2] = static_cast<uB_UByte>(ui >> 16);
    pub[3] = static_cast<uB_UByte>(ui >> 24);
}

void PutLE16(uB_UByte* pub, uB_UShort us)
{
    pub[0] = static_cast<uB_UByte>(us);
    pub[1] = static_cast<uB_UByte>(us >> 8);
}

// The 54 header bytes of a 32-bit picture; the sizes were bounded by the caller.
void BuildHeader(uB_UByte* pub, uB_UInt uiWidth, uB_UInt uiHeight)
{
    // For a 640 x 480 picture this is 1,228,800 bytes, and the file size is the header size plus
    // that amount. A positive height in the DIB header means BMP readers take the first stored row
    // as the bottom row.
    const uB_UInt uiRaw = uiWidth * uiHeight * 4;
    CGUIBitmapWriter::BITMAPINFOHEADER kFile = {CGUIBitmapWriter::cuiHeaderSize + uiRaw, 0,
                                                CGUIBitmapWriter::cuiHeaderSize};
    CGUIBitmapWriter::DIB_HEADER kDib = {40, uiWidth, uiHeight, 1, 32, 0, uiRaw, 0, 0, 0, 0};
    pub[0] = 'B';
    pub[1] = 'M';
    PutLE32(pub + 2, kFile.bmp_size);
    PutLE32(pub + 6, kFile.bmp_app);
    PutLE32(pub + 10, kFile.bmp_offset);
    PutLE32(pub + 14, kDib.dib_size);
    PutLE32(pub + 18, kDib.dib_w);
    PutLE32(pub + 22, kDib.dib_h);
    PutLE16(pub + 26, kDib.dib_planes);
    PutLE16(pub + 28, kDib.dib_bits);
    PutLE32(pub + 30, kDib.dib_compression);
    PutLE32(pub + 34, kDib.dib_rawsize);
    PutLE32(pub + 38, kDib.dib_xres);
    PutLE32(pub + 42, kDib.dib_yres);
    PutLE32(pub + 46, kDib.dib_palette);
    PutLE32(pub + 50, kDib.dib_important);
}

// Uses memcpy so that a word can be read from any byte address. The bytes keep the host's order.
uB_UInt LoadWord(const uB_UByte* pub)
{
    uB_UInt ui;
    std::memcpy(&ui, pub, sizeof(ui));
    return ui;
}

// One pixel of each source format into blue, green, red, alpha. The 32-bit ARGB formats are one
// native word; the others name their bytes in memory order.
struct FromRGB565
{
    // Reads the 16-bit pixel as low byte s[0] and high byte s[1]. Blue is the low five bits and
    // red the top five. The six green bits are split across both bytes and are joined at bits 2 to
    // 7. The low bits stay zero, so white 0xFFFF becomes F8 FC F8.
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = static_cast<uB_UByte>(s[0] << 3);
        d[1] = static_cast<uB_UByte>((s[1] << 5) | ((s[0] >> 3) & 0x1C));
        d[2] = static_cast<uB_UByte>(s[1] & 0xF8);
        d[3] = 0xFF;
    }
};
struct FromARGBWord
{
    // The word's bytes from lowest to highest become blue, green, red and alpha. The result
    // therefore depends on the host's byte order.
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        const uB_UInt w = LoadWord(s);
        d[0] = static_cast<uB_UByte>(w);
        d[1] = static_cast<uB_UByte>(w >> 8);
        d[2] = static_cast<uB_UByte>(w >> 16);
        d[3] = static_cast<uB_UByte>(w >> 24);
    }
};
// Same layout as the ARGB word, but the fourth byte is ignored and the pixel is always opaque.
struct FromRGBWord
{
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        FromARGBWord::Put(s, d);
        d[3] = 0xFF;
    }
};
struct FromABGR
{
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = s[1];
        d[1] = s[2];
        d[2] = s[3];
        d[3] = s[0];
    }
};
struct FromRGBA
{
    static void Put(const uB_UByte* s, uB_UByte* d)
    {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = s[3];
    }
};
struct FromBGRA
{
    static void Put(const uB_UByte* s, uB_UByte* d) { std::memcpy(d, s, 4); }
};
// Formats without a conversion show as opaque red, so that a missing one is seen at a glance.
struct AsRed
{
    static void Put(const uB_UByte*, uB_UByte* d)
    {
        d[0] = 0;
        d[1] = 0;
        d[2] = 0xFF;
        d[3] = 0xFF;
    }
};

// The source pitch uses the caller's bytes per pixel, which may be larger than the format's own
// size. Any extra bytes in each pixel are skipped.
template <class Format>
void ConvertRows(const uB_UByte* pubSource, uB_UByte* pubDest, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiBPP,
                 bool bTopDown)
{
    // The pitches are computed in size_t so that a row offset is not wrapped by 32-bit
    // multiplication.
    const size_t uSourcePitch = size_t(uiWidth) * uiBPP;
    const size_t uDestPitch = size_t(uiWidth) * 4;
    for (uB_UInt y = 0; y < uiHeight; ++y)
    {
        const uB_UByte* s = pubSource + y * uSourcePitch;
        // When bTopDown is false the rows are flipped. With a height of 3, source rows 0, 1 and 2
        // land in destination rows 2, 1 and 0.
        uB_UByte* d = pubDest + (bTopDown ? y : uiHeight - 1 - y) * uDestPitch;
        for (uB_UInt x = 0; x < uiWidth; ++x, s += uiBPP, d += 4)
            Format::Put(s, d);
    }
}
}  // namespace

CGUIBitmapWriter::CGUIBitmapWriter() {}

// Returns the first name of the form base_N.bmp that does not exist yet, starting at the current
// counter; for example, "shot" gives "shot_0.bmp". The counter is not advanced past the returned
// name, so repeated calls give the same name until that file appears. At INT_MAX the name is
// returned even if the file exists.
uB_String CGUIBitmapWriter::GetFreeFilename(const uB_String& kBaseName)
{
    CGUIFileSysWrap& rkFiles = CGUIFileSysWrap::GetInstance();
    for (;;)
    {
        const uB_String kName = kBaseName + "_" + uB_String(static_cast<uB_Int>(ms_iCounter)) + ".bmp";
        if (!rkFiles.CheckIfFileExists(kName) || ms_iCounter == INT_MAX)
            return kName;
        ++ms_iCounter;
    }
}

uB_UByte* CGUIBitmapWriter::CreateBMPData(const uB_UByte* pubSource, const uB_UInt& uiWidth, const uB_UInt& uiHeight,
                                          const uB_UInt& uiBytesPerPixel, const ImageType_t& eFormat, uB_Bool bTopDown,
                                          uB_UInt& ruiSize)
{
    // Cleared first, so every refusal reports a size of zero.
    ruiSize = 0;
    if (pubSource == nullptr)
        return nullptr;
    if (uiWidth < 1 || uiWidth > cuiMaxSide || uiHeight < 1 || uiHeight > cuiMaxSide)
    {
        GUI_LOG_ERROR(uB_String("CGUIBitmapWriter::CreateBMPData: Refused size ") + uB_String(uiWidth) + " x " +
                      uB_String(uiHeight) + ".\n");
        return nullptr;
    }
    // The top byte of a format is its own size: fewer bytes per pixel would read past each row.
    const uB_UInt uiOwnBPP = static_cast<uB_UInt>(eFormat) >> 24;
    if (uiBytesPerPixel == 0 || uiBytesPerPixel < uiOwnBPP)
    {
        GUI_LOG_ERROR(uB_String("CGUIBitmapWriter::CreateBMPData: ") + uB_String(uiBytesPerPixel) +
                      " bytes per pixel are too few for the format.\n");
        return nullptr;
    }
    // Computed in 64 bits, because the 32-bit product of two allowed sides times four could wrap.
    // The caller owns the returned buffer and must release it with delete[].
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight * 4;
    uB_UByte* pubDest = new uB_UByte[static_cast<size_t>(ullSize)];
    switch (eFormat)
    {
    case CGUICommonEnums::RGB_565:
        ConvertRows<FromRGB565>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    case CGUICommonEnums::ARGB_8888:
        ConvertRows<FromARGBWord>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    case CGUICommonEnums::RGB_8888:
        ConvertRows<FromRGBWord>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    case CGUICommonEnums::ABGR_8888:
        ConvertRows<FromABGR>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    case CGUICommonEnums::RGBA_8888:
        ConvertRows<FromRGBA>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    case CGUICommonEnums::BGRA_8888:
        ConvertRows<FromBGRA>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    // Every unhandled format goes through AsRed, so the result still has the full size.
    default:
        ConvertRows<AsRed>(pubSource, pubDest, uiWidth, uiHeight, uiBytesPerPixel, bTopDown);
        break;
    }
    ruiSize = static_cast<uB_UInt>(ullSize);
    return pubDest;
}

// Writes the header and then the pixel bytes to a descriptor the caller opened and will close. The
// loop retries partial writes and calls interrupted by EINTR. A zero or failed write returns false
// at once and leaves the file partly written.
uB_Bool CGUIBitmapWriter::WriteToDescriptor(int iFile, const uB_UByte* pubData, const uB_UInt& uiWidth,
                                            const uB_UInt& uiHeight)
{
    uB_UByte aubHeader[cuiHeaderSize];
    BuildHeader(aubHeader, uiWidth, uiHeight);
    const struct
    {
        const uB_UByte* pub;
        size_t uSize;
    } akParts[] = {{aubHeader, sizeof(aubHeader)}, {pubData, size_t(uiWidth) * uiHeight * 4}};
    for (const auto& rkPart : akParts)
    {
        size_t uDone = 0;
        while (uDone < rkPart.uSize)
        {
            const ssize_t iWritten = write(iFile, rkPart.pub + uDone, rkPart.uSize - uDone);
            if (iWritten < 0 && errno == EINTR)
                continue;
            if (iWritten <= 0)
                return false;
            uDone += static_cast<size_t>(iWritten);
        }
    }
    return true;
}

uB_Bool CGUIBitmapWriter::WriteBMP(const uB_String& kPath, uB_UByte* pubData, const uB_UInt& uiWidth,
                                   const uB_UInt& uiHeight)
{
    if (pubData == nullptr)
        return false;
    // O_TRUNC replaces an existing file at this exact path, and O_NOFOLLOW refuses a symbolic link
    // as the last path element.
    const int iFile = open(CNativePath(kPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (iFile < 0)
        return false;
    const uB_Bool bWritten = WriteToDescriptor(iFile, pubData, uiWidth, uiHeight);
    // close is evaluated before bWritten, so the descriptor is closed even after a failed write. A
    // failing close also counts as a failure.
    return close(iFile) == 0 && bWritten;
}

uB_Bool CGUIBitmapWriter::WriteToFreeFile(const uB_String& kBaseName, const uB_UByte* pubData, const uB_UInt& uiWidth,
                                          const uB_UInt& uiHeight)
{
    // The existence test alone leaves a gap in which a file or a link can be planted under the
    // predicted name: creating exclusively and without following links closes it.
    for (;;)
    {
        const uB_String kName = GetFreeFilename(kBaseName);
        const int iFile =
            open(CNativePath(kName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (iFile >= 0)
        {
            const uB_Bool bWritten = WriteToDescriptor(iFile, pubData, uiWidth, uiHeight);
            if (close(iFile) == 0 && bWritten)
                return true;
            // A half-written picture is no picture: it goes, and the name is free again.
            unlink(CNativePath(kName).c_str());
            return false;
        }
        // Only a name taken since the existence test leads to a retry with the next number. Any
        // other open error, or reaching INT_MAX, ends the attempt.
        if (errno != EEXIST || ms_iCounter == INT_MAX)
            return false;
        ++ms_iCounter;
    }
}

// Returns a new[] buffer in BMP order, or null when the plane has no usable data. The width and
// height are reported even then.
uB_UByte* CGUIBitmapWriter::ConvertPlane(const GUIBitmapPlaneID_t& uiPlaneID, uB_UInt& ruiWidth, uB_UInt& ruiHeight)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIBitmapPlane& rkPlane = rkGfx.GetBitmapPlane(uiPlaneID);
    ruiWidth = GUITruncToSize(rkPlane.GetWidth());
    ruiHeight = GUITruncToSize(rkPlane.GetHeight());
    uB_TArray<unsigned char>* pkData = rkGfx.GetBitmapPlaneData(uiPlaneID);
    uB_UByte* pubBMP = nullptr;
    uB_UInt uiSize = 0;
    // The wrapper sized the array from the same plane; a shorter one (a failed copy) is not read.
    const unsigned long long ullNeeded =
        static_cast<unsigned long long>(ruiWidth) * ruiHeight * rkPlane.GetBytesPerPixel();
    // The quantity check of at least one keeps &(*pkData)[0] off an empty array. The ullNeeded
    // check is done in 64 bits.
    if (pkData != nullptr && pkData->GetQuantity() > 0 && pkData->GetQuantity() >= ullNeeded)
    {
        try
        {
            pubBMP = CreateBMPData(&(*pkData)[0], ruiWidth, ruiHeight, rkPlane.GetBytesPerPixel(),
                                   rkPlane.GetFormat(), rkPlane.IsYFlipped(), uiSize);
        }
        catch (...)
        {
            // The plane data array belongs to this function. It is deleted both on the normal path
            // and before an exception is passed on.
            delete pkData;
            throw;
        }
    }
    delete pkData;
    if (pubBMP == nullptr)
        GUI_LOG_DEBUG("no filled bitmapplane");
    return pubBMP;
}

uB_Bool CGUIBitmapWriter::WriteBitmapPlaneToBMP(const uB_String& kPath, const GUIBitmapPlaneID_t& uiPlaneID)
{
    uB_UInt uiWidth = 0;
    uB_UInt uiHeight = 0;
    uB_UByte* pubBMP = ConvertPlane(uiPlaneID, uiWidth, uiHeight);
    // The guard releases the converted buffer on every return, whether or not the write succeeded.
    // delete[] on null does nothing.
    CBufferGuard kGuard(pubBMP);
    return pubBMP != nullptr && WriteBMP(kPath, pubBMP, uiWidth, uiHeight);
}

uB_Bool CGUIBitmapWriter::CreateScreenshot(const uB_String& kBaseName)
{
    CGUI& rkRoot = CGUI::GetInstance();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Creates a temporary plane the size of the root component and renders the root into it at the
    // origin.
    const GUIBitmapPlaneID_t uiPlane = rkGfx.CreateBitmapPlane(rkRoot, rkRoot.GetWidth(), rkRoot.GetHeight());
    uB_Bool bWritten = false;
    try
    {
        rkRoot.RenderToBitmap(uiPlane, 0.0f, 0.0f);
        uB_UInt uiWidth = 0;
        uB_UInt uiHeight = 0;
        uB_UByte* pubBMP = ConvertPlane(uiPlane, uiWidth, uiHeight);
        CBufferGuard kGuard(pubBMP);
        bWritten = pubBMP != nullptr && WriteToFreeFile(kBaseName, pubBMP, uiWidth, uiHeight);
    }
    catch (...)
    {
        // The temporary plane is deleted on both the exception path and the normal path, so no
        // plane is left behind.
        rkGfx.DeleteBitmapPlane(uiPlane);
        throw;
    }
    rkGfx.DeleteBitmapPlane(uiPlane);
    return bWritten;
}

uB_Bool CGUIBitmapWriter::WriteBufferToBMP(const uB_String& kBaseName, uB_UByte* pubBuffer, const uB_UInt& uiWidth,
                                           const uB_UInt& uiHeight, const uB_UInt& uiBytesPerPixel,
                                           const ImageType_t& eFormat)
{
    uB_UInt uiSize = 0;
    // Passes false for bTopDown, so the buffer's first row becomes the last row stored in the BMP.
    uB_UByte* pubBMP = CreateBMPData(pubBuffer, uiWidth, uiHeight, uiBytesPerPixel, eFormat, false, uiSize);
    CBufferGuard kGuard(pubBMP);
    if (pubBMP == nullptr)
    {
        GUI_LOG_DEBUG("no filled buffer");
        return false;
    }
    return WriteToFreeFile(kBaseName, pubBMP, uiWidth, uiHeight);
}
