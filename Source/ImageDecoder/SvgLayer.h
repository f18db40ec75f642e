// SvgLayer: the SVG parser and rasteriser the SVG decoder module builds on. The XML through
// libxml2 (no entities substituted, no DTD, no network, no XInclude); path data, transforms and
// colours through libsvgpp's grammars; every path as cubic Bézier segments in image pixels;
// rasterised with cairo into non-premultiplied RGBA. Shapes, paths, groups with transforms,
// presentation and style attributes, linear and radial gradients; text, filters, masks, clip
// paths, images and "use" are skipped.
#ifndef SVGLAYER_H
#define SVGLAYER_H

#include <vector>

enum NSVGpaintType
{
    NSVG_PAINT_NONE = 0,
    NSVG_PAINT_COLOR = 1,
    NSVG_PAINT_LINEAR_GRADIENT = 2,
    NSVG_PAINT_RADIAL_GRADIENT = 3
};
enum NSVGspreadType
{
    NSVG_SPREAD_PAD = 0,
    NSVG_SPREAD_REFLECT = 1,
    NSVG_SPREAD_REPEAT = 2
};
enum NSVGlineJoin
{
    NSVG_JOIN_MITER = 0,
    NSVG_JOIN_ROUND = 1,
    NSVG_JOIN_BEVEL = 2
};
enum NSVGlineCap
{
    NSVG_CAP_BUTT = 0,
    NSVG_CAP_ROUND = 1,
    NSVG_CAP_SQUARE = 2
};
enum NSVGfillRule
{
    NSVG_FILLRULE_NONZERO = 0,
    NSVG_FILLRULE_EVENODD = 1
};

// Colours are 0xAABBGGRR: red in the low byte.
struct NSVGgradientStop
{
    unsigned int color;
    float offset;
};

struct NSVGgradient
{
    // Affine a, b, c, d, e, f from image coordinates into the gradient's own space (a linear
    // gradient runs along y from 0 to 1, a radial one is the unit circle about the origin).
    float xform[6];
    char spread;
    float fx, fy;  // focal point of a radial gradient in its own space
    int nstops;
    std::vector<NSVGgradientStop> stops;
};

struct NSVGpaint
{
    char type;  // NSVGpaintType
    unsigned int color;
    NSVGgradient* gradient;  // owned by the shape
};

struct NSVGpath
{
    std::vector<float> pts;  // x, y pairs: a start point, then three per cubic segment
    int npts;
    char closed;
    NSVGpath* next;
};

struct NSVGshape
{
    NSVGpaint fill;
    NSVGpaint stroke;
    float opacity;
    float strokeWidth;
    float strokeDashOffset;
    float strokeDashArray[8];
    char strokeDashCount;
    char strokeLineJoin;
    char strokeLineCap;
    float miterLimit;
    char fillRule;
    float bounds[4];  // min x, min y, max x, max y
    NSVGpath* paths;
    NSVGshape* next;
};

struct NSVGimage
{
    float width;
    float height;
    NSVGshape* shapes;
};

struct NSVGrasterizer;

// Parses the zero-terminated text; lengths in the units given ("px") at the dots per inch given.
// Null when the text is no SVG document.
NSVGimage* nsvgParse(char* pcInput, const char* pcUnits, float fDpi);
void nsvgDelete(NSVGimage* pkImage);

NSVGrasterizer* nsvgCreateRasterizer();
void nsvgDeleteRasterizer(NSVGrasterizer* pkRasterizer);
// Draws the image, moved by tx, ty and scaled, into w x h RGBA pixels (not premultiplied) of the
// stride given, which it clears first.
void nsvgRasterize(NSVGrasterizer* pkRasterizer, NSVGimage* pkImage, float tx, float ty, float scale,
                   unsigned char* pubDst, int w, int h, int stride);

// The inverse of the affine t into inv; false (inv untouched) when t has none.
bool nsvgXformInverse(float* inv, const float* t);

#endif
