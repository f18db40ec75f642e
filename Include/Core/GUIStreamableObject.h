// CGUIStreamableObject: base of every streamed class; writes and checks the per-object stream header.
#ifndef GUISTREAMABLEOBJECT_H
#define GUISTREAMABLEOBJECT_H

#include "GUITypes.h"
#include "uB_String.h"
#include "uB_Types.h"

// A streamed class writes WriteStreamingHeader, its base's WriteToStream(false), its own fields
// and WriteStreamingFooter; it reads ReadStreamingHeader, its base's ReadFromStream and its own
// fields by the version read. The active reader and writer decide the file format.
class CGUIStreamableObject
{
public:
    static const uB_Char* const XMLTAG_CLASSVERSION;

    CGUIStreamableObject();
    CGUIStreamableObject(const CGUIStreamableObject& kOther);
    CGUIStreamableObject& operator=(const CGUIStreamableObject& kOther);
    virtual ~CGUIStreamableObject();

    // Both do nothing here.
    virtual void ReadFromStream();
    virtual void WriteToStream(uB_Bool bWriteClassID);

    void SetXMLTag(const uB_String& kXMLTag) { m_kXMLTag = kXMLTag; }
    const uB_String& GetXMLTag() const { return m_kXMLTag; }

    // From the microsecond clock and rand(); unique enough to tell objects apart.
    static UUID_t GenerateUUID();

protected:
    // Reads "ClassVersion"; a version above the current one, or below a non-zero minimum, is
    // logged and thrown as CGUIStreamingException.
    uB_UInt ReadStreamingHeader(const uB_UInt& cuiCurrentVersion, const uB_UInt& cuiMinVersion) const;
    // With bWriteClassID: the group tag and the class ID first; always "ClassVersion".
    void WriteStreamingHeader(const uB_Bool& bWriteClassID, const uB_Char* pcClassIDTag, const uB_Int& iClassID,
                              const uB_UInt& uiClassVersion) const;
    // With bWriteClassID: the closing group tag.
    void WriteStreamingFooter(const uB_Bool& bWriteClassID) const;

    uB_String m_kXMLTag;
};

#endif
