// CGUIWheel: entries, geometry, layout, drawing, scrolling, pointer input, animation and the stream record.
#include "Control/GUIWheel.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "GUIWheelShared_p.h"
#include "Utils/GUITrace.h"

#include <cmath>

using WheelShared::ToInt;
using WheelShared::ToUInt;

namespace
{
// Records of versions 0 to 7 are read; fields are gated by version in ReadFromStream.
const uB_Char* const cpcWheelTag = "GUIWheel";
const uB_UInt cuiWheelClassVersion = 7;
const uB_UInt cuiWheelMinClassVersion = 0;
// Text of the placeholder entry added whenever the list would otherwise be empty, so a current
// entry always exists.
const uB_Char* const cpcEmptyRange = "Empty Range";
// Timer interval of the scrolling animation.
const uB_UInt cuiAnimationInterval = 50;
// A release later than this after the last drag step is no flick.
const uB_UInt cuiFlickWindow = 99;
// Share of the release speed (pixels per second) that the wheel runs on.
const uB_Value cvFlickFactor = 0.25f * 0.5f * 2.25f;

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
using WheelShared::Timer;

// Plain iterator over the entry list, used for walking and comparing positions.
typedef uB_TIterator<CGUIWheel::NodeInfo> PlainIter_t;

// Padding beyond this many characters is refused: a streamed count could ask for gigabytes.
const uB_Int ciMaxDigits = 64;

// Two iterators on the same entry (a safe iterator's saved neighbours do not count).
bool SameNode(const PlainIter_t& kA, const PlainIter_t& kB) { return kA == kB; }
}  // namespace

// Namespace-scope definitions give these class constants storage, needed where they are bound to
// references.
const uB_UInt CGUIWheel::INDEX_COLOR_ENTRY;
const uB_UInt CGUIWheel::INDEX_COLOR_FOCUSSEDENTRY;
const uB_UInt CGUIWheel::MAX_RANGE_ENTRIES;

// ---------------------------------------------------------------------------------------------
// Entries

CGUIWheel::NodeInfo::NodeInfo() : m_sNodeText(), m_pkGUIText(nullptr) {}

// Each entry owns a text object sized to the entry box and centred in it; font and colour are set
// later by StyleEntry during layout.
CGUIWheel::NodeInfo::NodeInfo(const CGUIObject* pkParent, const uB_String& kText, const uB_Value& vX,
                              const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight)
    : m_sNodeText(kText), m_pkGUIText(new CGUIText(pkParent, kText, vX, vY, true))
{
    m_pkGUIText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    m_pkGUIText->SetTextWidth(vWidth);
    m_pkGUIText->SetTextHeight(vHeight);
    m_pkGUIText->SetFont(DUMMY_FONT);
}

// Delegating to the default constructor leaves m_pkGUIText null, so operator= has nothing stale to
// delete.
CGUIWheel::NodeInfo::NodeInfo(const NodeInfo& kOther) : NodeInfo()
{
    *this = kOther;
}

CGUIWheel::NodeInfo& CGUIWheel::NodeInfo::operator=(const NodeInfo& kOther)
{
    if (this == &kOther)
        return *this;
    m_sNodeText = kOther.m_sNodeText;
    // Unequal pointers mean a deep copy: the own text object is deleted and the other's cloned,
    // and the clone is placed in the same containing object as its source.
    if (m_pkGUIText != kOther.m_pkGUIText)
    {
        delete m_pkGUIText;
        m_pkGUIText = nullptr;
        if (kOther.m_pkGUIText != nullptr)
        {
            m_pkGUIText = kOther.m_pkGUIText->Clone();
            m_pkGUIText->SetContainingObject(kOther.m_pkGUIText->GetContainingObject());
        }
    }
    return *this;
}

CGUIWheel::NodeInfo::~NodeInfo()
{
    delete m_pkGUIText;
}

// Two integers compare by value and two texts by string order, the result being true when kOther
// holds the greater one; in a mixed pair the result is true exactly when this entry is the
// integer.
bool CGUIWheel::NodeInfo::operator>(const NodeInfo& kOther) const
{
    uB_Int iOwn = 0;
    uB_Int iOther = 0;
    const bool bOwnIsInt = m_sNodeText.ToInt(iOwn);
    const bool bOtherIsInt = kOther.m_sNodeText.ToInt(iOther);
    if (bOwnIsInt && bOtherIsInt)
        return iOther > iOwn;
    if (!bOwnIsInt && !bOtherIsInt)
        return kOther.m_sNodeText > m_sNodeText;
    return bOwnIsInt;
}

// ---------------------------------------------------------------------------------------------
// Construction

CGUIWheel::CGUIWheel() : CGUIObject()
{
    Init();
}

