// CGUIScrollBar: the parts and their layout per orientation, scrolling by the slider and the arrows, the range from the scrolled object, and the stream record.
#include "Control/GUIScrollBar.h"

#include "Control/GUIButton.h"
#include "Control/GUISlider.h"
#include "Exception/GUIException.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIImageResources.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Utils/GUITrace.h"

namespace
{
const uB_Char* const cpcScrollBarTag = "GUIScrollBar";
// Version written by WriteToStream; ReadFromStream accepts versions from
// cuiScrollBarMinClassVersion up to this one and branches on 2, 3 and 4 for the field layout.
const uB_UInt cuiScrollBarClassVersion = 4;
const uB_UInt cuiScrollBarMinClassVersion = 1;
// Starting edge length of the bar and of each part; the arrow buttons end up as squares whose side
// is the bar's thickness.
const uB_Value cvPartSize = 20.0f;
// Nine-patch border on all four sides of both arrow button images.
const uB_UInt cuiButtonBorder = 5;

// What differs between a horizontal and a vertical bar.
struct BarLayout_t
{
    // For a horizontal bar the up/left arrow is pinned to top, bottom and left, so it stays at the
    // start edge when the bar is resized.
    uB_Bool abUpLeftAnchors[4];     // top, bottom, left, right
    uB_Bool abDownRightAnchors[4];
    ImageResource_t eBackground;
    ImageResource_t eKnob;
    // Borders run across the thickness only: 2 at top and bottom when horizontal, 2 at left and
    // right when vertical.
    uB_UInt auiSliderBorders[4];    // top, bottom, left, right
    ImageResource_t eUpLeftImage;
    ImageResource_t eDownRightImage;
};

// Indexed directly by the orientation value in CreateChildObjects, so the entry order must follow
// the orientation values as marked.
const BarLayout_t akBarLayouts[] = {
    // OR_HORIZONTAL
    {{true, true, true, false},
     {true, true, false, true},
     IMG_STDCTRL_SCROLLBAR_BACK_H,
     IMG_STDCTRL_SCROLLBAR_SLD_H,
     {2, 2, 0, 0},
     IMG_STDCTRL_BUTTON_LEFT,
     IMG_STDCTRL_BUTTON_RIGHT},
    // OR_VERTICAL
    {{true, false, true, true},
     {false, true, true, true},
     IMG_STDCTRL_SCROLLBAR_BACK_V,
     IMG_STDCTRL_SCROLLBAR_SLD_V,
     {0, 0, 2, 2},
     IMG_STDCTRL_BUTTON_UP,
     IMG_STDCTRL_BUTTON_DOWN},
};

// The shared timer drives the repeated stepping while an arrow is held down.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

void Anchor(CGUIObject* pkObject, const uB_Bool abAnchors[4])
{
    // The layouter pointer is not kept here; it is reached later through GetLayouter, as
    // RecordAnchors does.
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkObject);
    pkAnchor->SetAnchors(abAnchors[0], abAnchors[1], abAnchors[2], abAnchors[3]);
}

void SetButtonImage(CGUIButton* pkButton, ImageResource_t eImage)
{
    pkButton->GetNinePatch().Assign(cuiButtonBorder, cuiButtonBorder, cuiButtonBorder, cuiButtonBorder);
    // The same image goes into all five image slots of the button.
    pkButton->SetImages(eImage, eImage, eImage, eImage, eImage);
}
}  // namespace

// Creates no parts; ReadFromStream picks them up afterwards from the streamed children by index.
CGUIScrollBar::CGUIScrollBar() : CGUICompositeObject(), CGUIObserver()
{
    Init();
}

