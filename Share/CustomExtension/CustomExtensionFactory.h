// CustomExtensionFactory: where an application registers its own streamable classes, asked by
// the factory manager after the standard factory.
#ifndef CUSTOMEXTENSIONFACTORY_H
#define CUSTOMEXTENSIONFACTORY_H

#include "GUIFactory.h"

// A process-wide singleton that lives until the process ends: the factory manager holds it
// without owning it. Register classes before the definition files are streamed.
class CustomExtensionFactory : public CGUIFactory
{
public:
    static CustomExtensionFactory* GetInstance();

    ~CustomExtensionFactory() override;
    // Each searches its own catalogue; the first descriptor with the ID creates the object.
    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eLayouterID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eCommandID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextID) override;
    CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationID) override;

private:
    CustomExtensionFactory();
    static CustomExtensionFactory* ms_pkInstance;
};

#endif