CGUIWheel::CGUIWheel(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIWheel::CGUIWheel(const CGUIWheel& kOther) : CGUIObject(), CGUIColorPropertyObserver()
{
    // Init first, so resource IDs are DUMMY and both colour slots exist before operator= frees and
    // sets them.
    Init();
    *this = kOther;
}

CGUIWheel& CGUIWheel::operator=(const CGUIWheel& kOther)
{
    if (this == &kOther)
        return *this;
    // Own fonts and image are freed before the IDs are overwritten, and the copied IDs are
    // requested at the end, so each wheel holds its own requests.
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.FreeFontResource(m_eEntriesFont);
    rkResources.FreeFontResource(m_eFocussedEntryFont);
    rkResources.FreeImageResource(m_eBGImage);
    m_vCurrentScrollPosX = kOther.m_vCurrentScrollPosX;
    m_vCurrentScrollPosY = kOther.m_vCurrentScrollPosY;
    m_iAniStartNodeIndex = kOther.m_iAniStartNodeIndex;
    m_iAniStartNodeCycle = kOther.m_iAniStartNodeCycle;
    m_vAniStartScrollPos = kOther.m_vAniStartScrollPos;
    m_iAniTargetNodeIndex = kOther.m_iAniTargetNodeIndex;
    m_iAniTargetNodeCycle = kOther.m_iAniTargetNodeCycle;
    m_vAniTargetScrollPos = kOther.m_vAniTargetScrollPos;
    m_vNodeDefaultWidth = kOther.m_vNodeDefaultWidth;
    m_vNodeDefaultHeight = kOther.m_vNodeDefaultHeight;
    m_bCyclic = kOther.m_bCyclic;
    m_bUseRange = kOther.m_bUseRange;
    m_iMinValue = kOther.m_iMinValue;
    m_iMaxValue = kOther.m_iMaxValue;
    m_iStepSize = kOther.m_iStepSize;
    m_iMinDigitNumber = kOther.m_iMinDigitNumber;
    m_kFillupString = kOther.m_kFillupString;
    m_kPrefixString = kOther.m_kPrefixString;
    m_kPostfixString = kOther.m_kPostfixString;
    m_bFillFromBegin = kOther.m_bFillFromBegin;
    m_uiDragTimeStamp = kOther.m_uiDragTimeStamp;
    m_uiDragStarted = kOther.m_uiDragStarted;
    m_kDragStart = kOther.m_kDragStart;
    m_eBGImage = kOther.m_eBGImage;
    m_eDirection = kOther.m_eDirection;
    m_eEasingTypeCurrent = kOther.m_eEasingTypeCurrent;
    m_eEasingTypeNormal = kOther.m_eEasingTypeNormal;
    m_eEasingTypeBack = kOther.m_eEasingTypeBack;
    m_vEasingDurationCurrent = kOther.m_vEasingDurationCurrent;
    m_vEasingDurationNormal = kOther.m_vEasingDurationNormal;
    m_vEasingDurationBack = kOther.m_vEasingDurationBack;
    m_eEntriesFont = kOther.m_eEntriesFont;
    m_eFocussedEntryFont = kOther.m_eFocussedEntryFont;
    m_kFocussedValue = kOther.m_kFocussedValue;
    m_vNodeX = kOther.m_vNodeX;
    m_vNodeY = kOther.m_vNodeY;
    m_uiNumOfVisibleNodes = kOther.m_uiNumOfVisibleNodes;
    m_vAdditionalSpace = kOther.m_vAdditionalSpace;
    m_kNinePatch = kOther.m_kNinePatch;
    m_bAnimatedUpdate = kOther.m_bAnimatedUpdate;
    SetColorProperty(INDEX_COLOR_ENTRY, kOther.GetEntriesColor());
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, kOther.GetFocussedEntryColor());
    // The entry list is not copied: the current entry is looked up by index in this wheel's own
    // list, and the iterator is invalid when that list is shorter.
    m_CurrentNodeIndex = kOther.m_CurrentNodeIndex;
    m_CurrentNodeSafeIter = m_kNodes.GetAtSafe(m_CurrentNodeIndex);
    rkResources.RequestFontResource(m_eEntriesFont);
    rkResources.RequestFontResource(m_eFocussedEntryFont);
    rkResources.RequestImageResource(m_eBGImage);
    return *this;
}

CGUIWheel::~CGUIWheel()
{
    DeInit();
}

void CGUIWheel::Init()
{
    // Defaults: range -10 to 10 in steps of 2, cyclic, horizontal; no entries exist until
    // AdaptWheel builds them.
    m_CurrentNodeIndex = 0;
    m_vCurrentScrollPosX = 0;
    m_vCurrentScrollPosY = 0;
    m_iAniStartNodeIndex = 0;
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = 0;
    m_iAniTargetNodeIndex = 0;
    m_iAniTargetNodeCycle = 0;
    m_vAniTargetScrollPos = 0;
    m_vNodeDefaultWidth = 100;
    m_vNodeDefaultHeight = 20;
    m_bCyclic = true;
    m_bUseRange = true;
    m_iMinValue = -10;
    m_iMaxValue = 10;
    m_iStepSize = 2;
    m_iMinDigitNumber = 0;
    m_bFillFromBegin = true;
    m_uiDragTimeStamp = 0;
    m_uiDragStarted = 0;
    m_kDragStart = CGUIPoint(0, 0);
    m_eBGImage = DUMMY_IMAGE;
    m_eDirection = CGUICommonEnums::OR_HORIZONTAL;
    m_eEasingTypeCurrent = CGUIEasing::EASE_OUT_EXPO;
    m_eEasingTypeNormal = CGUIEasing::EASE_OUT_EXPO;
    m_eEasingTypeBack = CGUIEasing::EASE_OUT_EXPO;
    m_vEasingDurationCurrent = 1500;
    m_vEasingDurationNormal = 1500;
    m_vEasingDurationBack = 750;
    m_eEntriesFont = DUMMY_FONT;
    m_eFocussedEntryFont = DUMMY_FONT;
    m_kFocussedValue = uB_String("0");
    m_vNodeX = 0;
    m_vNodeY = 0;
    m_uiNumOfVisibleNodes = 0;
    m_vAdditionalSpace = 0;
    m_bAnimatedUpdate = false;
    m_bDragMoved = false;
    AddColorProperty(INDEX_COLOR_ENTRY, false, 0xFF000000, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_FOCUSSEDENTRY, false, 0xFF000000, DUMMY_PROPERTY);
    m_kNinePatch.Assign(0, 0, 0, 0);
    // Runs the default size through the same validation as streamed sizes.
    SetDefaultNodeSize(m_vNodeDefaultWidth, m_vNodeDefaultHeight);
    SetXMLTag(cpcWheelTag);
}

void CGUIWheel::DeInit()
{
    DeleteAllEntries();
    // Without a resource manager the resources cannot be freed, so only the entries are dropped.
    if (!Manager().HasResourceManager())
        return;
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.FreeFontResource(m_eEntriesFont);
    rkResources.FreeFontResource(m_eFocussedEntryFont);
    rkResources.FreeImageResource(m_eBGImage);
}

void CGUIWheel::AdaptWheel()
{
    // Order: rebuild range entries, recompute visible count and step, lay out, then move to the
    // focussed value; ScrollTo returns early when that value is already current.
    if (m_bUseRange)
        CreateNodesFromRange();
    AdjustSize();
    AdjustNodesRelativePositions();
    ScrollTo(m_kFocussedValue);
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGUIWheel::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    m_eDirection = eDirection;
    AdaptWheel();
}

