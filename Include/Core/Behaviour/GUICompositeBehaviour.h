// CGUICompositeBehaviour: a behaviour decorator that lets one object carry several behaviours.
#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIDeleteNotification.h"
#include "uB_TListDoubleLinked.h"

// Offers each event to its members in list order; the first member that takes it ends the walk
// and its result is the composite's. The composite owns its members: a member that leaves it
// (removed, or the composite destroyed) is destroyed, unless it moves into another composite.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator, private CGUIDeleteNotification
{
public:
    typedef uB_TListDoubleLinked<CGUIBehaviourDecorator*> BehaviourList;

    static const uB_Char* const XMLTAG_NUMBER_OF_BEHAVIOURS;
    static constexpr uB_UInt COMPOSITE_BEHAVIOUR_CLASS_VERSION = 2;

    explicit CGUICompositeBehaviour(CGUIObject* pkObject = nullptr);
    ~CGUICompositeBehaviour() override;

    // Ignores null, a member already there, the composite itself and a composite it is nested
    // in. A member of another composite moves here; bAtFront puts it first, else last.
    void AddBehaviour(CGUIBehaviourDecorator* pBehaviour, uB_Bool bAtFront);
    // Destroys the member; a behaviour that is not a member is ignored.
    void RemoveBehaviour(CGUIBehaviourDecorator* pBehaviour);
    void RemoveAllBehaviours();
    // Appends clones of the source's members behind the existing ones.
    void CopyBehaviours(const CGUICompositeBehaviour& rSource);
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour& rSource);

    CGUIBehaviourDecorator* Clone() const override;
    uB_Bool IsCompositeBehaviour() const override;
    const BehaviourList& GetBehaviourList() const { return m_Behaviours; }

    // Reading replaces all members; members loaded as null are dropped.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoLongClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    void GetFocus() override;
    void LoseFocus() override;
    uB_Bool Decrease() override;
    uB_Bool Increase() override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                     const uB_Bool& bModifierActive) override;
    uB_Bool DoUserEvent(CGUIEvent* pEvent) override;
    // Forwarded like the others, so that members reacting to them work inside a composite too.
    uB_Bool DoScale(const uB_Value& vScale) override;
    void OnCreate() override;
    void OnDelete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDataPool(const DataPoolResource_t& eID) override;

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&);

    // Offers the call to the members in order; with bStopOnTrue the first true ends the walk.
    // Returns the last member's result, false without members.
    template <class Call>
    uB_Bool Dispatch(Call kCall, uB_Bool bStopOnTrue);

    BehaviourList m_Behaviours;
};

#endif
