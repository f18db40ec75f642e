// CGUIStreamReader: the reader stack, default ID and UUID reads, file attachment and the read buffer.
#include "GUIStreamReader.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_TArrayStack.h"

namespace
{
// Size the read buffer takes on each reset and when it grows from zero.
const uB_UInt cuiReadBufferResetSize = 128;
}

// Makes the reader stack on first use; later calls keep the existing stack and its readers.
void CGUIStreamReader::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.GetStreamReaderStack() == nullptr)
        rkManager.SetStreamReaderStack(new uB_TArrayStack<CGUIStreamReader*>());
}

// After this the stack is gone until the next CreateInstance; a reader destroyed later finds null
// and skips the stack.
void CGUIStreamReader::DeleteInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    delete rkManager.GetStreamReaderStack();
    rkManager.SetStreamReaderStack(nullptr);
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    // CreateInstance first, so the stack pointer is never null below.
    CreateInstance();
    uB_TArrayStack<CGUIStreamReader*>* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    // The active reader is the top of the stack, the newest one still alive; an empty stack throws
    // CGUIException instead of returning a reference.
    if (pkStack->IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to "
                                "be initialized before requesting the active stream reader.\n"));
        throw CGUIException();
    }
    return *pkStack->Top();
}

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkCurrentInputFile(nullptr),
      m_uiCurLine(1),
      m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    CreateInstance();
    // Each reader registers itself, so constructing one makes it the active reader until it is
    // destroyed or another is made.
    CGUIComponentManager::GetInstance().GetStreamReaderStack()->Push(this);
}

CGUIStreamReader::~CGUIStreamReader()
{
    uB_TArrayStack<CGUIStreamReader*>* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (pkStack == nullptr)
        return;
    // The usual case, readers destroyed in reverse order of creation, just pops.
    if (!pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
        return;
    }
    try
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of "
                                "the stack. Will try to find and clean it up inside the stack, nevertheless this is a "
                                "bug and should be fixed.\n"));
    }
    catch (...)
    {
        // A destructor throws nothing; the clean-up below matters more than the line.
    }
    // A reader out of order is still taken out, so the stack keeps no pointer to it.
    pkStack->Remove(this);
}

const uB_String& CGUIStreamReader::GetFileSuffix() const
{
    // The base has no suffix; the binary and XML readers return their own.
    static const uB_String kNoSuffix("");
    return kNoSuffix;
}

// Every ID is stored as a plain int and read through ReadInt, so IDs follow the int format of the
// active file type.
ObjectHandle_t CGUIStreamReader::ReadObjectID(const uB_Char* pcTag) { return static_cast<ObjectHandle_t>(ReadInt(pcTag)); }
ImageResource_t CGUIStreamReader::ReadImageID(const uB_Char* pcTag) { return static_cast<ImageResource_t>(ReadInt(pcTag)); }
TextResource_t CGUIStreamReader::ReadTextID(const uB_Char* pcTag) { return static_cast<TextResource_t>(ReadInt(pcTag)); }
FontResource_t CGUIStreamReader::ReadFontID(const uB_Char* pcTag) { return static_cast<FontResource_t>(ReadInt(pcTag)); }
SoundResource_t CGUIStreamReader::ReadSoundID(const uB_Char* pcTag) { return static_cast<SoundResource_t>(ReadInt(pcTag)); }

GeneralResource_t CGUIStreamReader::ReadGeneralResourceID(const uB_Char* pcTag)
{
    return static_cast<GeneralResource_t>(ReadInt(pcTag));
}

DataPoolResource_t CGUIStreamReader::ReadDataPoolID(const uB_Char* pcTag)
{
    return static_cast<DataPoolResource_t>(ReadInt(pcTag));
}

GlobalProperty_t CGUIStreamReader::ReadPropertyID(const uB_Char* pcTag)
{
    return static_cast<GlobalProperty_t>(ReadInt(pcTag));
}

AnimationHandle_t CGUIStreamReader::ReadAnimationChainID(const uB_Char* pcTag)
{
    return static_cast<AnimationHandle_t>(ReadInt(pcTag));
}

// Consumes nothing from the stream and returns a default-constructed UUID_t.
UUID_t CGUIStreamReader::ReadUUID(const uB_Char*) { return UUID_t(); }

void CGUIStreamReader::SetStreamingFile(uB_File* pkStreamingFile)
{
    m_pkCurrentInputFile = pkStreamingFile;
    // Attaching a file sets big-endian reading until a header says otherwise, and line counting
    // restarts at 1; null detaches.
    if (m_pkCurrentInputFile != nullptr)
        m_pkCurrentInputFile->SetEndian(uB_File::FS_BIGENDIAN);
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResetStreamingFile()
{
    // Only the pointer is dropped; no call is made on the file.
    m_pkCurrentInputFile = nullptr;
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResizeReadBuffer(uB_Bool bReset)
{
    if (bReset)
    {
        // Same size: keep the block, no allocation per tag.
        if (m_aReadBuffer.GetQuantity() != cuiReadBufferResetSize)
            m_aReadBuffer.SetQuantity(cuiReadBufferResetSize, false);
        return;
    }
    // Growing doubles the size and keeps the content, 128, 256, 512; the product is formed in 64
    // bits so it cannot wrap, and a size of 0x80000000 doubles past 0xFFFFFFFF and throws.
    const unsigned long long ullNew = static_cast<unsigned long long>(m_aReadBuffer.GetQuantity()) * 2ULL;
    if (ullNew == 0)
    {
        // An empty buffer cannot double, so it takes the reset size instead.
        m_aReadBuffer.SetQuantity(cuiReadBufferResetSize, false);
        return;
    }
    if (ullNew > 0xFFFFFFFFULL)
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReader::ResizeReadBuffer: Tag or value too long.\n"));
        throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(), uB_String());
    }
    m_aReadBuffer.SetQuantity(static_cast<uB_UInt>(ullNew), true);
}