void CGUIWheel::ChangeFont(FontResource_t& reFont, const FontResource_t& eNew)
{
    // The same font again changes nothing and skips the relayout.
    if (reFont == eNew)
        return;
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.FreeFontResource(reFont);
    rkResources.RequestFontResource(eNew);
    reFont = eNew;
    AdaptWheel();
}

void CGUIWheel::SetEntriesFont(const FontResource_t& eFont) { ChangeFont(m_eEntriesFont, eFont); }
void CGUIWheel::SetFocussedEntryFont(const FontResource_t& eFont) { ChangeFont(m_eFocussedEntryFont, eFont); }
void CGUIWheel::SetEntriesColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_ENTRY, uiColor); }
void CGUIWheel::SetEntriesColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_ENTRY, eProperty); }
void CGUIWheel::SetFocussedEntryColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, uiColor);
}
void CGUIWheel::SetFocussedEntryColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, eProperty);
}

void CGUIWheel::OnColorPropertyChange()
{
    InvalidateArea();
}

void CGUIWheel::SetDefaultNodeSize(uB_Value vWidth, uB_Value vHeight)
{
    // Non-positive, NaN or infinite sizes become 1, so the divisions in AdjustSize and
    // PixelToIndexCycleOffset never divide by zero; no relayout happens here.
    m_vNodeDefaultWidth = vWidth > 0 && std::isfinite(vWidth) ? vWidth : 1;
    m_vNodeDefaultHeight = vHeight > 0 && std::isfinite(vHeight) ? vHeight : 1;
}

uB_Value CGUIWheel::GetDefaultNodeSizeCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vNodeDefaultHeight : m_vNodeDefaultWidth;
}

void CGUIWheel::SetWidth(const uB_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    // The visible count depends on the new extent.
    AdjustSize();
}

void CGUIWheel::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    AdjustSize();
}

// ---------------------------------------------------------------------------------------------
// Entries

