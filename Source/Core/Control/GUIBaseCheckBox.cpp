// CGUIBaseCheckBox: selection, icon and label layout, the vector icon and the stream record.
#include "Control/GUIBaseCheckBox.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
const uB_Char* const cpcBaseCheckBoxTag = "GUIBaseCheckBox";
// ReadStreamingHeader is given 4 as the current version and 1 as the lowest. Versions 3 and 4 put
// the button part first, and version 4 adds comment tags. Version 2 puts the button part last, and
// version 1 has none.
const uB_UInt cuiBaseCheckBoxClassVersion = 4;
const uB_UInt cuiBaseCheckBoxMinClassVersion = 1;
// Between the icon and the label.
const uB_Value cvLabelGap = 5.0f;
}  // namespace

CGUIBaseCheckBox::CGUIBaseCheckBox()
    : CGUIBaseButton(), m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(0, 0, 0, 0), m_bIsSelected(false)
{
    SetXMLTag(cpcBaseCheckBoxTag);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                   const uB_Value& vWidth, const uB_Value& vHeight, uB_Bool bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, uB_String(), CGUICommandPtr(), eID),
      m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE),
      m_kIconRelRect(0, 0, 0, 0),
      m_bIsSelected(bSelected)
{
    SetXMLTag(cpcBaseCheckBoxTag);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, uB_Bool bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, uB_String(), CGUICommandPtr(), eID),
      m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE),
      m_kIconRelRect(0, 0, 0, 0),
      m_bIsSelected(bSelected)
{
    SetXMLTag(cpcBaseCheckBoxTag);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(const CGUIBaseCheckBox& kOther)
    : CGUIBaseButton(kOther),
      m_eCheckBoxLayout(kOther.m_eCheckBoxLayout),
      m_kIconRelRect(kOther.m_kIconRelRect),
      m_bIsSelected(kOther.m_bIsSelected)
{
}

CGUIBaseCheckBox& CGUIBaseCheckBox::operator=(const CGUIBaseCheckBox& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    m_eCheckBoxLayout = kOther.m_eCheckBoxLayout;
    m_kIconRelRect = kOther.m_kIconRelRect;
    m_bIsSelected = kOther.m_bIsSelected;
    return *this;
}

CGUIBaseCheckBox::~CGUIBaseCheckBox() {}

void CGUIBaseCheckBox::SetSelected(uB_Bool bSelected)
{
    // An unchanged state neither redraws nor notifies.
    if (bSelected == m_bIsSelected)
        return;
    m_bIsSelected = bSelected;
    InvalidateArea();
    const CGUIValue kValue(bSelected);
    // Selection observers hear first, with this box as source, and the value observers after them.
    m_kSelectionSubject.NotifyObservers(kValue, this, 0, 0);
    NotifyValueObservers(kValue, 0, 0);
}

uB_Bool CGUIBaseCheckBox::IsSelected() const
{
    return m_bIsSelected;
}

void CGUIBaseCheckBox::SetCheckBoxLayout(CheckBoxLayout_t eLayout)
{
    if (eLayout == m_eCheckBoxLayout)
        return;
    m_eCheckBoxLayout = eLayout;
    InvalidateArea();
}

uB_Bool CGUIBaseCheckBox::SetValue(const CGUIValue& rkValue)
{
    // The value goes through ToBool; when the selection does not change, SetSelected sends
    // nothing.
    SetSelected(rkValue.ToBool());
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

uB_Bool CGUIBaseCheckBox::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The selection flips before the button's command runs, so a command reading IsSelected sees
    // the new state.
    SetSelected(!IsSelected());
    CGUIBaseButton::DoClick(vAbsX, vAbsY);
    return false;
}

CGUIRect CGUIBaseCheckBox::CalculateIconRect()
{
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    CGUIRect kRect(m_kIconRelRect);
    switch (m_eCheckBoxLayout)
    {
    // Autoscale layouts make a square of the shorter side. A 120 by 20 box gets a 20 by 20 icon,
    // placed at x 0 for the left layout and at x 100 for the right.
    case ICON_LEFT_AUTOSCALE:
    case ICON_RIGHT_AUTOSCALE:
        // A square of the shorter side.
        kRect.Assign(0, 0, vW, vH);
        if (vW > vH)
            kRect.SetX2(vH);
        else
            kRect.SetY2(vW);
        break;
    // Fill makes the icon the whole object; the centred layouts keep the stored rectangle's size.
    case ICON_FILL_OBJECT:
        kRect.Assign(0, 0, vW, vH);
        break;
    default:
        break;
    }
    const uB_Value vIconW = kRect.GetWidth();
    const uB_Value vIconH = kRect.GetHeight();
    switch (m_eCheckBoxLayout)
    {
    case ICON_LEFT_AUTOSCALE:
        kRect.MoveTo(0, kRect.GetY1());
        break;
    case ICON_RIGHT_AUTOSCALE:
        kRect.MoveTo(vW - vIconW, kRect.GetY1());
        break;
    case ICON_LEFT_CENTERED:
        // The icon is centred vertically: height 30 with a 16-high icon gives y 7.
        kRect.MoveTo(0, 0.5f * vH - 0.5f * vIconH);
        break;
    case ICON_RIGHT_CENTERED:
        kRect.MoveTo(vW - vIconW, 0.5f * vH - 0.5f * vIconH);
        break;
    default:
        break;
    }
    // The result is stored, and the label placement reads it, so the icon must be worked out
    // before the label is placed.
    m_kIconRelRect = kRect;
    return kRect;
}

CGUIRect CGUIBaseCheckBox::CalculateLabelRect(const CGUIRect& kIconRect)
{
    if (m_pkLabel == nullptr)
        return CGUIRect(0, 0, 0, 0);
    // The label keeps its current vertical place and text height; only its horizontal extent
    // follows the icon.
    const uB_Value vLeft = m_pkLabel->GetRelXPos();
    const uB_Value vTop = m_pkLabel->GetRelYPos();
    CGUIRect kRect(vLeft, vTop, vLeft + m_pkLabel->GetTextWidth(), vTop + m_pkLabel->GetTextHeight());
    switch (m_eCheckBoxLayout)
    {
    case ICON_LEFT_AUTOSCALE:
    case ICON_LEFT_CENTERED:
        // Take width 120 with a 20-wide icon: the label spans 25 to 120 beside a left icon and 0
        // to 95 beside a right one. Fill and any other layout keep the label's rectangle.
        kRect.SetX1(kIconRect.GetWidth() + cvLabelGap);
        kRect.SetX2(GetWidth());
        break;
    case ICON_RIGHT_AUTOSCALE:
    case ICON_RIGHT_CENTERED:
        kRect.SetX1(0);
        kRect.SetX2(GetWidth() - kIconRect.GetWidth() - cvLabelGap);
        break;
    default:
        break;
    }
    return kRect;
}

CGUIRect CGUIBaseCheckBox::AbsoluteIconRect()
{
    // This also refreshes m_kIconRelRect through CalculateIconRect.
    CGUIRect kRect = CalculateIconRect();
    kRect.Move(GetAbsXPos(), GetAbsYPos());
    return kRect;
}

void CGUIBaseCheckBox::PlaceAndPrintLabel()
{
    if (m_pkLabel == nullptr)
        return;
    // Uses the icon rectangle that AbsoluteIconRect stored earlier in this draw.
    m_pkLabel->SetRelRect(CalculateLabelRect(m_kIconRelRect));
    m_pkLabel->PrintText();
}

uB_Bool CGUIBaseCheckBox::DoDraw()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    const CGUIProperties& rkProps = rkManager.GetProperties();

    // The icon is computed before the label is placed, which PlaceAndPrintLabel relies on.
    const CGUIRect kIcon = AbsoluteIconRect();
    GlobalProperty_t eFrame = GUI_PROP_DEFAULT_COLOR;
    if (IsPressed())
        eFrame = GUI_PROP_DEFAULT_PRESSED_COLOR;
    else if (IsHighlighted() || IsFocussed())
        eFrame = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(eFrame));
    rkGfx.FilledRect(kIcon);

    // The dark inner area is inset by 2, leaving a 2-pixel frame in the state colour.
    const CGUIRect kInner(kIcon.GetX1() + 2, kIcon.GetY1() + 2, kIcon.GetX2() - 2, kIcon.GetY2() - 2);
    rkGfx.SetForegroundColor(55, 55, 55, 255);
    rkGfx.FilledRect(kInner);

    if (IsSelected())
    {
        rkGfx.SetLineWidth(static_cast<uB_Value>(rkProps.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH)));
        // The mark's points sit another 2 inside. An inner area of 0..20 gives P(2,10), Q(6,18)
        // and R(18,2): a tick from the left middle down to a quarter across, then up to the top
        // right.
        const uB_Value x1 = kInner.GetX1() + 2;
        const uB_Value y1 = kInner.GetY1() + 2;
        const uB_Value x2 = kInner.GetX2() - 2;
        const uB_Value y2 = kInner.GetY2() - 2;
        const uB_Value vPX = x1;
        const uB_Value vPY = y1 + (y2 - y1) * 0.5f;
        const uB_Value vQX = x1 + (x2 - x1) * 0.25f;
        const uB_Value vQY = y2;
        const uB_Value vRX = x2;
        const uB_Value vRY = y1;
        // The shadow 2 pixels lower, then the mark itself.
        rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));
        rkGfx.Line(CGUIRect(vPX, vPY + 2, vQX, vQY + 2));
        rkGfx.Line(CGUIRect(vQX, vQY + 2, vRX, vRY + 2));
        rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Line(CGUIRect(vPX, vPY, vQX, vQY));
        rkGfx.Line(CGUIRect(vQX, vQY, vRX, vRY));
    }
    PlaceAndPrintLabel();
    return true;
}

