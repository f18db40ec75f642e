// Tests of the GUI object against a recording graphics wrapper: geometry, hit tests, invalidation, drawing, focus, snapshots, values and streaming.
#include "DataPoolEntry.h"
#include "GUI.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIObject.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "Layouter/GUILayouter.h"
#include "RecordingGfxWrap.h"
#include "SafeGUIObjectPtr.h"
#include "Streaming/StreamTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Lets the tests write object IDs as plain numbers.
ObjectHandle_t H(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

// The manager's event handler, which the fixture deletes before and after each test, so focus,
// highlight and press start empty.
CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// One call of a probe's DoDraw: which object, the wrapper's global alpha at that moment, and where
// the object was drawn.
struct DrawRecord
{
    std::string kName;
    uB_UByte ubAlpha;
    uB_Value vAbsX;
    uB_Value vAbsY;
};

// Filled in draw order by the probes' DoDraw and emptied in SetUp.
std::vector<DrawRecord> g_akDrawn;
// Filled by the test root with each object whose destruction it is told of.
std::vector<const CGUIObject*> g_akRootNotified;

// A plain object that records when it is drawn, with the wrapper's alpha at that moment.
class CObjectProbe : public CGUIObject
{
public:
    CObjectProbe(const char* pcName, CGUICompositeObject* pkParent, uB_Value vX, uB_Value vY, uB_Value vW, uB_Value vH,
           int iID = 0)
        : CGUIObject(pkParent, vX, vY, vW, vH, H(iID)), m_kName(pcName)
    {
    }
    // Records the draw and reports success; the wrapper's global alpha at this point already
    // includes the alpha of every ancestor.
    uB_Bool DoDraw() override
    {
        g_akDrawn.push_back({m_kName, CGUIComponentManager::GetInstance().GetGfxWrap().GetGlobalAlpha(), GetAbsXPos(),
                             GetAbsYPos()});
        return true;
    }
    // With m_bClaim set the object keeps the focus against another object's request; otherwise the
    // base rule decides.
    uB_Bool ClaimFocus() override { return m_bClaim || CGUIObject::ClaimFocus(); }
    using CGUIObject::FourWayNext;

    bool m_bClaim = false;
    std::string m_kName;
};

// The composite counterpart of CObjectProbe, so parents show up in the draw log too.
class CObjectProbeComposite : public CGUICompositeObject
{
public:
    CObjectProbeComposite(const char* pcName, CGUICompositeObject* pkParent, uB_Value vX, uB_Value vY, uB_Value vW,
                    uB_Value vH)
        : CGUICompositeObject(pkParent, vX, vY, vW, vH, H(0)), m_kName(pcName)
    {
    }
    uB_Bool DoDraw() override
    {
        g_akDrawn.push_back({m_kName, CGUIComponentManager::GetInstance().GetGfxWrap().GetGlobalAlpha(), GetAbsXPos(),
                             GetAbsYPos()});
        return true;
    }
    std::string m_kName;
};

// An 800 x 480 root that records destruction notices in g_akRootNotified.
class CTestRoot : public CGUI
{
public:
    CTestRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f, H(0)) {}
    void NotifyOfDestruction(const CGUIObject* pkObject) override { g_akRootNotified.push_back(pkObject); }
};

// A layouter that writes each call to a log owned by the test, so the log must outlive it; the
// tests delete their objects before the log goes.
class CRecordingLayouter : public CGUILayouter
{
public:
    explicit CRecordingLayouter(std::vector<std::string>& rkLog) : m_rkLog(rkLog) {}
    ~CRecordingLayouter() override { m_rkLog.push_back("layouter deleted"); }
    uB_Bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t e) override { m_rkLog.push_back("layout " + std::to_string(e)); }
    // The edge values show up as numbers: the tests see SetWidth as 0, SetHeight as 1, SetRelXPos
    // as 2, SetRelYPos as 3, and an association with a new object as 4.
    void InitLayouter(eMovedEdges_t e) override { m_rkLog.push_back("init " + std::to_string(e)); }

private:
    std::vector<std::string>& m_rkLog;
};

// Attaches itself to the object in its constructor (the tests call no setter) and logs show, hide
// and data-pool calls.
class CRecordingBehaviour : public CGUIBehaviourDecorator
{
public:
    CRecordingBehaviour(CGUIObject* pkObject, std::vector<std::string>& rkLog)
        : CGUIBehaviourDecorator(pkObject), m_rkLog(rkLog)
    {
    }
    void OnShow() override { m_rkLog.push_back("show"); }
    void OnHide() override { m_rkLog.push_back("hide"); }
    void OnDataPool(const DataPoolResource_t& eID) override { m_rkLog.push_back("datapool " + std::to_string(eID)); }

private:
    std::vector<std::string>& m_rkLog;
};

// Keeps the last value, sender and coordinates it was told of, and counts the calls.
class CValueObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, uB_UInt uiX, uB_UInt uiY) override
    {
        m_iValue = kValue.ToInt();
        m_pkObject = pkObject;
        m_uiX = uiX;
        m_uiY = uiY;
        ++m_iCount;
    }
    int m_iValue = -1;
    const CGUIObject* m_pkObject = nullptr;
    // Starts at 99, so reading 0 afterwards proves that SetValue passed zero coordinates.
    uB_UInt m_uiX = 99, m_uiY = 99;
    int m_iCount = 0;
};

// A recording graphics wrapper and an 800 x 480 root; the event handler starts fresh.
class CObjectFixture : public testing::Test
{
protected:
    // The event handler goes first, so no state carries over. The wrapper is made before the root
    // because building the root already invalidates through the wrapper.
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        g_akDrawn.clear();
        g_akRootNotified.clear();
        m_pkGfx.reset(new CRecordingGfxWrap());
        m_pkRoot.reset(new CTestRoot());
    }
    // The root goes before the wrapper, because deleting the tree can still reach the wrapper.
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkGfx.reset();
        CGUIEventHandler::DeleteInstance();
    }

    // Copies the wrapper's invalidated rectangles in the order they were added.
    std::vector<CGUIRect> Invalidated() const
    {
        std::vector<CGUIRect> ak;
        for (uB_TIterator<CGUIRect> k = m_pkGfx->GetInvalidatedRectList().GetBegin(); k.IsValid(); ++k)
            ak.push_back(*k);
        return ak;
    }
    // Draws the whole screen as one frame would.
    void DrawFrame()
    {
        // The refresh brings the visible geometry up to date. Its invalidations are then dropped,
        // the redraw rectangle is set to the whole screen, and the tree is drawn.
        m_pkRoot->UpdateInvalidation();
        m_pkGfx->ResetInvalidation();
        m_pkGfx->SetRedrawRect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
        m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

// Compares corners (right and bottom edges, not width and height) and also requires a valid
// rectangle.
void ExpectRect(const CGUIRect& k, float x1, float y1, float x2, float y2)
{
    EXPECT_TRUE(k.IsComprehensive());
    EXPECT_FLOAT_EQ(k.GetX1(), x1);
    EXPECT_FLOAT_EQ(k.GetY1(), y1);
    EXPECT_FLOAT_EQ(k.GetX2(), x2);
    EXPECT_FLOAT_EQ(k.GetY2(), y2);
}
}  // namespace

// ---- geometry ----

