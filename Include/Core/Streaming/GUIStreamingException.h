// CGUIStreamingException: bad stream data, with the file, line and the expected and read tags.
#ifndef GUISTREAMINGEXCEPTION_H
#define GUISTREAMINGEXCEPTION_H

#include "GUIException.h"
#include "uB_String.h"

class CGUIStreamingException : public CGUIException
{
public:
    // Readers do not know the file's name and pass ""; the code that opened the file sets it.
    CGUIStreamingException(const uB_String& kStreamingFilePath, uB_UInt uiLineNo, const uB_String& kExpectedTag,
                           const uB_String& kActualTag);
    CGUIStreamingException(const CGUIStreamingException& kOther);
    CGUIStreamingException& operator=(const CGUIStreamingException& kOther);
    ~CGUIStreamingException() override;

    uB_String Report() const override;
    uB_String ReportCommonMessage() const;

    void SetStreamingFilePath(const uB_String& kPath) { m_kStreamingFilePath = kPath; }
    void SetLineNo(uB_UInt uiLineNo) { m_uiLineNo = uiLineNo; }
    const uB_String& GetStreamingFilePath() const { return m_kStreamingFilePath; }
    uB_UInt GetLineNo() const { return m_uiLineNo; }
    const uB_String& GetExpectedTag() const { return m_kExpectedTag; }
    const uB_String& GetActualTag() const { return m_kActualTag; }

private:
    uB_String m_kStreamingFilePath;
    uB_UInt m_uiLineNo;
    uB_String m_kExpectedTag;
    uB_String m_kActualTag;
};

#endif
