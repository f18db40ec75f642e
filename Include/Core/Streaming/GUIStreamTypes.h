// Enumerations of the stream formats: file type, byte order and alignment (stored numerically in binary headers).
#ifndef GUISTREAMTYPES_H
#define GUISTREAMTYPES_H

enum FileType_t
{
    FILE_TYPE_XML = 0,
    FILE_TYPE_BINARY = 1,
    FILE_TYPE_CUSTOM = 2
};

enum FileEndianess_t
{
    FILE_ENDIANESS_BIG = 0,
    FILE_ENDIANESS_LITTLE = 1,
    FILE_ENDIANESS_INVALID = 255
};

enum FileAlignment_t
{
    FILE_ALIGNMENT_8BIT = 0,
    FILE_ALIGNMENT_16BIT = 1,
    FILE_ALIGNMENT_32BIT = 2,
    FILE_ALIGNMENT_64BIT = 3,
    FILE_ALIGNMENT_INVALID = 255
};

#endif
