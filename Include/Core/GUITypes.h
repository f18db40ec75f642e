// Small value types that the framework passes around and streams: UUIDs, colour values, ID enumerations.
#ifndef GUITYPES_H
#define GUITYPES_H

#include "uB_Types.h"

// ID enumerations are declared here by their width only: the framework's members and the
// application's members are defined with them elsewhere, always on uB_Int. Streams carry every
// ID as a signed 32-bit integer, so this is all that streaming needs to know of them.
enum ObjectHandle_t : uB_Int;
enum GlobalProperty_t : uB_Int;
enum ImageResource_t : uB_Int;
enum FontResource_t : uB_Int;
enum SoundResource_t : uB_Int;
enum GeneralResource_t : uB_Int;
enum ColorResource_t : uB_Int;
enum TextResource_t : uB_Int;
enum DataPoolResource_t : uB_Int;
enum AnimationHandle_t : uB_Int;

// 16-byte identifier of GUI objects; not a standard UUID layout.
struct UUID_t
{
    UUID_t() : a(0), b{0, 0, 0}, c{0, 0, 0, 0, 0, 0} {}

    uB_UInt a;
    uB_UShort b[3];
    uB_UByte c[6];
};

// On uB_Int so that any type word a stream holds is a valid value of it.
enum ColorType_t : uB_Int
{
    CT_COLOR = 0,
    CT_PROPERTY = 1
};

// A colour 0xAARRGGBB or a reference to a global colour property.
struct ColorValue_t
{
    ColorValue_t() : eType(CT_COLOR), uiColor(0) {}

    ColorType_t eType;
    union
    {
        uB_UInt uiColor;
        uB_Int iProperty;
    };
};

#endif