TEST_F(CObjectFixture, ConstructionSetsEveryMemberAndLinksToTheParent)
{
    // The parent sits at 100, 50 in the root, the child at 10, 20 in the parent with size 30 x 40
    // and ID 7.
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 100, 50, 300, 200);
    CObjectProbe* pk = new CObjectProbe("a", pkParent, 10, 20, 30, 40, 7);
    EXPECT_EQ(pk->GetParent(), pkParent);
    EXPECT_EQ(pkParent->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pk->GetRelXPos(), 10.0f);
    EXPECT_EQ(pk->GetRelYPos(), 20.0f);
    EXPECT_EQ(pk->GetWidth(), 30.0f);
    EXPECT_EQ(pk->GetHeight(), 40.0f);
    EXPECT_EQ(pk->GetID(), H(7));
    EXPECT_EQ(pk->GetAlpha(), 255);
    EXPECT_FALSE(pk->IsInvisible() || pk->IsGrayedOut() || pk->IsDisabled() || pk->IsClickThrough() ||
                 pk->IsStopFocus() || pk->IsDrawingSnapshot());
    EXPECT_EQ(pk->GetBitmapID(), 0u);
    EXPECT_EQ(pk->GetBehaviour(), nullptr);
    EXPECT_EQ(pk->GetLayouter(), nullptr);
    EXPECT_FALSE(pk->DataPoolConnectorExists());
    EXPECT_EQ(ToStdString(pk->GetXMLTag()), "GUIObject");
    EXPECT_EQ(ToStdString(pkParent->GetXMLTag()), "GUICompositeObject");
    EXPECT_EQ(pk->GetNeighborRightID(), NO_HANDLE);
    const UUID_t& kUUID = pk->GetUUID();
    // The UUID counts as fresh when its a field or any of its six c bytes is non-zero.
    bool bNonZero = kUUID.a != 0;
    for (int i = 0; i < 6; ++i)
        bNonZero = bNonZero || kUUID.c[i] != 0;
    EXPECT_TRUE(bNonZero) << "a fresh UUID";

    // Absolute positions come from the visible geometry, refreshed top-down.
    EXPECT_EQ(pk->GetAbsXPos(), 10.0f) << "not refreshed yet";
    // The refresh gives 100 + 10 = 110 and 50 + 20 = 70; right edge 110 + 30 = 140, bottom 70 + 40
    // = 110, centre 110 + 15 = 125 and 70 + 20 = 90.
    m_pkRoot->UpdateInvalidation();
    EXPECT_EQ(pk->GetAbsXPos(), 110.0f);
    EXPECT_EQ(pk->GetAbsYPos(), 70.0f);
    EXPECT_EQ(pk->GetAbsXPosREdge(), 140.0f);
    EXPECT_EQ(pk->GetAbsYPosBEdge(), 110.0f);
    EXPECT_EQ(pk->GetAbsXPosCenter(), 125.0f);
    EXPECT_EQ(pk->GetAbsYPosCenter(), 90.0f);
    // The distance to the parent's far edge: the parent's width 300 less the child's right edge 10
    // + 30 = 40, and its height 200 less 20 + 40 = 60.
    EXPECT_EQ(pk->GetDistanceRight(), 300.0f - 40.0f);
    EXPECT_EQ(pk->GetDistanceBottom(), 200.0f - 60.0f);
    EXPECT_EQ(pkParent->GetDistanceRight(), 800.0f - 400.0f);
    EXPECT_EQ(m_pkRoot->GetDistanceRight(), 0.0f) << "no parent";
    ExpectRect(pk->GetRelRect(), 10, 20, 40, 60);
    // The origin rectangle has the object's size with its corner at 0, 0.
    ExpectRect(pk->GetOriginRect(), 0, 0, 30, 40);
    EXPECT_EQ(pk->GetRelXPosCenter(), 25.0f);
    EXPECT_EQ(pk->GetHalfHeight(), 20.0f);
}

TEST_F(CObjectFixture, SettersChangeTheCurrentGeometryOnlyUntilTheNextRefresh)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 100, 0, 300, 300);
    CObjectProbe* pk = new CObjectProbe("a", pkParent, 10, 10, 20, 20);
    m_pkRoot->UpdateInvalidation();
    // Only the current geometry moves. Drawing and hit tests keep the refreshed one, so 115, 15
    // still finds pk until the next refresh; the current absolute x is 100 + 50 = 150.
    pk->SetRelXPos(50);
    EXPECT_EQ(pk->GetAbsXPos(), 110.0f) << "still drawn at the old place";
    EXPECT_EQ(m_pkRoot->FindObject(115, 15), pk);
    EXPECT_EQ(pk->GetCurrentAbsXPos(), 150.0f);
    ExpectRect(pk->GetCurrentAbsRect(), 150, 10, 170, 30);
    m_pkRoot->UpdateInvalidation();
    EXPECT_EQ(pk->GetAbsXPos(), 150.0f);
    // After the refresh pk covers 150 to 170, so 115, 15 falls on the parent.
    EXPECT_EQ(m_pkRoot->FindObject(115, 15), pkParent);

    pk->SetRelRect(CGUIRect(1, 2, 11, 22));
    ExpectRect(pk->GetRelRect(), 1, 2, 11, 22);
    // With the width 10 from the rectangle just set, a right edge at 100 puts x at 90; the bottom
    // edge 100 with height 20 puts y at 80.
    pk->SetRelXPosREdge(100);
    EXPECT_EQ(pk->GetRelXPos(), 90.0f);
    pk->SetRelYPosBEdge(100);
    EXPECT_EQ(pk->GetRelYPos(), 80.0f);
    // The centre setters take half the size off: 100 - 5 = 95 and 100 - 10 = 90.
    pk->SetRelXPosCenter(100);
    EXPECT_EQ(pk->GetRelXPos(), 95.0f);
    pk->SetRelYPosCenter(100);
    EXPECT_EQ(pk->GetRelYPos(), 90.0f);
}

TEST_F(CObjectFixture, SettersTellTheLayouterOnlyOfRealChanges)
{
    std::vector<std::string> akLog;
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 10, 10, 20, 20);
    pk->SetLayouter(new CRecordingLayouter(akLog));
    // SetLayouter itself logs an association (init 4, as the next test shows), so the log is
    // cleared first.
    akLog.clear();
    // Writing the values already held logs nothing.
    pk->SetRelXPos(10);
    pk->SetWidth(20);
    EXPECT_TRUE(akLog.empty());
    pk->SetRelXPos(11);
    pk->SetRelYPos(12);
    pk->SetWidth(13);
    pk->SetHeight(14);
    EXPECT_EQ(akLog, (std::vector<std::string>{"init 2", "init 3", "init 0", "init 1"}));
    akLog.clear();
    // RefreshLayout passes the edge on to DoLayout unchanged: CHANGED_HEIGHT is 1.
    pk->RefreshLayout(CGUILayouter::CHANGED_HEIGHT);
    EXPECT_EQ(akLog, (std::vector<std::string>{"layout 1"}));
    delete pk;  // before the log its layouter writes to goes
}

TEST_F(CObjectFixture, ALayouterMovesBetweenObjectsAndTheOldOneIsDeleted)
{
    std::vector<std::string> akLog;
    CObjectProbe* pkA = new CObjectProbe("a", m_pkRoot.get(), 0, 0, 10, 10);
    CObjectProbe* pkB = new CObjectProbe("b", m_pkRoot.get(), 0, 0, 10, 10);
    CRecordingLayouter* pkFirst = new CRecordingLayouter(akLog);
    pkA->SetLayouter(pkFirst);
    EXPECT_EQ(pkFirst->GetAssociatedObject(), pkA);
    akLog.clear();
    // Handing pkA's layouter to pkB takes it off pkA without deleting it.
    pkB->SetLayouter(pkFirst);
    EXPECT_EQ(pkA->GetLayouter(), nullptr);
    EXPECT_EQ(pkB->GetLayouter(), pkFirst);
    EXPECT_EQ(pkFirst->GetAssociatedObject(), pkB);
    // Moved, not deleted: the association records the new object's geometry once.
    EXPECT_EQ(akLog, (std::vector<std::string>{"init 4"}));
    akLog.clear();
    // Replacing a layouter associates the new one first (init 4) and deletes the old one
    // afterwards.
    pkB->SetLayouter(new CRecordingLayouter(akLog));
    EXPECT_EQ(akLog, (std::vector<std::string>{"init 4", "layouter deleted"}));
    akLog.clear();
    // The object's removal from its parent still reaches its layouter before the layouter is
    // deleted.
    delete pkB;
    // Leaving the parent lays it out once more, then the layouter goes with the object.
    EXPECT_EQ(akLog, (std::vector<std::string>{"layout 4", "layouter deleted"}));
}

// ---- hit testing ----