CGUIScrollBar::CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const uB_UInt& uiStepSize,
                             const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, cvPartSize, cvPartSize, eID), CGUIObserver()
{
    // Init must run first: it resets the part pointers that CreateChildObjects then fills.
    Init();
    CreateChildObjects(uiStepSize, eBase, eStyle);
    SetScrolledObject(pkScrolledObject);
    // The maximum stays a valid value when the step size does not divide the range.
    m_pkSlider->SetMaximumLevelIsAlwaysValid(true);
    // Keeps the slider's current maximum and pins the minimum to 0, so value 0 means the scrolled
    // object sits unscrolled.
    m_pkSlider->SetRange(0, m_pkSlider->GetRange().GetMaxValue());
    m_pkSlider->SetSliderTrackDistance(0.0f);
}

CGUIScrollBar::~CGUIScrollBar()
{
    DeInit();
}

void CGUIScrollBar::Init()
{
    // Period handed to AddAnimationCallback while an arrow is held.
    m_uiScrollInterval = 40;
    m_bScrollDownRight = false;
    m_iOldValue = 0;
    m_pkScrolledObject = nullptr;
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_eScrolledObject = NO_HANDLE;
    m_bAutoStretch = true;
    SetXMLTag(cpcScrollBarTag);
}

void CGUIScrollBar::DeInit()
{
    // Only the references are dropped; the parts stay children of the composite and are not
    // deleted here.
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
    m_eScrolledObject = NO_HANDLE;
    m_iOldValue = 0;
}

void CGUIScrollBar::CreateChildObjects(const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                                       const CGUICommonEnums::Orientation_t& eStyle)
{
    const CGUIRect kPart(0.0f, 0.0f, cvPartSize, cvPartSize);
    // The slider, the up/left button and the down/right button are created in this order, and
    // ReadFromStream expects them back as children 0, 1 and 2.
    m_pkSlider = new CGUISlider(this, kPart, 0, 0, static_cast<uB_Int>(uiStepSize), uiStepSize, eBase, eStyle,
                                NO_HANDLE);
    m_pkSlider->SetStretchImages(true);
    m_pkSlider->AddValueObserver(this);
    m_pkUpLeftButton = new CGUIButton(this, kPart, uB_String(), CGUICommandPtr(), NO_HANDLE);
    m_pkDownRightButton = new CGUIButton(this, kPart, uB_String(), CGUICommandPtr(), NO_HANDLE);
    // Baseline from which OnNotification computes how far to move the scrolled object.
    m_iOldValue = m_pkSlider->GetRange().GetValue();
    SetFocussable(false, false);

    // With any other orientation the three parts exist but get no anchors, sizes, positions or
    // images.
    if (eStyle != CGUICommonEnums::OR_HORIZONTAL && eStyle != CGUICommonEnums::OR_VERTICAL)
    {
        GUI_LOG_ERROR(uB_String("CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n"));
        return;
    }
    const BarLayout_t& rkLayout = akBarLayouts[eStyle];
    const uB_Bool abAll[4] = {true, true, true, true};
    Anchor(m_pkSlider, abAll);
    Anchor(m_pkUpLeftButton, rkLayout.abUpLeftAnchors);
    Anchor(m_pkDownRightButton, rkLayout.abDownRightAnchors);

    // Example: parent width 300, height 20 gives a 300-wide bar, the left arrow at x 0 and the
    // right arrow at x 280, both 20 by 20.
    if (eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        if (GetParent() != nullptr)
            SetWidth(GetParent()->GetWidth());
        const uB_Value vSide = GetHeight();
        m_pkUpLeftButton->SetRelXPos(0.0f);
        m_pkUpLeftButton->SetRelYPos(0.0f);
        m_pkUpLeftButton->SetWidth(vSide);
        m_pkUpLeftButton->SetHeight(vSide);
        m_pkDownRightButton->SetRelXPos(GetWidth() - vSide);
        m_pkDownRightButton->SetRelYPos(0.0f);
        m_pkDownRightButton->SetWidth(vSide);
        m_pkDownRightButton->SetHeight(vSide);
    }
    else
    {
        if (GetParent() != nullptr)
            SetHeight(GetParent()->GetHeight());
        const uB_Value vSide = GetWidth();
        m_pkUpLeftButton->SetRelXPos(0.0f);
        m_pkUpLeftButton->SetRelYPos(0.0f);
        m_pkUpLeftButton->SetWidth(vSide);
        m_pkUpLeftButton->SetHeight(vSide);
        m_pkDownRightButton->SetRelXPos(0.0f);
        m_pkDownRightButton->SetRelYPos(GetHeight() - vSide);
        m_pkDownRightButton->SetWidth(vSide);
        m_pkDownRightButton->SetHeight(vSide);
    }
    // The slider first covers the whole bar; AdaptSliderSize later places it between the arrows.
    m_pkSlider->SetHeight(GetHeight());
    m_pkSlider->SetWidth(GetWidth());
    m_pkSlider->SetImages(rkLayout.eBackground, rkLayout.eKnob, rkLayout.eKnob, rkLayout.eKnob, DUMMY_IMAGE);
    m_pkSlider->GetNinePatch().Assign(rkLayout.auiSliderBorders[0], rkLayout.auiSliderBorders[1],
                                      rkLayout.auiSliderBorders[2], rkLayout.auiSliderBorders[3]);
    SetButtonImage(m_pkUpLeftButton, rkLayout.eUpLeftImage);
    SetButtonImage(m_pkDownRightButton, rkLayout.eDownRightImage);
    RecordAnchors();
}

