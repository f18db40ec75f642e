// CFreeTypeEnv: FreeType's memory and stream functions on the counting allocator and uB_File, and the opening of requested faces.
#include "FreeTypeEnv.h"

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_Platform.h"
#include "uB_String.h"

#include <new>

uB_Bool CFreeTypeEnv::ms_bFakeBoldAndItalic = false;
uB_Bool CFreeTypeEnv::ms_bDisableKerning = false;
uB_UInt CFreeTypeEnv::ms_uiAllocationsLeft = 0xFFFFFFFFu;

namespace
{
const uB_Int ciFTErrOutOfMemory = 0x40;
const uB_UInt cuiNoAllocationLimit = 0xFFFFFFFFu;

// The stream FT_Open_Face is working on. FreeType closes a stream of ours on most failures, but
// not when it runs out of memory before it took the stream over; then the opener closes it.
FT_Stream s_pkStreamBeingOpened = nullptr;

uB_String FontIDText(FontResource_t eFontID)
{
    return uB_String(static_cast<uB_Int>(eFontID));
}

// Counts one allocation against the drill limit; false: this one is to fail.
uB_Bool TakeAllocation(uB_UInt& ruiAllocationsLeft)
{
    if (ruiAllocationsLeft == cuiNoAllocationLimit)
        return true;
    if (ruiAllocationsLeft == 0)
        return false;
    --ruiAllocationsLeft;
    return true;
}
}  // namespace

void* CFreeTypeEnv::FreeType_AllocFunc(FT_Memory, long lSize)
{
    if (lSize <= 0 || !TakeAllocation(ms_uiAllocationsLeft))
        return nullptr;
    void* pBlock = uB_Malloc(static_cast<size_t>(lSize));
    // Zeroed: FreeType's cache set-up reads fields of a block it asked for unzeroed when a
    // later allocation of the same step fails, and must then find them empty.
    if (pBlock != nullptr)
        uB_Memset(pBlock, 0, static_cast<size_t>(lSize));
    return pBlock;
}

void CFreeTypeEnv::FreeType_FreeFunc(FT_Memory, void* pBlock)
{
    uB_Free(pBlock);
}

void* CFreeTypeEnv::FreeType_ReAllocFunc(FT_Memory, long lCurSize, long lNewSize, void* pBlock)
{
    void* pNew = nullptr;
    if (lNewSize > 0 && TakeAllocation(ms_uiAllocationsLeft))
        pNew = uB_Malloc(static_cast<size_t>(lNewSize));
    if (pNew == nullptr)
    {
        uB_PlatformStringOut("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
        return nullptr;
    }
    if (pBlock != nullptr)
    {
        const long lCopy = lCurSize < lNewSize ? lCurSize : lNewSize;
        if (lCopy > 0)
            uB_Memcpy(pNew, pBlock, static_cast<size_t>(lCopy));
        uB_Free(pBlock);
    }
    return pNew;
}

unsigned long CFreeTypeEnv::FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset,
                                                   unsigned char* pubBuffer, unsigned long ulCount)
{
    if (pkStream == nullptr)
        return 0;
    uB_File* pkFile = static_cast<uB_File*>(pkStream->descriptor.pointer);
    // Files are at most 4 GiB - 1: a larger offset or count cannot be served.
    if (pkFile == nullptr || ulOffset > 0xFFFFFFFFul || !pkFile->Seek(static_cast<uB_UInt>(ulOffset), 0))
        return 0;
    if (ulCount == 0 || pubBuffer == nullptr)
        return 0;
    const uB_UInt uiCount = ulCount > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<uB_UInt>(ulCount);
    return pkFile->Read8(pubBuffer, uiCount);
}

void CFreeTypeEnv::FreeType_CloseStreamFunc(FT_Stream pkStream)
{
    if (pkStream == nullptr)
        return;
    if (pkStream == s_pkStreamBeingOpened)
        s_pkStreamBeingOpened = nullptr;
    uB_File* pkFile = static_cast<uB_File*>(pkStream->descriptor.pointer);
    pkStream->descriptor.pointer = nullptr;
    // Runs inside FreeType (C frames): nothing may leave it as an exception.
    try
    {
        if (pkFile != nullptr)
            CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
    }
    catch (...)
    {
    }
    delete static_cast<uB_String*>(pkStream->pathname.pointer);
    pkStream->pathname.pointer = nullptr;
    delete pkStream;
}

