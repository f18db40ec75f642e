// CGUIBaseButton: label and command handling, the capsule drawing and the stream record.
#include "Control/GUIBaseButton.h"

#include "Control/GUIText.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <new>

namespace
{
const uB_Char* const cpcBaseButtonTag = "GUIBaseButton";
// ReadStreamingHeader is given 2 as the current version and 0 as the lowest. Version 2 records
// hold the object part before the command and label; older ones hold it after.
const uB_UInt cuiBaseButtonClassVersion = 2;
const uB_Char* const cpcInvalidCtorID = "CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n";
}  // namespace

CGUIText* CGUIBaseButton::CreateCentredLabel(const CGUIObject* pkHolder, const uB_String& kText)
{
    // An empty text gives no label at all. A returned label is owned by the caller, which for the
    // button means the destructor's delete of m_pkLabel.
    if (kText.GetLength() == 0)
        return nullptr;
    // The label is placed at 0,0 of the holder and centred both ways within it.
    CGUIText* pkLabel = new CGUIText(pkHolder, kText, 0, 0, true);
    pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    return pkLabel;
}

CGUIText* CGUIBaseButton::CreateCentredLabel(const CGUIObject* pkHolder, const TextResource_t& eTextID,
                                             const uB_Char* pcInvalidMessage)
{
    // An ID the localisation handler rejects is logged with the caller's message and yields no
    // label; DUMMY_TEXT also yields none.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        GUI_LOG_ERROR(pcInvalidMessage);
        return nullptr;
    }
    if (eTextID == DUMMY_TEXT)
        return nullptr;
    CGUIText* pkLabel = new CGUIText(pkHolder, eTextID, 0, 0, true);
    pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    return pkLabel;
}

void CGUIBaseButton::ExecuteCommand(const CGUICommandPtr& pkCommand)
{
    // An empty command pointer does nothing, so a button without a command can still be clicked.
    if (pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
}

CGUIBaseButton::CGUIBaseButton() : CGUIObject(), m_pkLabel(nullptr)
{
    SetXMLTag(cpcBaseButtonTag);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    SetXMLTag(cpcBaseButtonTag);
    m_pkLabel = CreateCentredLabel(this, kText);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    SetXMLTag(cpcBaseButtonTag);
    m_pkLabel = CreateCentredLabel(this, kText);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    SetXMLTag(cpcBaseButtonTag);
    m_pkLabel = CreateCentredLabel(this, eTextID, cpcInvalidCtorID);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    SetXMLTag(cpcBaseButtonTag);
    m_pkLabel = CreateCentredLabel(this, eTextID, cpcInvalidCtorID);
}

CGUIBaseButton::CGUIBaseButton(const CGUIBaseButton& kOther) : CGUIObject(kOther), m_pkLabel(nullptr)
{
    // The label is deep-copied, while the command is not taken over.
    CopyAttributes(kOther);
}

CGUIBaseButton& CGUIBaseButton::operator=(const CGUIBaseButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    CopyAttributes(kOther);
    return *this;
}

CGUIBaseButton::~CGUIBaseButton()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIBaseButton::CopyAttributes(const CGUIBaseButton& kOther)
{
    // A copy never shares the source's command: it starts with an empty command pointer.
    m_pkCommandObject = CGUICommandPtr();
    // A source without a label leaves the copy without one, deleting any label the copy had.
    if (kOther.m_pkLabel == nullptr)
    {
        delete m_pkLabel;
        m_pkLabel = nullptr;
        return;
    }
    if (m_pkLabel == nullptr)
    {
        CGUIText* pkClone = nullptr;
        // Clone may throw bad_alloc or return null. Both end in one logged CGUIException, and
        // m_pkLabel is left as it was.
        try
        {
            pkClone = kOther.m_pkLabel->Clone();
        }
        catch (const std::bad_alloc&)
        {
            pkClone = nullptr;
        }
        if (pkClone == nullptr)
        {
            GUI_LOG_ERROR("CGUIBaseButton::CopyAttributes: Allocation error.\n");
            throw CGUIException();
        }
        m_pkLabel = pkClone;
    }
    else
    {
        *m_pkLabel = *kOther.m_pkLabel;
    }
    // Whether cloned or assigned, the label is tied to this button as its containing object.
    m_pkLabel->SetContainingObject(this);
}

void CGUIBaseButton::SetLabel(const uB_String& kText)
{
    // With no label, one is made, even for an empty string. Otherwise only a different text
    // changes it and redraws.
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = new CGUIText(this, kText, 0, 0, true);
        InvalidateArea();
        return;
    }
    const uB_String* pkCurrent = m_pkLabel->GetText();
    if (pkCurrent != nullptr && *pkCurrent == kText)
        return;
    m_pkLabel->SetTextString(kText);
    InvalidateArea();
}

