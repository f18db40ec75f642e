// CGUIBitmapWriter: saves the GUI, a bitmap plane or a pixel buffer as an uncompressed 32-bit BMP file.
#ifndef GUIBITMAPWRITER_H
#define GUIBITMAPWRITER_H

#include "GUIBitmapPlane.h"
#include "GUICommonEnums.h"
#include "uB_String.h"
#include "uB_Types.h"

// Static functions only; main thread only (the name counter takes no lock). Every function
// returns true when a file was written.
class CGUIBitmapWriter
{
public:
    typedef CGUICommonEnums::ImageType_t ImageType_t;

    // The 12 bytes that follow the "BM" signature.
    struct BITMAPINFOHEADER
    {
        uB_UInt bmp_size;
        uB_UInt bmp_app;
        uB_UInt bmp_offset;
    };

    struct DIB_HEADER
    {
        uB_UInt dib_size;
        uB_UInt dib_w;
        uB_UInt dib_h;
        uB_UShort dib_planes;
        uB_UShort dib_bits;
        uB_UInt dib_compression;
        uB_UInt dib_rawsize;
        uB_UInt dib_xres;
        uB_UInt dib_yres;
        uB_UInt dib_palette;
        uB_UInt dib_important;
    };

    // Renders the root object into a new plane and writes it under the next free name.
    static uB_Bool CreateScreenshot(const uB_String& kBaseName);
    // kPath is a complete file name; an existing regular file there is replaced, a link is never followed.
    static uB_Bool WriteBitmapPlaneToBMP(const uB_String& kPath, const GUIBitmapPlaneID_t& uiPlaneID);
    // Rows of the buffer are stored top to bottom.
    static uB_Bool WriteBufferToBMP(const uB_String& kBaseName, uB_UByte* pubBuffer, const uB_UInt& uiWidth,
                                    const uB_UInt& uiHeight, const uB_UInt& uiBytesPerPixel,
                                    const ImageType_t& eFormat);

    // Sides beyond this are refused: sizes then stay far inside the file's 32-bit fields.
    static const uB_UInt cuiMaxSide = 32767;
    static const uB_UInt cuiHeaderSize = 54;

protected:
    // base name + "_" + counter + ".bmp", the counter raised past every existing file.
    static uB_String GetFreeFilename(const uB_String& kBaseName);
    // A new[] buffer of width x height x 4 bytes in file order (blue, green, red, alpha; bottom row
    // first unless bTopDown); null with ruiSize 0 for a null source or a refused size or format.
    static uB_UByte* CreateBMPData(const uB_UByte* pubSource, const uB_UInt& uiWidth, const uB_UInt& uiHeight,
                                   const uB_UInt& uiBytesPerPixel, const ImageType_t& eFormat, uB_Bool bTopDown,
                                   uB_UInt& ruiSize);
    // Replaces a regular file at kPath; nothing is written when it cannot be opened.
    static uB_Bool WriteBMP(const uB_String& kPath, uB_UByte* pubData, const uB_UInt& uiWidth,
                            const uB_UInt& uiHeight);

private:
    CGUIBitmapWriter();

    // The plane's pixels in file order, with its size; null after the DEBUG line when it has none.
    static uB_UByte* ConvertPlane(const GUIBitmapPlaneID_t& uiPlaneID, uB_UInt& ruiWidth, uB_UInt& ruiHeight);
    // Creates the next free file exclusively, moving on while another one got there first.
    static uB_Bool WriteToFreeFile(const uB_String& kBaseName, const uB_UByte* pubData, const uB_UInt& uiWidth,
                                   const uB_UInt& uiHeight);
    static uB_Bool WriteToDescriptor(int iFile, const uB_UByte* pubData, const uB_UInt& uiWidth,
                                     const uB_UInt& uiHeight);

    static int ms_iCounter;
};

#endif
