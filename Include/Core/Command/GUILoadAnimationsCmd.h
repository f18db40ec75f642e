// CGUILoadAnimationsCmd: reads an animations file, replacing the animations and chains that exist.
#ifndef GUILOADANIMATIONSCMD_H
#define GUILOADANIMATIONSCMD_H

#include "Command/GUICommand.h"
#include "uB_String.h"

// With the delete flag, the chains and animations that exist before the load are removed first,
// so that those just read survive. Every exception of Do is dropped.
class CGUILoadAnimationsCmd : public CGUICommand
{
public:
    static constexpr uB_UInt LOAD_ANIMATIONS_CMD_CLASS_VERSION = 1;

    CGUILoadAnimationsCmd();
    CGUILoadAnimationsCmd(const uB_String& rkFileName, bool bDeleteExistingAnimations);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    const uB_String& GetFileName() const { return m_kFileName; }
    bool GetDeleteExistingAnimations() const { return m_bDeleteExistingAnimations; }

private:
    uB_String m_kFileName;
    bool m_bDeleteExistingAnimations;
};

#endif
