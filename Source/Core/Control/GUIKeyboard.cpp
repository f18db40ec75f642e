// CGUIKeyboard: building groups of key buttons from a layout file, switching groups, typing and the stream format.
#include "Control/GUIKeyboard.h"

#include "Behaviour/GUIKeyboardBehaviour.h"
#include "Command/GUISetObjectStateCmd.h"
#include "Control/GUIButton.h"
#include "Control/GUIText.h"
#include "GUIControlClassID.h"
#include "GUIKeyboardLayoutFile_p.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Layouter/GUILayouterPercentage.h"

namespace
{
// Version 1 wrote the target before the base record and version 2 after it. Only version 3 carries
// the layout, colours, font and images.
const uB_UInt cuiStreamVersion = 3;
const uB_UInt cuiMinStreamVersion = 1;
// Closes the keyboard's own section, which opens with XMLTAG_KEYBOARD.
const uB_Char* const cpcGroupEndTag = "/GUIKeyboard";

// Single UTF-16 characters shown on the space, enter and backspace keys in place of the layout's
// "SPACE", "ENTER" and "BACK" labels.
const uB_UTF16 cwcSpace = 0x2423;
const uB_UTF16 cwcEnter = 0x23CE;
const uB_UTF16 cwcBackspace = 0x232B;

// The groups in the order of the layout's groups and of the page types 1 to 4.
const ObjectHandle_t aeGroups[] = {OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, OBJ_KEYBOARD_LAYOUT_ABC, OBJ_KEYBOARD_LAYOUT_123,
                                   OBJ_KEYBOARD_LAYOUT_SYM};

// Indexed directly by the colour index in the loops below, so the order must match
// INDEX_COLOR_STANDARD through INDEX_COLOR_PRESSED.
const uB_Char* const apcColorTags[] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut",
                                       "TextColorPressed"};
}  // namespace

const uB_Char* const CGUIKeyboard::XMLTAG_KEYBOARD = "GUIKeyboard";
const uB_String CGUIKeyboard::ms_kSpace(&cwcSpace, 1);
const uB_String CGUIKeyboard::ms_kEnter(&cwcEnter, 1);
const uB_String CGUIKeyboard::ms_kBackspace(&cwcBackspace, 1);
// Key labels that turn a key into a switch to the group at the same position in aeGroups.
const uB_String CGUIKeyboard::ms_kABCCapitalLayout("ABC");
const uB_String CGUIKeyboard::ms_kAbcLayout("abc");
const uB_String CGUIKeyboard::ms_k123Layout("123");
const uB_String CGUIKeyboard::ms_kSymLayout("SYM");

namespace
{
// Builds the groups while the file is read: every row as soon as it is complete, so that what
// was built before an error stays.
class CButtonSink : public NKeyboardLayoutFile::CSink
{
public:
    // The arguments are, in order: the keyboard, the group to fill, the rows in the group, the row
    // index, the x offset, the key count, the key widths and the labels. This matches
    // CreateKeyboardRow.
    typedef uB_UInt (*BuildRow_t)(CGUIKeyboard&, CGUICompositeObject*, uB_UInt, uB_UInt, uB_Value, uB_UInt,
                                  const uB_Value*, const uB_String*);

    // The groups stay null until AcceptVersion accepts the file.
    CButtonSink(CGUIKeyboard& rkKeyboard, BuildRow_t pfBuildRow)
        : m_rkKeyboard(rkKeyboard), m_pfBuildRow(pfBuildRow), m_bRefused(false), m_uiPageType(0), m_uiRows(0),
          m_uiRow(0)
    {
        for (CGUICompositeObject*& rpk : m_apkGroups)
            rpk = nullptr;
    }

    uB_Bool IsRefused() const { return m_bRefused; }
    // This is only valid after AcceptVersion has accepted a version; before that every entry is
    // null.
    CGUICompositeObject* Group(uB_UInt ui) const { return m_apkGroups[ui]; }

