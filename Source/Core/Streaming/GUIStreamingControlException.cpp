// CGUIStreamingControlException: a streaming exception plus the object being read (not owned).
#include "GUIStreamingControlException.h"

// The object pointer is stored next to the base fields and is not owned by the exception.
CGUIStreamingControlException::CGUIStreamingControlException(const uB_String& kStreamingFilePath, uB_UInt uiRow,
                                                             const uB_String& kExpectedTag,
                                                             const uB_String& kActualTag, CGUIObject* pkObj)
    : CGUIStreamingException(kStreamingFilePath, uiRow, kExpectedTag, kActualTag), m_pkObject(pkObj)
{
}

// Converting from a plain streaming exception carries no object, so a catcher must check the
// pointer for null before using it.
CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingException& kSource)
    : CGUIStreamingException(kSource), m_pkObject(nullptr)
{
}

// Copying and assignment share the same object pointer; neither makes a copy of the object.
CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingControlException& kOther)
    : CGUIStreamingException(kOther), m_pkObject(kOther.m_pkObject)
{
}

CGUIStreamingControlException& CGUIStreamingControlException::operator=(const CGUIStreamingControlException& kOther)
{
    CGUIStreamingException::operator=(kOther);
    m_pkObject = kOther.m_pkObject;
    return *this;
}

// The object belongs to the catcher; only the pointer goes.
CGUIStreamingControlException::~CGUIStreamingControlException() { m_pkObject = nullptr; }
