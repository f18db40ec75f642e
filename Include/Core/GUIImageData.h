// CGUIImageData: the description of one image (size, pixel format, pixel or vector data and who frees it) that decoders fill and the graphics wrapper blits.
#ifndef GUIIMAGEDATA_H
#define GUIIMAGEDATA_H

#include "GUICommonEnums.h"
#include "uB_Types.h"

class CSVGShape;  // SVGShape.h

// Glyphs travel in it too: 8-bit coverage, one byte per pixel, rows packed without padding,
// owned by the font back end (MT_MANAGED_EXTERNAL).
class CGUIImageData
{
public:
    enum DataType_t : uB_UInt
    {
        DT_BITMAP = 0,  // pixel data
        DT_VECTOR = 1   // vector shapes
    };

    enum MemoryType_t : uB_UInt
    {
        MT_MANAGED_INTERNAL = 0,  // the image data frees its data when it is destroyed
        MT_MANAGED_EXTERNAL = 1,  // someone else owns the data
        MT_ROM = 2                // the data lies in read-only memory
    };

    CGUIImageData();
    // Frees the data only when the memory type is MT_MANAGED_INTERNAL.
    virtual ~CGUIImageData();

    // Copies all fields, the two pointers included: the two image data then share the data, which
    // stays the original's (a copy of owned data is MT_MANAGED_EXTERNAL). Data this one owned is
    // freed first.
    CGUIImageData& operator=(const CGUIImageData& rkOther);

    void SetWidth(uB_UInt uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(uB_UInt uiHeight) { m_uiHeight = uiHeight; }
    void SetData(uB_UByte* pubData) { m_pubData = pubData; }
    void SetDataType(DataType_t eDataType) { m_eDataType = eDataType; }
    void SetMemoryType(MemoryType_t eMemoryType) { m_eMemoryType = eMemoryType; }
    void SetDataSVG(CSVGShape* pkSVGData) { m_pkSVGData = pkSVGData; }
    void SetShapeCount(uB_UInt uiShapeCount) { m_uiShapeCount = uiShapeCount; }
    void SetSourceAlpha(uB_Bool bSourceAlpha) { m_bSourceAlpha = bSourceAlpha; }
    void SetFiller(uB_UByte ubFillerByte) { m_ubFillerByte = ubFillerByte; }
    void SetImageType(CGUICommonEnums::ImageType_t eImageType) { m_eImageType = eImageType; }

    uB_UInt GetWidth() const { return m_uiWidth; }
    uB_UInt GetHeight() const { return m_uiHeight; }
    uB_UByte* GetData() const { return m_pubData; }
    DataType_t GetDataType() const { return m_eDataType; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }
    CSVGShape* GetDataSVG() const { return m_pkSVGData; }
    uB_UInt GetShapeCount() const { return m_uiShapeCount; }
    uB_UByte GetFiller() const { return m_ubFillerByte; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }
    uB_Bool HasSourceAlpha() const { return m_bSourceAlpha; }

    // The top byte of the image type.
    uB_UByte GetBytePerPixel() const { return static_cast<uB_UByte>(static_cast<uB_UInt>(m_eImageType) >> 24); }
    // Height x width x bytes per pixel, in 32 bits.
    uB_UInt GetImageSize() const { return m_uiHeight * m_uiWidth * GetBytePerPixel(); }
    // True for the seven formats that carry an alpha channel next to colour.
    uB_Bool HasAlpha() const;
    // Frees shapes and pixels whatever the memory type and forgets both.
    void DeleteData();

private:
    CGUIImageData(const CGUIImageData&);

    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    uB_Bool m_bSourceAlpha;
    uB_UByte m_ubFillerByte;
    uB_UByte* m_pubData;
    DataType_t m_eDataType;
    MemoryType_t m_eMemoryType;
    CSVGShape* m_pkSVGData;
    uB_UInt m_uiShapeCount;
};

#endif