TEST_F(CObjectFixture, HitTestTakesLeftAndTopEdgesButNotRightAndBottom)
{
    // pk covers x from 10 to 40 and y from 20 to 60. The second object has width 0.
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 10, 20, 30, 40);
    CObjectProbe* pkFlat = new CObjectProbe("flat", m_pkRoot.get(), 100, 100, 0, 50);
    m_pkRoot->UpdateInvalidation();
    const struct
    {
        float x, y;
        bool bHit;
    } akCases[] = {{10, 20, true},   {39.99f, 59.99f, true}, {25, 30, true},  {40, 30, false},
                   {25, 60, false},  {9.99f, 30, false},     {25, 19.99f, false}};
    // Worked edges: 10, 20 hits and 39.99, 59.99 hits, but x = 40 and y = 60 miss, as do 9.99 and
    // 19.99.
    for (const auto& k : akCases)
        EXPECT_EQ(pk->FindObject(k.x, k.y) == pk, k.bHit) << k.x << ", " << k.y;
    EXPECT_EQ(pkFlat->FindObject(100, 100), nullptr) << "no area, never hit";

    // A click-through object and an invisible one are both skipped by the hit test.
    pk->SetClickThrough(true);
    EXPECT_EQ(pk->FindObject(25, 30), nullptr);
    pk->SetClickThrough(false);
    pk->SetInvisible(true);
    EXPECT_EQ(pk->FindObject(25, 30), nullptr);
}

// ---- invalidation ----

TEST_F(CObjectFixture, InvalidationIsClippedByTheAncestors)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 100, 100, 50, 50);
    // The child covers 130 to 170 in each direction, but the parent ends at 150, so only 130 to
    // 150 is invalidated.
    CObjectProbe* pk = new CObjectProbe("child", pkParent, 30, 30, 40, 40);  // sticks out to the right and bottom
    m_pkRoot->UpdateInvalidation();
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    ASSERT_EQ(Invalidated().size(), 1u);
    ExpectRect(Invalidated()[0], 130, 130, 150, 150);

    // The root invalidates its whole rectangle, unclipped.
    m_pkGfx->ResetInvalidation();
    m_pkRoot->InvalidateArea();
    ASSERT_EQ(Invalidated().size(), 1u);
    ExpectRect(Invalidated()[0], 0, 0, 800, 480);

    // Below an invisible ancestor nothing is invalidated.
    pkParent->SetInvisible(true);
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    // None of the object's area is invalidated while an ancestor is hidden.
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(CObjectFixture, ObjectsOutsideTheShownTreeOrWithoutAreaInvalidateNothing)
{
    m_pkRoot->UpdateInvalidation();  // the root's own construction left its mark
    // A composite with no parent, on the stack; the child made with new belongs to it and goes
    // with it at the end of the test.
    CGUICompositeObject kDetached(nullptr, 0, 0, 100, 100, H(0));
    CObjectProbe* pk = new CObjectProbe("in detached tree", &kDetached, 10, 10, 10, 10);
    // Height 0: no area to invalidate.
    CObjectProbe* pkFlat = new CObjectProbe("flat", m_pkRoot.get(), 10, 10, 10, 0);
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    kDetached.InvalidateArea();
    pkFlat->InvalidateArea();
    EXPECT_TRUE(Invalidated().empty());
    // Nothing was invalidated, so nothing is marked for the next refresh either.
    m_pkRoot->UpdateInvalidation();
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(CObjectFixture, WithoutARootEveryObjectInvalidates)
{
    // Without a root nothing limits invalidation, so a loose object invalidates its own rectangle
    // 5, 5 to 15, 15.
    m_pkRoot.reset();
    CObjectProbe kLoose("loose", nullptr, 5, 5, 10, 10);
    m_pkGfx->ResetInvalidation();
    kLoose.InvalidateArea();
    ASSERT_EQ(Invalidated().size(), 1u);
    ExpectRect(Invalidated()[0], 5, 5, 15, 15);
}

TEST_F(CObjectFixture, MovingInvalidatesTheOldAreaNowAndTheNewOneAtTheNextRefresh)
{
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 10, 10, 20, 20);
    m_pkRoot->UpdateInvalidation();
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    // After the explicit invalidation and the move the list holds one entry, the old area 10 to
    // 30. The new area at 200 is added only by the refresh.
    pk->SetRelXPos(200);
    ASSERT_EQ(Invalidated().size(), 1u);
    ExpectRect(Invalidated()[0], 10, 10, 30, 30);
    m_pkRoot->UpdateInvalidation();
    ASSERT_EQ(Invalidated().size(), 2u);
    ExpectRect(Invalidated()[1], 200, 10, 220, 30);
    // The mark is used up.
    m_pkGfx->ResetInvalidation();
    // A second refresh adds nothing: the mark was cleared by the first.
    m_pkRoot->UpdateInvalidation();
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(CObjectFixture, StateFlagsInvalidateAsTheirRulesSay)
{
    std::vector<std::string> akLog;
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 10, 10, 20, 20);
    new CRecordingBehaviour(pk, akLog);
    m_pkRoot->UpdateInvalidation();

    m_pkGfx->ResetInvalidation();
    // Disabling an object that is not highlighted invalidates nothing.
    pk->SetDisabled(true);
    EXPECT_TRUE(Invalidated().empty()) << "not highlighted: no invalidation";
    EXPECT_TRUE(pk->IsDisabled());
    pk->SetDisabled(false);

    // Disabling the highlighted object invalidates it and takes the highlight away.
    Events().SetHighlightedObject(pk);
    pk->SetDisabled(true);
    EXPECT_EQ(Invalidated().size(), 1u);
    EXPECT_EQ(Events().GetHighlightedObject(), nullptr);
    pk->SetDisabled(false);

    m_pkGfx->ResetInvalidation();
    pk->SetGrayedOut(true);
    EXPECT_EQ(Invalidated().size(), 1u);
    m_pkGfx->ResetInvalidation();
    // Setting the flag it already has invalidates nothing.
    pk->SetGrayedOut(true);
    EXPECT_TRUE(Invalidated().empty()) << "unchanged";
    pk->SetGrayedOut(false);

    m_pkGfx->ResetInvalidation();
    pk->SetAlpha(100);
    EXPECT_EQ(Invalidated().size(), 1u);

    m_pkGfx->ResetInvalidation();
    // Hiding invalidates while the object can still be seen, showing invalidates once it can; the
    // behaviour hears hide, then show.
    pk->SetInvisible(true);
    EXPECT_EQ(Invalidated().size(), 1u) << "invalidated before it disappeared";
    m_pkGfx->ResetInvalidation();
    pk->SetInvisible(false);
    EXPECT_EQ(Invalidated().size(), 1u) << "invalidated after it appeared";
    EXPECT_EQ(akLog, (std::vector<std::string>{"hide", "show"}));
}

// ---- focus state ----

TEST_F(CObjectFixture, FocusRequestsAndTheStateThatDropsTheFocus)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 0, 0, 400, 400);
    CObjectProbe* pkA = new CObjectProbe("a", pkParent, 0, 0, 10, 10);
    CObjectProbe* pkB = new CObjectProbe("b", m_pkRoot.get(), 500, 0, 10, 10);
    // The composite refuses, and a leaf then takes the focus.
    EXPECT_FALSE(pkParent->RequestFocus()) << "a composite is not focussable by default";
    EXPECT_TRUE(pkA->RequestFocus());
    EXPECT_TRUE(pkA->IsFocussed());
    EXPECT_TRUE(pkA->RequestFocus()) << "already focussed";

    // While pkA claims the focus, pkB's request fails.
    pkA->m_bClaim = true;
    EXPECT_FALSE(pkB->RequestFocus()) << "the focussed object claims the focus";
    pkA->m_bClaim = false;

    // Hiding an ancestor of the focussed object drops the focus.
    pkParent->SetInvisible(true);
    EXPECT_EQ(Events().GetFocussedObject(), nullptr);
    EXPECT_FALSE(pkA->IsClickable()) << "an invisible ancestor";
    EXPECT_FALSE(pkA->RequestFocus());
    pkParent->SetInvisible(false);

    // Each row is a state that, applied to the focussed pkB, drops the focus and blocks a new
    // request; the undo restores the object before the next row.
    const struct
    {
        const char* pcName;
        void (*pfApply)(CGUIObject*);
        void (*pfUndo)(CGUIObject*);
    } akDroppers[] = {
        {"grayed out", [](CGUIObject* p) { p->SetGrayedOut(true); }, [](CGUIObject* p) { p->SetGrayedOut(false); }},
        {"disabled", [](CGUIObject* p) { p->SetDisabled(true); }, [](CGUIObject* p) { p->SetDisabled(false); }},
        {"not focussable", [](CGUIObject* p) { p->SetFocussable(false); },
         [](CGUIObject* p) { p->SetFocussable(true); }},
        {"invisible", [](CGUIObject* p) { p->SetInvisible(true); }, [](CGUIObject* p) { p->SetInvisible(false); }},
    };
    for (const auto& k : akDroppers)
    {
        SCOPED_TRACE(k.pcName);
        // The ASSERT shows that each undo leaves pkB able to take the focus again.
        ASSERT_TRUE(pkB->RequestFocus());
        k.pfApply(pkB);
        EXPECT_EQ(Events().GetFocussedObject(), nullptr);
        EXPECT_FALSE(pkB->RequestFocus());
        k.pfUndo(pkB);
    }
}

