// CGUIWheel: a spinner strip of text entries, cyclic or bounded, dragged, flicked or tapped; the centred entry is its value.
#ifndef GUIWHEEL_H
#define GUIWHEEL_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIPoint.h"
#include "uB_TListDoubleLinked.h"
#include "uB_TSafeIterator.h"

class CGUIText;

// A scroll position p is one number along the strip; larger p moves the entries towards the end
// (right or down), so the entry index runs against p. The entries come from a numeric range or
// from the application; a change of the current entry reaches the value observers as its text.
// With no entries the layout, the pointer handlers and the animation do nothing. Main thread only.
class CGUIWheel : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // One entry: its text is its identity; it owns the text object that draws it.
    class NodeInfo
    {
    public:
        NodeInfo();
        NodeInfo(const CGUIObject* pkParent, const uB_String& kText, const uB_Value& vX, const uB_Value& vY,
                 const uB_Value& vWidth, const uB_Value& vHeight);
        NodeInfo(const NodeInfo& kOther);
        // Copies the text and takes a clone of the other's text object.
        NodeInfo& operator=(const NodeInfo& kOther);
        ~NodeInfo();

        bool operator==(const NodeInfo& kOther) const { return m_sNodeText == kOther.m_sNodeText; }
        // Integers after texts; texts and integers each in descending order when sorted.
        bool operator>(const NodeInfo& kOther) const;

        uB_String m_sNodeText;
        CGUIText* m_pkGUIText;
    };
    typedef uB_TListDoubleLinked<NodeInfo> NodeList_t;
    typedef uB_TSafeIterator<NodeInfo> NodeIter_t;

    static const uB_UInt INDEX_COLOR_ENTRY = 0;
    static const uB_UInt INDEX_COLOR_FOCUSSEDENTRY = 1;
    // More range values than this are refused: each one is a text object.
    static const uB_UInt MAX_RANGE_ENTRIES = 10000;

    CGUIWheel();
    CGUIWheel(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    // Settings, scroll state, the colours as plain colours and the current index; no entries and
    // no object part (the copy starts as a default object).
    CGUIWheel(const CGUIWheel& kOther);
    CGUIWheel& operator=(const CGUIWheel& kOther);
    ~CGUIWheel() override;

    // ---- virtual operations, in slot order ----
    // Rebuilds the entries from the range (when used), lays out and jumps to the focussed value.
    virtual void AdaptWheel();
    virtual void AddEntry(const uB_String& kEntry, uB_Bool bSort);
    virtual void DeleteEntry(const uB_String& kEntry);
    virtual void DeleteAllEntries();
    virtual void ScrollTo(uB_UInt uiNodeIndex);
    virtual void ScrollTo(const uB_String& kNodeText);
    virtual void ScrollToAnimated(uB_UInt uiNodeIndex);
    virtual void ScrollToAnimated(const uB_String& kNodeText);
    virtual uB_UInt GetCurrentIndex() const;
    virtual const uB_String& GetCurrentValue() const;
    // Index of the first entry with the normalised text, or -1.
    virtual uB_Int SearchEntry(const uB_String& kNodeText);
    void DoAnimate(const uB_Value& vTimes) override;
    virtual void NormalizeEntry(uB_String& kEntry);
    void OnColorPropertyChange() override;
    virtual void CreateNodesFromRange();
    virtual void AdjustNodesRelativePositions();
    virtual void AdjustNodesRelativePositionsCyclic();
    virtual void AdjustNodesRelativePositionsNotCyclic();
    virtual void AdjustCurrentScrollPosAndNode(uB_Value vDragDelta);
    virtual void AdjustSize();
    virtual void GetNodeIndexInRelPos(uB_Value vOffset, uB_Int& iIndex, uB_Int& iCycle, uB_Value& vScrollPos);
    virtual void SetCurrentNode(uB_UInt uiNodeIndex);
    virtual uB_UInt GetCurrentNode() const;
    virtual NodeIter_t GetCurrentNodeSafeIter() const;
    virtual uB_UInt GetNodeIndexFromIter(const NodeIter_t& kIter) const;
    virtual void SetCurrentNodeSafeIter(const NodeIter_t& kIter);
    virtual NodeIter_t GetNextNodeCyclic(const NodeIter_t& kIter);
    virtual NodeIter_t GetPreviousNodeCyclic(const NodeIter_t& kIter);
    virtual uB_Value GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(uB_Value vPos);
    virtual uB_Value GetDefaultNodeSizeCurrentDirection() const;
    virtual void SetDefaultNodeSize(uB_Value vWidth, uB_Value vHeight);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void PixelToIndexCycleOffset(uB_Value vPixel, uB_Int& iIndex, uB_Int& iCycle, uB_Value& vOffset) const;
    virtual uB_Value IndexCycleOffsetToPixel(uB_Int iIndex, uB_Int iCycle, uB_Value vOffset) const;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Scrolls the tapped entry to the centre; taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Stops an animation where it is; taken.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    // The flick: runs on by the release speed, then snaps an entry to the centre; taken.
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override { return false; }
    // Scrolls to the value's text (animated when so set); ignored while the user drags the wheel.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;

    // Stored only; the range and strings take effect at the next AdaptWheel, the cyclic flag at
    // the next layout.
    void SetMinValue(uB_Int iValue) { m_iMinValue = iValue; }
    void SetMaxValue(uB_Int iValue) { m_iMaxValue = iValue; }
    void SetStepSize(uB_Int iValue) { m_iStepSize = iValue; }
    void SetPostfixString(const uB_String& kPostfix) { m_kPostfixString = kPostfix; }
    void SetCyclic(uB_Bool bCyclic) { m_bCyclic = bCyclic; }
    void SetUseRange(uB_Bool bUseRange) { m_bUseRange = bUseRange; }
    void SetAnimatedUpdate(const uB_Bool& bAnimated) { m_bAnimatedUpdate = bAnimated; }
    uB_Int GetMinValue() const { return m_iMinValue; }
    uB_Int GetMaxValue() const { return m_iMaxValue; }
    uB_Int GetStepSize() const { return m_iStepSize; }
    uB_Bool IsCyclic() const { return m_bCyclic; }
    uB_Bool IsUsingRange() const { return m_bUseRange; }
    uB_Bool GetAnimatedUpdate() const { return m_bAnimatedUpdate; }
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    FontResource_t GetEntriesFont() const { return m_eEntriesFont; }
    FontResource_t GetFocussedEntryFont() const { return m_eFocussedEntryFont; }
    const NodeList_t& GetNodes() const { return m_kNodes; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    uB_UInt GetNumberOfEntries() const { return m_kNodes.GetQuantity(); }
    uB_UInt GetNumberOfVisibleNodes() const { return m_uiNumOfVisibleNodes; }
    uB_Value GetAdditionalSpace() const { return m_vAdditionalSpace; }
    const uB_String& GetFocussedValue() const { return m_kFocussedValue; }
    ImageResource_t GetBGImage() const { return m_eBGImage; }

    // Each rebuilds the wheel.
    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    void SetEntriesFont(const FontResource_t& eFont);
    void SetFocussedEntryFont(const FontResource_t& eFont);
    // Reach the entries at the next layout.
    void SetEntriesColor(const uB_UInt& uiColor);
    void SetEntriesColor(const GlobalProperty_t& eProperty);
    void SetFocussedEntryColor(const uB_UInt& uiColor);
    void SetFocussedEntryColor(const GlobalProperty_t& eProperty);
    uB_UInt GetEntriesColor() const { return GetColorValue(INDEX_COLOR_ENTRY); }
    uB_UInt GetFocussedEntryColor() const { return GetColorValue(INDEX_COLOR_FOCUSSEDENTRY); }

protected:
    void Init();
    void DeInit();
    // The entry's text object gets the font and colour of its role.
    void StyleEntry(CGUIText& rkText, uB_Bool bFocussed);
    // The text object of an entry placed at (x, y) relative to the wheel before scrolling.
    void PlaceEntry(NodeInfo& rkNode, uB_Value vX, uB_Value vY, uB_Bool bFocussed);
    void ChangeFont(FontResource_t& reFont, const FontResource_t& eNew);
    // The iterator of the first entry with the text; points nowhere when none has it.
    NodeIter_t FindEntry(const uB_String& kText);
    // The current position: IndexCycleOffsetToPixel(current index, 0, offset).
    uB_Value CurrentPosition() const;
    // Sorts the entries unless they are in order already.
    void SortEntries();

    NodeList_t m_kNodes;
    NodeIter_t m_CurrentNodeSafeIter;
    uB_UInt m_CurrentNodeIndex;
    uB_Value m_vCurrentScrollPosX;
    uB_Value m_vCurrentScrollPosY;
    uB_Int m_iAniStartNodeIndex;
    uB_Int m_iAniStartNodeCycle;
    uB_Value m_vAniStartScrollPos;
    uB_Int m_iAniTargetNodeIndex;
    uB_Int m_iAniTargetNodeCycle;
    uB_Value m_vAniTargetScrollPos;
    uB_Value m_vNodeDefaultWidth;
    uB_Value m_vNodeDefaultHeight;
    uB_Bool m_bCyclic;
    uB_Bool m_bUseRange;
    uB_Int m_iMinValue;
    uB_Int m_iMaxValue;
    uB_Int m_iStepSize;
    uB_Int m_iMinDigitNumber;
    uB_String m_kFillupString;
    uB_String m_kPrefixString;
    uB_String m_kPostfixString;
    uB_Bool m_bFillFromBegin;
    uB_UInt m_uiDragTimeStamp;
    uB_UInt m_uiDragStarted;
    CGUIPoint m_kDragStart;
    ImageResource_t m_eBGImage;
    CGUICommonEnums::Orientation_t m_eDirection;
    CGUIEasing::EasingType_t m_eEasingTypeCurrent;
    CGUIEasing::EasingType_t m_eEasingTypeNormal;
    CGUIEasing::EasingType_t m_eEasingTypeBack;
    uB_Value m_vEasingDurationCurrent;
    uB_Value m_vEasingDurationNormal;
    uB_Value m_vEasingDurationBack;
    FontResource_t m_eEntriesFont;
    FontResource_t m_eFocussedEntryFont;
    uB_String m_kFocussedValue;
    uB_Value m_vNodeX;
    uB_Value m_vNodeY;
    uB_UInt m_uiNumOfVisibleNodes;
    uB_Value m_vAdditionalSpace;
    CGUINinePatch m_kNinePatch;
    uB_Bool m_bAnimatedUpdate;
    // A drag step came since the last press (a release without one is a tap).
    uB_Bool m_bDragMoved;
};

#endif