void CGUIBaseCheckBox::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiBaseCheckBoxClassVersion, cuiBaseCheckBoxMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 3 on, the button part comes first and the own fields after; version 4 adds the
    // comment tags around them.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        if (uiVersion == 4)
            rkReader.DeleteCommentTag(cpcBaseCheckBoxTag);
        const uB_Bool bSelected = rkReader.ReadBool("Selected");
        const uB_Int iLayout = rkReader.ReadInt("CheckBoxLayout");
        CGUIRect kIcon;
        kIcon.ReadFromStream();
        if (uiVersion == 4)
            rkReader.DeleteCommentTag(uB_String("/") + cpcBaseCheckBoxTag);
        m_bIsSelected = bSelected;
        m_eCheckBoxLayout = static_cast<CheckBoxLayout_t>(iLayout);
        m_kIconRelRect = kIcon;
    }
    else if (uiVersion == 2)
    {
        // Version 2 stores the own fields first, with the icon rectangle inside IconRect tags, and
        // the button part last.
        m_bIsSelected = rkReader.ReadBool("Selected");
        m_eCheckBoxLayout = static_cast<CheckBoxLayout_t>(rkReader.ReadInt("CheckBoxLayout"));
        rkReader.DeleteCommentTag("IconRect");
        m_kIconRelRect.ReadFromStream();
        rkReader.DeleteCommentTag("/IconRect");
        CGUIBaseButton::ReadFromStream();
    }
    else
    {
        // The oldest record has no button part: neither label nor command.
        delete m_pkLabel;
        m_pkLabel = nullptr;
        m_pkCommandObject = CGUICommandPtr();
        m_bIsSelected = rkReader.ReadBool("Selected");
        CGUIObject::ReadFromStream();
    }
}

void CGUIBaseCheckBox::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASECHECKBOX, cuiBaseCheckBoxClassVersion);
    // Button part, then the tag, selection, layout and icon rectangle, then the closing tag: the
    // version 4 branch of ReadFromStream.
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcBaseCheckBoxTag);
    rkWriter.WriteBool(m_bIsSelected, "Selected");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eCheckBoxLayout), "CheckBoxLayout");
    m_kIconRelRect.WriteToStream();
    rkWriter.WriteCommentTag(uB_String("/") + cpcBaseCheckBoxTag);
    WriteStreamingFooter(bWriteClassID);
}
