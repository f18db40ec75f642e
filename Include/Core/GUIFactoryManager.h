// CGUIFactoryManager: creates streamed objects by class ID through its chain of factories.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "uB_Types.h"

class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUIAnimation;
class CGUIObject;

// So far only reading the behaviour and the layouter that a GUI object carries in a stream, and
// objects of the two core classes (plain object and composite). The factory chain is still to
// come, so every other class ID is refused.
class CGUIFactoryManager
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIFactoryManager();

    // The group tag, "BehaviourClassID" and the closing tag; 0 gives null. An ID that no factory
    // creates throws CGUIStreamingException.
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    // The same with "LayouterClassID".
    CGUILayouter* LoadLayouterFromStream();
    // The same with "AnimationClassID".
    CGUIAnimation* LoadAnimationFromStream();
    // The opening group tag, "ControlClassID", the object reading itself, the closing tag. The
    // object is not attached to any parent. A streaming error while the object reads itself is
    // thrown on as a CGUIStreamingControlException carrying the partly read object.
    CGUIObject* LoadDialogFromStream();

private:
    CGUIFactoryManager();
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);

    // Reads the group, its class ID and, for the empty group (class ID 0), its closing tag.
    // Throws for any other ID.
    static void ReadEmptyGroup(const uB_Char* pcClassIDTag);
};

#endif
