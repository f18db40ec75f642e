// CGUIFactoryManager: creation, deletion, and reading the empty behaviour and layouter groups.
#include "GUIFactoryManager.h"

#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamReader.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

CGUIFactoryManager::CGUIFactoryManager() {}

CGUIFactoryManager::~CGUIFactoryManager() {}

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasFactoryManager())
        rkManager.SetFactoryManager(new CGUIFactoryManager());
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

void CGUIFactoryManager::ReadEmptyGroup(const uB_Char* pcClassIDTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("");
    const uB_Int iClassID = rkReader.ReadInt(pcClassIDTag);
    if (iClassID != 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager: No factory creates ") + pcClassIDTag + " " + uB_String(iClassID) +
                      ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    rkReader.DeleteCommentTag("");
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    ReadEmptyGroup("BehaviourClassID");
    return nullptr;
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    ReadEmptyGroup("LayouterClassID");
    return nullptr;
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    ReadEmptyGroup("AnimationClassID");
    return nullptr;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("");
    const uB_Int iClassID = rkReader.ReadInt(CGUIObject::XMLTAG_CONTROLCLASSID);
    CGUIObject* pkObject = nullptr;
    if (iClassID == GUI_OBJECT)
        pkObject = new CGUIObject();
    else if (iClassID == GUI_COMPOSITEOBJECT)
        pkObject = new CGUICompositeObject();
    if (pkObject == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager: No factory creates ControlClassID ") + uB_String(iClassID) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    try
    {
        pkObject->ReadFromStream();
        rkReader.DeleteCommentTag("");
    }
    catch (CGUIStreamingControlException&)
    {
        // A composite has attached the partly read subtree to itself and carries itself.
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        throw CGUIStreamingControlException(rkException.GetStreamingFilePath(), rkException.GetLineNo(),
                                            rkException.GetExpectedTag(), rkException.GetActualTag(), pkObject);
    }
    catch (...)
    {
        delete pkObject;
        throw;
    }
    return pkObject;
}