// ---- drawing ----

TEST_F(CObjectFixture, AlphaMultipliesDownTheTreeAndIsRestoredAfterEachObject)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 0, 0, 400, 400);
    CObjectProbe* pkChild = new CObjectProbe("child", pkParent, 10, 10, 50, 50);
    CObjectProbe* pkSibling = new CObjectProbe("sibling", m_pkRoot.get(), 500, 0, 50, 50);
    // The child's alpha becomes 128 x 128 / 255 = 64.25, cut to 64. The sibling draws at 255
    // again, so the parent's factor ends with its subtree.
    pkParent->SetAlpha(128);
    pkChild->SetAlpha(128);
    DrawFrame();
    ASSERT_EQ(g_akDrawn.size(), 3u);
    EXPECT_EQ(g_akDrawn[0].kName, "parent");
    EXPECT_EQ(g_akDrawn[0].ubAlpha, 128);
    EXPECT_EQ(g_akDrawn[1].kName, "child");
    EXPECT_EQ(g_akDrawn[1].ubAlpha, 64) << "128 x 128 / 255, truncated";
    EXPECT_EQ(g_akDrawn[2].kName, "sibling");
    EXPECT_EQ(g_akDrawn[2].ubAlpha, 255);
    // After the frame the wrapper is back at full alpha with a factor of 1.0.
    EXPECT_EQ(m_pkGfx->GetGlobalAlpha(), 255);
    EXPECT_FLOAT_EQ(m_pkGfx->GetGlobalAlphaFactor(), 1.0f);
    (void)pkSibling;
}

TEST_F(CObjectFixture, DrawingIsClippedToTheParentAndTheRedrawnRectangle)
{
    // The parent covers 100 to 200 in each direction.
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 100, 100, 100, 100);
    new CObjectProbe("inside", pkParent, 10, 10, 20, 20);
    // At 180 to 230 it sticks out, and is drawn clipped to the parent's edge at 200.
    new CObjectProbe("sticking out", pkParent, 80, 80, 50, 50);
    // Children at 250 or more lie outside the parent, children of width 0 have no area, and hidden
    // children are skipped; none of them is drawn.
    new CObjectProbe("outside", pkParent, 150, 150, 20, 20);
    new CObjectProbe("flat", pkParent, 10, 10, 0, 20);
    CObjectProbe* pkHidden = new CObjectProbe("hidden", pkParent, 10, 10, 20, 20);
    pkHidden->SetInvisible(true);
    m_pkRoot->UpdateInvalidation();
    // Drops the clip rectangles set before this frame, so index 3 is the fourth clip of the frame.
    m_pkGfx->m_akClipRects.clear();
    DrawFrame();
    std::vector<std::string> akNames;
    for (const DrawRecord& k : g_akDrawn)
        akNames.push_back(k.kName);
    EXPECT_EQ(akNames, (std::vector<std::string>{"parent", "inside", "sticking out"}));
    // Root, parent, inside, sticking out (clipped by the parent), and the parent again for its post-draw.
    ASSERT_GE(m_pkGfx->m_akClipRects.size(), 4u);
    ExpectRect(m_pkGfx->m_akClipRects[3], 180, 180, 200, 200);

    // Only what meets the rectangle being redrawn is drawn.
    g_akDrawn.clear();
    // A redraw rectangle of 0 to 50 does not meet the parent at 100, so no probe draws; the root
    // is not a probe and logs nothing.
    m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 50, 50));
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 800, 480));
    EXPECT_TRUE(g_akDrawn.empty());
}

// ---- four-way focus ----

TEST_F(CObjectFixture, FourWaySectorsOwnOneDiagonalEach)
{
    // One bit per direction, so a row can name every direction that must find the candidate.
    enum
    {
        L = 1 << CGUIObject::FOCUS_LEFT,
        R = 1 << CGUIObject::FOCUS_RIGHT,
        U = 1 << CGUIObject::FOCUS_UP,
        D = 1 << CGUIObject::FOCUS_DOWN
    };
    // Offsets on the screen (y grows downwards) of the candidate's centre from the focussed one's.
    const struct
    {
        // Offsets of 50 lie on the diagonals. Upper right belongs to up, lower right to right,
        // lower left to down, upper left to left. The same centre (0, 0) is found by no direction,
        // and 1, -1 lies on the upper right diagonal, found by up.
        int dx, dy, iFoundBy;
    } akCases[] = {{50, -50, U}, {50, 50, R}, {-50, 50, D}, {-50, -50, L}, {0, 0, 0},   {100, 10, R},
                   {100, -10, R}, {10, -100, U}, {-10, 100, D}, {-100, 0, L}, {0, 100, D}, {1, -1, U}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        for (int iDir = 0; iDir < 4; ++iDir)
        {
            // Both objects are made again for each direction, so every search starts from the same
            // tree and focus, and both are deleted afterwards.
            CObjectProbe* pkFocus = new CObjectProbe("focus", m_pkRoot.get(), 390, 230, 20, 20);
            CObjectProbe* pkCandidate = new CObjectProbe("candidate", m_pkRoot.get(), 390.0f + k.dx, 230.0f + k.dy, 20, 20);
            m_pkRoot->UpdateInvalidation();
            ASSERT_TRUE(pkFocus->RequestFocus());
            m_pkRoot->FourWayFocusNext(static_cast<CGUIObject::FourWayFocus_t>(iDir));
            const bool bExpected = (k.iFoundBy & (1 << iDir)) != 0;
            EXPECT_EQ(Events().GetFocussedObject() == pkCandidate, bExpected) << "direction " << iDir;
            delete pkFocus;
            delete pkCandidate;
        }
    }
}

TEST_F(CObjectFixture, FourWayTakesTheNearestAndAtEqualDistanceTheOneAskedLater)
{
    CObjectProbe* pkFocus = new CObjectProbe("focus", m_pkRoot.get(), 390, 230, 20, 20);
    // From the focus centre 400, 240: far is 210 to the right, and below and above are both 60 to
    // the right and 10 off. The nearer hidden object at 430, 240 is skipped.
    CObjectProbe* pkFar = new CObjectProbe("far", m_pkRoot.get(), 600, 230, 20, 20);
    CObjectProbe* pkBelow = new CObjectProbe("below", m_pkRoot.get(), 450, 240, 20, 20);
    CObjectProbe* pkAbove = new CObjectProbe("above", m_pkRoot.get(), 450, 220, 20, 20);
    CObjectProbe* pkHidden = new CObjectProbe("hidden", m_pkRoot.get(), 420, 230, 20, 20);
    pkHidden->SetInvisible(true);
    m_pkRoot->UpdateInvalidation();
    pkFocus->RequestFocus();
    m_pkRoot->FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Events().GetFocussedObject(), pkAbove) << "above was added after below";
    (void)pkFar;
    (void)pkBelow;
}