    // Only versions 1 and 2 are accepted. A refused file leaves the keyboard's existing children
    // untouched. An accepted one removes all children and creates four empty groups, each laid out
    // over the whole keyboard. Version 1 is then read as groups and version 2 as pages.
    NKeyboardLayoutFile::Version_t AcceptVersion(uB_Int iVersion) override
    {
        if (iVersion != 1 && iVersion != 2)
        {
            GUI_LOG_ERROR("CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n");
            m_bRefused = true;
            return NKeyboardLayoutFile::VERSION_REFUSED;
        }
        m_rkKeyboard.RemoveAllChildren();
        for (uB_UInt ui = 0; ui < 4; ++ui)
        {
            m_apkGroups[ui] = new CGUICompositeObject(&m_rkKeyboard, 0, 0, 0, 0, aeGroups[ui]);
            m_apkGroups[ui]->SetLayouter(new CGUILayouterPercentage(m_apkGroups[ui], 0, 0, 1, 1));
        }
        m_rkKeyboard.RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        return iVersion == 1 ? NKeyboardLayoutFile::VERSION_GROUPS : NKeyboardLayoutFile::VERSION_PAGES;
    }

    void BeginGroup(uB_UInt) override {}
    // Every key gets the same share of the row width, and the leftover width is split equally on
    // both sides. For example, fRowWidth 0.8 with 4 keys gives widths of 0.2 each and an x offset
    // of (1 - 0.8) * 0.5 = 0.1.
    void GroupRow(uB_UInt uiGroup, uB_UInt uiRowCount, uB_UInt uiRow, uB_Float fRowWidth, const uB_String* akChars,
                  uB_UInt uiCount) override
    {
        // Equal keys, the row centred.
        m_kWidths.Clear();
        for (uB_UInt ui = 0; ui < uiCount; ++ui)
            m_kWidths.Add(fRowWidth / static_cast<uB_Value>(uiCount));
        m_pfBuildRow(m_rkKeyboard, m_apkGroups[uiGroup], uiRowCount, uiRow, (1.0f - fRowWidth) * 0.5f, uiCount,
                     m_kWidths.GetItems(), akChars);
    }
    void EndGroup() override {}

