// CGUIStreamReader: the format-free interface through which streamed objects read their fields; the active reader is the top of a stack.
#ifndef GUISTREAMREADER_H
#define GUISTREAMREADER_H

#include "GUIStreamTypes.h"
#include "GUITypes.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class uB_File;

// Every reader constructed becomes the active one until it is destroyed; the stack in the
// component manager holds plain pointers, the constructor's caller owns the reader. A reader
// never opens, rewinds or closes its file.
class CGUIStreamReader
{
public:
    // Creates and registers the empty stack unless one exists.
    static void CreateInstance();
    // Frees the stack (no reader is deleted); only when no reader is left.
    static void DeleteInstance();
    // The active reader; with none, logs an error and throws CGUIException.
    static CGUIStreamReader& GetInstance();

    // Takes the reader off the stack, also when it is not on top (which is logged).
    virtual ~CGUIStreamReader();

    virtual CGUIStreamReader* Clone() const = 0;
    virtual const uB_String& GetFileSuffix() const;
    virtual uB_UByte ReadUByte(const uB_Char* pcTag) = 0;
    virtual uB_Byte ReadByte(const uB_Char* pcTag) = 0;
    virtual uB_UInt ReadUInt(const uB_Char* pcTag) = 0;
    virtual uB_Int ReadInt(const uB_Char* pcTag) = 0;
    virtual uB_UInt ReadHex(const uB_Char* pcTag) = 0;
    virtual ColorValue_t ReadColor(const uB_Char* pcTag) = 0;
    virtual uB_Float ReadFloat(const uB_Char* pcTag) = 0;
    virtual uB_String ReadString(const uB_Char* pcTag) = 0;
    virtual uB_UShort ReadUShort(const uB_Char* pcTag) = 0;
    virtual uB_Short ReadShort(const uB_Char* pcTag) = 0;
    virtual uB_Bool ReadBool(const uB_Char* pcTag) = 0;
    virtual void ReadBinary(uB_TArray<unsigned char>& aData, const uB_Char* pcTag) = 0;
    // IDs of every kind are signed 32-bit integers in every format, taken without range check.
    virtual ObjectHandle_t ReadObjectID(const uB_Char* pcTag);
    virtual ImageResource_t ReadImageID(const uB_Char* pcTag);
    virtual TextResource_t ReadTextID(const uB_Char* pcTag);
    virtual FontResource_t ReadFontID(const uB_Char* pcTag);
    virtual SoundResource_t ReadSoundID(const uB_Char* pcTag);
    virtual GeneralResource_t ReadGeneralResourceID(const uB_Char* pcTag);
    virtual DataPoolResource_t ReadDataPoolID(const uB_Char* pcTag);
    virtual GlobalProperty_t ReadPropertyID(const uB_Char* pcTag);
    virtual AnimationHandle_t ReadAnimationChainID(const uB_Char* pcTag);
    // UUIDs are not streamed: nothing is consumed and the result is all zero.
    virtual UUID_t ReadUUID(const uB_Char* pcTag);
    // Consumes the next group tag, which must carry the name ("" takes any name).
    virtual void DeleteCommentTag(const uB_Char* pcTag) = 0;
    virtual void DeleteCommentTag(const uB_String& kTag) = 0;
    // The file version, or -1 for a header that cannot be understood.
    virtual uB_Int ReadStreamingFileHeader() = 0;

    // The file is the caller's; it is switched to big-endian access.
    void SetStreamingFile(uB_File* pkStreamingFile);
    void ResetStreamingFile();

    uB_UInt GetCurLine() const { return m_uiCurLine; }
    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }
    uB_String GetLastReadTag() const { return m_kLastReadTag; }

protected:
    CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    // true: exactly 128 bytes, contents undefined; false: doubled, contents kept. A buffer that
    // cannot double within 32 bits throws CGUIStreamingException (a value longer than any file).
    void ResizeReadBuffer(uB_Bool bReset);

    uB_File* m_pkCurrentInputFile;
    uB_TArray<char> m_aReadBuffer;
    uB_UInt m_uiCurLine;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;
    uB_String m_kLastReadTag;

private:
    CGUIStreamReader(const CGUIStreamReader&);
    CGUIStreamReader& operator=(const CGUIStreamReader&);
};

#endif