void CGUIScrollBar::RecordAnchors()
{
    // An anchor keeps the distances of the edges it was last told of; after a layout every part
    // records all of them, so that they follow the placement alone, whatever came before.
    for (CGUIObject* pkPart : {static_cast<CGUIObject*>(m_pkSlider), static_cast<CGUIObject*>(m_pkUpLeftButton),
                               static_cast<CGUIObject*>(m_pkDownRightButton)})
        if (pkPart != nullptr && pkPart->GetLayouter() != nullptr)
            pkPart->GetLayouter()->InitLayouter(CGUILayouter::CHANGED_EDGE_ALL);
}

void CGUIScrollBar::SetScrolledObject(CGUIObject* pkObject)
{
    // A null object leaves the stored ID as it was, so an earlier ID can still be looked up.
    m_pkScrolledObject = pkObject;
    if (pkObject != nullptr)
        m_eScrolledObject = pkObject->GetID();
}

const CGUIRange& CGUIScrollBar::GetRange() const
{
    // Throws rather than handing back a reference when there is no slider.
    if (m_pkSlider == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIScrollBar::GetRange: Slider pointer is null!\n"));
        throw CGUIException();
    }
    return m_pkSlider->GetRange();
}

void CGUIScrollBar::SetScrollSpeed(const uB_UInt& uiSpeed)
{
    // The slider's animation speed doubles as the distance Step moves per arrow step.
    if (m_pkSlider != nullptr)
        m_pkSlider->SetAnimationSpeed(uiSpeed);
}

uB_UInt CGUIScrollBar::GetScrollSpeed() const
{
    return m_pkSlider != nullptr ? m_pkSlider->GetAnimationSpeed() : 0;
}

void CGUIScrollBar::HideButtons(const uB_Bool& bHide)
{
    if (m_pkDownRightButton != nullptr)
        m_pkDownRightButton->SetInvisible(bHide);
    if (m_pkUpLeftButton != nullptr)
        m_pkUpLeftButton->SetInvisible(bHide);
}

uB_Bool CGUIScrollBar::SetValue(const CGUIValue& rkValue)
{
    // The value is truncated to an integer; the slider then reports the change to its observers,
    // this bar included, which moves the scrolled object in OnNotification.
    if (m_pkSlider != nullptr)
        m_pkSlider->SetValue(CGUIValue(rkValue.ToInt()));
    else
        NotifyValueObservers(rkValue, 0, 0);
    return true;
}

