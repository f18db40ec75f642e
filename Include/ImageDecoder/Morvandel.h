// CMorvandel: the decoder module of SVG files: the drawing as vector shapes and rasterised at its own size.
#ifndef MORVANDEL_H
#define MORVANDEL_H

#include "GUIImageDecoder.h"
#include "SVGGradient.h"
#include "SVGShape.h"

struct NSVGgradient;
struct NSVGimage;
struct NSVGrasterizer;
struct NSVGshape;

class CMorvandel : public CGUIImageDecoder
{
public:
    CMorvandel();
    ~CMorvandel() override;

    // Hands over the shapes (DT_VECTOR) and the pixels in the wanted format (IMAGE_FORMAT becomes
    // RGBA_8888); source alpha is always set.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;

    // The whole file parsed with lengths in pixels at the dots per inch given; null when it holds
    // no drawing.
    NSVGimage* Parse(uB_File* pkFile, const uB_Char* pcUnits, float fDpi);
    static void ParsePaths(const NSVGshape* pkShape, CSVGShape& rkShape);
    static void ParseFill(const NSVGshape* pkShape, CSVGShape& rkShape);
    static void ParseStroke(const NSVGshape* pkShape, CSVGShape& rkShape);
    static void ParseGradients(const NSVGgradient& rkIn, CSVGGradient& rkGradient);
    // Turns every gradient's matrix around: from image-into-gradient to gradient-into-image. A
    // matrix without inverse becomes the identity.
    static void XTransform(CSVGShape* pkShapes, const uB_UInt& uiCount);
    // The parser's colour (red in the low byte) as 0xAARRGGBB with the alpha given.
    static uB_UInt TranslateColor(uB_UInt uiColor, uB_UByte ubAlpha);

private:
    CMorvandel(const CMorvandel&);
    CMorvandel& operator=(const CMorvandel&);

    NSVGrasterizer* m_pkRasterizer;
};

#endif
