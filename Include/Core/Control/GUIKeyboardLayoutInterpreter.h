// TKeyboardLayoutInterpreter: hands a general resource's file to a keyboard's LoadLayout with the suffix of the resource's path.
#ifndef GUIKEYBOARDLAYOUTINTERPRETER_H
#define GUIKEYBOARDLAYOUTINTERPRETER_H

#include "GUIGeneralResourceInterpreter.h"
#include "uB_String.h"

class uB_File;

template <class Keyboard>
class TKeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    TKeyboardLayoutInterpreter(Keyboard* pkObject, const uB_String& kFileExtension)
        : m_pkObject(pkObject), m_kFileExtension(kFileExtension)
    {
    }
    // Nothing without a keyboard.
    void Interpret(uB_File* pkFile) override
    {
        if (m_pkObject != nullptr)
            m_pkObject->LoadLayout(pkFile, m_kFileExtension);
    }

protected:
    Keyboard* m_pkObject;  // not owned
    uB_String m_kFileExtension;
};

#endif
