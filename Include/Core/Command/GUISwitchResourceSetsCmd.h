// CGUISwitchResourceSetsCmd: reloads one kind of resource (images, fonts, sounds, texts, properties, general) from another set of files.
#ifndef GUISWITCHRESOURCESETSCMD_H
#define GUISWITCHRESOURCESETSCMD_H

#include "Command/GUICommand.h"
#include "uB_String.h"

// The kinds of resource a set can be switched for; RT_DIALOG is accepted and does nothing.
enum ResourceType_t : uB_Int
{
    RT_IMAGE = 0,
    RT_FONTRES = 1,
    RT_SOUND = 2,
    RT_TEXT = 3,
    RT_PROPERTY = 4,
    RT_GENERAL = 5,
    RT_DIALOG = 6
};

// Every exception of Do is logged and dropped.
class CGUISwitchResourceSetsCmd : public CGUICommand
{
public:
    static constexpr uB_UInt SWITCH_RESOURCESETS_CMD_CLASS_VERSION = 1;

    CGUISwitchResourceSetsCmd();
    CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, uB_String kResourceSetName);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    ResourceType_t GetResourceType() const { return m_eResourceType; }
    const uB_String& GetResourceSetName() const { return m_kResourceSetName; }

private:
    ResourceType_t m_eResourceType;
    uB_String m_kResourceSetName;
};

#endif
