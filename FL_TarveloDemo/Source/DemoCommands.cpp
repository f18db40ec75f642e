#include "DemoCommands.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"

// The framework's own commands where this build has them; plain stand-ins otherwise.
#if __has_include("Command/GUICallAPICmd.h")
#include "Command/GUICallAPICmd.h"
#define DEMO_HAS_CALLAPI_CMD 1
#endif
#if __has_include("Transition/GUITransitionCmd.h")
#include "Transition/GUITransitionCmd.h"
#define DEMO_HAS_TRANSITION_CMD 1
#endif

namespace NDemo
{
namespace
{
#ifndef DEMO_HAS_CALLAPI_CMD
// Stands in for the framework's API-call command in builds that lack it.
class CallAPICmd : public CGUICommand
{
public:
    CallAPICmd(const uB_String& kAPI, const uB_String& kParam) : m_kAPI(kAPI), m_kParam(kParam) {}
    void Do() override
    {
        if (CGUI::IsCreated())
            CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
    }

private:
    uB_String m_kAPI;
    uB_String m_kParam;
};
#endif

#ifndef DEMO_HAS_TRANSITION_CMD
// Stands in for the framework's dialog transition in builds that lack it: the new dialog takes
// the old one's place in the child list (so that it stays below the menu) at once.
class DialogSwapCmd : public CGUICommand
{
public:
    DialogSwapCmd(const ObjectHandle_t& eSource, const uB_String& kDest) : m_eSource(eSource), m_kDest(kDest) {}
    void Do() override
    {
        if (!CGUI::IsCreated())
            return;
        CGUI& rkRoot = CGUI::GetInstance();
        uB_Bool bSnapshot = false;
        GUIBitmapPlaneID_t ePlane = static_cast<GUIBitmapPlaneID_t>(0);
        CGUIObject* pkNew = rkRoot.LoadDialog(m_kDest, bSnapshot, ePlane);
        if (pkNew == nullptr)
            return;
        CGUIObject* pkOld = rkRoot.GetObjectByID(m_eSource, false);
        const uB_Int iIndex = pkOld != nullptr ? rkRoot.GetIndexOfChild(pkOld) : -1;
        if (iIndex >= 0)
        {
            rkRoot.InsertChildAt(static_cast<uB_UInt>(iIndex), pkNew);
            rkRoot.RemoveObject(pkOld);
            delete pkOld;
        }
        else
        {
            rkRoot.InsertChildAt(0, pkNew);
        }
        rkRoot.InvalidateArea();
    }

private:
    ObjectHandle_t m_eSource;
    uB_String m_kDest;
};
#endif

// Loads the named lists again: the resource manager and the properties take the new set.
class SwitchResourceSetCmd : public CGUICommand
{
public:
    SwitchResourceSetCmd(ResourceSet_t eSet, const uB_String& kName) : m_eSet(eSet), m_kName(kName) {}
    void Do() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (m_eSet == RESOURCE_SET_IMAGES)
            rkManager.GetResourceManager().RegisterImageResourcesFromFile(m_kName);
        else
            rkManager.GetProperties().ReadGlobalPropertiesFromFile(m_kName);
        if (CGUI::IsCreated())
            CGUI::GetInstance().InvalidateArea();
    }

private:
    ResourceSet_t m_eSet;
    uB_String m_kName;
};
}  // namespace

CGUICommandPtr MakeCallAPICmd(const uB_String& kAPI, const uB_String& kParam)
{
#ifdef DEMO_HAS_CALLAPI_CMD
    return CGUICommandPtr(new CGUICallAPICmd(kAPI, kParam));
#else
    return CGUICommandPtr(new CallAPICmd(kAPI, kParam));
#endif
}

CGUICommandPtr MakeDialogTransitionCmd(const ObjectHandle_t& eSource, const uB_String& kDestFile, uB_UInt uiTime)
{
#ifdef DEMO_HAS_TRANSITION_CMD
    return CGUICommandPtr(new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY_SIMPLE, eSource, kDestFile, uiTime));
#else
    (void)uiTime;
    return CGUICommandPtr(new DialogSwapCmd(eSource, kDestFile));
#endif
}

CGUICommandPtr MakeSwitchResourceSetCmd(ResourceSet_t eSet, const uB_String& kName)
{
    return CGUICommandPtr(new SwitchResourceSetCmd(eSet, kName));
}
}  // namespace NDemo
