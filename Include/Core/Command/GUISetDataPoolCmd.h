// CGUISetDataPoolCmd: writes one value into one cell of a data-pool entry.
#ifndef GUISETDATAPOOLCMD_H
#define GUISETDATAPOOLCMD_H

#include "Command/GUICommand.h"
#include "GUIDataPoolResources.h"
#include "GUIValue.h"

class CGUISetDataPoolCmd : public CGUICommand
{
public:
    static constexpr uB_UInt SETDATAPOOL_CMD_CLASS_VERSION = 2;

    CGUISetDataPoolCmd();
    CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue, const uB_UInt& uiX,
                       const uB_UInt& uiY);
    void Do() override;
    // Version 2 keeps the value as a type and a text; versions 0 and 1 in the value's own form.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    const CGUIValue& GetValue() const { return m_kValue; }
    uB_UInt GetX() const { return m_uiX; }
    uB_UInt GetY() const { return m_uiY; }

private:
    DataPoolResource_t m_eDataPoolID;
    CGUIValue m_kValue;
    uB_UInt m_uiX;
    uB_UInt m_uiY;
};

#endif