void CGUIScrollBar::RemoveObject(CGUIObject* pkObject)
{
    // The matching part pointer is cleared before the base removal so later calls skip the removed
    // part.
    if (pkObject != nullptr && pkObject == m_pkSlider)
        m_pkSlider = nullptr;
    else if (pkObject != nullptr && pkObject == m_pkUpLeftButton)
        m_pkUpLeftButton = nullptr;
    else if (pkObject != nullptr && pkObject == m_pkDownRightButton)
        m_pkDownRightButton = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIScrollBar::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    const uB_Int iNew = kObservedValue.ToInt();
    // The subtraction is done in long long so two large ints cannot overflow. Example: value from
    // 10 to 30 gives delta 20, and the object moves 20 up or left.
    const uB_Value vDelta = static_cast<uB_Value>(static_cast<long long>(iNew) - m_iOldValue);
    // Lazy lookup by ID, as set by SetScrolledObject or ReadFromStream, once the GUI exists.
    if (m_pkScrolledObject.get() == nullptr && m_eScrolledObject != NO_HANDLE && CGUI::IsCreated())
        m_pkScrolledObject = CGUI::GetInstance().GetObjectByID(m_eScrolledObject, false);
    CGUIObject* pkScrolled = m_pkScrolledObject.get();
    if (pkScrolled != nullptr && vDelta != 0.0f && m_pkSlider != nullptr)
    {
        if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL)
            pkScrolled->SetRelXPos(pkScrolled->GetRelXPos() - vDelta);
        else if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL)
            pkScrolled->SetRelYPos(pkScrolled->GetRelYPos() - vDelta);
        pkScrolled->InvalidateArea();
    }
    // Updated even when nothing moved, so the next delta starts from this value.
    m_iOldValue = iNew;
}

void CGUIScrollBar::RecalculateScrollingRange(uB_Value vClipperSize)
{
    // vClipperSize is the visible length along the bar; the range maximum becomes how far the
    // object sticks out past it.
    CGUIObject* pkScrolled = m_pkScrolledObject.get();
    if (pkScrolled == nullptr || m_pkSlider == nullptr)
        return;
    // The overflow is measured with the object back at its unscrolled place.
    const uB_Int iValue = m_pkSlider->GetRange().GetValue();
    // Setting 0 moves the object back by the current value through OnNotification.
    SetValue(CGUIValue(0));
    uB_Value vOverflow = 0.0f;
    if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL)
        vOverflow = pkScrolled->GetWidth() - vClipperSize + pkScrolled->GetRelXPos();
    else if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL)
        vOverflow = pkScrolled->GetHeight() - vClipperSize + pkScrolled->GetRelYPos();
    // Restores the old value, which moves the object back to where it was scrolled.
    SetValue(CGUIValue(iValue));
    // SetRange clamps the value and reports a change, which moves the object back.
    m_pkSlider->SetRange(0, vOverflow > 0.0f ? GUITruncToInt(vOverflow) : 0);
    AdaptSliderSize();
    AdaptKnobSize();
}

