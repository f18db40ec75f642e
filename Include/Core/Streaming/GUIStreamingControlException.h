// CGUIStreamingControlException: a streaming error that carries the partly read object tree.
#ifndef GUISTREAMINGCONTROLEXCEPTION_H
#define GUISTREAMINGCONTROLEXCEPTION_H

#include "GUIStreamingException.h"

class CGUIObject;

// The object is not owned: whoever catches the exception keeps or deletes it.
class CGUIStreamingControlException : public CGUIStreamingException
{
public:
    CGUIStreamingControlException(const uB_String& kStreamingFilePath, uB_UInt uiRow, const uB_String& kExpectedTag,
                                  const uB_String& kActualTag, CGUIObject* pkObj);
    // Same place and tags, no object.
    explicit CGUIStreamingControlException(const CGUIStreamingException& kSource);
    CGUIStreamingControlException(const CGUIStreamingControlException& kOther);
    CGUIStreamingControlException& operator=(const CGUIStreamingControlException& kOther);
    ~CGUIStreamingControlException() override;

    void SetGUIObject(CGUIObject* pkObject) { m_pkObject = pkObject; }
    CGUIObject* GetGUIObject() const { return m_pkObject; }

private:
    CGUIObject* m_pkObject;
};

#endif
