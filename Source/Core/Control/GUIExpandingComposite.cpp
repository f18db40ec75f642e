// CGUIExpandingComposite: binding the parts, the toggle with its animation, and the stream record.
#include "Control/GUIExpandingComposite.h"

#include "Control/GUICheckBox.h"
#include "Control/GUIRepositionCompositeObject.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GfxWrap.h"

#include <algorithm>

namespace
{
const uB_Char* const cpcExpandingTag = "GUIExpandingComposite";
const uB_UInt cuiExpandingClassVersion = 2;
const uB_UInt cuiExpandingMinClassVersion = 1;
const uB_UInt cuiStepMs = 25;
const uB_Value cvMinButtonHeight = 16.0f;
const uB_UInt cuiDefaultDuration = 500;
}  // namespace

// Ignores the click position. It finds the section as the parent of the button this behaviour was
// built with, toggles it, and returns true even when the button or the section is missing.
uB_Bool CGUIExpandingCompositeBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    CGUIObject* pkButton = GetAssociatedObject();
    if (pkButton != nullptr)
        if (CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(pkButton->GetParent()))
            pkSection->Expand();
    return true;
}

// InitDefaults has to run before Init, because Init reads the headline, the font, m_bExpanded and
// the two part pointers that InitDefaults sets. The other two constructors keep the same order.
CGUIExpandingComposite::CGUIExpandingComposite() : CGUICompositeObject()
{
    InitDefaults(uB_String("Headline"));
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                               const uB_Value& vWidth, const uB_Value& vHeight,
                                               const uB_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitDefaults(kHeadline);
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const uB_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    InitDefaults(kHeadline);
    Init();
}

// Unregisters from the timer so it never calls DoAnimate on a destroyed section. HasTimer is
// checked first because the manager can exist without a timer.
CGUIExpandingComposite::~CGUIExpandingComposite()
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    if (rk.HasTimer())
        rk.GetTimer().RemoveAnimationCallback(this);
}

// A new section starts expanded with no parts bound. Init then either finds the parts among the
// children or builds them.
void CGUIExpandingComposite::InitDefaults(const uB_String& kHeadline)
{
    m_kHeadline = kHeadline;
    m_eFontID = DUMMY_FONT;
    m_eImageCollapsed = DUMMY_IMAGE;
    m_eImageExpanded = DUMMY_IMAGE;
    m_bAnimated = false;
    m_uiDurationCollapse = cuiDefaultDuration;
    m_uiDurationExpand = cuiDefaultDuration;
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    m_pkExpandBehaviour = nullptr;
    m_bExpanded = true;
    m_vElapsedTime = 0.0f;
    m_vCurrentDuration = 0.0f;
    m_vEaseHeightStart = 0.0f;
    m_vEaseHeightEnd = 0.0f;
    m_vHeadlineHeight = 0.0f;
}

// Only the headline height is kept; the width is discarded. Without graphics or fonts,
// m_vHeadlineHeight keeps its old value, which is 0 after InitDefaults, so ButtonHeight falls back
// to its minimum.
void CGUIExpandingComposite::MeasureHeadline()
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The factory makes sections without a screen; the headline is measured once there is one.
    if (!rk.HasGfxWrap() || !rk.HasFntWrap())
        return;
    CGfxWrap& rkGfx = rk.GetGfxWrap();
    rkGfx.SetFont(m_eFontID);
    uB_Value vWidth = 0.0f;
    rkGfx.RequiredSpace(&m_kHeadline, vWidth, m_vHeadlineHeight);
}

// Never lower than the minimum. A 12-pixel headline gives 16, and a 20-pixel one gives 20.
uB_Value CGUIExpandingComposite::ButtonHeight() const
{
    return std::max(m_vHeadlineHeight, cvMinButtonHeight);
}

