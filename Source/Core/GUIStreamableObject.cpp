// CGUIStreamableObject: the object stream header and footer, the class-version window and UUIDs.
#include "GUIStreamableObject.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_Platform.h"

#include <cstdlib>

const uB_Char* const CGUIStreamableObject::XMLTAG_CLASSVERSION = "ClassVersion";

CGUIStreamableObject::CGUIStreamableObject() {}

// Only the XML tag is copied; it names the object in the comment tags of the header and footer and
// in the error messages of ReadStreamingHeader.
CGUIStreamableObject::CGUIStreamableObject(const CGUIStreamableObject& kOther) : m_kXMLTag(kOther.m_kXMLTag) {}

CGUIStreamableObject& CGUIStreamableObject::operator=(const CGUIStreamableObject& kOther)
{
    m_kXMLTag = kOther.m_kXMLTag;
    return *this;
}

CGUIStreamableObject::~CGUIStreamableObject() {}

void CGUIStreamableObject::ReadFromStream() {}

void CGUIStreamableObject::WriteToStream(uB_Bool) {}

// Reads the ClassVersion entry and checks it against a window: with current 2 and minimum 0, a
// read 3 throws and a read 1 is returned, so the caller can choose an older layout from the
// result.
uB_UInt CGUIStreamableObject::ReadStreamingHeader(const uB_UInt& cuiCurrentVersion,
                                                   const uB_UInt& cuiMinVersion) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A negative version counts as a huge one and is refused as too new.
    const uB_UInt uiRead = static_cast<uB_UInt>(rkReader.ReadInt(XMLTAG_CLASSVERSION));
    if (uiRead > cuiCurrentVersion)
    {
        GUI_LOG_ERROR(m_kXMLTag + "::ReadFromStream: Incompatible class version! Current version is " +
                      uB_String(cuiCurrentVersion) + ", read version is " + uB_String(uiRead) + ".\n");
        // The error is logged first, then thrown with the reader's current line so the caller can
        // find the entry.
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    // A minimum of 0 turns the lower bound off; with minimum 3, current 5 and a read 2 this branch
    // throws.
    if (cuiMinVersion != 0 && uiRead < cuiMinVersion)
    {
        GUI_LOG_ERROR(m_kXMLTag + "::ReadFromStream: Incompatible class version!\nVersions before " +
                      uB_String(cuiMinVersion) + " are not supported anymore. Current version is " +
                      uB_String(cuiCurrentVersion) + ", read version is " + uB_String(uiRead) +
                      ".\nTo solve this problem, please run the VRK converter.\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    return uiRead;
}

// The version is written whether or not the class ID is; with bWriteClassID the ID goes under
// pcClassIDTag, after an opening comment tag that WriteStreamingFooter closes when it is given the
// same flag.
void CGUIStreamableObject::WriteStreamingHeader(const uB_Bool& bWriteClassID, const uB_Char* pcClassIDTag,
                                                const uB_Int& iClassID, const uB_UInt& uiClassVersion) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    if (bWriteClassID)
    {
        rkWriter.WriteCommentTag(m_kXMLTag);
        rkWriter.WriteInt(iClassID, pcClassIDTag);
    }
    rkWriter.WriteInt(static_cast<uB_Int>(uiClassVersion), XMLTAG_CLASSVERSION);
}

// Writes "/" plus the tag, the closing partner of the comment tag from WriteStreamingHeader; with
// false it writes nothing.
void CGUIStreamableObject::WriteStreamingFooter(const uB_Bool& bWriteClassID) const
{
    if (bWriteClassID)
        CGUIStreamWriter::GetInstance().WriteCommentTag(uB_String("/") + m_kXMLTag);
}

// The first word is the high half of the 64-bit tick count; b[0] and b[1] mix rand with its middle
// and low 16 bits, and b[2] and c come from rand alone. rand is not seeded here, so those parts
// follow whatever seed the program has set.
UUID_t CGUIStreamableObject::GenerateUUID()
{
    const unsigned long long ullTicks = uB_GetTicks64().Value();
    UUID_t kUUID;
    kUUID.a = static_cast<uB_UInt>(ullTicks >> 32);
    kUUID.b[0] = static_cast<uB_UShort>((std::rand() % 65536) ^ ((ullTicks >> 16) & 0xFFFF));
    kUUID.b[1] = static_cast<uB_UShort>((std::rand() % 65536) ^ (ullTicks & 0xFFFF));
    kUUID.b[2] = static_cast<uB_UShort>(std::rand() % 65536);
    for (uB_UInt i = 0; i < 6; ++i)
        kUUID.c[i] = static_cast<uB_UByte>(std::rand() % 256);
    return kUUID;
}
