// CGUIBase64: Base64 (RFC 4648 alphabet, '=' padding) for binary data inside XML streams.
#ifndef GUIBASE64_H
#define GUIBASE64_H

#include "uB_Types.h"

class CGUIBase64
{
public:
    // Writes the text and its terminating 0 to pcDest; returns pcDest, or null when an argument is
    // null, the source is larger than 0x3FFFFFFE bytes or the text and its 0 do not fit.
    static char* Encode(char* pcDest, uB_UInt uiDestSize, const unsigned char* pubSource, uB_UInt uiSourceSize);
    // Decodes up to the 0 or the first '='; returns the bytes written, or -1 for a character outside
    // the alphabet (blanks and line breaks included), a null argument, or output that does not fit
    // uiDestSize. Bytes written before a failure stay in the destination.
    static int Decode(unsigned char* pubDest, uB_UInt uiDestSize, const char* pcSource);

private:
    // 6-bit values of the characters '+' (0x2B) to 'z' (0x7A); 255 outside the alphabet.
    static const unsigned char sc_map[80];
};

#endif