void CGUIBaseButton::SetLabel(const TextResource_t& eTextID)
{
    // Logged, but applied all the same: the text may be loaded later.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
        GUI_LOG_ERROR("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n");
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = new CGUIText(this, eTextID, 0, 0, true);
        InvalidateArea();
        return;
    }
    // A label already showing this same ID is left alone; a string label is always switched to the
    // ID.
    if (m_pkLabel->IsTextID() && m_pkLabel->GetTextID() == eTextID)
        return;
    m_pkLabel->SetTextID(eTextID);
    InvalidateArea();
}

void CGUIBaseButton::SetText(CGUIText* pkText)
{
    // Taking the label held already would delete it and keep the freed pointer.
    if (pkText == m_pkLabel)
        return;
    if (m_pkLabel != nullptr)
    {
        // The old label's area is invalidated before it is deleted, so the place it covered is
        // redrawn.
        m_pkLabel->InvalidateArea();
        delete m_pkLabel;
    }
    // The button takes ownership of pkText; null leaves it without a label.
    m_pkLabel = pkText;
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetContainingObject(this);
        m_pkLabel->InvalidateArea();
    }
}

uB_Bool CGUIBaseButton::SetValue(const CGUIValue& rkValue)
{
    if (m_pkLabel != nullptr)
    {
        // The value shows as text only when a label exists; observers are told in either case.
        m_pkLabel->SetTextString(rkValue.ToString());
        InvalidateArea();
    }
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

void CGUIBaseButton::SetWidth(const uB_Value& vWidth)
{
    // The difference is taken before the base call changes GetWidth, and the label shrinks or
    // grows by it to keep its margins. For example, 100 wide with an 80 label, set to 120, gives a
    // diff of -20 and a 100 label.
    const uB_Value vDiff = GetWidth() - vWidth;
    CGUIObject::SetWidth(vWidth);
    if (m_pkLabel != nullptr)
        m_pkLabel->SetTextWidth(m_pkLabel->GetTextWidth() - vDiff);
}

void CGUIBaseButton::SetHeight(const uB_Value& vHeight)
{
    const uB_Value vDiff = GetHeight() - vHeight;
    CGUIObject::SetHeight(vHeight);
    if (m_pkLabel != nullptr)
        m_pkLabel->SetTextHeight(m_pkLabel->GetTextHeight() - vDiff);
}

uB_Bool CGUIBaseButton::DoClick(const uB_Value&, const uB_Value&)
{
    // The click only runs the command; the pressed look comes from the handlers below and DoDraw.
    ExecuteCommand(m_pkCommandObject);
    return false;
}

uB_Bool CGUIBaseButton::DoButtonDown(const uB_Value&, const uB_Value&)
{
    // Redraws so that DoDraw can switch to or from the pressed colour.
    InvalidateArea();
    return false;
}

uB_Bool CGUIBaseButton::DoButtonUp(const uB_Value&, const uB_Value&)
{
    InvalidateArea();
    return false;
}

void CGUIBaseButton::PrintLabel() const
{
    if (m_pkLabel != nullptr)
        m_pkLabel->PrintText();
}

uB_Bool CGUIBaseButton::DoDraw()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    const CGUIProperties& rkProps = rkManager.GetProperties();

    // Pressed wins over highlighted or focussed, and both win over the default colour.
    GlobalProperty_t eColor = GUI_PROP_DEFAULT_COLOR;
    if (IsPressed())
        eColor = GUI_PROP_DEFAULT_PRESSED_COLOR;
    else if (IsHighlighted() || IsFocussed())
        eColor = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(eColor));

    const uB_Value vX = GetAbsXPos();
    const uB_Value vY = GetAbsYPos();
    const uB_Value vXR = GetAbsXPosREdge();
    const uB_Value vYB = GetAbsYPosBEdge();
    const uB_Value vH = GetHeight();
    // Both end caps use this radius. For a 100 by 20 button at 0,0, the middle runs from 10 to 90,
    // and each cap is a 20 by 20 ellipse clipped to its outer half.
    const uB_Value vR = 0.5f * vH;

    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);

    // The ends are whole ellipses clipped to their halves; the radius follows the height, the
    // extents the edges, so a button higher than wide gets overlapping ends.
    const auto DrawCapsule = [&](uB_Value vInset) {
        rkGfx.FilledRect(CGUIRect(vX + vR, vY + vInset, vXR - vR, vYB - vInset));
        CGUIRect kLeft(vX + vInset, vY + vInset, vX + vR, vYB - vInset);
        // Each cap's clip is intersected with the saved clip, so no end draws outside the area the
        // caller allowed. The saved clip is restored afterwards.
        rkGfx.SetCliprect(kLeft.InterSect(kSavedClip));
        rkGfx.Ellipse(CGUIRect(vX + vInset, vY + vInset, vX + vH - vInset, vYB - vInset), true);
        CGUIRect kRight(vXR - vR, vY + vInset, vXR - vInset, vYB - vInset);
        rkGfx.SetCliprect(kRight.InterSect(kSavedClip));
        rkGfx.Ellipse(CGUIRect(vXR - vH + vInset, vY + vInset, vXR - vInset, vYB - vInset), true);
        rkGfx.SetCliprect(kSavedClip);
    };

    DrawCapsule(0.0f);
    // Pressed draws a second capsule 2 pixels inside in the highlight colour, leaving a 2-pixel
    // rim in the pressed colour.
    if (IsPressed())
    {
        rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        DrawCapsule(2.0f);
    }
    // The label is printed last so that it lies on top of the capsule.
    PrintLabel();
    return true;
}