void CGUIWheel::AddEntry(const uB_String& kEntry, uB_Bool bSort)
{
    // The current entry is remembered by text, because sorting can move it; with duplicate texts
    // FindEntry restores the first one.
    const uB_Bool bHadCurrent = m_CurrentNodeSafeIter.IsValid();
    const uB_String kRemembered = bHadCurrent ? (*m_CurrentNodeSafeIter).m_sNodeText : uB_String();
    m_kNodes.Add(NodeInfo(this, kEntry, 0, 0, m_vNodeDefaultWidth, m_vNodeDefaultHeight));
    if (bSort)
        SortEntries();
    // The first added entry becomes current when there was none.
    SetCurrentNodeSafeIter(bHadCurrent ? FindEntry(kRemembered) : m_kNodes.GetBeginSafe());
    AdjustSize();
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteEntry(const uB_String& kEntry)
{
    uB_String kRemembered = m_CurrentNodeSafeIter.IsValid() ? (*m_CurrentNodeSafeIter).m_sNodeText : uB_String();
    // Only the first entry with this exact text is removed; an unknown text changes nothing.
    NodeIter_t kFound = FindEntry(kEntry);
    if (!kFound.IsValid())
        return;
    // Compared before Remove, while kFound still names the entry.
    const bool bWasCurrent = SameNode(kFound, m_CurrentNodeSafeIter);
    m_kNodes.Remove(kFound);
    if (m_kNodes.IsEmpty())
    {
        // The placeholder keeps a current entry in an emptied wheel.
        m_kNodes.Add(NodeInfo(this, uB_String(cpcEmptyRange), 0, 0, m_vNodeDefaultWidth, m_vNodeDefaultHeight));
        kRemembered = uB_String(cpcEmptyRange);
    }
    else if (bWasCurrent)
    {
        // Deleting the current entry makes the first entry current, which SetCurrentNodeSafeIter
        // reports to value observers.
        kRemembered = (*m_kNodes.GetBegin()).m_sNodeText;
    }
    SetCurrentNodeSafeIter(FindEntry(kRemembered));
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteAllEntries()
{
    m_kNodes.RemoveAll();
    // m_CurrentNodeIndex keeps its value; callers set a new current entry afterwards.
    m_CurrentNodeSafeIter = NodeIter_t();
}

void CGUIWheel::SortEntries()
{
    // The list's sort copies entries (and their text objects) for every comparison; a list that is
    // in order already, as a range with a positive step makes it, is left alone.
    PlainIter_t kPrev = m_kNodes.GetBegin();
    if (!kPrev.IsValid())
        return;
    // The first neighbouring pair for which neither > nor == holds triggers one full sort; a list
    // of zero or one entries is never sorted.
    for (PlainIter_t k = kPrev; (++k).IsValid(); kPrev = k)
        if (!(*k > *kPrev) && !(*k == *kPrev))
        {
            m_kNodes.Sort(true);
            return;
        }
}

uB_Int CGUIWheel::SearchEntry(const uB_String& kNodeText)
{
    uB_String kText(kNodeText);
    // The search text gets the same padding as range entries: with 3 digits and fill "0", "5"
    // finds "005".
    NormalizeEntry(kText);
    uB_Int iIndex = 0;
    for (PlainIter_t k = m_kNodes.GetBegin(); k.IsValid(); ++k, ++iIndex)
        if ((*k).m_sNodeText == kText)
            return iIndex;
    return -1;
}

CGUIWheel::NodeIter_t CGUIWheel::FindEntry(const uB_String& kText)
{
    // Exact text, not normalized; the first match wins.
    for (NodeIter_t k = m_kNodes.GetBeginSafe(); k.IsValid(); ++k)
        if ((*k).m_sNodeText == kText)
            return k;
    return NodeIter_t();
}

const uB_String& CGUIWheel::GetCurrentValue() const
{
    if (m_CurrentNodeSafeIter.IsValid())
        return (*m_CurrentNodeSafeIter).m_sNodeText;
    // Without a valid iterator the index is used, and an empty string comes back when that fails
    // too.
    const PlainIter_t k = m_kNodes.GetAt(m_CurrentNodeIndex);
    return k.IsValid() ? (*k).m_sNodeText : uB_String::ms_ckEmptyString;
}

uB_UInt CGUIWheel::GetCurrentIndex() const { return m_CurrentNodeIndex; }
uB_UInt CGUIWheel::GetCurrentNode() const { return m_CurrentNodeIndex; }
CGUIWheel::NodeIter_t CGUIWheel::GetCurrentNodeSafeIter() const { return m_CurrentNodeSafeIter; }

uB_UInt CGUIWheel::GetNodeIndexFromIter(const NodeIter_t& kIter) const
{
    if (!kIter.IsValid())
        return 0;
    // An iterator not in this list yields the entry count, since the loop runs to its end.
    uB_UInt uiIndex = 0;
    for (PlainIter_t k = m_kNodes.GetBegin(); k.IsValid(); ++k, ++uiIndex)
        if (SameNode(k, kIter))
            break;
    return uiIndex;
}

CGUIWheel::NodeIter_t CGUIWheel::GetNextNodeCyclic(const NodeIter_t& kIter)
{
    if (!kIter.IsValid())
        return NodeIter_t();
    NodeIter_t k(kIter);
    ++k;
    // Past the last entry comes the first.
    return k.IsValid() ? k : m_kNodes.GetBeginSafe();
}

CGUIWheel::NodeIter_t CGUIWheel::GetPreviousNodeCyclic(const NodeIter_t& kIter)
{
    if (!kIter.IsValid())
        return NodeIter_t();
    NodeIter_t k(kIter);
    --k;
    // Before the first entry comes the last.
    return k.IsValid() ? k : m_kNodes.GetEndSafe();
}

void CGUIWheel::SetCurrentNode(uB_UInt uiNodeIndex)
{
    // Only a valid current entry at this index makes the call a no-op; an index out of range gives
    // an invalid iterator, which changes nothing.
    if (m_CurrentNodeSafeIter.IsValid() && m_CurrentNodeIndex == uiNodeIndex)
        return;
    SetCurrentNodeSafeIter(m_kNodes.GetAtSafe(uiNodeIndex));
}

void CGUIWheel::SetCurrentNodeSafeIter(const NodeIter_t& kIter)
{
    if (!kIter.IsValid())
        return;
    uB_UInt uiIndex = 0;
    // Linear search for the position; observers hear of a change only, not of a repeat of the
    // current entry.
    for (PlainIter_t k = m_kNodes.GetBegin(); k.IsValid(); ++k, ++uiIndex)
    {
        if (!SameNode(k, kIter))
            continue;
        if (uiIndex == m_CurrentNodeIndex && SameNode(kIter, m_CurrentNodeSafeIter))
            return;
        m_CurrentNodeIndex = uiIndex;
        m_CurrentNodeSafeIter = kIter;
        NotifyValueObservers(CGUIValue((*kIter).m_sNodeText, CGUIValue::UB_STRING), 0, 0);
        return;
    }
    // An iterator from outside this list resets the current entry to the first, without notifying
    // observers.
    m_CurrentNodeIndex = 0;
    m_CurrentNodeSafeIter = m_kNodes.GetBeginSafe();
}

uB_Value CGUIWheel::GetCurrentScrollPosForCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vCurrentScrollPosY : m_vCurrentScrollPosX;
}

void CGUIWheel::SetCurrentScrollPosForCurrentDirection(uB_Value vPos)
{
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
        m_vCurrentScrollPosY = vPos;
    else
        m_vCurrentScrollPosX = vPos;
}

// ---------------------------------------------------------------------------------------------
// Entries from the range

void CGUIWheel::NormalizeEntry(uB_String& kEntry)
{
    // No padding when digits are off, the fill string is empty or the entry is long enough; such
    // entries also get no prefix or postfix.
    if (m_iMinDigitNumber <= 0 || m_kFillupString.IsEmpty() ||
        static_cast<uB_UInt>(m_iMinDigitNumber) <= kEntry.GetLength())
        return;
    const uB_UInt uiDigits = static_cast<uB_UInt>(m_iMinDigitNumber);
    uB_String kPadded(kEntry);
    // The fill string is non-empty here, so the loop ends; the result can overshoot, and the cut
    // below keeps uiDigits characters.
    while (kPadded.GetLength() < uiDigits)
        kPadded = m_kFillupString + kPadded;
    uB_String kKept;
    kPadded.CutString(kPadded.GetLength() - uiDigits, nullptr, &kKept);
    kEntry = m_kPrefixString + kKept + m_kPostfixString;
}

void CGUIWheel::CreateNodesFromRange()
{
    DeleteAllEntries();
    if (m_iStepSize != 0)
    {
        // A minimum above the maximum is raised... lowered to the maximum, leaving a one-entry
        // range.
        if (m_iMinValue > m_iMaxValue)
            m_iMinValue = m_iMaxValue;
        // 64 bits: the span of two 32-bit values does not fit into 32.
        const long long llSpan = static_cast<long long>(m_iMaxValue) - m_iMinValue;
        // Example: -10 to 10 with step 2 gives 20 / 2 + 1 = 11 entries; step -3 gives 20 / -3 =
        // -6, times -1 plus 1 = 7 entries starting at 10: 10, 7, 4, 1, -2, -5, -8.
        const long long llCount = llSpan / m_iStepSize * (m_iStepSize < 0 ? -1 : 1) + 1;
        if (llCount > static_cast<long long>(MAX_RANGE_ENTRIES))
        {
            // The count shown is capped to 32 bits; the wheel then holds only the placeholder.
            GUI_LOG_ERROR(uB_String("CGUIWheel::CreateNodesFromRange() the range makes ") +
                          uB_String(static_cast<uB_UInt>(llCount > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : llCount)) +
                          uB_String(" entries, more than ") + uB_String(MAX_RANGE_ENTRIES) + uB_String(".\n"));
        }
        else
        {
            long long llValue = m_iStepSize > 0 ? m_iMinValue : m_iMaxValue;
            for (long long i = 0; i < llCount; ++i, llValue += m_iStepSize)
            {
                uB_String kText(static_cast<uB_Int>(llValue));
                NormalizeEntry(kText);
                m_kNodes.Add(NodeInfo(this, kText, 0, 0, m_vNodeDefaultWidth, m_vNodeDefaultHeight));
            }
        }
    }
    if (m_kNodes.IsEmpty())
        m_kNodes.Add(NodeInfo(this, uB_String(cpcEmptyRange), 0, 0, m_vNodeDefaultWidth, m_vNodeDefaultHeight));
    SortEntries();
    // The rebuilt wheel starts on its first entry, which observers are told of.
    SetCurrentNodeSafeIter(m_kNodes.GetBeginSafe());
}

// ---------------------------------------------------------------------------------------------
// Geometry

uB_Value CGUIWheel::IndexCycleOffsetToPixel(uB_Int iIndex, uB_Int iCycle, uB_Value vOffset) const
{
    const uB_UInt uiN = m_kNodes.GetQuantity();
    const uB_Value vS = GetDefaultNodeSizeCurrentDirection();
    // iIndex must be below the entry count, or this unsigned difference wraps.
    const uB_UInt uiBefore = uiN - static_cast<uB_UInt>(iIndex) - 1;
    // Higher indices lie at lower pixels. Example: 5 entries of 20: index 0, cycle 0, offset 10
    // gives 4 x 20 + 10 = 90; index 4 gives 10; cycle 1 adds 100.
    return static_cast<uB_Value>(iCycle) * (vS * static_cast<uB_Value>(uiN)) + vS * static_cast<uB_Value>(uiBefore) +
           vOffset;
}

void CGUIWheel::PixelToIndexCycleOffset(uB_Value vPixel, uB_Int& iIndex, uB_Int& iCycle, uB_Value& vOffset) const
{
    const uB_Int iN = static_cast<uB_Int>(m_kNodes.GetQuantity());
    // An empty list has no cycle length; the whole pixel becomes the offset.
    if (iN == 0)
    {
        iIndex = 0;
        iCycle = 0;
        vOffset = vPixel;
        return;
    }
    // NaN or infinity maps to the first entry, keeping the integer conversions defined.
    if (!std::isfinite(vPixel))
    {
        iIndex = 0;
        iCycle = 0;
        vOffset = 0;
        return;
    }
    const uB_Value vS = GetDefaultNodeSizeCurrentDirection();
    const uB_Value vL = vS * static_cast<uB_Value>(iN);
    // Example: 5 entries of 20, pixel 225: cycle 2, rest 25, slot 1, offset 5, index 5 - 1 - 1 =
    // 3, which IndexCycleOffsetToPixel turns back into 225.
    iCycle = ToInt(vPixel / vL);
    uB_Value vRest = vPixel - static_cast<uB_Value>(iCycle) * vL;
    if (vPixel < 0)
    {
        vRest += vL;
        --iCycle;
        // A whole number of cycles back is the start of the next cycle, not one past its end.
        if (vRest >= vL)
        {
            vRest -= vL;
            ++iCycle;
        }
    }
    uB_Int j = ToInt(vRest / vS);
    // Clamping guards the float rounding at a slot edge.
    if (j >= iN)
        j = iN - 1;
    if (j < 0)
        j = 0;
    vOffset = vRest - static_cast<uB_Value>(j) * vS;
    iIndex = iN - j - 1;
}

uB_Value CGUIWheel::CurrentPosition() const
{
    // The current entry's pixel in cycle 0 plus the scroll offset inside it; all drag, click and
    // animation maths starts here.
    return IndexCycleOffsetToPixel(static_cast<uB_Int>(m_CurrentNodeIndex), 0, GetCurrentScrollPosForCurrentDirection());
}

void CGUIWheel::GetNodeIndexInRelPos(uB_Value vOffset, uB_Int& iIndex, uB_Int& iCycle, uB_Value& vScrollPos)
{
    PixelToIndexCycleOffset(CurrentPosition() + vOffset, iIndex, iCycle, vScrollPos);
}

void CGUIWheel::AdjustCurrentScrollPosAndNode(uB_Value vDragDelta)
{
    uB_Int iIndex = 0;
    uB_Int iCycle = 0;
    uB_Value vOffset = 0;
    GetNodeIndexInRelPos(vDragDelta, iIndex, iCycle, vOffset);
    // A non-cyclic wheel dragged past either end keeps its entry and offset; only the layout is
    // refreshed.
    if (m_bCyclic || iCycle == 0)
    {
        SetCurrentNode(static_cast<uB_UInt>(iIndex));
        SetCurrentScrollPosForCurrentDirection(vOffset);
    }
    AdjustNodesRelativePositions();
}

void CGUIWheel::AdjustSize()
{
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        // Example: height 100 with entries of 20 shows 5 entries; the step vector points along the
        // wheel's axis only.
        const uB_Value v = GetHeight() / m_vNodeDefaultHeight;
        m_uiNumOfVisibleNodes = ToUInt(v);
        m_vNodeX = 0;
        m_vNodeY = m_vNodeDefaultHeight;
    }
    else
    {
        const uB_Value v = GetWidth() / m_vNodeDefaultWidth;
        m_uiNumOfVisibleNodes = ToUInt(v);
        m_vNodeX = m_vNodeDefaultWidth;
        m_vNodeY = 0;
    }
    AdjustNodesRelativePositions();
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

void CGUIWheel::AdjustNodesRelativePositions()
{
    if (m_bCyclic)
        AdjustNodesRelativePositionsCyclic();
    else
        AdjustNodesRelativePositionsNotCyclic();
}

void CGUIWheel::StyleEntry(CGUIText& rkText, uB_Bool bFocussed)
{
    // Every one of the four colour arguments gets the slot's value or property alike.
    const uB_UInt uiSlot = bFocussed ? INDEX_COLOR_FOCUSSEDENTRY : INDEX_COLOR_ENTRY;
    rkText.SetFont(bFocussed ? m_eFocussedEntryFont : m_eEntriesFont);
    const ColorProperty_t& rkColor = m_kColorProperties[uiSlot];
    if (rkColor.bColorIsProperty)
        rkText.SetTextColor(rkColor.eColorProperty, rkColor.eColorProperty, rkColor.eColorProperty,
                            rkColor.eColorProperty);
    else
        rkText.SetTextColor(rkColor.uiColorValue, rkColor.uiColorValue, rkColor.uiColorValue, rkColor.uiColorValue);
}

void CGUIWheel::PlaceEntry(NodeInfo& rkNode, uB_Value vX, uB_Value vY, uB_Bool bFocussed)
{
    if (rkNode.m_pkGUIText == nullptr)
        return;
    // The scroll offset shifts each entry off its slot.
    rkNode.m_pkGUIText->SetRelXPos(vX + m_vCurrentScrollPosX);
    rkNode.m_pkGUIText->SetRelYPos(vY + m_vCurrentScrollPosY);
    StyleEntry(*rkNode.m_pkGUIText, bFocussed);
}

void CGUIWheel::AdjustNodesRelativePositionsCyclic()
{
    // Layout needs the current entry as its anchor; without one nothing moves.
    if (!m_CurrentNodeSafeIter.IsValid())
    {
        GUI_LOG_ERROR(uB_String("CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!\n"));
        return;
    }
    const uB_UInt uiN = m_kNodes.GetQuantity();
    // Example: 11 entries, 5 visible: (12 / 2) - 1 = 5, capped to 2, plus 1 for a positive scroll
    // offset gives 3 entries before the current one.
    uB_UInt uiBefore = (uiN + 1) / 2;
    if (uiBefore > 0)
        --uiBefore;
    if (uiBefore != 0 && uiBefore > m_uiNumOfVisibleNodes / 2)
        uiBefore = m_uiNumOfVisibleNodes / 2;
    if (m_vCurrentScrollPosX > 0 || m_vCurrentScrollPosY > 0)
        ++uiBefore;
    const bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    // The current slot starts one entry short of the centre; with the usual half-entry offset from
    // ScrollTo, width 500 and entries of 100 put the entry at 200 to 300, centred on 250.
    uB_Value vX = bVertical ? 0 : 0.5f * GetWidth() - m_vNodeDefaultWidth;
    uB_Value vY = bVertical ? 0.5f * GetHeight() - m_vNodeDefaultHeight : 0;
    const PlainIter_t kCurrent = m_CurrentNodeSafeIter;
    PlainIter_t k = kCurrent;
    // Steps back from the current entry, wrapping to the last, to find the first entry placed.
    for (uB_UInt i = 0; i < uiBefore; ++i)
    {
        --k;
        if (!k.IsValid())
            k = m_kNodes.GetEnd();
        vX -= m_vNodeX;
        vY -= m_vNodeY;
    }
    // All entries are placed once, walking forward with wrap from that first entry.
    for (uB_UInt i = 0; i < uiN; ++i)
    {
        if (!k.IsValid())
        {
            GUI_LOG_ERROR(uB_String("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n"));
            break;
        }
        PlaceEntry(*k, vX, vY, SameNode(k, kCurrent));
        ++k;
        if (!k.IsValid())
            k = m_kNodes.GetBegin();
        vX += m_vNodeX;
        vY += m_vNodeY;
    }
    InvalidateArea();
}

void CGUIWheel::AdjustNodesRelativePositionsNotCyclic()
{
    const bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    // Example: current index 3, entries of 100, width 500: the first entry sits at 150 - 300 =
    // -150, the current one at 150; m_vAdditionalSpace shifts all by one entry during overshoot.
    const uB_Value vShift = -static_cast<uB_Value>(m_CurrentNodeIndex) * GetDefaultNodeSizeCurrentDirection() +
                            m_vAdditionalSpace;
    uB_Value vX = bVertical ? 0 : 0.5f * GetWidth() - m_vNodeDefaultWidth + vShift;
    uB_Value vY = bVertical ? 0.5f * GetHeight() - m_vNodeDefaultHeight + vShift : 0;
    const PlainIter_t kCurrent = m_CurrentNodeSafeIter;
    for (PlainIter_t k = m_kNodes.GetBegin(); k.IsValid(); ++k)
    {
        PlaceEntry(*k, vX, vY, SameNode(k, kCurrent));
        vX += m_vNodeX;
        vY += m_vNodeY;
    }
    InvalidateArea();
}

uB_Bool CGUIWheel::DoDraw()
{
    // The nine-patch background covers the visible rectangle, then each entry prints its own text.
    const CGUIRect kRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + m_vWidthVisible, GetAbsYPos() + m_vHeightVisible);
    Manager().GetGfxWrap().BlitImgNinePatch(m_eBGImage, kRect, m_kNinePatch, GetAlpha());
    for (PlainIter_t k = m_kNodes.GetBegin(); k.IsValid(); ++k)
        if ((*k).m_pkGUIText != nullptr)
            (*k).m_pkGUIText->PrintText();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CGUIWheel::ScrollTo(uB_UInt uiNodeIndex)
{
    // Already on this valid entry: neither the animation nor the offset is touched.
    if (m_CurrentNodeSafeIter.IsValid() && GetCurrentIndex() == uiNodeIndex)
        return;
    StopScrollingAnimation();
    if (uiNodeIndex > m_kNodes.GetQuantity())
        return;
    SetCurrentNode(uiNodeIndex);
    // Half an entry puts the current entry at the centre of the wheel.
    SetCurrentScrollPosForCurrentDirection(0.5f * GetDefaultNodeSizeCurrentDirection());
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollTo(const uB_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.IsValid() && kNodeText == GetCurrentValue())
        return;
    StopScrollingAnimation();
    // An unknown text keeps the current entry, but its offset is still reset to centred.
    SetCurrentNodeSafeIter(FindEntry(kNodeText));
    SetCurrentScrollPosForCurrentDirection(0.5f * GetDefaultNodeSizeCurrentDirection());
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollToAnimated(uB_UInt uiNodeIndex)
{
    const uB_UInt uiN = m_kNodes.GetQuantity();
    if (uiN == 0 || uiNodeIndex >= uiN)
        return;
    const uB_Value vS = GetDefaultNodeSizeCurrentDirection();
    // Half a cycle: the whole list spans twice this.
    const uB_Value vHalf = vS * 0.5f * static_cast<uB_Value>(uiN);
    m_iAniStartNodeIndex = static_cast<uB_Int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    const uB_Value vStart = CurrentPosition();
    // Example: 10 entries of 20, from index 0 centred (190) to index 9 centred (10) is -180,
    // beyond -100, so +200 gives 20: the target 210 is cycle 1, index 9, crossing the wrap.
    uB_Value vDistance = IndexCycleOffsetToPixel(static_cast<uB_Int>(uiNodeIndex), 0, vS * 0.5f) - vStart;
    // The shorter way round.
    if (m_bCyclic && (vDistance > vHalf || vDistance < -vHalf))
        vDistance += vDistance > 0 ? -2 * vHalf : 2 * vHalf;
    PixelToIndexCycleOffset(vStart + vDistance, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    // A non-cyclic wheel never aims past its ends.
    if (!m_bCyclic)
        m_iAniTargetNodeCycle = 0;
    StartScrollingAnimation();
}

void CGUIWheel::ScrollToAnimated(const uB_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.IsValid() && kNodeText == GetCurrentValue())
        return;
    const NodeIter_t k = FindEntry(kNodeText);
    // An unknown text animates to the first entry.
    ScrollToAnimated(k.IsValid() ? GetNodeIndexFromIter(k) : 0);
}

uB_Bool CGUIWheel::SetValue(const CGUIValue& rkValue)
{
    // A value arriving during a drag is dropped so it cannot fight the finger.
    if (WheelShared::IsDragged(this))
        return true;
    const uB_String kText = rkValue.ToString();
    if (m_bAnimatedUpdate)
        ScrollToAnimated(kText);
    else
        ScrollTo(kText);
    return true;
}

void CGUIWheel::StartScrollingAnimation()
{
    // DoAnimate measures elapsed time from m_uiDragTimeStamp, which is handed to the shared start
    // routine.
    WheelShared::StartAnimation(this, m_uiDragTimeStamp, cuiAnimationInterval);
}

void CGUIWheel::StopScrollingAnimation()
{
    WheelShared::StopAnimation(this);
}

void CGUIWheel::DoAnimate(const uB_Value&)
{
    if (m_kNodes.IsEmpty())
    {
        StopScrollingAnimation();
        return;
    }
    // Unsigned subtraction keeps the elapsed time right across a wrap of the timer.
    const uB_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    const uB_Value vFrom = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const uB_Value vTo = IndexCycleOffsetToPixel(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    bool bLast = false;
    const uB_Value vPos =
        WheelShared::EasedStep(m_eEasingTypeCurrent, uiElapsed, vFrom, vTo, m_vEasingDurationCurrent, bLast);
    uB_Int iIndex = 0;
    uB_Int iCycle = 0;
    uB_Value vOffset = 0;
    PixelToIndexCycleOffset(vPos, iIndex, iCycle, vOffset);
    // Past an end of a non-cyclic wheel the entry stays and the layout is pushed by one entry, in
    // the direction of the overshoot.
    if (m_bCyclic || iCycle == 0)
    {
        m_vAdditionalSpace = 0;
        SetCurrentNode(static_cast<uB_UInt>(iIndex));
    }
    else
    {
        const uB_Value vS = GetDefaultNodeSizeCurrentDirection();
        m_vAdditionalSpace = iCycle > 0 ? vS : -vS;
    }
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesRelativePositions();
    // The final eased step is laid out before the animation stops.
    if (bLast)
        StopScrollingAnimation();
}

// ---------------------------------------------------------------------------------------------
// Pointer input

uB_Bool CGUIWheel::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A click without a place (a key's) taps no entry: the wheel stays where it is.
    if (m_kNodes.IsEmpty() || IsClickWithoutPosition(vAbsX, vAbsY))
        return true;
    // Distance from the centre to the pointer along the axis, positive before the centre; higher
    // pixels mean lower indices, so a tap left of or above the centre picks an earlier entry.
    const uB_Value vRel = m_eDirection == CGUICommonEnums::OR_VERTICAL
                              ? GetAbsYPos() + 0.5f * m_vHeightVisible - vAbsY
                              : GetAbsXPos() + 0.5f * m_vWidthVisible - vAbsX;
    uB_Int iIndex = 0;
    uB_Int iCycle = 0;
    uB_Value vOffset = 0;
    GetNodeIndexInRelPos(vRel, iIndex, iCycle, vOffset);
    ScrollToAnimated(static_cast<uB_UInt>(iIndex));
    return true;
}

uB_Bool CGUIWheel::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Start point and time measure the speed at release.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Timer().GetTime();
    m_bDragMoved = false;
    // A running animation stops so the drag takes over from where it is.
    if (Timer().IsAnimating(this))
        StopScrollingAnimation();
    return true;
}

uB_Bool CGUIWheel::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value&, const uB_Value&)
{
    if (m_kNodes.IsEmpty())
        return true;
    // The time of the last drag step decides at release whether a flick happened.
    m_uiDragTimeStamp = Timer().GetTime();
    m_bDragMoved = true;
    AdjustCurrentScrollPosAndNode(m_eDirection == CGUICommonEnums::OR_VERTICAL ? vDeltaY : vDeltaX);
    return true;
}

uB_Bool CGUIWheel::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A release without a drag step is a tap, which DoClick has answered already.
    if (m_kNodes.IsEmpty() || !m_bDragMoved)
        return true;
    m_bDragMoved = false;
    const uB_UInt uiNow = Timer().GetTime();
    const uB_UInt uiDuration = uiNow - m_uiDragStarted;
    const bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    // Example: 200 pixels in 400 ms gives 500 pixels per second; times the factor of 0.28125, the
    // wheel runs on 140.625 pixels.
    const uB_Value vDistance = bVertical ? vAbsY - m_kDragStart.GetY() : vAbsX - m_kDragStart.GetX();
    // A release in the millisecond of its press has no measurable speed: no flick.
    uB_Value vSpeed = 0;
    if (uiNow - m_uiDragTimeStamp <= cuiFlickWindow && uiDuration > 0)
        vSpeed = vDistance / static_cast<uB_Value>(uiDuration) * 1000.0f;
    const uB_Value vRunOn = vSpeed * cvFlickFactor;
    const uB_UInt uiN = m_kNodes.GetQuantity();
    const uB_Value vS = GetDefaultNodeSizeCurrentDirection();

    m_iAniStartNodeIndex = static_cast<uB_Int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    PixelToIndexCycleOffset(CurrentPosition() + vRunOn, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle,
                            m_vAniTargetScrollPos);
    // Whatever the speed, the wheel comes to rest with the target entry centred.
    m_vAniTargetScrollPos = vS * 0.5f;
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    if (!m_bCyclic)
    {
        // Overshoot at release, or a target past an end, snaps to the first or last entry with the
        // back easing.
        bool bBack = m_vAdditionalSpace != 0;
        if (m_iAniTargetNodeCycle >= 1)
        {
            m_iAniTargetNodeIndex = 0;
            bBack = true;
        }
        else if (m_iAniTargetNodeCycle < 0)
        {
            m_iAniTargetNodeIndex = static_cast<uB_Int>(uiN) - 1;
            bBack = true;
        }
        if (bBack)
        {
            m_eEasingTypeCurrent = m_eEasingTypeBack;
            m_vEasingDurationCurrent = m_vEasingDurationBack;
        }
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIWheel::ReadFromStream()
{
    // The version decides which fields follow; version 0 records carry only the base object,
    // leaving every wheel setting as it was.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiWheelClassVersion, cuiWheelMinClassVersion);
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    // Held resources are freed before the IDs are overwritten and requested again after reading.
    rkResources.FreeFontResource(m_eEntriesFont);
    rkResources.FreeFontResource(m_eFocussedEntryFont);
    rkResources.FreeImageResource(m_eBGImage);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(cpcWheelTag);
    if (uiVersion >= 1)
    {
        m_eBGImage = rkReader.ReadImageID("BackgroundImageID");
        if (uiVersion >= 5)
            m_kNinePatch.ReadFromStream();
        // Records up to version 3 name the field WheelDirection.
        m_eDirection = WheelShared::ReadOrientation(uiVersion <= 3 ? "WheelDirection" : "Orientation",
                                                    CGUICommonEnums::OR_HORIZONTAL, "CGUIWheel");
        m_eEasingTypeNormal = WheelShared::ReadEasingType("CGUIWheel");
        // Durations are stored as integers, so fractions are lost on a write and read.
        m_vEasingDurationNormal = static_cast<uB_Value>(rkReader.ReadInt("EasingDuration"));
        if (uiVersion >= 7)
            m_bAnimatedUpdate = rkReader.ReadBool("AnimatedUpdate");
        m_eEntriesFont = rkReader.ReadFontID("EntriesFontID");
        // From version 6 colours may be properties; older records hold a plain hex value.
        if (uiVersion >= 6)
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadColor("EntriesFontColor"));
        else
            SetColorProperty(INDEX_COLOR_ENTRY, rkReader.ReadHex("EntriesFontColor"));
        m_eFocussedEntryFont = rkReader.ReadFontID("FocussedEntryFontID");
        if (uiVersion >= 6)
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadColor("FocussedEntryFontColor"));
        else
            SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkReader.ReadHex("FocussedEntryFontColor"));
        const uB_Value vWidth = rkReader.ReadFloat("EntryWidth");
        const uB_Value vHeight = rkReader.ReadFloat("EntryHeight");
        SetDefaultNodeSize(vWidth, vHeight);
        m_kFocussedValue = rkReader.ReadString("FocussedValue");
        m_bCyclic = rkReader.ReadBool("Cyclic");
        m_bUseRange = rkReader.ReadBool("UseRange");
        m_iMinValue = rkReader.ReadInt("MinValue");
        m_iMaxValue = rkReader.ReadInt("MaxValue");
        m_iStepSize = rkReader.ReadInt("StepSize");
        if (uiVersion >= 2)
        {
            m_iMinDigitNumber = rkReader.ReadInt("MinimalNumberOfDigits");
            // A padding longer than 64 characters is cut to 64.
            if (m_iMinDigitNumber > ciMaxDigits)
            {
                GUI_LOG_WARNING(uB_String("CGUIWheel::ReadFromStream() MinimalNumberOfDigits ") +
                                uB_String(m_iMinDigitNumber) + uB_String(" limited to ") + uB_String(ciMaxDigits) +
                                uB_String(".\n"));
                m_iMinDigitNumber = ciMaxDigits;
            }
            m_kFillupString = rkReader.ReadString("FillUpString");
            m_kPrefixString = rkReader.ReadString("PrefixString");
            m_kPostfixString = rkReader.ReadString("PostfixString");
            m_bFillFromBegin = rkReader.ReadBool("FillUpFromBeginOfText");
        }
    }
    rkResources.RequestFontResource(m_eEntriesFont);
    rkResources.RequestFontResource(m_eFocussedEntryFont);
    rkResources.RequestImageResource(m_eBGImage);
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(uB_String("/") + cpcWheelTag);
    // Rebuilds the entries from the read range and centres the focussed value.
    AdaptWheel();
}