TEST_F(CObjectFixture, ConfiguredNeighboursWinAndALoopOfRefusalsEnds)
{
    CObjectProbe* pkFocus = new CObjectProbe("focus", m_pkRoot.get(), 390, 230, 20, 20, 1);
    CObjectProbe* pkLeftFar = new CObjectProbe("left far", m_pkRoot.get(), 0, 230, 20, 20, 2);
    new CObjectProbe("right near", m_pkRoot.get(), 450, 230, 20, 20, 3);
    m_pkRoot->UpdateInvalidation();
    // The configured right neighbour, ID 2, is taken though it lies to the left and another object
    // is nearer on the right.
    pkFocus->SetNeighborRightID(H(2));
    pkFocus->RequestFocus();
    m_pkRoot->FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Events().GetFocussedObject(), pkLeftFar);

    // 1 -> 4 -> 5 -> 4 with 4 and 5 refusing: the chain is followed once and the search ends.
    pkLeftFar->RequestFocus();
    // The focus goes back to object 1 for the chain test.
    pkFocus->RequestFocus();
    CObjectProbe* pk4 = new CObjectProbe("4", m_pkRoot.get(), 700, 0, 20, 20, 4);
    CObjectProbe* pk5 = new CObjectProbe("5", m_pkRoot.get(), 700, 300, 20, 20, 5);
    pk4->SetDisabled(true);
    pk5->SetDisabled(true);
    pkFocus->SetNeighborRightID(H(4));
    pk4->SetNeighborRightID(H(5));
    pk5->SetNeighborRightID(H(4));
    // Objects 4 and 5 are disabled and point at each other, so the chain is followed once and the
    // focus stays on object 1.
    m_pkRoot->FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Events().GetFocussedObject(), pkFocus);

    // A chain that leads back to the focussed object ends there too.
    pk5->SetNeighborRightID(H(1));
    // Object 5 now leads back to object 1, and the chain ends there as well.
    m_pkRoot->FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ(Events().GetFocussedObject(), pkFocus);
}

// ---- snapshots ----

TEST_F(CObjectFixture, SnapshotDrawingShowsThePlaneInsteadOfTheObject)
{
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 10, 10, 40, 30);
    // Snapshot drawing takes plane 1, and the object is then shown by that plane.
    pk->EnableSnapshotDrawing();
    EXPECT_EQ(pk->GetBitmapID(), 1u);
    EXPECT_TRUE(pk->IsDrawingSnapshot());
    pk->SetAlpha(102);
    m_pkGfx->m_akLog.clear();
    DrawFrame();
    EXPECT_TRUE(g_akDrawn.empty()) << "DoDraw is not called";
    EXPECT_EQ(m_pkGfx->m_akLog, (std::vector<std::string>{"plane 1 drawn"}));
    // White, with the object's alpha as the global alpha has it: 102 x 1.0.
    EXPECT_EQ(m_pkGfx->GetForegroundColor(), 0x66FFFFFFu);

    // false stops drawing the plane but keeps it (the bitmap ID is still 1); true also deletes the
    // plane.
    pk->DisableSnapshotDrawing(false);
    EXPECT_EQ(pk->GetBitmapID(), 1u);
    DrawFrame();
    EXPECT_EQ(g_akDrawn.size(), 1u);
    m_pkGfx->m_akLog.clear();
    pk->DisableSnapshotDrawing(true);
    EXPECT_EQ(pk->GetBitmapID(), 0u);
    EXPECT_EQ(m_pkGfx->m_akLog, (std::vector<std::string>{"plane 1 deleted"}));
}

TEST_F(CObjectFixture, CreateSnapshotRendersTheObjectAloneAtTheOriginOfItsPlane)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 100, 100, 300, 300);
    CObjectProbe* pk = new CObjectProbe("a", pkParent, 50, 60, 40, 30);
    // The object is hidden, yet the snapshot still draws it.
    pk->SetInvisible(true);
    m_pkRoot->UpdateInvalidation();
    m_pkGfx->m_akLog.clear();
    // The colour's bytes 0x10, 0x20 and 0x30 appear in the log as 16, 32, 48, and its top byte
    // 0x80 as the 128 last.
    pk->CreateSnapshot(0x80102030u);
    EXPECT_EQ(m_pkGfx->m_akLog, (std::vector<std::string>{"plane 1 is target", "plane 1 cleared 16,32,48,128",
                                                          "screen is target"}));
    ASSERT_EQ(g_akDrawn.size(), 1u);
    EXPECT_EQ(g_akDrawn[0].kName, "a");
    // Drawn at 0, 0 of the plane, not at its screen place 150, 160.
    EXPECT_EQ(g_akDrawn[0].vAbsX, 0.0f);
    EXPECT_EQ(g_akDrawn[0].vAbsY, 0.0f);
    // Everything is as before.
    EXPECT_EQ(m_pkGfx->GetUsedBitmapPlaneID(), 0u);
    EXPECT_EQ(pk->GetParent(), pkParent);
    EXPECT_EQ(pk->GetRelXPos(), 50.0f);
    EXPECT_EQ(pk->GetAbsXPos(), 150.0f);
    EXPECT_TRUE(pk->IsInvisible());
    EXPECT_EQ(pkParent->GetNumberOfChildren(), 1u);
}

// ---- values ----

TEST_F(CObjectFixture, ValuesGoToTheObserversOfTheDataPoolConnector)
{
    std::vector<std::string> akLog;
    CObjectProbe* pk = new CObjectProbe("a", m_pkRoot.get(), 0, 0, 10, 10);
    // Without a connector the value goes nowhere: SetValue answers false and makes no connector.
    EXPECT_FALSE(pk->SetValue(CGUIValue(5)));
    EXPECT_FALSE(pk->DataPoolConnectorExists()) << "no connector is made just to send a value";
    CValueObserver kObserver;
    // The first observer creates the connector.
    pk->AddValueObserver(&kObserver);
    EXPECT_TRUE(pk->DataPoolConnectorExists());
    pk->SetValue(CGUIValue(5));
    EXPECT_EQ(kObserver.m_iValue, 5);
    EXPECT_EQ(kObserver.m_pkObject, pk);
    EXPECT_EQ(kObserver.m_uiX, 0u);
    EXPECT_EQ(kObserver.m_uiY, 0u);
    pk->NotifyValueObservers(CGUIValue(6), 2, 3);
    EXPECT_EQ(kObserver.m_iValue, 6);
    EXPECT_EQ(kObserver.m_uiX, 2u);
    EXPECT_EQ(kObserver.m_uiY, 3u);

    // A data-pool entry tells the behaviour its ID (12) and passes the entry's value (40) on to
    // the observers.
    new CRecordingBehaviour(pk, akLog);
    CDataPoolEntry kEntry(CGUIValue(40));
    kEntry.SetID(static_cast<DataPoolResource_t>(12));
    EXPECT_EQ(kEntry.Get(9, 9).ToInt(), 40) << "outside the table: the first value";
    pk->SetValue(kEntry);
    EXPECT_EQ(akLog, (std::vector<std::string>{"datapool 12"}));
    EXPECT_EQ(kObserver.m_iValue, 40);

    pk->RemoveValueObserver(&kObserver);
    pk->SetValue(CGUIValue(7));
    // Three calls reached the observer: SetValue(5), the Notify with 6 and the entry. The SetValue
    // after the removal did not.
    EXPECT_EQ(kObserver.m_iCount, 3);
}

// ---- tree, copies and destruction ----

TEST_F(CObjectFixture, ParentsIDsAndDescendants)
{
    CObjectProbeComposite* pkA = new CObjectProbeComposite("A", m_pkRoot.get(), 0, 0, 100, 100);
    CObjectProbeComposite* pkB = new CObjectProbeComposite("B", pkA, 0, 0, 50, 50);
    CObjectProbe* pkLeaf = new CObjectProbe("leaf", pkB, 0, 0, 10, 10, 9);
    EXPECT_TRUE(pkLeaf->IsDescendantOf(pkA));
    EXPECT_TRUE(pkLeaf->IsDescendantOf(m_pkRoot.get()));
    EXPECT_FALSE(pkA->IsDescendantOf(pkLeaf)) << "a plain object is nobody's ancestor";
    EXPECT_FALSE(pkLeaf->IsDescendantOf(nullptr));
    // With true, an invisible object is not found by its ID; an object also finds itself by its
    // own ID.
    EXPECT_EQ(m_pkRoot->GetObjectByID(H(9), true), pkLeaf);
    EXPECT_EQ(pkLeaf->GetObjectByID(H(9), true), pkLeaf);
    EXPECT_EQ(pkLeaf->GetObjectByID(NO_HANDLE, false), nullptr);
    pkLeaf->SetInvisible(true);
    EXPECT_EQ(m_pkRoot->GetObjectByID(H(9), true), nullptr);
    EXPECT_EQ(m_pkRoot->GetObjectByID(H(9), false), pkLeaf);

    // pkB is a child of pkA, so pkA may not become pkB's child and keeps its parent.
    pkA->SetParent(pkB);  // B's parent is A: refused
    EXPECT_EQ(pkA->GetParent(), m_pkRoot.get());
    // Moving the leaf takes it out of its old parent.
    pkLeaf->SetParent(pkA);
    EXPECT_EQ(pkLeaf->GetParent(), pkA);
    EXPECT_EQ(pkB->GetNumberOfChildren(), 0u);
    // After leaving its parent the leaf belongs to nobody, so the test deletes it.
    pkLeaf->SetParent(nullptr);
    EXPECT_EQ(pkLeaf->GetParent(), nullptr);
    EXPECT_EQ(pkA->GetNumberOfChildren(), 1u);
    delete pkLeaf;
}

