// CGUICommonEnums: enumerations that several layers of the framework share (pixel formats, text rotation, orientation and alignment).
#ifndef GUICOMMONENUMS_H
#define GUICOMMONENUMS_H

#include "uB_Types.h"

class CGUICommonEnums
{
public:
    // The framework's pixel formats. The top byte is the format's size class (1 to 4), which the
    // graphics environment takes as bytes per pixel of a screen in that format.
    enum ImageType_t : uB_UInt
    {
        IMAGE_FORMAT = 0,
        ALPHA_8 = 0x1000000,
        ALPHA_4 = 0x1000001,
        LUM_8 = 0x1000002,
        LUM_4 = 0x1000003,
        RGB_565 = 0x2000000,
        BGR_565 = 0x2000001,
        ABGR_4444 = 0x2000002,
        BGRA_4444 = 0x2000003,
        RGB_565_A8 = 0x2000004,
        ARGB_4444 = 0x2000005,
        RGBA_4444 = 0x2000006,
        RGB_888 = 0x3000000,
        BGR_888 = 0x3000001,
        ARGB_8888 = 0x4000000,
        ABGR_8888 = 0x4000001,
        RGBA_8888 = 0x4000002,
        BGRA_8888 = 0x4000003,
        RGB_8888 = 0x4000004
    };

    // The graphics and font back ends a start-up may choose from its configuration.
    enum GraphicsWrapper_t : uB_UInt
    {
        BLU = 0,
        UDRW = 1,
        KORU = 2,
        OGL = 3,
        OGLES = 4
    };
    enum FontWrapper_t : uB_UInt
    {
        FREETYPE = 0,
        GLYPHLIB = 1
    };

    // Text rotation in steps of 90 degrees.
    enum Rotation_t : uB_UInt
    {
        RO_0 = 0,
        RO_90 = 1,
        RO_180 = 2,
        RO_270 = 3
    };

    // Direction of a linear control's track.
    enum Orientation_t : uB_Int
    {
        OR_HORIZONTAL = 0,
        OR_VERTICAL = 1
    };
    // Scale of a graph axis.
    enum AxisStyle_t : uB_Int
    {
        AS_LINEAR = 0,
        AS_LOGARITHMIC = 1
    };
    enum AxisAlignment_t : uB_Int
    {
        AA_NONE = 0,
        AA_HORIZONTAL = 1,
        AA_VERTICAL = 2,
        AA_BOTH = 3
    };
    // The edge of a container at which a row of marks is drawn.
    enum Alignment_t : uB_Int
    {
        ALIGN_TOP = 0,
        ALIGN_BOTTOM = 1,
        ALIGN_LEFT = 2,
        ALIGN_RIGHT = 3
    };
};

#endif
