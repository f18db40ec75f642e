// Shared pieces of the decoder modules: size checks, format choice, buffers, whole files and the run sink.
#include "DecoderSupport.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <algorithm>
#include <cstring>

namespace NDecoderSupport
{
// Accepts a size only when both sides lie in 1..cllMaxSide. The signed 64-bit parameters let
// callers pass raw header values before narrowing them, so a width of -5 or 40000 is refused and
// logged instead of wrapping.
bool CheckSides(int64_t llWidth, int64_t llHeight, const char* pcWho)
{
    if (llWidth >= 1 && llHeight >= 1 && llWidth <= cllMaxSide && llHeight <= cllMaxSide)
        return true;
    GUI_LOG_ERROR(uB_String(pcWho) + ": image size not supported.\n");
    return false;
}

CGUIImageDecoder::RowWriter_t ChooseWriter(CGUIImageData& rkData, CGUICommonEnums::ImageType_t eDefault,
                                           const char* pcWho)
{
    // IMAGE_FORMAT is replaced in the image data itself, so later calls such as GetBytePerPixel
    // and GetImageSize see the concrete format that the row writer produces.
    if (rkData.GetImageType() == CGUICommonEnums::IMAGE_FORMAT)
        rkData.SetImageType(eDefault);
    CGUIImageDecoder::RowWriter_t pfnWrite = CGUIImageDecoder::GetRowWriter(rkData.GetImageType());
    if (pfnWrite == nullptr)
        GUI_LOG_ERROR(uB_String(pcWho) + ": unsupported destination-format.\n");
    return pfnWrite;
}

uB_UByte* AllocatePixels(CGUIImageData& rkData, uB_UInt uiWidth, uB_UInt uiHeight)
{
    // The sides are stored first because GetImageSize is read back from the image data and must
    // already reflect them.
    rkData.SetWidth(uiWidth);
    rkData.SetHeight(uiHeight);
    // Sides of at most 32767 and 4 bytes a pixel: the size fits 32 bits.
    uB_UByte* pubPixels = new uB_UByte[rkData.GetImageSize()]();
    // The same pointer is stored in the image data and returned, so the caller can write rows
    // straight into it.
    rkData.SetData(pubPixels);
    return pubPixels;
}

const uB_UByte* WholeFile(uB_File* pkFile, std::vector<uB_UByte>& rkCopy, uB_UInt& ruiSize)
{
    ruiSize = pkFile->GetFilesize();
    if (ruiSize == 0)
        return nullptr;
    // A file that exposes its memory is returned as it is, with no copy; rkCopy is then left
    // untouched.
    if (const void* pvData = pkFile->GetConstantData())
        return static_cast<const uB_UByte*>(pvData);
    rkCopy.resize(ruiSize);
    // The rewind makes the read start at the first byte, whatever earlier reads did.
    pkFile->Reset();
    // A short read gives null rather than a partly filled buffer.
    if (pkFile->Read8(rkCopy.data(), ruiSize) != ruiSize)
        return nullptr;
    return rkCopy.data();
}

// The row buffer holds one row of 0xAARRGGBB words. The pixel count is 64-bit because width times
// height can reach 32767 squared. m_uiRowBytes is the output row pitch in the destination format.
CPixelSink::CPixelSink(CGUIImageData& rkData, CGUIImageDecoder::RowWriter_t pfnWrite)
    : m_auiRow(rkData.GetWidth()),
      m_pfnWrite(pfnWrite),
      m_pubOut(rkData.GetData()),
      m_uiRowBytes(rkData.GetWidth() * rkData.GetBytePerPixel()),
      m_uiX(0),
      m_ullLeft(static_cast<uint64_t>(rkData.GetWidth()) * rkData.GetHeight())
{
}

void CPixelSink::Fill(uB_UInt uiColor, uint64_t ullCount)
{
    // Excess is dropped: with 10 pixels left, Fill(c, 25) writes only 10.
    ullCount = std::min(ullCount, m_ullLeft);
    while (ullCount > 0)
    {
        // Each span is the smaller of the count and the room left in the row. With width 100,
        // m_uiX 90 and count 25, the first span of 10 fills and flushes the row, and the second
        // span puts 15 into the next row.
        const uB_UInt uiSpan = static_cast<uB_UInt>(std::min<uint64_t>(ullCount, m_auiRow.size() - m_uiX));
        std::fill_n(m_auiRow.begin() + m_uiX, uiSpan, uiColor);
        m_uiX += uiSpan;
        m_ullLeft -= uiSpan;
        ullCount -= uiSpan;
        if (m_uiX == m_auiRow.size())
            Flush();
    }
}

void CPixelSink::Flush()
{
    // When called from Fill or Put, m_uiX equals the row width here.
    m_pfnWrite(m_auiRow.data(), m_uiX, m_pubOut);
    m_pubOut += m_uiRowBytes;
    m_uiX = 0;
}

void CPixelSink::Finish()
{
    // A partial row is written with only m_uiX pixels, and the output pointer does not advance.
    // Clearing m_ullLeft makes any later Put or Fill do nothing.
    if (m_uiX > 0)
        m_pfnWrite(m_auiRow.data(), m_uiX, m_pubOut);
    m_uiX = 0;
    m_ullLeft = 0;
}
}  // namespace NDecoderSupport
