// CGUIStreamingException: construction, copying and the report text.
#include "GUIStreamingException.h"

// The CGUIException base is default-constructed, and only the path, line and the two tags are
// stored here.
CGUIStreamingException::CGUIStreamingException(const uB_String& kStreamingFilePath, uB_UInt uiLineNo,
                                               const uB_String& kExpectedTag, const uB_String& kActualTag)
    : m_kStreamingFilePath(kStreamingFilePath),
      m_uiLineNo(uiLineNo),
      m_kExpectedTag(kExpectedTag),
      m_kActualTag(kActualTag)
{
}

// The copy constructor copies the base part too, so a copied exception reports the same text as
// the original.
CGUIStreamingException::CGUIStreamingException(const CGUIStreamingException& kOther)
    : CGUIException(kOther),
      m_kStreamingFilePath(kOther.m_kStreamingFilePath),
      m_uiLineNo(kOther.m_uiLineNo),
      m_kExpectedTag(kOther.m_kExpectedTag),
      m_kActualTag(kOther.m_kActualTag)
{
}

CGUIStreamingException& CGUIStreamingException::operator=(const CGUIStreamingException& kOther)
{
    if (&kOther != this)
    {
        m_kStreamingFilePath = kOther.m_kStreamingFilePath;
        m_uiLineNo = kOther.m_uiLineNo;
        m_kExpectedTag = kOther.m_kExpectedTag;
        m_kActualTag = kOther.m_kActualTag;
    }
    return *this;
}

CGUIStreamingException::~CGUIStreamingException() {}

// The report consists of the common message alone.
uB_String CGUIStreamingException::Report() const { return ReportCommonMessage(); }

uB_String CGUIStreamingException::ReportCommonMessage() const
{
    uB_String kText = uB_String("Problem encountered while streaming file ") + m_kStreamingFilePath + " (Line " +
                      uB_String(m_uiLineNo) + ") \n";
    if (!m_kExpectedTag.IsEmpty())
        kText += uB_String("Expected tag: ") + m_kExpectedTag + ". ";
    if (!m_kActualTag.IsEmpty())
        kText += uB_String("Read tag: ") + m_kActualTag + ". ";
    if (!m_kExpectedTag.IsEmpty() || !m_kActualTag.IsEmpty())
        kText += "\n";
    return kText;
}