    // The row counter restarts for each page, so row positions are counted within the page's own
    // uiRows.
    void BeginPage(uB_UInt uiPageType, uB_UInt uiRows) override
    {
        m_uiPageType = uiPageType;
        m_uiRows = uiRows;
        m_uiRow = 0;
    }
    void BeginLine() override
    {
        m_kLabels.Clear();
        m_kWeights.Clear();
    }
    // Only the top-level key's label and weight are collected; sub-keys are ignored.
    void BeginKey(const NKeyboardLayoutFile::Key_t& rkKey) override
    {
        m_kLabels.Add(rkKey.kString);
        m_kWeights.Add(rkKey.ubWeight);
    }
    void SubKey(const NKeyboardLayoutFile::Key_t&) override {}
    void EndKey() override {}
    // Each key's width is its weight divided by the line's weight sum. For example, weights 1, 2,
    // 1 with a sum of 4 give 0.25, 0.5 and 0.25, starting at x 0. Page type n fills group n - 1.
    void EndLine(uB_UInt uiWeightSum) override
    {
        // Rows of other page types are read and dropped.
        if (m_uiPageType >= 1 && m_uiPageType <= 4)
        {
            m_kWidths.Clear();
            for (uB_UInt ui = 0; ui < m_kWeights.GetCount(); ++ui)
                m_kWidths.Add(static_cast<uB_Value>(m_kWeights[ui]) / static_cast<uB_Value>(uiWeightSum));
            m_pfBuildRow(m_rkKeyboard, m_apkGroups[m_uiPageType - 1], m_uiRows, m_uiRow, 0, m_kLabels.GetCount(),
                         m_kWidths.GetItems(), m_kLabels.GetItems());
        }
        // Advances for every line, including dropped ones.
        ++m_uiRow;
    }
    void EndPage() override {}

private:
    CGUIKeyboard& m_rkKeyboard;
    BuildRow_t m_pfBuildRow;
    uB_Bool m_bRefused;
    CGUICompositeObject* m_apkGroups[4];
    uB_UInt m_uiPageType;
    uB_UInt m_uiRows;
    uB_UInt m_uiRow;
    // These buffers are reused for each line or row, so the pointers handed to the row builder
    // only have to stay valid during that call.
    NKeyboardLayoutFile::CGrowingList<uB_String> m_kLabels;
    NKeyboardLayoutFile::CGrowingList<uB_UByte> m_kWeights;
    NKeyboardLayoutFile::CGrowingList<uB_Value> m_kWidths;
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIKeyboard::CGUIKeyboard() : CGUICompositeObject(), CGUIColorPropertyObserver() { Init(); }

CGUIKeyboard::CGUIKeyboard(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, ObjectHandle_t eTargetObject,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver()
{
    Init();
    m_eTargetObject = eTargetObject;
}

CGUIKeyboard::~CGUIKeyboard() {}

// Each of the four label colour slots is registered with the same initial value and no global
// property. The layout starts as DUMMY_RESOURCE, which SetLayout treats as "none loaded yet".
void CGUIKeyboard::Init()
{
    m_eTargetObject = NO_HANDLE;
    m_eLayout = DUMMY_RESOURCE;
    m_eFont = FNT_KEYBOARD;
    m_eImageNormal = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageHighlighted = IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED;
    m_eImagePressed = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageGrayedOut = IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT;
    m_eImageFocused = IMG_STDCTRL_KEYBOARDBTN_FOCUSED;
    for (uB_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
        AddColorProperty(ui, false, 0xFF000000, DUMMY_PROPERTY);
    SetXMLTag(XMLTAG_KEYBOARD);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CGUIKeyboard::Dress(CGUIButton& rkButton) const
{
    // The font and colours are applied only to buttons that have a label; the images are applied
    // in every case.
    CGUIText* pkLabel = rkButton.GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetFont(m_eFont);
        for (uB_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
            pkLabel->SetColorProperty(ui, GetColorProperty(ui));
    }
    // CGUIButton::SetImages takes pressed before highlighted, which differs from the keyboard's
    // own SetImages order.
    rkButton.SetImages(m_eImageNormal, m_eImagePressed, m_eImageHighlighted, m_eImageGrayedOut, m_eImageFocused);
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const uB_String& kLabel, uB_UInt uiKeyCode,
                                               CGUICompositeObject* pkParent)
{
    // Created with an empty command and no handle. Typing is done by the behaviour, which carries
    // the key code.
    CGUIButton* pkButton = new CGUIButton(pkParent, 0, 0, 0, 0, kLabel, CGUICommandPtr(), NO_HANDLE);
    Dress(*pkButton);
    pkButton->GetNinePatch().Assign(5, 5, 5, 5);
    pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiKeyCode, NO_HANDLE));
    return pkButton;
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const uB_String& rkLabel, CGUICompositeObject* pkParent)
{
    uB_String kText = rkLabel;
    // The key code is the label's first UTF-16 unit, or 0 for an empty label. For example, "q"
    // types the code of 'q'.
    uB_UInt uiCode = rkLabel.GetLength() != 0 ? rkLabel.GetInternalUTF16()[0] : 0;
    // The special labels are checked against the raw label, so the symbols replace the words only
    // on the key face.
    if (rkLabel == uB_String("BACK"))
    {
        kText = ms_kBackspace;
        uiCode = 8;
    }
    else if (rkLabel == uB_String("SPACE"))
    {
        kText = ms_kSpace;
        uiCode = 32;
    }
    else if (rkLabel == uB_String("ENTER"))
    {
        kText = ms_kEnter;
        uiCode = 13;
    }
    CGUIButton* pkButton = CreateKeyboardButton(kText, uiCode, pkParent);
    const uB_String* apkSwitches[] = {&ms_kABCCapitalLayout, &ms_kAbcLayout, &ms_k123Layout, &ms_kSymLayout};
    for (uB_UInt ui = 0; ui < 4; ++ui)
    {
        // Only the exact labels "ABC", "abc", "123" and "SYM" become switch keys. Their typing
        // behaviour is removed in favour of the command.
        if (rkLabel != *apkSwitches[ui])
            continue;
        // Shows the chosen group, then hides the group the key lies in.
        pkButton->SetBehaviour(nullptr);
        CGUICommandPtr pkShow(new CGUISetObjectStateCmd(aeGroups[ui], false, false, false, false, false));
        // A button with no parent gets NO_HANDLE as the group to hide.
        const ObjectHandle_t eOwnGroup = pkParent != nullptr ? pkParent->GetID() : NO_HANDLE;
        pkShow->AddAdditionalCmd(CGUICommandPtr(new CGUISetObjectStateCmd(eOwnGroup, false, false, true, false, false)),
                                 false);
        pkButton->SetCommand(pkShow);
        break;
    }
    return pkButton;
}

// Returns the child index of the first new button, or 0 when the input is rejected and nothing is
// built. Each row takes an equal share of the height. For example, with 4 rows, row 2 has a top of
// 2 * 0.25 = 0.5 and a height of 0.25.
uB_UInt CGUIKeyboard::CreateKeyboardRow(CGUICompositeObject* pkParent, uB_UInt uiTotalNOFRowsInKeyboard,
                                        uB_UInt uiRowIndex, uB_Value vXOffset, uB_UInt uiNOFButtons,
                                        const uB_Value* pWidths, const uB_String* pLabels)
{
    if (pkParent == nullptr || uiTotalNOFRowsInKeyboard == 0 || uiNOFButtons == 0 || pWidths == nullptr ||
        pLabels == nullptr)
        return 0;
    const uB_Value vRowHeight = 1.0f / static_cast<uB_Value>(uiTotalNOFRowsInKeyboard);
    const uB_Value vRowTop = static_cast<uB_Value>(uiRowIndex) * vRowHeight;
    const uB_UInt uiFirst = pkParent->GetNumberOfChildren();
    uB_Value vX = vXOffset;
    for (uB_UInt ui = 0; ui < uiNOFButtons; ++ui)
    {
        CGUIButton* pkButton = CreateKeyboardButton(pLabels[ui], pkParent);
        // Keys are kept out of focus handling, so the typing target keeps the focus.
        pkButton->SetFocussable(false);
        pkButton->SetLayouter(new CGUILayouterPercentage(pkButton, vX, vRowTop, pWidths[ui], vRowHeight));
        // Each key starts where the previous one ended, so the widths are expected to sum to at
        // most 1 - vXOffset.
        vX += pWidths[ui];
    }
    // A layouter takes effect when its parent lays out its children.
    pkParent->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return uiFirst;
}

// Re-applies the current font, colours and images to every button in the four groups. Missing
// groups and non-button children are skipped.
void CGUIKeyboard::UpdateButtons()
{
    for (ObjectHandle_t eGroup : aeGroups)
    {
        CGUICompositeObject* pkGroup = dynamic_cast<CGUICompositeObject*>(GetObjectByID(eGroup, false));
        for (uB_UInt ui = 0; pkGroup != nullptr && ui < pkGroup->GetNumberOfChildren(); ++ui)
        {
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkGroup->GetChild(ui));
            if (pkButton != nullptr)
                Dress(*pkButton);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

void CGUIKeyboard::SetLayout(const GeneralResource_t& eLayout)
{
    // DUMMY_RESOURCE never unloads a layout; it is ignored.
    if (eLayout == DUMMY_RESOURCE)
        return;
    // When buttons exist but no layout is recorded, as after reading a version 3 record whose
    // groups came from the stream, only the resource is recorded and the existing buttons are
    // kept.
    if (m_eLayout == DUMMY_RESOURCE && GetNumberOfChildren() != 0)
    {
        m_eLayout = eLayout;
        return;
    }
    // Setting the same layout again does not rebuild the buttons.
    if (eLayout == m_eLayout)
        return;
    m_eLayout = eLayout;
    LoadLayout(m_eLayout);
    // Newly built buttons are already dressed by CreateKeyboardRow; this call keeps all groups
    // consistent after the reload.
    UpdateButtons();
}

void CGUIKeyboard::LoadLayout(const GeneralResource_t& reResource)
{
    NKeyboardLayoutFile::LoadResource<KeyboardLayoutInterpreter>(this, reResource);
}

uB_Bool CGUIKeyboard::LoadLayout(const uB_String& rkLayoutFile) { return NKeyboardLayoutFile::LoadPath(this, rkLayoutFile); }

uB_Bool CGUIKeyboard::LoadLayout(uB_File* pkFile, const uB_String& kFileExtension)
{
    return NKeyboardLayoutFile::ReadFile(pkFile, kFileExtension, [this]() {
        // Rows are built through CreateKeyboardRow as the file is read, so rows completed before
        // an error stay in place.
        CButtonSink kSink(*this, [](CGUIKeyboard& rk, CGUICompositeObject* pkParent, uB_UInt uiRows, uB_UInt uiRow,
                                    uB_Value vX, uB_UInt uiCount, const uB_Value* pWidths, const uB_String* pLabels) {
            return rk.CreateKeyboardRow(pkParent, uiRows, uiRow, vX, uiCount, pWidths, pLabels);
        });
        try
        {
            NKeyboardLayoutFile::Read(kSink);
            // A refused version returns without a layout refresh, since the old children were not
            // touched.
            if (kSink.IsRefused())
                return false;
            // After a successful read only the first group, the capital letters, is visible.
            for (uB_UInt ui = 0; ui < 4; ++ui)
                kSink.Group(ui)->SetInvisible(ui != 0);
            RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
            return true;
        }
        catch (CGUIStreamingException& e)
        {
            GUI_LOG_ERROR(uB_String("CGUIKeyboard::LoadLayout: Caught a streaming exception.") + e.Report());
        }
        catch (...)
        {
            GUI_LOG_ERROR("CGUIKeyboard::LoadLayout: Could not read layout.");
        }
        // After an error the rows built so far are still laid out, but the call reports failure.
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// Appearance and keys

void CGUIKeyboard::SetFont(const FontResource_t& eFont)
{
    m_eFont = eFont;
    UpdateButtons();
}

// Shared by both SetColors overloads, so plain colour values and global properties follow the same
// path. The buttons are re-dressed once, after all four colours are set.
template <class T>
void CGUIKeyboard::SetFourColors(const T& tStandard, const T& tHighlighted, const T& tGrayedOut, const T& tPressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, tStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, tHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, tGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, tPressed);
    UpdateButtons();
}

void CGUIKeyboard::SetColors(const uB_UInt& uiColorStandard, const uB_UInt& uiColorHighlighted,
                             const uB_UInt& uiColorGrayedOut, const uB_UInt& uiColorPressed)
{
    SetFourColors(uiColorStandard, uiColorHighlighted, uiColorGrayedOut, uiColorPressed);
}

void CGUIKeyboard::SetColors(const GlobalProperty_t& eColorStandard, const GlobalProperty_t& eColorHighlighted,
                             const GlobalProperty_t& eColorGrayedOut, const GlobalProperty_t& eColorPressed)
{
    SetFourColors(eColorStandard, eColorHighlighted, eColorGrayedOut, eColorPressed);
}

void CGUIKeyboard::GetColors(uB_UInt& uiColorStandard, uB_UInt& uiColorHighlighted, uB_UInt& uiColorGrayedOut,
                             uB_UInt& uiColorPressed) const
{
    // Reports the resolved colour values, whether each slot holds a plain value or a global
    // property.
    uiColorStandard = GetColorValue(INDEX_COLOR_STANDARD);
    uiColorHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    uiColorGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    uiColorPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

// Only stores the images. Existing buttons keep their old images until UpdateButtons or a layout
// load dresses them again.
void CGUIKeyboard::SetImages(const ImageResource_t& eImageNormal, const ImageResource_t& eImageHighlighted,
                             const ImageResource_t& eImagePressed, const ImageResource_t& eImageGrayedOut,
                             const ImageResource_t& eImageFocused)
{
    m_eImageNormal = eImageNormal;
    m_eImageHighlighted = eImageHighlighted;
    m_eImagePressed = eImagePressed;
    m_eImageGrayedOut = eImageGrayedOut;
    m_eImageFocused = eImageFocused;
}

void CGUIKeyboard::GetImages(ImageResource_t& eImageNormal, ImageResource_t& eImageHighlighted,
                             ImageResource_t& eImagePressed, ImageResource_t& eImageGrayedOut,
                             ImageResource_t& eImageFocused) const
{
    eImageNormal = m_eImageNormal;
    eImageHighlighted = m_eImageHighlighted;
    eImagePressed = m_eImagePressed;
    eImageGrayedOut = m_eImageGrayedOut;
    eImageFocused = m_eImageFocused;
}

// Sends the key to the target object, not to the keyboard itself.
void CGUIKeyboard::HandleKey(uB_UInt uiKeyCode) { CGUIKeyboardBehaviour::HandleKey(m_eTargetObject, uiKeyCode); }

// ---------------------------------------------------------------------------------------------
// Stream format

void CGUIKeyboard::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Resetting the layout to DUMMY_RESOURCE lets SetLayout below keep the buttons just read with
    // the base record, instead of reloading the layout file.
    m_eLayout = DUMMY_RESOURCE;
    GeneralResource_t eLayout = DUMMY_RESOURCE;
    if (uiVersion == 1)
    {
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        CGUICompositeObject::ReadFromStream();
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_KEYBOARD);
        eLayout = rkReader.ReadGeneralResourceID("Layout");
        m_eTargetObject = rkReader.ReadObjectID("TargetObject");
        for (uB_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
            SetColorProperty(ui, rkReader.ReadColor(apcColorTags[ui]));
        m_eFont = rkReader.ReadFontID("Font");
        m_eImageNormal = rkReader.ReadImageID("ImageIDNormal");
        m_eImageHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        m_eImagePressed = rkReader.ReadImageID("ImageIDPressed");
        m_eImageGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        m_eImageFocused = rkReader.ReadImageID("ImageIDFocused");
        rkReader.DeleteCommentTag(cpcGroupEndTag);
    }
    // Version 2 has no layout field, so eLayout stays DUMMY_RESOURCE and SetLayout does nothing.
    // Version 3 with streamed children only records the layout.
    if (uiVersion >= 2)
        SetLayout(eLayout);
    // Applies the font, colours and images read above to the streamed buttons.
    UpdateButtons();
}

void CGUIKeyboard::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes version 3, in the same field order that ReadFromStream's version 3 branch
    // reads.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KEYBOARD, cuiStreamVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_KEYBOARD);
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    for (uB_UInt ui = INDEX_COLOR_STANDARD; ui <= INDEX_COLOR_PRESSED; ++ui)
        rkWriter.WriteColor(GetColorProperty(ui), apcColorTags[ui]);
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteImageID(m_eImageNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eImageHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eImagePressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eImageGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eImageFocused, "ImageIDFocused");
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}