// Binds the button and the container. Otherwise it builds them: the button at the top, full width,
// and the container below it filling the rest. For a 100-high section with a 16-high button, the
// container sits at y 16 with height 84.
void CGUIExpandingComposite::Init()
{
    SetXMLTag(cpcExpandingTag);
    MeasureHeadline();
    // A stream record brings its children back, and the first two are taken as the parts if their
    // types match.
    if (GetNumberOfChildren() >= 2)
    {
        m_pkExpandButton = dynamic_cast<CGUICheckBox*>(GetChild(0));
        m_pkContainer = dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(1));
    }
    // If either cast fails, both parts are built anew. Any old children stay in the section, and
    // the loop below moves them into the new container.
    if (m_pkExpandButton == nullptr || m_pkContainer == nullptr)
    {
        m_pkExpandButton = new CGUICheckBox(this, 0.0f, 0.0f, GetWidth(), ButtonHeight(), true, NO_HANDLE);
        m_pkExpandButton->SetXMLTag(uB_String("ExpandButton"));
        const uB_Value vButtonHeight = m_pkExpandButton->GetHeight();
        m_pkContainer = new CGUIRepositionCompositeObject(this, 0.0f, vButtonHeight, GetWidth(),
                                                          GetHeight() - vButtonHeight,
                                                          CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0.0f, NO_HANDLE);
        m_pkContainer->SetXMLTag(uB_String("Container"));
    }
    // Children of a stream beyond the two parts belong to the content.
    while (GetNumberOfChildren() > 2)
    {
        // Each pass moves the first child that is neither part into the container. The loop ends
        // only when each move lowers this section's child count.
        CGUIObject* pkExtra = nullptr;
        for (uB_UInt i = 0; i < GetNumberOfChildren() && pkExtra == nullptr; ++i)
            if (GetChild(i) != m_pkExpandButton && GetChild(i) != m_pkContainer)
                pkExtra = GetChild(i);
        m_pkContainer->AddObject(pkExtra);
    }
    m_pkExpandButton->SetLabel(m_kHeadline);
    if (m_pkExpandButton->GetLabel() != nullptr)
        m_pkExpandButton->GetLabel()->SetFont(m_eFontID);
    ApplyImages();
    AttachBehaviour();
    // The check state mirrors m_bExpanded, so a selected box means an expanded section.
    m_pkExpandButton->SetSelected(m_bExpanded);
    UpdateElements();
}

// A new behaviour is made when there is none or the button carries a different one. It is built on
// the button, which is how DoClick reaches the section through GetAssociatedObject.
void CGUIExpandingComposite::AttachBehaviour()
{
    if (m_pkExpandButton == nullptr)
        return;
    if (m_pkExpandBehaviour == nullptr || m_pkExpandButton->GetBehaviour() != m_pkExpandBehaviour)
        m_pkExpandBehaviour = new CGUIExpandingCompositeBehaviour(m_pkExpandButton);
}

void CGUIExpandingComposite::ApplyImages()
{
    if (m_pkExpandButton == nullptr)
        return;
    const ImageResource_t eE = m_eImageExpanded;
    const ImageResource_t eC = m_eImageCollapsed;
    // The first five image slots get the expanded image and the last five the collapsed one, so
    // the box shows one image per expansion state.
    m_pkExpandButton->SetImages(eE, eE, eE, eE, eE, eC, eC, eC, eC, eC);
    m_pkExpandButton->InvalidateArea();
}

// Pins the button to the top-left at full width and ButtonHeight, and puts the container right
// below it. The container's height is left alone here.
void CGUIExpandingComposite::UpdateElements()
{
    if (m_pkExpandButton == nullptr || m_pkContainer == nullptr)
        return;
    m_pkExpandButton->SetRelXPos(0.0f);
    m_pkExpandButton->SetRelYPos(0.0f);
    m_pkExpandButton->SetWidth(GetWidth());
    m_pkExpandButton->SetHeight(ButtonHeight());
    m_pkContainer->SetRelXPos(0.0f);
    m_pkContainer->SetRelYPos(m_pkExpandButton->GetHeight());
}

void CGUIExpandingComposite::SetHeadline(const uB_String& kHeadline)
{
    // Only the text changes. m_vHeadlineHeight and the layout stay as they were until SetFontID or
    // Init measures again.
    m_kHeadline = kHeadline;
    if (m_pkExpandButton != nullptr)
        m_pkExpandButton->SetLabel(kHeadline);
}

// The font is always stored, so Init can apply it later. With a button and label, the height is
// re-measured through the label and the parts are laid out again.
void CGUIExpandingComposite::SetFontID(const FontResource_t& eFontID)
{
    m_eFontID = eFontID;
    if (m_pkExpandButton == nullptr || m_pkExpandButton->GetLabel() == nullptr)
        return;
    CGUIText* pkLabel = m_pkExpandButton->GetLabel();
    pkLabel->SetFont(eFontID);
    uB_Value vWidth = 0.0f;
    pkLabel->GetRequiredTextSpace(vWidth, m_vHeadlineHeight);
    m_pkExpandButton->InvalidateArea();
    UpdateElements();
}

