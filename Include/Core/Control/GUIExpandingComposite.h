// CGUIExpandingComposite: a collapsible section, a headline check box over a stacking content container.
#ifndef GUIEXPANDINGCOMPOSITE_H
#define GUIEXPANDINGCOMPOSITE_H

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUIFontResources.h"
#include "GUIImageResources.h"

class CGUICheckBox;
class CGUIRepositionCompositeObject;

// Attached to the headline: a click toggles the section and is taken, so the check box does not
// toggle itself (its selection follows the section).
class CGUIExpandingCompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit CGUIExpandingCompositeBehaviour(CGUIObject* pkObject) : CGUIBehaviourDecorator(pkObject) {}
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
};

// Children added to a built section go into its content container. A height change asks the
// parent's layouter to lay out again. The toggle is immediate or animated in 25 ms steps; the
// state flips when the animation ends. Main thread only.
class CGUIExpandingComposite : public CGUICompositeObject
{
public:
    CGUIExpandingComposite();
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kHeadline,
                           const ObjectHandle_t& eID);
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kHeadline,
                           const ObjectHandle_t& eID);
    ~CGUIExpandingComposite() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void DoAnimate(const uB_Value& vTimes) override;

    // Toggles between expanded and collapsed.
    void Expand();
    uB_Bool IsExpanded() const { return m_bExpanded; }
    void SetHeadline(const uB_String& kHeadline);
    const uB_String& GetHeadline() const { return m_kHeadline; }
    // Measures the headline again in the new font and lays the parts out.
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetImages(const ImageResource_t& eCollapsed, const ImageResource_t& eExpanded);
    void GetImages(ImageResource_t& eCollapsed, ImageResource_t& eExpanded) const;
    void SetAnimated(uB_Bool bAnimated) { m_bAnimated = bAnimated; }
    uB_Bool GetAnimated() const { return m_bAnimated; }
    void SetAnimationDuration(uB_UInt uiCollapse, uB_UInt uiExpand);
    void GetAnimationDuration(uB_UInt& uiCollapse, uB_UInt& uiExpand) const;
    CGUICheckBox* GetExpandButton() const { return m_pkExpandButton; }
    CGUIRepositionCompositeObject* GetContainer() const { return m_pkContainer; }
    // Lines the content up again and fits the section's height to the state.
    void AdjustContainer();

private:
    void InitDefaults(const uB_String& kHeadline);
    // Binds or builds the two parts, attaches the click behaviour and lays them out.
    void Init();
    void MeasureHeadline();
    uB_Value ButtonHeight() const;
    void ApplyImages();
    void AttachBehaviour();
    void UpdateElements();
    // The parent's layouter hears the height change; the parent's children are redrawn.
    void TellParent();
    void FinishAnimation(uB_Value vHeight);

    uB_String m_kHeadline;
    FontResource_t m_eFontID;
    ImageResource_t m_eImageCollapsed;
    ImageResource_t m_eImageExpanded;
    uB_Bool m_bAnimated;
    uB_UInt m_uiDurationCollapse;
    uB_UInt m_uiDurationExpand;
    CGUICheckBox* m_pkExpandButton;
    CGUIRepositionCompositeObject* m_pkContainer;
    CGUIExpandingCompositeBehaviour* m_pkExpandBehaviour;
    uB_Bool m_bExpanded;
    CGUIEasing m_kEasing;
    uB_Value m_vElapsedTime;
    uB_Value m_vCurrentDuration;
    uB_Value m_vEaseHeightStart;
    uB_Value m_vEaseHeightEnd;
    uB_Value m_vHeadlineHeight;
};

#endif
