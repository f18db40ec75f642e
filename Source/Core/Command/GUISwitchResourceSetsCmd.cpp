// CGUISwitchResourceSetsCmd: the file name of the set, the reload by resource type, and its record.
#include "Command/GUISwitchResourceSetsCmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

// The default type is images with an empty set name.
CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd() : m_eResourceType(RT_IMAGE)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, uB_String kResourceSetName)
    : m_eResourceType(eResourceType), m_kResourceSetName(kResourceSetName)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

void CGUISwitchResourceSetsCmd::Do()
{
    // The whole reload runs inside this try. Any exception from a loader is logged, and the
    // command simply ends.
    try
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        CGUIResourceManager& rkResources = rkManager.GetResourceManager();
        uB_String kFileName = m_kResourceSetName;
        // Language files are named by the set alone; the lists carry the reader's suffix unless
        // the resource manager predicts it itself.
        if (!rkResources.GetPredictResourceFileExtension() && m_eResourceType != RT_TEXT)
        {
            GUI_LOG_DEBUG(uB_String("Adding default extension of StreamReader to resource-set.\n"));
            // The reader's suffix is appended directly, with no separator. It is added for every
            // type except text.
            kFileName = kFileName + CGUIStreamReader::GetInstance().GetFileSuffix();
        }
        switch (m_eResourceType)
        {
        case RT_IMAGE:
            // The whole GUI is invalidated only for images and fonts, and only when registration
            // reports success. Sounds, properties and general resources trigger no redraw.
            if (rkResources.RegisterImageResourcesFromFile(kFileName))
                CGUI::GetInstance().InvalidateArea();
            break;
        case RT_FONTRES:
            if (rkResources.RegisterFontResourcesFromFile(kFileName))
                CGUI::GetInstance().InvalidateArea();
            break;
        case RT_SOUND:
            rkResources.RegisterSoundResourcesFromFile(kFileName);
            break;
        case RT_TEXT:
            // Text uses the bare set name. Since kFileName is never given the suffix for RT_TEXT,
            // the two names are the same here.
            rkManager.GetLocalisationHandler().LoadLocalisationFile(m_kResourceSetName);
            break;
        case RT_PROPERTY:
            rkManager.GetProperties().ReadGlobalPropertiesFromFile(kFileName);
            break;
        case RT_GENERAL:
            rkResources.RegisterGeneralResourcesFromFile(kFileName);
            break;
        // A type outside the list does nothing. Such a value can arrive through the cast in
        // ReadFromStream.
        default:
            break;
        }
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("error occured during resource switch.\n"));
    }
}

void CGUISwitchResourceSetsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SWITCH_RESOURCESETS_CMD_CLASS_VERSION, 0);
    // Any integer is accepted and cast to ResourceType_t. Unknown values end up in the default
    // branch of Do.
    m_eResourceType = static_cast<ResourceType_t>(rkReader.ReadInt("ResourceType"));
    m_kResourceSetName = rkReader.ReadString("ResourceSetName");
    CGUICommand::ReadFromStream();
}

void CGUISwitchResourceSetsCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SWITCH_RESOURCESETS,
                         SWITCH_RESOURCESETS_CMD_CLASS_VERSION);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eResourceType), "ResourceType");
    rkWriter.WriteString(m_kResourceSetName, "ResourceSetName");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