void CGUIExpandingComposite::SetImages(const ImageResource_t& eCollapsed, const ImageResource_t& eExpanded)
{
    m_eImageCollapsed = eCollapsed;
    m_eImageExpanded = eExpanded;
    ApplyImages();
}

void CGUIExpandingComposite::GetImages(ImageResource_t& eCollapsed, ImageResource_t& eExpanded) const
{
    eCollapsed = m_eImageCollapsed;
    eExpanded = m_eImageExpanded;
}

void CGUIExpandingComposite::SetAnimationDuration(uB_UInt uiCollapse, uB_UInt uiExpand)
{
    // Both durations are in milliseconds and are compared with the elapsed time in DoAnimate. A
    // duration of 0 ends the animation at its first tick.
    m_uiDurationCollapse = uiCollapse;
    m_uiDurationExpand = uiExpand;
}

void CGUIExpandingComposite::GetAnimationDuration(uB_UInt& uiCollapse, uB_UInt& uiExpand) const
{
    uiCollapse = m_uiDurationCollapse;
    uiExpand = m_uiDurationExpand;
}

// The container repositions its children first so that its height is up to date. An expanded
// section then takes button plus container, for example 16 + 84 = 100; a collapsed one takes the
// button only, 16.
void CGUIExpandingComposite::AdjustContainer()
{
    if (m_pkContainer == nullptr || m_pkExpandButton == nullptr)
        return;
    m_pkContainer->RepositionChildren();
    const uB_Value vButton = m_pkExpandButton->GetHeight();
    SetHeight(m_bExpanded ? m_pkContainer->GetHeight() + vButton : vButton);
}

void CGUIExpandingComposite::SetWidth(const uB_Value& vX)
{
    // An equal width returns early to skip a needless layout pass; SetHeight does the same for the
    // height.
    if (vX == GetWidth())
        return;
    CGUICompositeObject::SetWidth(vX);
    UpdateElements();
}

void CGUIExpandingComposite::SetHeight(const uB_Value& vY)
{
    if (vY == GetHeight())
        return;
    CGUICompositeObject::SetHeight(vY);
    UpdateElements();
}

// Once exactly the two parts are children, new objects go into the container. While a stream is
// read, the parts are not bound yet, so objects land in the section and Init moves them later.
uB_Bool CGUIExpandingComposite::AddObject(CGUIObject* pkObject)
{
    if (m_pkContainer != nullptr && m_pkExpandButton != nullptr && GetNumberOfChildren() == 2)
        return m_pkContainer->AddObject(pkObject);
    return CGUICompositeObject::AddObject(pkObject);
}

// The parent's layouter is told about the height change so that siblings can move, and then the
// parent's children are redrawn.
void CGUIExpandingComposite::TellParent()
{
    CGUICompositeObject* pkParent = GetParent();
    if (pkParent == nullptr)
        return;
    if (pkParent->GetLayouter() != nullptr)
        pkParent->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    pkParent->InvalidateChildren();
}

// Toggles the section. Without animation the height jumps at once: expanded with button 16 and
// content 84 gives 16, and collapsed gives 100. The flag flips after the height is set.
void CGUIExpandingComposite::Expand()
{
    if (m_pkContainer == nullptr || m_pkExpandButton == nullptr)
        return;
    const uB_Value vContent = m_pkContainer->GetHeight();
    if (!m_bAnimated)
    {
        InvalidateArea();
        SetHeight(m_pkExpandButton->GetHeight() + (m_bExpanded ? 0.0f : vContent));
        TellParent();
        m_bExpanded = !m_bExpanded;
        m_pkExpandButton->SetSelected(m_bExpanded);
        return;
    }
    // The eased value is the content part only. Collapsing runs from the content height to 0,
    // expanding from 0 to it. m_bExpanded keeps its value until FinishAnimation.
    m_vEaseHeightStart = m_bExpanded ? vContent : 0.0f;
    m_vEaseHeightEnd = m_bExpanded ? 0.0f : vContent;
    m_vCurrentDuration = static_cast<uB_Value>(m_bExpanded ? m_uiDurationCollapse : m_uiDurationExpand);
    m_vElapsedTime = 0.0f;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removing before adding keeps a repeated click from registering the section twice.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(cuiStepMs, this);
}