TEST_F(CObjectFixture, ACopyHasTheSameParentAndNoneOfTheAttachments)
{
    std::vector<std::string> akLog;
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 0, 0, 300, 300);
    CObjectProbe* pkSource = new CObjectProbe("source", pkParent, 10, 20, 30, 40, 5);
    pkSource->SetAlpha(33);
    pkSource->SetNeighborIDs(H(1), H(2), H(3), H(4));
    pkSource->SetStopFocus(true);
    new CRecordingBehaviour(pkSource, akLog);
    pkSource->SetLayouter(new CRecordingLayouter(akLog));
    pkSource->EnableSnapshotDrawing();

    // The copy joins the source's parent (now 2 children) with an all-zero UUID and no behaviour,
    // layouter or snapshot plane. It takes the alpha, ID, neighbours, stop-focus flag and
    // geometry.
    CGUIObject* pkCopy = new CGUIObject(*pkSource);
    EXPECT_EQ(pkCopy->GetParent(), pkParent);
    EXPECT_EQ(pkParent->GetNumberOfChildren(), 2u);
    const UUID_t& kUUID = pkCopy->GetUUID();
    EXPECT_EQ(kUUID.a, 0u);
    EXPECT_EQ(kUUID.b[0] | kUUID.b[1] | kUUID.b[2], 0);
    EXPECT_EQ(kUUID.c[0] | kUUID.c[5], 0);
    EXPECT_EQ(pkCopy->GetBehaviour(), nullptr);
    EXPECT_EQ(pkCopy->GetLayouter(), nullptr);
    EXPECT_EQ(pkCopy->GetBitmapID(), 0u);
    EXPECT_FALSE(pkCopy->IsDrawingSnapshot());
    EXPECT_EQ(pkCopy->GetAlpha(), 33);
    EXPECT_EQ(pkCopy->GetID(), H(5));
    EXPECT_EQ(pkCopy->GetNeighborBottomID(), H(4));
    EXPECT_TRUE(pkCopy->IsStopFocus());
    ExpectRect(pkCopy->GetRelRect(), 10, 20, 40, 60);
    EXPECT_NE(pkSource->GetBehaviour(), nullptr) << "the source keeps its own";
    delete pkParent;  // before the log its layouter writes to goes
}

// An assigned object lets go of its own behaviour, layouter and value connector: they are
// deleted as at its end, not left behind pointing at it.
TEST_F(CObjectFixture, AssignmentDeletesTheTargetsOwnAttachments)
{
    // A behaviour that counts its deletions through a reference owned by the test.
    class CCountedBehaviour : public CGUIBehaviourDecorator
    {
    public:
        CCountedBehaviour(CGUIObject* pkObject, int& riDeleted) : CGUIBehaviourDecorator(pkObject), m_riDeleted(riDeleted) {}
        ~CCountedBehaviour() override { ++m_riDeleted; }

    private:
        int& m_riDeleted;
    };
    std::vector<std::string> akLog;
    int iBehavioursDeleted = 0;
    CObjectProbe* pkSource = new CObjectProbe("source", m_pkRoot.get(), 10, 20, 30, 40, 5);
    CObjectProbe* pkTarget = new CObjectProbe("target", m_pkRoot.get(), 0, 0, 10, 10, 6);
    new CCountedBehaviour(pkTarget, iBehavioursDeleted);
    pkTarget->SetLayouter(new CRecordingLayouter(akLog));
    CValueObserver kObserver;
    pkTarget->AddValueObserver(&kObserver);
    akLog.clear();

    // Assigning through a CGUIObject reference runs only the base assignment, so the probe's own
    // members are left as they were.
    static_cast<CGUIObject&>(*pkTarget) = *pkSource;
    EXPECT_EQ(iBehavioursDeleted, 1);
    EXPECT_EQ(akLog, (std::vector<std::string>{"layouter deleted"}));
    EXPECT_EQ(pkTarget->GetBehaviour(), nullptr);
    EXPECT_EQ(pkTarget->GetLayouter(), nullptr);
    EXPECT_FALSE(pkTarget->DataPoolConnectorExists());
    // Adding the observer again makes a new connector, and only that one reaches the observer.
    pkTarget->AddValueObserver(&kObserver);
    pkTarget->SetValue(CGUIValue(3));
    EXPECT_EQ(kObserver.m_iCount, 1) << "the old connector no longer reaches the observer";
    delete pkTarget;
    // Deleting the target does not delete the old behaviour a second time: the count stays 1.
    EXPECT_EQ(iBehavioursDeleted, 1);
}

TEST_F(CObjectFixture, DestructionIsReportedEverywhereAndTheObjectLeavesItsParent)
{
    CObjectProbeComposite* pkParent = new CObjectProbeComposite("parent", m_pkRoot.get(), 0, 0, 300, 300);
    CObjectProbe* pk = new CObjectProbe("a", pkParent, 10, 20, 30, 40);
    m_pkRoot->UpdateInvalidation();
    // The object is registered everywhere it can be: safe pointer, focus, highlight, press,
    // snapshot plane and timer.
    CSafeGUIObjectPtr kSafe(pk);
    pk->RequestFocus();
    Events().SetHighlightedObject(pk);
    Events().SetPressedObject(pk, true);
    pk->EnableSnapshotDrawing();
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(100, pk);
    m_pkGfx->m_akLog.clear();
    m_pkGfx->ResetInvalidation();
    // Compared as numbers only: the object is gone.
    const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pk);

    // Deleting it clears each registration, notifies the root once, takes it out of its parent,
    // deletes its plane and invalidates its area.
    delete pk;
    EXPECT_EQ(kSafe.get(), nullptr);
    EXPECT_EQ(Events().GetFocussedObject(), nullptr);
    EXPECT_EQ(Events().GetHighlightedObject(), nullptr);
    EXPECT_EQ(Events().GetPressedObject(), nullptr);
    ASSERT_EQ(g_akRootNotified.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_akRootNotified[0]), uiAddress);
    EXPECT_EQ(pkParent->GetNumberOfChildren(), 0u);
    EXPECT_EQ(m_pkGfx->m_akLog, (std::vector<std::string>{"plane 1 deleted"}));
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(
        reinterpret_cast<const CGUIAnimatable*>(uiAddress)));
    ASSERT_EQ(Invalidated().size(), 1u) << "its area, while it still hung in the tree";
    // The parent sits at 0, 0, so the invalidated area matches the object's own rectangle.
    ExpectRect(Invalidated()[0], 10, 20, 40, 60);
}

// ---- streaming ----