void CGUIScrollBar::AdaptSliderSize()
{
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
        return;
    const CGUICommonEnums::Orientation_t eStyle = m_pkSlider->GetOrientation();
    // Room for the arrows is left only when both are visible; if either is hidden the slider fills
    // the whole bar.
    const uB_Bool bButtons = !m_pkUpLeftButton->IsInvisible() && !m_pkDownRightButton->IsInvisible();
    if (eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        if (bButtons)
        {
            // Example: width 300 with 20-wide arrows puts the slider at x 20, width 260, and the
            // right arrow at x 280.
            const uB_Value vX = m_pkUpLeftButton->GetRelXPos() + m_pkUpLeftButton->GetWidth();
            const uB_Value vWidth = GetWidth() - m_pkUpLeftButton->GetWidth() - m_pkDownRightButton->GetWidth();
            m_pkSlider->SetRelXPos(vX);
            // Clamped at 0 when the bar is shorter than both arrows together.
            m_pkSlider->SetWidth(vWidth > 0.0f ? vWidth : 0.0f);
            m_pkDownRightButton->SetRelXPos(m_pkSlider->GetRelXPos() + m_pkSlider->GetWidth());
        }
        else
        {
            m_pkSlider->SetRelXPos(0.0f);
            m_pkSlider->SetWidth(GetWidth());
        }
    }
    else if (eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        if (bButtons)
        {
            const uB_Value vY = m_pkUpLeftButton->GetRelYPos() + m_pkUpLeftButton->GetHeight();
            const uB_Value vHeight = GetHeight() - m_pkUpLeftButton->GetHeight() - m_pkDownRightButton->GetHeight();
            m_pkSlider->SetRelYPos(vY);
            m_pkSlider->SetHeight(vHeight > 0.0f ? vHeight : 0.0f);
            m_pkDownRightButton->SetRelYPos(m_pkSlider->GetRelYPos() + m_pkSlider->GetHeight());
        }
        else
        {
            m_pkSlider->SetRelYPos(0.0f);
            m_pkSlider->SetHeight(GetHeight());
        }
    }
    // Positions just changed, so the anchors must take the new edge distances.
    RecordAnchors();
}

void CGUIScrollBar::AdaptKnobSize()
{
    if (m_pkSlider == nullptr)
        return;
    const CGUICommonEnums::Orientation_t eStyle = m_pkSlider->GetOrientation();
    // L is the track length along the bar.
    const uB_Value vLength =
        eStyle == CGUICommonEnums::OR_HORIZONTAL ? m_pkSlider->GetWidth() : m_pkSlider->GetHeight();
    const CGUIRange& rkRange = m_pkSlider->GetRange();
    const uB_Value vRange =
        static_cast<uB_Value>(static_cast<long long>(rkRange.GetMaxValue()) - rkRange.GetMinValue());
    const uB_Value vSum = vLength + vRange;
    // Knob = L * L / (L + range). Example: L 260 and range 300 give 260 * 260 / 560, about 120.7;
    // range 0 gives a knob as long as the track.
    const uB_Value vKnob = vSum != 0.0f ? vLength * (vLength / vSum) : 0.0f;
    if (eStyle == CGUICommonEnums::OR_HORIZONTAL)
        m_pkSlider->SetKnobSizeHorizontal(vKnob);
    else if (eStyle == CGUICommonEnums::OR_VERTICAL)
        m_pkSlider->SetKnobSizeVertical(vKnob);
}

CGUIButton* CGUIScrollBar::PressedArrow() const
{
    // Only a press on one of this bar's two arrows counts; any other pressed object, the slider
    // included, gives null.
    const CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    if (pkPressed == nullptr)
        return nullptr;
    if (pkPressed == m_pkUpLeftButton)
        return m_pkUpLeftButton;
    if (pkPressed == m_pkDownRightButton)
        return m_pkDownRightButton;
    return nullptr;
}

void CGUIScrollBar::Step(uB_Bool bDownRight)
{
    if (m_pkSlider == nullptr)
        return;
    // Signed: one step up from the minimum must stay at the minimum, not wrap to the top.
    const long long llSpeed = GetScrollSpeed();
    // Example: speed 5 at value 3 stepping up/left gives -2, which is handed to the slider as it
    // is.
    const long long llNext = bDownRight ? m_iOldValue + llSpeed : m_iOldValue - llSpeed;
    m_pkSlider->SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llNext))));
}

uB_Bool CGUIScrollBar::DoButtonDown(const uB_Value&, const uB_Value&)
{
    // A press on an arrow starts the timer callback; DoAnimate then steps once per tick until
    // DoClick or DoDragEnd removes it.
    CGUIButton* pkArrow = PressedArrow();
    if (pkArrow == nullptr)
        return false;
    // Stored for DoAnimate, which has no other way to know the direction.
    m_bScrollDownRight = pkArrow == m_pkDownRightButton;
    Timer().AddAnimationCallback(m_uiScrollInterval, this);
    return true;
}

