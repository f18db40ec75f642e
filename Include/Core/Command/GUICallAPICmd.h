// CGUICallAPICmd: hands a named call with one text parameter to the application's root object.
#ifndef GUICALLAPICMD_H
#define GUICALLAPICMD_H

#include "Command/GUICommand.h"
#include "uB_String.h"

class CGUICallAPICmd : public CGUICommand
{
public:
    static constexpr uB_UInt CALLAPI_CMD_CLASS_VERSION = 1;

    CGUICallAPICmd();
    CGUICallAPICmd(const uB_String& kAPI, const uB_String& kParam);
    // The root's DoCallAPI, which the application's root class answers.
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    const uB_String& GetAPI() const { return m_kAPI; }
    const uB_String& GetParam() const { return m_kParam; }

private:
    uB_String m_kAPI;
    uB_String m_kParam;
};

#endif
