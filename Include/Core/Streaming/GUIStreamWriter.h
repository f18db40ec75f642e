// CGUIStreamWriter: the format-free interface through which streamed objects write their fields; the active writer is the top of a stack.
#ifndef GUISTREAMWRITER_H
#define GUISTREAMWRITER_H

#include "Command/GUICommand.h"
#include "GUIStreamTypes.h"
#include "GUITypes.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

#include <functional>

class uB_File;
class CGUIStreamableObject;
class CGUIAnimation;
class CGUIText;
class CGUIBehaviourDecorator;
class CGUILayouter;

// Every writer constructed becomes the active one until it is destroyed; the stack in the
// component manager holds plain pointers, the constructor's caller owns the writer. A writer
// never opens or closes its file.
class CGUIStreamWriter
{
public:
    static void CreateInstance();
    static void DeleteInstance();
    // The active writer; with none, logs an error and throws CGUIException.
    static CGUIStreamWriter& GetInstance();
    // Gives the open file to the active writer while kWrite writes the content, then takes it
    // back and resets the file. Throws CGUIException (logging nothing) when there is no file or
    // writer, kWrite throws, or the file did not take everything (a full disk or memory file).
    static void WriteStreamFile(uB_File* pkFile, const std::function<void()>& kWrite);
    // The same into a file made at the path and deleted afterwards. Failures log kOpenError
    // (only when the file cannot be opened) and kWriteError, then throw CGUIException.
    static void WriteStreamFile(const uB_String& kPath, const std::function<void()>& kWrite,
                                const uB_String& kOpenError, const uB_String& kWriteError);

    virtual ~CGUIStreamWriter();

    virtual const uB_String& GetFileSuffix() const;
    virtual void WriteUByte(uB_UByte ubValue, const uB_Char* pcTag) = 0;
    virtual void WriteByte(uB_Byte bValue, const uB_Char* pcTag) = 0;
    virtual void WriteUInt(uB_UInt uiValue, const uB_Char* pcTag) = 0;
    virtual void WriteUShort(uB_UShort usValue, const uB_Char* pcTag) = 0;
    virtual void WriteInt(uB_Int iValue, const uB_Char* pcTag) = 0;
    virtual void WriteHex(uB_UInt uiValue, const uB_Char* pcTag) = 0;
    virtual void WriteColor(ColorValue_t kValue, const uB_Char* pcTag) = 0;
    virtual void WriteFloat(uB_Float fValue, const uB_Char* pcTag) = 0;
    virtual void WriteString(const uB_String& kValue, const uB_Char* pcTag) = 0;
    virtual void WriteShort(uB_Short sValue, const uB_Char* pcTag) = 0;
    virtual void WriteBool(uB_Bool bValue, const uB_Char* pcTag) = 0;
    virtual void WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char* pcTag) = 0;
    virtual void WriteObjectID(ObjectHandle_t eID, const uB_Char* pcTag);
    virtual void WriteImageID(ImageResource_t eID, const uB_Char* pcTag);
    virtual void WriteTextID(TextResource_t eID, const uB_Char* pcTag);
    virtual void WriteFontID(FontResource_t eID, const uB_Char* pcTag);
    virtual void WriteSoundID(SoundResource_t eID, const uB_Char* pcTag);
    virtual void WriteAnimationChainID(AnimationHandle_t eID, const uB_Char* pcTag);
    virtual void WriteGeneralResourceID(GeneralResource_t eID, const uB_Char* pcTag);
    virtual void WriteDataPoolID(DataPoolResource_t eID, const uB_Char* pcTag);
    virtual void WritePropertyID(GlobalProperty_t eID, const uB_Char* pcTag);
    // UUIDs are not streamed.
    virtual void WriteUUID(UUID_t kUUID, const uB_Char* pcTag);
    virtual void WriteCommentTag(const uB_Char* pcTag) = 0;
    virtual void WriteCommentTag(const uB_String& kTag) = 0;
    virtual void WriteStreamingFileHeader(uB_Int iFileVersion) = 0;
    virtual uB_Bool SetFileEndianess(FileEndianess_t eFileEndianess) = 0;
    virtual uB_Bool SetFileAlignment(FileAlignment_t eFileAlignment) = 0;

    // The file is the caller's; null detaches it. Its byte order follows the writer's.
    void SetStreamingFile(uB_File* pkStreamingFile);

    // A streamed object standing alone (behaviour, layouter, command, animation, text): the
    // object writes its own group, class ID and fields; for null, an empty group with class
    // ID 0 goes to the active writer, which the loaders read back as no object.
    void WriteStreamableToFile(CGUIStreamableObject* pkObject, const uB_Char* pcGroupTag,
                               const uB_Char* pcClassIDTag) const;

    // An animation with its own group and class ID; null as the empty "GUIAnimation" group.
    void WriteAnimationToFile(CGUIAnimation* pkAnimation) const;
    // A command with its own group and class ID; empty as the empty "GUICommand" group.
    void WriteCommandToFile(CGUICommandPtr pkCommand) const;
    // A behaviour with its own group and class ID; null as the empty "GUIBehaviour" group.
    void WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const;
    // A layouter with its own group and class ID; null as the empty "GUILayouter" group.
    void WriteLayouterToFile(CGUILayouter* pkLayouter) const;
    // A text with its own group and class ID; null as the "GUIText" group with "TextTypeID" 0.
    void WriteTextToFile(CGUIText* pkText) const;

    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

protected:
    CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    uB_File* m_pkStreamingFile;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;

private:
    CGUIStreamWriter(const CGUIStreamWriter&);
    CGUIStreamWriter& operator=(const CGUIStreamWriter&);
};

#endif
