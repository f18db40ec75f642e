// CGUIEventHandler: the interaction state and forgetting destroyed objects.
#include "GUIEventHandler.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

CGUIEventHandler::CGUIEventHandler()
    : m_pkFocussedObject(nullptr),
      m_pkFormerlyFocussedObject(nullptr),
      m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr),
      m_pkOriginallyPressedObject(nullptr),
      m_pkDraggedObject(nullptr)
{
}

CGUIEventHandler::~CGUIEventHandler() {}

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasEventHandler())
        rkManager.SetEventHandler(new CGUIEventHandler());
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

void CGUIEventHandler::FocusLost()
{
    SetFocussedObject(nullptr);
}

uB_Bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    return pkObject != nullptr;
}

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
        return;
    m_pkFormerlyFocussedObject = m_pkFocussedObject;
    m_pkFocussedObject = pkObject;
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    m_pkHighlightedObject = pkObject;
}

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, uB_Bool bOverwriteOriginal)
{
    if (pkObject != nullptr || bOverwriteOriginal)
        m_pkOriginallyPressedObject = pkObject;
    m_pkPressedObject = pkObject;
}

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    m_pkDraggedObject = pkObject;
}

void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return;
    if (m_pkHighlightedObject == pkObject)
        m_pkHighlightedObject = nullptr;
    if (m_pkFocussedObject == pkObject)
    {
        m_pkFocussedObject = nullptr;
        GUI_LOG_DEBUG(uB_String("CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n"));
    }
    if (m_pkPressedObject == pkObject)
        m_pkPressedObject = nullptr;
    if (m_pkOriginallyPressedObject == pkObject)
        m_pkOriginallyPressedObject = nullptr;
    if (m_pkFormerlyFocussedObject == pkObject)
        m_pkFormerlyFocussedObject = nullptr;
    if (m_pkDraggedObject == pkObject)
        m_pkDraggedObject = nullptr;
}
