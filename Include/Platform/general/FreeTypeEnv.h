// CFreeTypeEnv: FreeType's memory and stream functions on the framework, the opening of a requested face, and the fake-style and kerning switches.
#ifndef FREETYPEENV_H
#define FREETYPEENV_H

#include "GUIFontResources.h"
#include "uB_Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

// Static functions only. FreeType allocates through the counting allocator, reads font files
// through uB_File streams that the resource file handler opens (disk, packed resource files,
// memory resources), and gets its faces from LoadRequestedFont, which the FreeType font
// wrapper's cache manager calls. Main thread only.
class CFreeTypeEnv
{
public:
    // Fake italic is applied when a face is opened, fake bold when text is drawn.
    static void SetFakeBoldAndItalic(uB_Bool bFakeBoldAndItalic) { ms_bFakeBoldAndItalic = bFakeBoldAndItalic; }
    static uB_Bool GetFakeBoldAndItalic() { return ms_bFakeBoldAndItalic; }
    static void SetDisableKerning(uB_Bool bDisableKerning) { ms_bDisableKerning = bDisableKerning; }
    static uB_Bool GetDisableKerning() { return ms_bDisableKerning; }

    // Out-of-memory drills: FreeType's allocations after the next uiAllocations fail (null), as
    // when memory runs out. 0xFFFFFFFF (the default) lets every allocation through.
    static void SetAllocationLimit(uB_UInt uiAllocations) { ms_uiAllocationsLeft = uiAllocations; }

    // The memory functions of FreeType's memory record. Allocated blocks come zeroed.
    static void* FreeType_AllocFunc(FT_Memory pkMemory, long lSize);
    static void FreeType_FreeFunc(FT_Memory pkMemory, void* pBlock);
    // Allocates, copies the smaller of both sizes and frees the old block; on failure the old
    // block stays and null is returned.
    static void* FreeType_ReAllocFunc(FT_Memory pkMemory, long lCurSize, long lNewSize, void* pBlock);

    // The stream functions: the stream's descriptor holds the open uB_File. A count of 0 only
    // seeks; the result is the number of bytes read (0 on a failed seek or for a seek).
    static unsigned long FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset, unsigned char* pubBuffer,
                                                unsigned long ulCount);
    // Closes the file through the resource file handler and frees the path copy and the record.
    static void FreeType_CloseStreamFunc(FT_Stream pkStream);

    // Opens the face of the font from its registered path; the result is a FreeType error code
    // (0 on success). Nothing throws.
    static uB_Int LoadRequestedFont(FontResource_t eFontID, FT_Face* pTheLoadedFace, const FT_Library* pFTLibrary);

private:
    CFreeTypeEnv();

    static uB_Int OpenFace(FontResource_t eFontID, FT_Face* pTheLoadedFace, const FT_Library* pFTLibrary);

    static uB_Bool ms_bFakeBoldAndItalic;
    static uB_Bool ms_bDisableKerning;
    static uB_UInt ms_uiAllocationsLeft;
};

#endif