void CGUIWheel::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the version 7 layout, in the same field order ReadFromStream reads.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_WHEEL, cuiWheelClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcWheelTag);
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingTypeNormal), "EasingType");
    rkWriter.WriteInt(static_cast<uB_Int>(m_vEasingDurationNormal), "EasingDuration");
    rkWriter.WriteBool(m_bAnimatedUpdate, "AnimatedUpdate");
    rkWriter.WriteFontID(m_eEntriesFont, "EntriesFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_ENTRY), "EntriesFontColor");
    rkWriter.WriteFontID(m_eFocussedEntryFont, "FocussedEntryFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY), "FocussedEntryFontColor");
    rkWriter.WriteFloat(m_vNodeDefaultWidth, "EntryWidth");
    rkWriter.WriteFloat(m_vNodeDefaultHeight, "EntryHeight");
    rkWriter.WriteString(m_kFocussedValue, "FocussedValue");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteBool(m_bUseRange, "UseRange");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(m_iStepSize, "StepSize");
    rkWriter.WriteInt(m_iMinDigitNumber, "MinimalNumberOfDigits");
    rkWriter.WriteString(m_kFillupString, "FillUpString");
    rkWriter.WriteString(m_kPrefixString, "PrefixString");
    rkWriter.WriteString(m_kPostfixString, "PostfixString");
    rkWriter.WriteBool(m_bFillFromBegin, "FillUpFromBeginOfText");
    rkWriter.WriteCommentTag(uB_String("/") + cpcWheelTag);
    WriteStreamingFooter(bWriteClassID);
}