namespace
{
// Values that differ from a new object's, so every field actually read shows up: a new object is
// focussable, visible, not grayed out, enabled, not click-through, with alpha 255.
struct StreamFields
{
    float x = 1, y = 2, w = 3, h = 4;
    int iID = 77;
    bool bFocussable = false, bInvisible = true, bGrayedOut = true, bDisabled = true, bClickThrough = true;
    int iAlpha = 99;
    bool bNeighbors = true;
};

// The fields of one object in the order of the given class version, as a file of that version holds them.
void WriteVersion(CGUIStreamWriter& rkWriter, int iVersion, const StreamFields& k)
{
    // Comment tags come from version 4 on, ClickThrough from 3. Up to version 5 the neighbours
    // come before the alpha, an int in versions 2 to 4, a byte in 5, and none in 1. From version 6
    // the byte alpha comes before the neighbours. Versions such as 0 and -1 take the branch for 5
    // or less.
    rkWriter.WriteInt(iVersion, "ClassVersion");
    if (iVersion > 3)
        rkWriter.WriteCommentTag("GUIObject");
    rkWriter.WriteFloat(k.x, "XPos");
    rkWriter.WriteFloat(k.y, "YPos");
    rkWriter.WriteFloat(k.w, "Width");
    rkWriter.WriteFloat(k.h, "Height");
    rkWriter.WriteInt(k.iID, "ObjectID");
    rkWriter.WriteBool(k.bFocussable, "Focussable");
    rkWriter.WriteBool(k.bInvisible, "Invisible");
    rkWriter.WriteBool(k.bGrayedOut, "GrayedOut");
    rkWriter.WriteBool(k.bDisabled, "Disabled");
    if (iVersion > 2)
        rkWriter.WriteBool(k.bClickThrough, "ClickThrough");
    // The flag is always written; the four IDs follow only when it is set.
    const auto Neighbors = [&]() {
        rkWriter.WriteBool(k.bNeighbors, "OverriddenNeighbors");
        if (k.bNeighbors)
        {
            rkWriter.WriteInt(11, "NeighborRight");
            rkWriter.WriteInt(12, "NeighborLeft");
            rkWriter.WriteInt(13, "NeighborTop");
            rkWriter.WriteInt(14, "NeighborBottom");
        }
    };
    if (iVersion <= 5)
    {
        Neighbors();
        if (iVersion > 1 && iVersion <= 4)
            rkWriter.WriteInt(k.iAlpha, "Alpha");
        else if (iVersion == 5)
            rkWriter.WriteUByte(static_cast<uB_UByte>(k.iAlpha), "Alpha");
    }
    else
    {
        rkWriter.WriteUByte(static_cast<uB_UByte>(k.iAlpha), "Alpha");
        Neighbors();
    }
    // No behaviour and no layouter are streamed: null is written for both.
    rkWriter.WriteStreamableToFile(nullptr, "GUIBehaviour", "BehaviourClassID");
    rkWriter.WriteStreamableToFile(nullptr, "GUILayouter", "LayouterClassID");
    if (iVersion > 3)
        rkWriter.WriteCommentTag("/GUIObject");
}

// The XML writer and reader come from TWithXMLStreams.
class CStreamFixture : public TWithXMLStreams<CObjectFixture>
{
protected:
    // Reads the bytes into the object with the XML reader.
    void ReadInto(CGUIObject& rkObject, const std::string& kBytes)
    {
        ReadFromMemory(kBytes, [&](CGUIStreamReader&) { rkObject.ReadFromStream(); });
    }
};
}  // namespace

TEST_F(CStreamFixture, EachVersionReadsItsOwnFieldsInItsOwnOrder)
{
    for (int iVersion = 1; iVersion <= 7; ++iVersion)
    {
        SCOPED_TRACE(testing::Message() << "version " << iVersion);
        CMemorySink kSink;
        m_pkWriter->SetStreamingFile(kSink.File());
        WriteVersion(*m_pkWriter, iVersion, StreamFields());
        m_pkWriter->SetStreamingFile(nullptr);

        // Starting values the stream would overwrite: alpha 200, click-through off and a UUID
        // marked 0xABCD, so fields a version lacks keep them.
        CGUIObject* pk = new CGUIObject(m_pkRoot.get(), CGUIRect(0, 0, 1, 1), H(0));
        pk->SetAlpha(200);
        pk->SetClickThrough(false);
        UUID_t kMarked;
        kMarked.a = 0xABCD;
        pk->SetUUID(kMarked);
        ReadInto(*pk, kSink.Bytes());

        ExpectRect(pk->GetRelRect(), 1, 2, 4, 6);
        // Read straight into the visible geometry, with no refresh needed.
        EXPECT_EQ(pk->GetAbsXPos(), 1.0f) << "the visible geometry is read too";
        EXPECT_EQ(pk->GetID(), H(77));
        EXPECT_FALSE(pk->IsFocussable());
        EXPECT_TRUE(pk->IsInvisible());
        EXPECT_TRUE(pk->IsGrayedOut());
        EXPECT_TRUE(pk->IsDisabled());
        // Version 1 has no alpha and versions 1 and 2 have no ClickThrough field, so those keep
        // 200 and false.
        EXPECT_EQ(pk->IsClickThrough(), iVersion > 2);
        EXPECT_EQ(pk->GetAlpha(), iVersion > 1 ? 99 : 200);
        EXPECT_EQ(pk->GetNeighborRightID(), H(11));
        EXPECT_EQ(pk->GetNeighborLeftID(), H(12));
        EXPECT_EQ(pk->GetNeighborTopID(), H(13));
        EXPECT_EQ(pk->GetNeighborBottomID(), H(14));
        // Only version 7 has a UUID field; the stream formats carry none, so it reads as zero.
        EXPECT_EQ(pk->GetUUID().a, iVersion == 7 ? 0u : 0xABCDu);
        delete pk;
    }
}

TEST_F(CStreamFixture, NeighboursNotInTheStreamKeepTheirValues)
{
    StreamFields kFields;
    // Version 6 with the flag off: no neighbour IDs follow it in the stream.
    kFields.bNeighbors = false;
    CMemorySink kSink;
    m_pkWriter->SetStreamingFile(kSink.File());
    WriteVersion(*m_pkWriter, 6, kFields);
    m_pkWriter->SetStreamingFile(nullptr);
    CGUIObject kObject;
    kObject.SetNeighborIDs(H(1), H(2), H(3), H(4));
    ReadInto(kObject, kSink.Bytes());
    EXPECT_EQ(kObject.GetNeighborRightID(), H(1));
    EXPECT_EQ(kObject.GetNeighborBottomID(), H(4));
}

TEST_F(CStreamFixture, OldIntegerAlphaOutOfRangeIsBroughtToTheNearestEnd)
{
    for (int iAlpha : {-5, 300})
    {
        StreamFields kFields;
        kFields.iAlpha = iAlpha;
        CMemorySink kSink;
        m_pkWriter->SetStreamingFile(kSink.File());
        WriteVersion(*m_pkWriter, 4, kFields);
        m_pkWriter->SetStreamingFile(nullptr);
        CGUIObject kObject;
        ReadInto(kObject, kSink.Bytes());
        // The version 4 int alpha is clamped: -5 becomes 0 and 300 becomes 255.
        EXPECT_EQ(kObject.GetAlpha(), iAlpha < 0 ? 0 : 255);
    }
}

TEST_F(CStreamFixture, VersionsOutsideOneToSevenAreRefusedBeforeAnyField)
{
    const struct
    {
        int iVersion;
        const char* pcMessage;
    } akCases[] = {
        {8, "ERROR: GUIObject::ReadFromStream: Incompatible class version! Current version is 7, read version is 8.\n"},
        {-1, "ERROR: GUIObject::ReadFromStream: Incompatible class version! Current version is 7, read version is "
             "4294967295.\n"},
        {0, "ERROR: GUIObject::ReadFromStream: Incompatible class version!\nVersions before 1 are not supported "
            "anymore. Current version is 7, read version is 0.\nTo solve this problem, please run the VRK converter.\n"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.iVersion);
        CMemorySink kSink;
        m_pkWriter->SetStreamingFile(kSink.File());
        WriteVersion(*m_pkWriter, k.iVersion, StreamFields());
        m_pkWriter->SetStreamingFile(nullptr);
        // The starting ID 3 and x of 5 show that nothing was taken from the refused stream.
        CGUIObject kObject(nullptr, CGUIRect(5, 5, 6, 6), H(3));
        CTraceCapture kTrace;
        EXPECT_THROW(ReadInto(kObject, kSink.Bytes()), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, k.pcMessage));
        EXPECT_EQ(kObject.GetID(), H(3)) << "nothing was read";
        EXPECT_EQ(kObject.GetRelXPos(), 5.0f);
    }
}