uB_Int CFreeTypeEnv::LoadRequestedFont(FontResource_t eFontID, FT_Face* pTheLoadedFace, const FT_Library* pFTLibrary)
{
    // Called by FreeType's cache manager: an exception must not cross its C frames.
    try
    {
        return OpenFace(eFontID, pTheLoadedFace, pFTLibrary);
    }
    catch (...)
    {
        return ciFTErrOutOfMemory;
    }
}

uB_Int CFreeTypeEnv::OpenFace(FontResource_t eFontID, FT_Face* pTheLoadedFace, const FT_Library* pFTLibrary)
{
    if (pTheLoadedFace == nullptr || pFTLibrary == nullptr)
        return FT_Err_Invalid_Argument;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    const uB_String kPath = rkResources.GetFontPath(eFontID);
    if (kPath.IsEmpty())
    {
        GUI_LOG_WARNING(uB_String("CFreeTypeEnv::LoadRequestedFont: FontPath for FontID ") + FontIDText(eFontID) +
                        " is empty.\n");
        return 1;
    }

    GUI_LOG_DEBUG(uB_String("CFreeTypeEnv::LoadRequestedFont: Opening File '") + kPath + "'.\n");
    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr)
    {
        GUI_LOG_WARNING(uB_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") +
                        FontIDText(eFontID) + "\n");
        return 1;
    }

    FT_Stream pkStream = new (std::nothrow) FT_StreamRec();
    uB_String* pkPathCopy = pkStream != nullptr ? new (std::nothrow) uB_String(kPath) : nullptr;
    if (pkPathCopy == nullptr)
    {
        delete pkStream;
        rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") +
                      FontIDText(eFontID) + ". not enough memory\n");
        return ciFTErrOutOfMemory;
    }
    pkStream->size = pkFile->GetFilesize();
    pkStream->pos = 1;
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = pkPathCopy;
    pkStream->read = &FreeType_Stream_IoFunc;
    pkStream->close = &FreeType_CloseStreamFunc;

    FT_Open_Args kArgs = FT_Open_Args();
    kArgs.flags = FT_OPEN_STREAM;
    kArgs.stream = pkStream;
    s_pkStreamBeingOpened = pkStream;
    const FT_Error iError = FT_Open_Face(*pFTLibrary, &kArgs, 0, pTheLoadedFace);
    // Still ours when FreeType failed before taking the stream over.
    if (s_pkStreamBeingOpened == pkStream)
    {
        s_pkStreamBeingOpened = nullptr;
        if (iError != 0)
            FreeType_CloseStreamFunc(pkStream);
    }
    if (iError != 0)
    {
        *pTheLoadedFace = nullptr;
        if (iError == ciFTErrOutOfMemory)
            GUI_LOG_ERROR(uB_String("out of memory id: ") + FontIDText(eFontID) + "!!\n");
        else
            GUI_LOG_ERROR(uB_String("CFreeTypeEnv::LoadRequestedFont: FreeType returned error code ") +
                          uB_String(static_cast<uB_Int>(iError)) + ". Could not load font with id " +
                          FontIDText(eFontID) + "\n");
        return iError;
    }

    if (ms_bFakeBoldAndItalic && (rkResources.GetFontStyle(eFontID) & CFntWrap::FNT_ITALIC) != 0)
    {
        // A horizontal shear of 7864 / 65536 (about 0.12) in 16.16 fixed point.
        FT_Matrix kShear;
        kShear.xx = 0x10000;
        kShear.xy = 7864;
        kShear.yx = 0;
        kShear.yy = 0x10000;
        FT_Vector kDelta;
        kDelta.x = 0;
        kDelta.y = 0;
        FT_Set_Transform(*pTheLoadedFace, &kShear, &kDelta);
    }
    return 0;
}
