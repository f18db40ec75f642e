// CGUI: the one root object, its destruction hook, FocusAny and four-way focus navigation.
#include "GUI.h"

#include "GUICommandHandler.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUITrace.h"

CGUI* CGUI::ms_pkInstance = nullptr;
std::atomic<bool> CGUI::ms_bRunning(false);

CGUI::CGUI(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID),
      m_uiDistance(0xFFFFFFFFu),
      m_kObjectToFocus(nullptr),
      m_uiMinDistance(0)
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_uiDistance(0xFFFFFFFFu), m_kObjectToFocus(nullptr), m_uiMinDistance(0)
{
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance != nullptr)
    {
        GUI_LOG_ERROR(uB_String("Trying to create a second instance of CGUI!\n"));
        throw CGUIException();
    }
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_pkInstance = this;
    CGUIText::SetHyphenString(uB_String("-"));
    CGUIText::SetEllipsisString(uB_String("..."));
}

CGUI::~CGUI()
{
    // The queued commands go first: they may refer to the objects of the tree.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasCommandHandler())
        rkManager.GetCommandHandler().DeInit();
    RemoveAllChildren();
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

uB_Bool CGUI::FocusAny()
{
    const uB_Bool bResult = CGUICompositeObject::FocusAny();
    if (!bResult)
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return bResult;
}

void CGUI::NotifyOfDestruction(const CGUIObject*) {}

void CGUI::DoCallAPI(const uB_String&, const uB_String&) {}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const
{
    switch (eDirection)
    {
    case FOCUS_LEFT:
        return pkObject->m_eNeighborLeftID;
    case FOCUS_RIGHT:
        return pkObject->m_eNeighborRightID;
    case FOCUS_UP:
        return pkObject->m_eNeighborTopID;
    case FOCUS_DOWN:
        return pkObject->m_eNeighborBottomID;
    }
    return NO_HANDLE;
}

void CGUI::FourWayFocusNext(CGUIObject::FourWayFocus_t eFocusDirection)
{
    m_uiDistance = 0xFFFFFFFFu;
    m_kObjectToFocus = nullptr;
    m_uiMinDistance = 0;
    m_pSameDistanceObjects.RemoveAll();

    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkFocussed == nullptr)
        return;

    // Configured neighbours win; invisible ones count. A chain that leads back ends the search.
    CGUIObject* pkNeighbor = GetObjectByID(GetNeighborID(pkFocussed, eFocusDirection), false);
    if (pkNeighbor != nullptr)
    {
        // A chain of refusing neighbours that loops without passing the focussed object would
        // never end: it is at most as long as the tree has objects with IDs.
        ObjectPtrList kVisited;
        while (pkNeighbor != nullptr)
        {
            if (pkNeighbor->RequestFocus() || pkNeighbor == pkFocussed || kVisited.Contains(pkNeighbor))
                return;
            kVisited.AddAtEnd(pkNeighbor);
            pkNeighbor = GetObjectByID(GetNeighborID(pkNeighbor, eFocusDirection), false);
        }
    }

    // Geometric search, limited to the nearest stop-focus object around the focussed one.
    CGUIObject* pkScope = pkFocussed;
    while (pkScope != nullptr && !pkScope->m_bStopFocus)
        pkScope = pkScope->GetParent();
    const uB_Bool bFound = (pkScope != nullptr) ? pkScope->FourWayNext(eFocusDirection) : FourWayNext(eFocusDirection);
    if (bFound)
        return;

    for (;;)
    {
        CGUIObject* pkCandidate = m_kObjectToFocus;
        if (pkCandidate == nullptr || pkCandidate->RequestFocus())
            return;
        // Candidates at the refused one's distance stay eligible; the refused ones do not.
        m_pSameDistanceObjects.AddAtEnd(pkCandidate);
        m_kObjectToFocus = nullptr;
        m_uiMinDistance = m_uiDistance;
        m_uiDistance = 0xFFFFFFFFu;
        if (FourWayNext(eFocusDirection))
            return;
    }
}
