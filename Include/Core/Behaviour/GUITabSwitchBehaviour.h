// CGUITabSwitchBehaviour: a click shows one child of a container and hides its other children.
#ifndef GUITABSWITCHBEHAVIOUR_H
#define GUITABSWITCHBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIObjectHandles.h"

// The container is looked up under the root on each click, so it may live anywhere in the tree.
class CGUITabSwitchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr uB_UInt TABSWITCH_BEHAVIOUR_CLASS_VERSION = 2;

    CGUITabSwitchBehaviour();
    CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID, const ObjectHandle_t& eChildID);
    ~CGUITabSwitchBehaviour() override;

    ObjectHandle_t GetContainer() const { return m_eContainer; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

    // Lets the click travel on.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    // The same handles, attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUITabSwitchBehaviour(const CGUITabSwitchBehaviour&);
    CGUITabSwitchBehaviour& operator=(const CGUITabSwitchBehaviour&);

    ObjectHandle_t m_eContainer;
    ObjectHandle_t m_eTargetObject;
};

#endif