void CGUIBaseButton::ReadFromStream()
{
    // The old label goes first, since the factory loads a new one that replaces it.
    delete m_pkLabel;
    m_pkLabel = nullptr;

    const uB_UInt uiVersion = ReadStreamingHeader(cuiBaseButtonClassVersion, 0);
    CGUIFactoryManager& rkFactory = CGUIComponentManager::GetInstance().GetFactoryManager();
    // The factory may return no label; a loaded one is tied to this button.
    const auto ReadOwnFields = [&]() {
        m_pkCommandObject = rkFactory.LoadCommandFromStream();
        m_pkLabel = rkFactory.LoadTextFromStream();
        if (m_pkLabel != nullptr)
            m_pkLabel->SetContainingObject(this);
    };
    // The read order must match the record's version: WriteToStream writes version 2 with the
    // object part first.
    if (uiVersion >= 2)
    {
        CGUIObject::ReadFromStream();
        ReadOwnFields();
    }
    else
    {
        ReadOwnFields();
        CGUIObject::ReadFromStream();
    }
}

void CGUIBaseButton::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEBUTTON, cuiBaseButtonClassVersion);
    // Object part, then command, then label: the order the version 2 branch of ReadFromStream
    // reads.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    WriteStreamingFooter(bWriteClassID);
}
