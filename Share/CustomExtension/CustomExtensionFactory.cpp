/*
 * Creates the application's streamable objects by numeric ID, each kind from its own catalogue
 * (m_kControlVector, m_kLayouterVector and the others). All six Create methods run the same linear
 * search, so within one kind the earliest descriptor with an ID decides and later ones with that
 * ID are never reached. GetInstance builds the single instance lazily, and only that instance's
 * own destructor forgets it.
 */
#include "CustomExtensionFactory.h"

namespace
{
// The ID is cast to uB_Int and compared with m_iID. The search ends at the first match, so a
// matching entry without a create function gives null even if a later entry has one for the same
// ID. An empty catalogue or an unknown ID also gives null.
template <class Result, class Vector, class ID>
Result* CreateFirst(const Vector& rkVector, const ID& eID)
{
    for (uB_UInt ui = 0; ui < rkVector.GetQuantity(); ++ui)
    {
        if (rkVector[ui].m_iID == static_cast<uB_Int>(eID))
            return rkVector[ui].m_pkCreate != nullptr ? rkVector[ui].m_pkCreate() : nullptr;
    }
    return nullptr;
}
}  // namespace

CustomExtensionFactory* CustomExtensionFactory::ms_pkInstance = nullptr;

CustomExtensionFactory* CustomExtensionFactory::GetInstance()
{
    if (ms_pkInstance == nullptr)
        ms_pkInstance = new CustomExtensionFactory();
    return ms_pkInstance;
}

CustomExtensionFactory::CustomExtensionFactory() {}

CustomExtensionFactory::~CustomExtensionFactory()
{
    // Only the registered instance clears the pointer, so the next GetInstance builds a new
    // factory instead of returning a deleted one.
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

CGUIObject* CustomExtensionFactory::CreateControl(const ControlClassID_t& eControlID)
{
    return CreateFirst<CGUIObject>(m_kControlVector, eControlID);
}

CGUILayouter* CustomExtensionFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    return CreateFirst<CGUILayouter>(m_kLayouterVector, eLayouterID);
}

CGUIBehaviourDecorator* CustomExtensionFactory::CreateBehaviour(const BehaviourClassID_t& eBehaviourID)
{
    return CreateFirst<CGUIBehaviourDecorator>(m_kBehaviourVector, eBehaviourID);
}

CGUICommand* CustomExtensionFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    return CreateFirst<CGUICommand>(m_kCommandVector, eCommandID);
}

CGUIText* CustomExtensionFactory::CreateText(const TextTypeID_t& eTextID)
{
    return CreateFirst<CGUIText>(m_kTextTypeVector, eTextID);
}

CGUIAnimation* CustomExtensionFactory::CreateAnimation(const AnimationType_t& eAnimationID)
{
    return CreateFirst<CGUIAnimation>(m_kAnimationVector, eAnimationID);
}