void CGUIScrollBar::DoAnimate(const uB_Value&)
{
    if (m_pkSlider == nullptr)
        return;
    Step(m_bScrollDownRight);
    InvalidateArea();
}

// On release over an arrow: one more step, then the repeat stops.
uB_Bool CGUIScrollBar::DoClick(const uB_Value&, const uB_Value&)
{
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
        return false;
    CGUIButton* pkArrow = PressedArrow();
    if (pkArrow == nullptr)
        return false;
    Step(pkArrow == m_pkDownRightButton);
    Timer().RemoveAnimationCallback(this);
    return true;
}

uB_Bool CGUIScrollBar::DoDragEnd(const uB_Value&, const uB_Value&)
{
    const CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    // Ending a drag that started on an arrow also stops the repeat; the method returns false in
    // every case.
    if (pkDragged != nullptr && (pkDragged == m_pkUpLeftButton || pkDragged == m_pkDownRightButton))
        Timer().RemoveAnimationCallback(this);
    return false;
}

void CGUIScrollBar::WriteToStream(uB_Bool bWriteClassID)
{
    // Field order here must match the version 4 branch of ReadFromStream: base object, tag,
    // interval, scrolled object ID, closing tag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLBAR, cuiScrollBarClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcScrollBarTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiScrollInterval), "ScrollInterval");
    if (m_pkScrolledObject.get() != nullptr)
        m_eScrolledObject = m_pkScrolledObject->GetID();
    rkWriter.WriteObjectID(m_eScrolledObject, "ScrolledObject");
    rkWriter.WriteCommentTag(uB_String("/") + cpcScrollBarTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollBar::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiScrollBarClassVersion, cuiScrollBarMinClassVersion);
    // Clears the part pointers; they are fetched again from the children after the base object is
    // read.
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 3 and up read the base object first; versions 1 and 2 read the interval before it,
    // and version 1 uses another field name.
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcScrollBarTag);
        m_uiScrollInterval = static_cast<uB_UInt>(rkReader.ReadInt("ScrollInterval"));
        if (uiVersion >= 4)
        {
            // Looked up by ID at the first change of the value.
            m_eScrolledObject = rkReader.ReadObjectID("ScrolledObject");
            // The pointer is cleared so OnNotification looks the object up by the streamed ID.
            m_pkScrolledObject = nullptr;
        }
        rkReader.DeleteCommentTag(uB_String("/") + cpcScrollBarTag);
    }
    else if (uiVersion == 2)
    {
        m_uiScrollInterval = static_cast<uB_UInt>(rkReader.ReadInt("ScrollInterval"));
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        m_uiScrollInterval = static_cast<uB_UInt>(rkReader.ReadInt("AnimationScrollSpeed"));
        // The streamed old value is read and dropped; m_iOldValue is set from the slider below.
        rkReader.ReadUInt("OldValue");
        CGUICompositeObject::ReadFromStream();
    }

    // Relies on the child order set up by CreateChildObjects; a wrong type gives null.
    m_pkSlider = dynamic_cast<CGUISlider*>(GetChild(0));
    m_pkUpLeftButton = dynamic_cast<CGUIButton*>(GetChild(1));
    m_pkDownRightButton = dynamic_cast<CGUIButton*>(GetChild(2));
    if (m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
        GUI_LOG_DEBUG(uB_String("CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n"));
    else if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
        HideButtons(true);
    if (m_pkSlider != nullptr)
    {
        // Registers this bar again so that slider value changes reach OnNotification.
        m_pkSlider->AddValueObserver(this);
        // m_bAutoStretch is true from Init and is neither streamed nor changed in this file.
        m_pkSlider->SetStretchImages(m_bAutoStretch);
        m_iOldValue = m_pkSlider->GetRange().GetValue();
        AdaptSliderSize();
        // The knob size is not streamed: it follows the range.
        AdaptKnobSize();
    }
    else
    {
        GUI_LOG_DEBUG(uB_String("CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n"));
    }
}
