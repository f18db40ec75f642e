// CGUIStreamWriter: the writer stack, default ID and UUID writes, file attachment and empty object groups.
#include "GUIStreamWriter.h"

#include "Control/GUIText.h"
#include "Layouter/GUILayouter.h"

#include "GUIAnimation.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIStreamableObject.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_TArrayStack.h"

// Creates the writer stack on the component manager only when none exists, so repeated calls keep
// the one stack; the constructor and GetInstance both call it so that no caller has to set it up
// first.
void CGUIStreamWriter::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.GetStreamWriterStack() == nullptr)
        rkManager.SetStreamWriterStack(new uB_TArrayStack<CGUIStreamWriter*>());
}

// Deletes the stack container and clears the slot; a later CreateInstance then builds a fresh
// empty stack, and a writer destroyed after this finds a null stack and returns at once.
void CGUIStreamWriter::DeleteInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    delete rkManager.GetStreamWriterStack();
    rkManager.SetStreamWriterStack(nullptr);
}

// The active writer is the top of the stack, which is the most recently constructed writer that
// still lives; if no writer has been constructed, an error is logged and CGUIException is thrown.
CGUIStreamWriter& CGUIStreamWriter::GetInstance()
{
    CreateInstance();
    uB_TArrayStack<CGUIStreamWriter*>* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    if (pkStack->IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to "
                                "be initialized before requesting the active stream writer.\n"));
        throw CGUIException();
    }
    return *pkStack->Top();
}

// Constructing a writer pushes it, so it becomes the active writer for every GetInstance call
// until it is destroyed or a newer writer is constructed.
CGUIStreamWriter::CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkStreamingFile(nullptr), m_eFileType(eFileType), m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    CreateInstance();
    CGUIComponentManager::GetInstance().GetStreamWriterStack()->Push(this);
}

// In the usual last-in, first-out case the writer is simply popped; otherwise it is removed from
// inside the stack so that no pointer to the destroyed writer stays behind.
CGUIStreamWriter::~CGUIStreamWriter()
{
    uB_TArrayStack<CGUIStreamWriter*>* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    if (pkStack == nullptr)
        return;
    if (!pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
        return;
    }
    try
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of "
                                "the stack. Will try to find and clean it up inside the stack, nevertheless this is a "
                                "bug and should be fixed.\n"));
    }
    catch (...)
    {
        // A destructor throws nothing; the clean-up below matters more than the line.
    }
    pkStack->Remove(this);
}

// A function-local static keeps the returned reference valid after the call; the XML and binary
// writers shown return ".xml" and ".bin" instead.
const uB_String& CGUIStreamWriter::GetFileSuffix() const
{
    static const uB_String kNoSuffix("");
    return kNoSuffix;
}

// Every resource and object ID is cast to uB_Int and sent through the virtual WriteInt, so each
// format stores IDs exactly as it stores plain ints, e.g. one "<tag>n</tag>" element in XML or one
// padded 4-byte word in binary.
void CGUIStreamWriter::WriteObjectID(ObjectHandle_t eID, const uB_Char* pcTag) { WriteInt(static_cast<uB_Int>(eID), pcTag); }
void CGUIStreamWriter::WriteImageID(ImageResource_t eID, const uB_Char* pcTag) { WriteInt(static_cast<uB_Int>(eID), pcTag); }
void CGUIStreamWriter::WriteTextID(TextResource_t eID, const uB_Char* pcTag) { WriteInt(static_cast<uB_Int>(eID), pcTag); }
void CGUIStreamWriter::WriteFontID(FontResource_t eID, const uB_Char* pcTag) { WriteInt(static_cast<uB_Int>(eID), pcTag); }
void CGUIStreamWriter::WriteSoundID(SoundResource_t eID, const uB_Char* pcTag) { WriteInt(static_cast<uB_Int>(eID), pcTag); }

void CGUIStreamWriter::WriteAnimationChainID(AnimationHandle_t eID, const uB_Char* pcTag)
{
    WriteInt(static_cast<uB_Int>(eID), pcTag);
}

void CGUIStreamWriter::WriteGeneralResourceID(GeneralResource_t eID, const uB_Char* pcTag)
{
    WriteInt(static_cast<uB_Int>(eID), pcTag);
}

void CGUIStreamWriter::WriteDataPoolID(DataPoolResource_t eID, const uB_Char* pcTag)
{
    WriteInt(static_cast<uB_Int>(eID), pcTag);
}

void CGUIStreamWriter::WritePropertyID(GlobalProperty_t eID, const uB_Char* pcTag)
{
    WriteInt(static_cast<uB_Int>(eID), pcTag);
}

// The base class writes nothing for a UUID; both the value and the tag are ignored.
void CGUIStreamWriter::WriteUUID(UUID_t, const uB_Char*) {}