TEST_F(CStreamFixture, WrittenObjectsReadBackAndNeighboursAreWrittenAllOrNone)
{
    CGUIObject* pkSource = new CGUIObject(m_pkRoot.get(), CGUIRect(-1.5f, 2.25f, 100, 50), H(42));
    pkSource->SetAlpha(17);
    pkSource->SetClickThrough(true);
    pkSource->SetGrayedOut(true);
    pkSource->SetFocussable(false);

    CMemorySink kNone;
    m_pkWriter->SetStreamingFile(kNone.File());
    // No neighbour is set, so only the false flag is written; without the class-ID flag no
    // ControlClassID is written.
    pkSource->WriteToStream(false);
    m_pkWriter->SetStreamingFile(nullptr);
    EXPECT_NE(kNone.Bytes().find("<OverriddenNeighbors>false</OverriddenNeighbors>"), std::string::npos)
        << kNone.Bytes();
    // "Overridden" has 10 letters, so the first "Neighbor" in the bytes is the one inside
    // OverriddenNeighbors: no tag before it contains the word.
    EXPECT_EQ(kNone.Bytes().find("Neighbor"), kNone.Bytes().find("OverriddenNeighbors") + 10);
    EXPECT_EQ(kNone.Bytes().find("NeighborRight"), std::string::npos);
    EXPECT_EQ(kNone.Bytes().find("ControlClassID"), std::string::npos) << "no class ID without bWriteClassID";

    // Setting one neighbour makes all four IDs get written.
    pkSource->SetNeighborTopID(H(8));
    CMemorySink kOne;
    m_pkWriter->SetStreamingFile(kOne.File());
    pkSource->WriteToStream(true);
    m_pkWriter->SetStreamingFile(nullptr);
    const std::string kBytes = kOne.Bytes();
    for (const char* pcTag : {"NeighborRight", "NeighborLeft", "NeighborTop", "NeighborBottom", "ControlClassID"})
        EXPECT_NE(kBytes.find(pcTag), std::string::npos) << pcTag;
    EXPECT_NE(kBytes.find("<ControlClassID>-22</ControlClassID>"), std::string::npos);
    EXPECT_NE(kBytes.find("<ClassVersion>7</ClassVersion>"), std::string::npos);

    // The stand-alone header (group tag and class ID) is the factory's to read; the object reads the rest.
    const std::string kBody = kBytes.substr(kBytes.find("<ClassVersion>"));
    // Reading starts at <ClassVersion>, as ReadFromStream expects.
    CGUIObject kRead;
    ReadInto(kRead, kBody);
    ExpectRect(kRead.GetRelRect(), -1.5f, 2.25f, 100, 50);
    EXPECT_EQ(kRead.GetID(), H(42));
    EXPECT_EQ(kRead.GetAlpha(), 17);
    EXPECT_TRUE(kRead.IsClickThrough());
    EXPECT_TRUE(kRead.IsGrayedOut());
    EXPECT_FALSE(kRead.IsFocussable());
    EXPECT_EQ(kRead.GetNeighborTopID(), H(8));
    // The right neighbour was never set; it is written as NO_HANDLE and read back as that.
    EXPECT_EQ(kRead.GetNeighborRightID(), NO_HANDLE);
}

// ---- focus traversal, leaf steps ----

namespace
{
// A parent that records how the traversal reaches it and may hand it down into one child.
class CTraversalParent : public CGUICompositeObject
{
public:
    CTraversalParent(CGUICompositeObject* pkParent) : CGUICompositeObject(pkParent, 0, 0, 400, 400, H(0)) {}
    uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bDone) override { return Step("next", pRefObj, bDone); }
    uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bDone) override
    {
        return Step("previous", pRefObj, bDone);
    }

    std::vector<std::string> m_akCalls;
    CGUIObject* m_pkDescendInto = nullptr;

private:
    // Logs the direction, "done" or "enter" from bDone, and the reference object's name, which
    // assumes a CObjectProbe or null. With a child to descend into, it hands the walk down to that
    // child. The cap of ten calls stops the recursion should the child hand the walk back each
    // time.
    uB_Bool Step(const char* pcName, CGUIObject* pRefObj, uB_Bool bDone)
    {
        m_akCalls.push_back(std::string(pcName) + (bDone ? " done " : " enter ") +
                            (pRefObj == nullptr ? "null" : static_cast<CObjectProbe*>(pRefObj)->m_kName));
        if (m_pkDescendInto != nullptr && m_akCalls.size() < 10)
            return std::string(pcName) == "next" ? m_pkDescendInto->FocusNextDown() : m_pkDescendInto->FocusPreviousDown();
        return false;
    }
};
}  // namespace

TEST_F(CObjectFixture, ALeafStartsTheWalkAtItsParent)
{
    CTraversalParent* pkParent = new CTraversalParent(m_pkRoot.get());
    CObjectProbe* pkA = new CObjectProbe("a", pkParent, 0, 0, 10, 10, 1);
    CObjectProbe* pkB = new CObjectProbe("b", pkParent, 20, 0, 10, 10, 2);
    pkA->RequestFocus();
    // With nobody to take the focus, the leaf passes the walk to its parent as done, with itself
    // as the reference, and the result is false.
    EXPECT_FALSE(pkA->FocusNext(nullptr, false));
    EXPECT_FALSE(pkA->FocusPrevious(nullptr, false));
    EXPECT_EQ(pkParent->m_akCalls, (std::vector<std::string>{"next done a", "previous done a"}));

    // The parent hands the walk down into b, which takes the focus.
    pkParent->m_akCalls.clear();
    pkParent->m_pkDescendInto = pkB;
    CTraceCapture kTrace;
    // pkB's FocusNextDown asks it to take the focus and logs the debug line with its ID 2.
    EXPECT_TRUE(pkA->FocusNext(nullptr, false));
    EXPECT_EQ(Events().GetFocussedObject(), pkB);
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIObject::FocusNextDown: Calling RequestFocus() on object #2 ("), 1u);

    // A stop-focus leaf keeps the walk to itself.
    pkParent->m_akCalls.clear();
    // A stop-focus leaf does not pass the walk on to its parent.
    pkB->SetStopFocus(true);
    EXPECT_FALSE(pkB->FocusNext(nullptr, false));
    EXPECT_TRUE(pkParent->m_akCalls.empty());
}

TEST_F(CObjectFixture, AWalkThatFindsNobodyEndsWhenItComesFullCircle)
{
    CTraversalParent* pkParent = new CTraversalParent(m_pkRoot.get());
    CObjectProbe* pkA = new CObjectProbe("a", pkParent, 0, 0, 10, 10, 1);
    CObjectProbe* pkB = new CObjectProbe("b", pkParent, 20, 0, 10, 10, 2);
    pkB->SetDisabled(true);
    pkParent->m_pkDescendInto = pkB;
    pkA->RequestFocus();
    CTraceCapture kTrace;
    // The call log stays at two entries, well under Step's cap of ten, so the walk ended by
    // itself.
    EXPECT_FALSE(pkA->FocusNext(nullptr, false));
    // b refuses and hands back to the parent, which offers it again: the second offer ends the walk.
    EXPECT_EQ(pkParent->m_akCalls, (std::vector<std::string>{"next done a", "next done b"}));
    EXPECT_EQ(kTrace.Count("Calling RequestFocus() on object #2"), 1u);
    EXPECT_EQ(Events().GetFocussedObject(), pkA);
}

TEST_F(CObjectFixture, IrregularStartsOfAWalk)
{
    CTraversalParent* pkParent = new CTraversalParent(m_pkRoot.get());
    CObjectProbe* pkA = new CObjectProbe("a", pkParent, 0, 0, 10, 10, 1);
    CObjectProbe* pkB = new CObjectProbe("b", pkParent, 20, 0, 10, 10, 2);
    pkA->RequestFocus();
    CTraceCapture kTrace;
    // Called on an object without the focus, the walk only logs a warning and never reaches the
    // parent.
    EXPECT_FALSE(pkB->FocusNext(nullptr, false));
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUIObject::FocusNext: Warning, called with default parameters on unfocussed "
                               "object. This offences against our calling convention.\n"));
    EXPECT_TRUE(pkParent->m_akCalls.empty());

    // With nothing focussed the root focusses any object.
    Events().FocusLost();
    // The call answers true and the focus goes to pkA.
    EXPECT_TRUE(pkB->FocusPrevious(nullptr, false));
    EXPECT_EQ(Events().GetFocussedObject(), pkA);

    // A focussed object without parent that cannot take the focus loses it.
    CObjectProbe kLoose("loose", nullptr, 0, 0, 10, 10, 3);
    // SetFocussable(false) drops the focus, as the rows of the focus test show, so the object is
    // made focussed again through the handler directly.
    Events().SetFocussedObject(&kLoose);
    kLoose.SetFocussable(false);
    Events().SetFocussedObject(&kLoose);
    // With no parent to pass the walk to and no way to keep the focus, the object loses it.
    EXPECT_FALSE(kLoose.FocusNext(nullptr, false));
    EXPECT_EQ(Events().GetFocussedObject(), nullptr);
}
