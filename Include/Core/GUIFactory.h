// CGUIFactory: turns a class ID into a new streamed object; keeps a catalogue of class descriptors.
#ifndef GUIFACTORY_H
#define GUIFACTORY_H

#include "GUIAnimationType.h"
#include "GUIBehaviourClassID.h"
#include "GUICommandClassID.h"
#include "GUIControlClassID.h"
#include "GUILayouterClassID.h"
#include "GUITextTypeID.h"
#include "RefCounted.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUILayouter;
class CGUIObject;
class CGUIText;

typedef CGUIObject* (*ControlCreateCallback)();
typedef CGUIBehaviourDecorator* (*BehaviourCreateCallback)();
typedef CGUICommand* (*CommandCreateCallback)();
typedef CGUILayouter* (*LayouterCreateCallback)();
typedef CGUIText* (*TextCreateCallback)();
typedef CGUIAnimation* (*AnimationCreateCallback)();

// One catalogue entry: class ID, class name and creation callback. The name is kept as a
// pointer, not copied: it must outlive the record (a string literal as a rule).
template <class Callback>
struct TGUIClassDescriptor
{
    TGUIClassDescriptor() : m_iID(0), m_kClassName(""), m_pkCreate(nullptr) {}
    TGUIClassDescriptor(uB_Int iID, const char* kClassName, Callback pkCreate)
        : m_iID(iID), m_kClassName(kClassName), m_pkCreate(pkCreate)
    {
    }

    uB_Int m_iID;
    const char* m_kClassName;
    Callback m_pkCreate;
};

typedef TGUIClassDescriptor<ControlCreateCallback> ControlDescriptor;
typedef TGUIClassDescriptor<BehaviourCreateCallback> BehaviourDescriptor;
typedef TGUIClassDescriptor<CommandCreateCallback> CommandDescriptor;
typedef TGUIClassDescriptor<LayouterCreateCallback> LayouterDescriptor;
typedef TGUIClassDescriptor<TextCreateCallback> TextTypeDescriptor;
typedef TGUIClassDescriptor<AnimationCreateCallback> AnimationDescriptor;

typedef uB_TArray<ControlDescriptor> ControlVector;
typedef uB_TArray<BehaviourDescriptor> BehaviourVector;
typedef uB_TArray<CommandDescriptor> CommandVector;
typedef uB_TArray<LayouterDescriptor> LayouterVector;
typedef uB_TArray<TextTypeDescriptor> TextTypeVector;
typedef uB_TArray<AnimationDescriptor> AnimationVector;

// The base creates nothing: every create operation gives null, so that the factory manager asks
// the next factory. A derived factory overrides the create operations for its own IDs; it may
// fill the catalogue and create by the first descriptor with the requested ID. Objects created
// belong to the caller.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    CGUIFactory();
    // Frees the catalogue; the reference-count base warns when references remain.
    ~CGUIFactory() override;

    virtual CGUIObject* CreateControl(const ControlClassID_t& eControlID);
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eLayouterID);
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID);
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eCommandID);
    virtual CGUIText* CreateText(const TextTypeID_t& eTextID);
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationID);

    // Appends a copy; descriptors with equal IDs stand side by side. Always true.
    uB_Bool RegisterControl(ControlDescriptor kDescriptor);
    uB_Bool RegisterBehaviour(BehaviourDescriptor kDescriptor);
    uB_Bool RegisterCommand(CommandDescriptor kDescriptor);
    uB_Bool RegisterLayouter(LayouterDescriptor kDescriptor);
    uB_Bool RegisterText(TextTypeDescriptor kDescriptor);
    uB_Bool RegisterAnimation(AnimationDescriptor kDescriptor);

    // Removes the first descriptor with the ID; the last one takes its place, so the order of
    // the others is not kept. An ID not registered changes nothing.
    void UnregisterControl(const uB_Int& iID);
    void UnregisterBehaviour(const uB_Int& iID);
    void UnregisterCommand(const uB_Int& iID);
    void UnregisterLayouter(const uB_Int& iID);
    void UnregisterText(const uB_Int& iID);
    void UnregisterAnimation(const uB_Int& iID);

    // Appends copies of all descriptors, in catalogue order, behind what the array holds.
    void GetControls(ControlVector& rkVector) const;
    void GetBehaviours(BehaviourVector& rkVector) const;
    void GetCommands(CommandVector& rkVector) const;
    void GetLayouters(LayouterVector& rkVector) const;
    void GetTextTypes(TextTypeVector& rkVector) const;
    void GetAnimations(AnimationVector& rkVector) const;

    // Empties all six catalogues and frees their storage.
    void Clear();

protected:
    ControlVector m_kControlVector;
    BehaviourVector m_kBehaviourVector;
    CommandVector m_kCommandVector;
    LayouterVector m_kLayouterVector;
    TextTypeVector m_kTextTypeVector;
    AnimationVector m_kAnimationVector;

private:
    CGUIFactory(const CGUIFactory&);
    CGUIFactory& operator=(const CGUIFactory&);
};

#endif