// Only the pointer is stored; the file is neither opened nor deleted here, and null detaches it.
// Every endianness except FILE_ENDIANESS_LITTLE, the XML writer's FILE_ENDIANESS_INVALID included,
// gives the file big-endian order.
void CGUIStreamWriter::SetStreamingFile(uB_File* pkStreamingFile)
{
    m_pkStreamingFile = pkStreamingFile;
    if (m_pkStreamingFile != nullptr)
        m_pkStreamingFile->SetEndian(m_eFileEndianess == FILE_ENDIANESS_LITTLE ? uB_File::FS_LITTLEENDIAN
                                                                               : uB_File::FS_BIGENDIAN);
}

// A non-null object writes itself through WriteToStream(true). A null object becomes an empty
// group written through the active writer rather than through this one: for group "GUILayouter"
// the XML writer emits "<GUILayouter>\n", a class ID element holding 0, then "</GUILayouter>\n",
// while the binary writer emits only the 4-byte 0.
void CGUIStreamWriter::WriteStreamableToFile(CGUIStreamableObject* pkObject, const uB_Char* pcGroupTag,
                                             const uB_Char* pcClassIDTag) const
{
    if (pkObject != nullptr)
    {
        pkObject->WriteToStream(true);
        return;
    }
    CGUIStreamWriter& rkWriter = GetInstance();
    rkWriter.WriteCommentTag(pcGroupTag);
    rkWriter.WriteInt(0, pcClassIDTag);
    rkWriter.WriteCommentTag(uB_String("/") + pcGroupTag);
}

void CGUIStreamWriter::WriteAnimationToFile(CGUIAnimation* pkAnimation) const
{
    WriteStreamableToFile(pkAnimation, CGUIAnimation::XMLTAG_ANIMATIONSTARTTAG, CGUIAnimation::XMLTAG_ANIMATIONCLASSID);
}

// Attaches the file to the active writer, runs kWrite, then counts the write as done only if the
// file reports no error and Reset succeeds. A null file, a missing writer or any exception from
// kWrite also leaves bWritten false, and each of these ends in a single CGUIException.
void CGUIStreamWriter::WriteStreamFile(uB_File* pkFile, const std::function<void()>& kWrite)
{
    CGUIStreamWriter* pkWriter = nullptr;
    uB_Bool bWritten = false;
    try
    {
        pkWriter = &GetInstance();
        if (pkFile != nullptr)
        {
            pkWriter->SetStreamingFile(pkFile);
            kWrite();
            // What the file could not take shows as its error, or as a failed reset, which
            // flushes. A memory file filled to its last byte reports its end and counts as full.
            bWritten = pkFile->GetError() == uB_File::ERR_NONE && pkFile->Reset();
        }
    }
    catch (...)
    {
        // Reported below, once the writer has let go of the file.
    }
    // Detaching comes before the throw, so the writer is left holding no pointer to a file that
    // the caller is about to delete.
    if (pkWriter != nullptr)
        pkWriter->SetStreamingFile(nullptr);
    if (!bWritten)
        throw CGUIException();
}

// Opens the path for writing and owns the file for the whole call. On an open failure the thrown
// exception lands in the catch below, so kOpenError and then kWriteError are both logged. Every
// failure is rethrown as a plain CGUIException.
void CGUIStreamWriter::WriteStreamFile(const uB_String& kPath, const std::function<void()>& kWrite,
                                       const uB_String& kOpenError, const uB_String& kWriteError)
{
    uB_File* pkFile = nullptr;
    try
    {
        pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, uB_File::FS_WRITEACCESS);
        if (pkFile == nullptr || !pkFile->IsOpen())
        {
            GUI_LOG_ERROR(kOpenError);
            throw CGUIException();
        }
        WriteStreamFile(pkFile, kWrite);
    }
    catch (...)
    {
        // The file is deleted before logging, so it is released on the failure path as well as
        // after success.
        delete pkFile;
        GUI_LOG_ERROR(kWriteError);
        throw CGUIException();
    }
    delete pkFile;
}

void CGUIStreamWriter::WriteCommandToFile(CGUICommandPtr pkCommand) const
{
    // RawPtr may be null, and in that case an empty command group is written.
    WriteStreamableToFile(pkCommand.RawPtr(), CGUICommand::XMLTAG_COMMANDSTARTTAG, CGUICommand::XMLTAG_COMMANDCLASSID);
}

void CGUIStreamWriter::WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const
{
    // Behaviour, layouter and text groups use fixed literal group tags, while their class ID tags
    // come from the class constants.
    WriteStreamableToFile(pkBehaviour, "GUIBehaviour", CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
}

void CGUIStreamWriter::WriteLayouterToFile(CGUILayouter* pkLayouter) const
{
    WriteStreamableToFile(pkLayouter, "GUILayouter", CGUILayouter::XMLTAG_LAYOUTERCLASSID);
}

void CGUIStreamWriter::WriteTextToFile(CGUIText* pkText) const
{
    WriteStreamableToFile(pkText, "GUIText", CGUIText::XMLTAG_TEXTTYPEID);
}
