// CGUIStandardFactory: the factory that creates the framework's own classes by their class IDs.
#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "GUIFactory.h"

// Creates a new object of the built-in class for every framework ID (the lowest framework member
// up to -1) whose class exists; every other ID gives null, so that the next factory is asked.
// Nothing is logged. The object is not attached to a parent and reads nothing. The catalogue
// stays empty.
class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory();
    ~CGUIStandardFactory() override;

    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eLayouterID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eCommandID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextID) override;
    CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationID) override;

private:
    CGUIStandardFactory(const CGUIStandardFactory&);
    CGUIStandardFactory& operator=(const CGUIStandardFactory&);
};

#endif