// Each tick adds 25 ms times the number of steps, and a non-positive count counts as one. With 500
// ms and content 84 expanding, step 10 reaches 250 ms, giving an eased 42 and a section height of
// 58 with a 16-high button.
void CGUIExpandingComposite::DoAnimate(const uB_Value& vTimes)
{
    // A section without a button cannot animate, so it leaves the timer.
    if (m_pkExpandButton == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        return;
    }
    m_vElapsedTime += static_cast<uB_Value>(cuiStepMs) * (vTimes > 0.0f ? vTimes : 1.0f);
    // The end is decided by the time, not by the eased value: a curve need not hit the end height
    // exactly, and with a duration of 0 it gives the start height.
    const uB_Bool bDone = m_vElapsedTime >= m_vCurrentDuration;
    const uB_Value vHeight =
        bDone ? m_vEaseHeightEnd
              : m_kEasing.Ease(CGUIEasing::EASE_LINEAR, m_vElapsedTime, m_vEaseHeightStart,
                               m_vEaseHeightEnd - m_vEaseHeightStart, m_vCurrentDuration);
    // The area is invalidated before and after the height change, so both the old and the new
    // extent get redrawn when the section shrinks.
    InvalidateArea();
    SetHeight(vHeight + m_pkExpandButton->GetHeight());
    InvalidateArea();
    TellParent();
    if (bDone)
        FinishAnimation(vHeight);
}

void CGUIExpandingComposite::FinishAnimation(uB_Value vHeight)
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // The section counts as expanded exactly when the final content height is not 0. So expanding
    // an empty container ends collapsed.
    m_bExpanded = vHeight != 0.0f;
    m_pkExpandButton->SetSelected(m_bExpanded);
}

void CGUIExpandingComposite::ReadFromStream()
{
    // Accepts versions 1 and 2. A version 1 record holds only the headline, so the font, images
    // and animation settings keep their current values.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiExpandingClassVersion, cuiExpandingMinClassVersion);
    // The parts go with the old children; the behaviour goes with the old check box.
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    m_pkExpandBehaviour = nullptr;
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // No tick may touch the section while its children are being replaced.
    if (rk.HasTimer())
        rk.GetTimer().RemoveAnimationCallback(this);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcExpandingTag);
    m_kHeadline = rkReader.ReadString("Headline");
    if (uiVersion >= 2)
    {
        m_eFontID = rkReader.ReadFontID("FontID");
        m_eImageCollapsed = rkReader.ReadImageID("ImageCollapsed");
        m_eImageExpanded = rkReader.ReadImageID("ImageExpanded");
        rkReader.DeleteCommentTag("Animation");
        m_bAnimated = rkReader.ReadBool("Animated");
        m_uiDurationCollapse = rkReader.ReadUInt("DurationCollapse");
        m_uiDurationExpand = rkReader.ReadUInt("DurationExpand");
        rkReader.DeleteCommentTag("/Animation");
    }
    rkReader.DeleteCommentTag(uB_String("/") + cpcExpandingTag);
    // Init binds the parts from the children just read, or builds them, and reattaches the
    // behaviour.
    Init();
}

void CGUIExpandingComposite::WriteToStream(uB_Bool bWriteClassID)
{
    // The field order below must match ReadFromStream's version 2 branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_EXPANDINGCOMPOSITE, cuiExpandingClassVersion);
    // The click behaviour is part of the section, not of the stored check box.
    if (m_pkExpandButton != nullptr && m_pkExpandButton->GetBehaviour() == m_pkExpandBehaviour)
        m_pkExpandButton->SetBehaviour(nullptr);
    // With the pointer cleared, AttachBehaviour at the end builds a fresh behaviour for the
    // button.
    m_pkExpandBehaviour = nullptr;
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcExpandingTag);
    rkWriter.WriteString(m_kHeadline, "Headline");
    rkWriter.WriteFontID(m_eFontID, "FontID");
    rkWriter.WriteImageID(m_eImageCollapsed, "ImageCollapsed");
    rkWriter.WriteImageID(m_eImageExpanded, "ImageExpanded");
    rkWriter.WriteCommentTag("Animation");
    rkWriter.WriteBool(m_bAnimated, "Animated");
    rkWriter.WriteUInt(m_uiDurationCollapse, "DurationCollapse");
    rkWriter.WriteUInt(m_uiDurationExpand, "DurationExpand");
    rkWriter.WriteCommentTag("/Animation");
    rkWriter.WriteCommentTag(uB_String("/") + cpcExpandingTag);
    WriteStreamingFooter(bWriteClassID);
    AttachBehaviour();
}
