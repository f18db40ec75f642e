// Tests of the composite object: child and drawing order, hit testing, subtree flags, mirroring and rotation, drawing, layout and streaming of children.
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "FactoryTestSupport.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Layouter/GUILayouter.h"
#include "Streaming/StreamTestSupport.h"
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Tests the composite object on a tree fixture whose root is 400 x 300 and whose probes record
// their names, draw calls and live count in a shared log. Most tests build fresh composites under
// the root, act on them and then empty the root, so the live count falls back to zero. They cover
// the child list against the separate draw-order list, hit testing, flags passed to the subtree,
// mirroring and rotation, drawing with clipping and alpha, lookup by ID and the layouters of
// children. A derived fixture adds the standard factory and writes and reads composites as XML
// through in-memory files. Its streams include truncated, versioned and miscounted ones, and it
// checks what the streaming exception hands back.
class GUICompositeObjectTest : public CTreeFixture
{
protected:
    // "abc" for a child list of the probes a, b, c.
    static std::string Order(const ObjectPtrList& rkList)
    {
        std::string k;
        for (uB_TIterator<CGUIObject*> it = rkList.GetBegin(); it.IsValid(); ++it)
            k += dynamic_cast<CProbe*>(*it) != nullptr ? dynamic_cast<CProbe*>(*it)->Name() : "?";
        return k;
    }
    static std::string Orders(const CGUICompositeObject& rk)
    {
        // Both lists in one string, e.g. "abc|bca" after a is brought to front: the child order
        // stays and only the draw order changes.
        return Order(rk.GetChildObjectsList()) + "|" + Order(rk.GetDrawOrderList());
    }
    // Maps hit-test and lookup results to the names the tables expect; null and the root are
    // checked before the probe casts.
    std::string NameOf(const CGUIObject* pk)
    {
        if (pk == nullptr)
            return "null";
        if (pk == &Root())
            return "root";
        if (const CProbe* p = dynamic_cast<const CProbe*>(pk))
            return p->Name();
        if (const CProbeComposite* p = dynamic_cast<const CProbeComposite*>(pk))
            return p->Name();
        return "?";
    }
};

// Child and drawing order as a table: each case acts on a composite holding a, b, c (added in
// this order) with d and e outside, and gives the result and both orders afterwards.
TEST_F(GUICompositeObjectTest, ChildAndDrawOrder)
{
    struct Objects
    {
        // Pointers to the objects a case acts on, rebuilt for every case.
        CGUICompositeObject* pkComp;
        CGUICompositeObject* pkOther;
        CProbe *a, *b, *c, *d, *e;
    };
    struct Case
    {
        const char* pcName;
        std::function<int(Objects&)> kAct;  // 1 true, 0 false, -1 no result
        int iResult;
        const char* pcOrders;  // child list | draw order
    };
    // The drawing calls (BringToFront, SendToBack, RaiseOneLevel, LowerOneLevel, DrawOnTop,
    // DrawOnTopOf) change only the draw order, while AddObject, InsertChildAt, RemoveObject and
    // SetParent change both lists alike. A refused call, such as one on a stranger or on the
    // top-most already on top, leaves "abc|abc". InsertChildAt at 3, the count, appends, while 4
    // is refused. Drawing c on top of the composite itself puts c first in the draw order, giving
    // "abc|cab".
    const Case akCases[] = {
        {"added in order", [](Objects&) { return -1; }, -1, "abc|abc"},
        {"adding a child again", [](Objects& o) { return int(o.pkComp->AddObject(o.b)); }, 0, "abc|abc"},
        {"adding appends", [](Objects& o) { return int(o.pkComp->AddObject(o.d)); }, 1, "abcd|abcd"},
        {"adding takes from the other parent", [](Objects& o) { return int(o.pkComp->AddObject(o.e)); }, 1, "abce|abce"},
        {"insert at 0", [](Objects& o) { return int(o.pkComp->InsertChildAt(0, o.d)); }, 1, "dabc|dabc"},
        {"insert at the count appends", [](Objects& o) { return int(o.pkComp->InsertChildAt(3, o.d)); }, 1, "abcd|abcd"},
        {"insert beyond the count", [](Objects& o) { return int(o.pkComp->InsertChildAt(4, o.d)); }, 0, "abc|abc"},
        {"insert a child moves it", [](Objects& o) { return int(o.pkComp->InsertChildAt(1, o.c)); }, 1, "acb|acb"},
        {"insert null", [](Objects& o) { return int(o.pkComp->InsertChildAt(0, nullptr)); }, 0, "abc|abc"},
        {"bring to front", [](Objects& o) { return int(o.pkComp->BringToFront(o.a)); }, 1, "abc|bca"},
        {"bring the top-most to front", [](Objects& o) { return int(o.pkComp->BringToFront(o.c)); }, 0, "abc|abc"},
        {"bring a stranger to front", [](Objects& o) { return int(o.pkComp->BringToFront(o.d)); }, 0, "abc|abc"},
        {"draw on top", [](Objects& o) { o.pkComp->DrawOnTop(o.b); return -1; }, -1, "abc|acb"},
        {"send to back", [](Objects& o) { return int(o.pkComp->SendToBack(o.c)); }, 1, "abc|cab"},
        {"send the bottom-most to back", [](Objects& o) { return int(o.pkComp->SendToBack(o.a)); }, 0, "abc|abc"},
        {"raise one level", [](Objects& o) { return int(o.pkComp->RaiseOneLevel(o.a)); }, 1, "abc|bac"},
        {"raise the top-most", [](Objects& o) { return int(o.pkComp->RaiseOneLevel(o.c)); }, 0, "abc|abc"},
        {"lower one level", [](Objects& o) { return int(o.pkComp->LowerOneLevel(o.c)); }, 1, "abc|acb"},
        {"lower the bottom-most", [](Objects& o) { return int(o.pkComp->LowerOneLevel(o.a)); }, 0, "abc|abc"},
        {"draw on top of the composite", [](Objects& o) { o.pkComp->DrawOnTopOf(o.c, o.pkComp); return -1; }, -1,
         "abc|cab"},
        {"draw a above b", [](Objects& o) { o.pkComp->DrawOnTopOf(o.a, o.b); return -1; }, -1, "abc|bac"},
        {"draw on top of a stranger", [](Objects& o) { o.pkComp->DrawOnTopOf(o.a, o.d); return -1; }, -1, "abc|abc"},
        {"draw a stranger on top", [](Objects& o) { o.pkComp->DrawOnTopOf(o.d, o.a); return -1; }, -1, "abc|abc"},
        {"remove", [](Objects& o) { o.pkComp->RemoveObject(o.b); return -1; }, -1, "ac|ac"},
        {"remove a stranger", [](Objects& o) { o.pkComp->RemoveObject(o.d); return -1; }, -1, "abc|abc"},
        {"set parent", [](Objects& o) { o.d->SetParent(o.pkComp); return -1; }, -1, "abcd|abcd"},
        {"leave through set parent", [](Objects& o) { o.a->SetParent(o.pkOther); return -1; }, -1, "bc|bc"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        Objects o;
        // Everything is built again for each case so no case sees another's changes; d has no
        // parent and e starts in the other group.
        o.pkComp = Group("comp", &Root(), 0, 0, 100, 100);
        o.pkOther = Group("other", &Root(), 0, 0, 100, 100);
        o.a = Probe("a", o.pkComp, 0, 0, 10, 10);
        o.b = Probe("b", o.pkComp, 0, 0, 10, 10);
        o.c = Probe("c", o.pkComp, 0, 0, 10, 10);
        o.d = Probe("d", nullptr, 0, 0, 10, 10);
        o.e = Probe("e", o.pkOther, 0, 0, 10, 10);
        // Calls without a result return -1 from the lambda, which the table expects too.
        EXPECT_EQ(k.kAct(o), k.iResult);
        EXPECT_EQ(Orders(*o.pkComp), k.pcOrders);
        // Invariant: in both lists exactly when the parent is the composite.
        for (CProbe* p : {o.a, o.b, o.c, o.d, o.e})
        {
            // Checked for every probe, refused and moved ones included: a probe is in both lists
            // of the composite exactly when its parent is the composite, and in the other group's
            // list exactly when its parent is that group.
            const bool bIn = o.pkComp->GetChildObjectsList().Contains(p);
            EXPECT_EQ(bIn, o.pkComp->GetDrawOrderList().Contains(p)) << p->Name();
            EXPECT_EQ(bIn, p->GetParent() == o.pkComp) << p->Name();
            EXPECT_EQ(o.pkOther->GetChildObjectsList().Contains(p), p->GetParent() == o.pkOther) << p->Name();
        }
        // Probes left without a parent belong to no composite and are deleted here; the rest go
        // with RemoveAllChildren.
        for (CProbe* p : {o.a, o.b, o.c, o.d, o.e})
            if (p->GetParent() == nullptr)
                delete p;
        Root().RemoveAllChildren();
        // A live count of zero shows each probe was deleted exactly once.
        EXPECT_EQ(m_kLog.m_iLive, 0);
    }
}

TEST_F(GUICompositeObjectTest, AddObjectRefusals)
{
    CTraceCapture kCapture;
    CProbeComposite* pkComp = Group("comp", &Root(), 0, 0, 100, 100);
    // The exact text, trailing newline included, is counted once per refusal.
    const std::string kWarning =
        "WARNING: CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into itself. Ignored.\n";
    EXPECT_FALSE(pkComp->AddObject(nullptr));
    // Adding the composite into itself is refused with the same warning as null.
    EXPECT_FALSE(pkComp->AddObject(pkComp));
    EXPECT_EQ(kCapture.Count(kWarning), 2u);
    // The own parent is refused silently: no cycle in the tree.
    EXPECT_FALSE(pkComp->AddObject(&Root()));
    // The count still being 2 shows that the refused parent produced no further AddObject line.
    EXPECT_EQ(kCapture.Count("AddObject"), 2u);
    // The root stays parentless and the composite childless, so no cycle was formed.
    EXPECT_EQ(Root().GetParent(), nullptr);
    EXPECT_EQ(pkComp->GetNumberOfChildren(), 0u);
}

TEST_F(GUICompositeObjectTest, ChildAccessAndAncestry)
{
    CProbeComposite* pkComp = Group("comp", &Root(), 0, 0, 100, 100);
    CProbeComposite* pkInner = Group("inner", pkComp, 0, 0, 50, 50);
    CProbe* a = Probe("a", pkComp, 0, 0, 10, 10);
    CProbe* x = Probe("x", pkInner, 0, 0, 10, 10);
    // Indices follow insertion order: inner was added before a, and index 2 is past the end.
    EXPECT_EQ(pkComp->GetChild(0), pkInner);
    EXPECT_EQ(pkComp->GetChild(1), a);
    EXPECT_EQ(pkComp->GetChild(2), nullptr);
    EXPECT_EQ(pkComp->GetIndexOfChild(a), 1);
    EXPECT_EQ(pkComp->GetIndexOfChild(x), -1) << "only direct children count";
    // IsAncestorOf counts the object itself and any depth below it; null gives false.
    EXPECT_TRUE(pkComp->IsAncestorOf(pkComp));
    EXPECT_TRUE(pkComp->IsAncestorOf(x));
    EXPECT_FALSE(pkInner->IsAncestorOf(a));
    EXPECT_FALSE(pkComp->IsAncestorOf(nullptr));
    EXPECT_TRUE(x->IsDescendantOf(pkComp));
}

TEST_F(GUICompositeObjectTest, ChildrenAreDeletedWithTheirComposite)
{
    CProbeComposite* pkComp = Group("comp", &Root(), 0, 0, 100, 100);
    CProbeComposite* pkInner = Group("inner", pkComp, 0, 0, 50, 50);
    Probe("a", pkComp, 0, 0, 10, 10);
    Probe("x", pkInner, 0, 0, 10, 10);
    Probe("y", pkInner, 0, 0, 10, 10);
    // The root is not counted: the five are comp, inner, a, x and y.
    EXPECT_EQ(m_kLog.m_iLive, 5);
    pkInner->RemoveAllChildren();
    // Removing inner's children deletes x and y rather than just detaching them.
    EXPECT_EQ(m_kLog.m_iLive, 3);
    EXPECT_EQ(pkInner->GetNumberOfChildren(), 0u);
    // Deleting the composite also deletes what is left of its subtree, inner and a.
    delete pkComp;
    EXPECT_EQ(m_kLog.m_iLive, 0);
    EXPECT_EQ(Root().GetNumberOfChildren(), 0u) << "the deleted composite left its parent";
}

TEST_F(GUICompositeObjectTest, AssignmentKeepsNoChildren)
{
    CProbeComposite* pkSource = Group("src", &Root(), 5, 6, 70, 80, 42);
    Probe("a", pkSource, 0, 0, 10, 10);
    pkSource->SetCyclicFocus(true);
    CProbeComposite* pkTarget = Group("dst", &Root(), 0, 0, 10, 10);
    Probe("b", pkTarget, 0, 0, 10, 10);
    // Four live: both groups and one child each.
    EXPECT_EQ(m_kLog.m_iLive, 4);
    // Assignment through the base type copies the source's own state (ID 42, width 70, cyclic
    // focus), deletes the target's own children and copies none of the source's.
    static_cast<CGUICompositeObject&>(*pkTarget) = *pkSource;
    EXPECT_EQ(m_kLog.m_iLive, 3) << "the target's own child was deleted";
    EXPECT_EQ(pkTarget->GetNumberOfChildren(), 0u);
    EXPECT_TRUE(pkTarget->CanBeCyclicFocussed());
    EXPECT_EQ(pkTarget->GetID(), ID(42));
    EXPECT_EQ(pkTarget->GetWidth(), 70.0f);

    // The copy takes the source's parent but no children; its parent is cleared before the local
    // copy is destroyed at the end of the scope.
    CGUICompositeObject kCopy(*pkSource);
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 0u);
    EXPECT_TRUE(kCopy.CanBeCyclicFocussed());
    EXPECT_EQ(kCopy.GetParent(), &Root());
    kCopy.SetParent(nullptr);
}

TEST_F(GUICompositeObjectTest, CompositesAreNotFocussableUnlessTold)
{
    CProbeComposite* pkComp = Group("comp", &Root(), 0, 0, 100, 100);
    // A composite starts out not focussable.
    EXPECT_FALSE(pkComp->IsFocussable());
    EXPECT_EQ(pkComp->GetXMLTag(), uB_String("GUICompositeObject"));
    EXPECT_TRUE(pkComp->IsCompositeObject());
    // The qualified call runs the base-class setter rather than a composite override.
    pkComp->CGUIObject::SetFocussable(true);
    EXPECT_TRUE(pkComp->IsFocussable());
}

// Hit testing: composite p at (10, 10) 100 x 100 in the root; children (relative to p): a at
// (0, 0) 50 x 50, b at (25, 25) 50 x 50 drawn above a, c at (80, 80) 50 x 50 sticking out.
TEST_F(GUICompositeObjectTest, HitTestTakesTheTopMostVisibleChild)
{
    struct Case
    {
        const char* pcName;
        std::function<void(CProbeComposite*, CProbe*, CProbe*, CProbe*)> kSetup;
        float x, y;
        const char* pcHit;
    };
    const auto kNone = [](CProbeComposite*, CProbe*, CProbe*, CProbe*) {};
    // Points are absolute: p sits at (10, 10), so a covers x 10 to 60 and b 35 to 85. The left
    // edge of a at 10 hits, but its right edge at 60 misses. c reaches 140, yet (120, 120) is
    // outside p, so none of p's children is found and the root is hit. Invisible and click-through
    // children are passed over. A click-through composite hands points to its children and yields
    // the root where none is hit, and (500, 20) lies outside the root, giving null.
    const Case akCases[] = {
        {"a alone", kNone, 15, 15, "a"},
        {"left and top edges hit", kNone, 10, 10, "a"},
        {"overlap goes to the later one", kNone, 50, 50, "b"},
        {"after bringing a to front", [](CProbeComposite* p, CProbe* a, CProbe*, CProbe*) { p->BringToFront(a); }, 50, 50,
         "a"},
        {"right edge of a misses it", kNone, 60, 20, "p"},
        {"no child: the composite", kNone, 100, 20, "p"},
        {"sticking out, inside p", kNone, 100, 100, "c"},
        {"sticking out, outside p: nothing in p", kNone, 120, 120, "root"},
        {"invisible child is skipped", [](CProbeComposite*, CProbe*, CProbe* b, CProbe*) { b->SetInvisible(true); }, 50,
         50, "a"},
        {"click-through child is skipped", [](CProbeComposite*, CProbe*, CProbe* b, CProbe*) { b->SetClickThrough(true); },
         50, 50, "a"},
        {"click-through composite passes to its children",
         [](CProbeComposite* p, CProbe*, CProbe*, CProbe*) { p->SetClickThrough(true); }, 15, 15, "a"},
        {"click-through composite without child under the point",
         [](CProbeComposite* p, CProbe*, CProbe*, CProbe*) { p->SetClickThrough(true); }, 100, 20, "root"},
        {"invisible composite hides its subtree",
         [](CProbeComposite* p, CProbe*, CProbe*, CProbe*) { p->SetInvisible(true); }, 15, 15, "root"},
        {"outside the root", kNone, 500, 20, "null"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CProbeComposite* p = Group("p", &Root(), 10, 10, 100, 100);
        CProbe* a = Probe("a", p, 0, 0, 50, 50);
        CProbe* b = Probe("b", p, 25, 25, 50, 50);
        CProbe* c = Probe("c", p, 80, 80, 50, 50);
        k.kSetup(p, a, b, c);
        Refresh();
        EXPECT_EQ(NameOf(Root().FindObject(k.x, k.y)), k.pcHit);
        // Emptied so the next case builds p again from scratch.
        Root().RemoveAllChildren();
    }
}

TEST_F(GUICompositeObjectTest, ClickThroughSetters)
{
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
    CProbeComposite* q = Group("q", p, 0, 0, 50, 50);
    CProbe* a = Probe("a", p, 0, 0, 10, 10);
    CProbe* x = Probe("x", q, 0, 0, 10, 10);
    p->SetClickThrough(true);
    EXPECT_TRUE(p->IsClickThrough());
    EXPECT_FALSE(a->IsClickThrough()) << "the one-argument form touches only the composite";
    // With two arguments the first value goes to p and the second to its whole subtree, the nested
    // q and x included.
    p->SetClickThrough(false, true);
    EXPECT_FALSE(p->IsClickThrough());
    EXPECT_TRUE(q->IsClickThrough());
    EXPECT_TRUE(a->IsClickThrough());
    EXPECT_TRUE(x->IsClickThrough());
}

// The two-argument state setters: the children's value for the whole subtree, the own value for
// the composite; the one-argument forms leave the children alone.
TEST_F(GUICompositeObjectTest, SubtreeStateFlags)
{
    struct Flag
    {
        const char* pcName;
        std::function<void(CGUICompositeObject*, bool, bool)> kSetTwo;
        std::function<void(CGUICompositeObject*, bool)> kSetOne;
        std::function<bool(const CGUIObject*)> kGet;
    };
    const Flag akFlags[] = {
        {"invisible", [](CGUICompositeObject* p, bool b, bool c) { p->SetInvisible(b, c); },
         [](CGUICompositeObject* p, bool b) { p->SetInvisible(b); }, [](const CGUIObject* o) { return o->IsInvisible(); }},
        {"disabled", [](CGUICompositeObject* p, bool b, bool c) { p->SetDisabled(b, c); },
         [](CGUICompositeObject* p, bool b) { p->SetDisabled(b); }, [](const CGUIObject* o) { return o->IsDisabled(); }},
        {"grayed out", [](CGUICompositeObject* p, bool b, bool c) { p->SetGrayedOut(b, c); },
         [](CGUICompositeObject* p, bool b) { p->SetGrayedOut(b); }, [](const CGUIObject* o) { return o->IsGrayedOut(); }},
        // Focussability is read where nothing else takes it away.
        {"focussable", [](CGUICompositeObject* p, bool b, bool c) { p->SetFocussable(b, c); },
         [](CGUICompositeObject* p, bool b) { p->SetFocussable(b); },
         [](const CGUIObject* o) { return o->IsFocussable(); }},
    };
    for (const Flag& f : akFlags)
    {
        SCOPED_TRACE(f.pcName);
        CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
        CProbeComposite* q = Group("q", p, 0, 0, 50, 50);
        CProbe* a = Probe("a", p, 60, 0, 10, 10);
        CProbe* x = Probe("x", q, 0, 0, 10, 10);

        f.kSetTwo(p, false, true);
        EXPECT_FALSE(f.kGet(p));
        EXPECT_TRUE(f.kGet(q) && f.kGet(a) && f.kGet(x)) << "the whole subtree takes the children's value";
        // The reverse setting proves the composite's value and the children's value are
        // independent.
        f.kSetTwo(p, true, false);
        EXPECT_TRUE(f.kGet(p));
        EXPECT_FALSE(f.kGet(q) || f.kGet(a) || f.kGet(x));
        // Sets the children back to true before the one-argument call, so the check below can see
        // whether that call touched them.
        f.kSetTwo(p, false, true);
        f.kSetOne(p, true);
        EXPECT_TRUE(f.kGet(p));
        EXPECT_TRUE(f.kGet(q) && f.kGet(a) && f.kGet(x)) << "the one-argument form leaves the children";
        Root().RemoveAllChildren();
    }
}

TEST_F(GUICompositeObjectTest, InvisibleSubtreeReappearsWithItsComposite)
{
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
    CProbe* a = Probe("a", p, 0, 0, 10, 10);
    // Hiding p alone leaves a's own flag false, yet a is not clickable and the point falls through
    // to the root.
    p->SetInvisible(true, false);
    Refresh();
    EXPECT_FALSE(a->IsInvisible());
    EXPECT_FALSE(a->IsClickable()) << "hidden through its composite";
    EXPECT_EQ(Root().FindObject(5, 5), &Root());
    // Showing p again makes a clickable without any change to a's own flag.
    p->SetInvisible(false, false);
    EXPECT_TRUE(a->IsClickable());
    EXPECT_EQ(Root().FindObject(5, 5), a);
}

// Mirroring and rotation with the numbers of the rules: a 100 x 50 composite at (0, 0) with a
// plain child at (10, 5) of size 20 x 10.
TEST_F(GUICompositeObjectTest, FlipAndRotate)
{
    struct Case
    {
        const char* pcName;
        std::function<void(CGUICompositeObject*)> kAct;
        float vCompW, vCompH, vX, vY, vW, vH;
    };
    // The child spans (10, 5) to (30, 15). Rotate 90 makes the composite 50 x 100 and moves the
    // child to x = 50 - 15 = 35, y = 10, size 10 x 20. Rotate 270 gives x = 5, y = 100 - 30 = 70.
    // Rotate 180 gives x = 100 - 30 = 70, y = 50 - 15 = 35. Flip x mirrors only x to 70, and flip
    // y only y to 35. An angle of 45 changes nothing, and four quarter turns restore the start.
    const Case akCases[] = {
        {"rotate 90", [](CGUICompositeObject* p) { p->Rotate(90, true); }, 50, 100, 35, 10, 10, 20},
        {"rotate 270", [](CGUICompositeObject* p) { p->Rotate(270, true); }, 50, 100, 5, 70, 10, 20},
        {"rotate 180", [](CGUICompositeObject* p) { p->Rotate(180, true); }, 100, 50, 70, 35, 20, 10},
        {"rotate 45 does nothing", [](CGUICompositeObject* p) { p->Rotate(45, true); }, 100, 50, 10, 5, 20, 10},
        {"flip x", [](CGUICompositeObject* p) { p->Flip(true); }, 100, 50, 70, 5, 20, 10},
        {"flip y", [](CGUICompositeObject* p) { p->Flip(false); }, 100, 50, 10, 35, 20, 10},
        {"rotate 90 four times", [](CGUICompositeObject* p) { for (int i = 0; i < 4; ++i) p->Rotate(90, true); }, 100,
         50, 10, 5, 20, 10},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Without a parent: a parent would mirror the composite itself within it.
        std::unique_ptr<CProbeComposite> p(Group("p", nullptr, 0, 0, 100, 50));
        CProbe* c = Probe("c", p.get(), 10, 5, 20, 10);
        k.kAct(p.get());
        EXPECT_EQ(p->GetRelXPos(), 0.0f) << "the object the call starts on keeps its position";
        EXPECT_EQ(p->GetRelYPos(), 0.0f);
        EXPECT_EQ(p->GetWidth(), k.vCompW);
        EXPECT_EQ(p->GetHeight(), k.vCompH);
        EXPECT_EQ(c->GetRelXPos(), k.vX);
        EXPECT_EQ(c->GetRelYPos(), k.vY);
        EXPECT_EQ(c->GetWidth(), k.vW);
        EXPECT_EQ(c->GetHeight(), k.vH);
    }
}

TEST_F(GUICompositeObjectTest, FlipMirrorsTheCompositeWithinItsParent)
{
    // The root is 400 x 300.
    CProbeComposite* p = Group("p", &Root(), 10, 20, 100, 50);
    Refresh();
    m_pkGfx->ResetInvalidation();
    p->Flip(true);
    // Mirrored in the 400-wide root: x = 400 - (10 + 100) = 290, while y stays 20.
    EXPECT_EQ(p->GetRelXPos(), 290.0f);
    EXPECT_EQ(p->GetRelYPos(), 20.0f);
    p->Flip(false);
    // Mirrored in the 300-high root: y = 300 - (20 + 50) = 230.
    EXPECT_EQ(p->GetRelYPos(), 230.0f);
    // The old area is invalidated now; the new one follows at the next redraw.
    ASSERT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 1u);
    // The single rectangle is p's area before both flips, (10, 20) to (110, 70); the position
    // between the two flips is not listed.
    EXPECT_TRUE(*m_pkGfx->GetInvalidatedRectList().GetBegin() == CGUIRect(10, 20, 110, 70));
    m_pkGfx->ResetInvalidation();
    Refresh();
    ASSERT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 1u);
    // After the redraw the new area, (290, 230) to (390, 280), is the one invalidated.
    EXPECT_TRUE(*m_pkGfx->GetInvalidatedRectList().GetBegin() == CGUIRect(290, 230, 390, 280));
}

// A nested composite turns within its already turned parent: 90 puts its old left edge at the top.
TEST_F(GUICompositeObjectTest, RotateMovesNestedCompositesWithinTheirParent)
{
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 50);
    CProbeComposite* q = Group("q", p, 60, 10, 30, 20);
    CProbe* x = Probe("x", q, 5, 5, 10, 4);
    p->Rotate(90, true);
    // q: (60, 10)-(90, 30) in a 100 x 50 parent -> x = 50 - 30 = 20, y = 60, size 20 x 30.
    EXPECT_EQ(q->GetRelXPos(), 20.0f);
    EXPECT_EQ(q->GetRelYPos(), 60.0f);
    EXPECT_EQ(q->GetWidth(), 20.0f);
    EXPECT_EQ(q->GetHeight(), 30.0f);
    // x: (5, 5)-(15, 9) in q, now 20 wide -> x = 20 - 9 = 11, y = 5, size 4 x 10.
    EXPECT_EQ(x->GetRelXPos(), 11.0f);
    EXPECT_EQ(x->GetRelYPos(), 5.0f);
    EXPECT_EQ(x->GetWidth(), 4.0f);
    EXPECT_EQ(x->GetHeight(), 10.0f);

    p->Flip(true);  // mirrors q within p (width 50) and x within q (width 20)
    // q, 20 wide at x = 20 in p, which is now 50 wide: 50 - (20 + 20) = 10; x, 4 wide at 11 in q,
    // which is 20 wide: 20 - (11 + 4) = 5.
    EXPECT_EQ(q->GetRelXPos(), 10.0f);
    EXPECT_EQ(x->GetRelXPos(), 5.0f);
}

TEST_F(GUICompositeObjectTest, DrawingOrderAndClipping)
{
    // Makes the probes log their draw calls into m_kLog.
    m_kLog.m_bDraw = true;
    CProbeComposite* p = Group("p", &Root(), 10, 10, 100, 100);
    Probe("a", p, 0, 0, 50, 50);
    CProbe* b = Probe("b", p, 20, 20, 50, 50);
    Probe("c", p, 60, 60, 80, 80);  // sticks out of p
    CProbe* h = Probe("h", p, 0, 60, 20, 20);
    // h is invisible, so it must not appear in the draw log.
    h->SetInvisible(true);
    // Sending b to the back makes it draw before a, although a was added first.
    p->SendToBack(b);
    Refresh();
    m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    m_pkGfx->m_akClipRects.clear();
    // Discards what Refresh logged, so only the HandleDraw below is compared.
    m_kLog.Take();

    p->HandleDraw(CGUIRect(0, 0, 400, 300));
    // The composite draws itself first, then its children from bottom to top (b, a, c, with the
    // hidden h skipped), and its post-draw runs last; c is drawn although it sticks out of p.
    EXPECT_EQ(m_kLog.Take(), (std::vector<std::string>{"p.Draw", "b.Draw", "a.Draw", "c.Draw", "p.PostDraw"}));
    // Every clip lies within p; the last one, for DoPostDraw, is p's own area again.
    ASSERT_FALSE(m_pkGfx->m_akClipRects.empty());
    const CGUIRect kP(10, 10, 110, 110);
    for (const CGUIRect& r : m_pkGfx->m_akClipRects)
        EXPECT_TRUE(kP.IsInside(r)) << r.GetX1() << "," << r.GetY1() << "," << r.GetX2() << "," << r.GetY2();
    EXPECT_TRUE(m_pkGfx->m_akClipRects.back() == kP);
    EXPECT_EQ(m_pkGfx->GetGlobalAlpha(), 255) << "alpha restored";

    // Outside the redrawn rectangle nothing is drawn.
    m_pkGfx->SetRedrawRect(CGUIRect(200, 200, 300, 300));
    p->HandleDraw(CGUIRect(0, 0, 400, 300));
    EXPECT_TRUE(m_kLog.Take().empty());
    // An invisible composite draws neither itself nor its children.
    m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    p->SetInvisible(true);
    p->HandleDraw(CGUIRect(0, 0, 400, 300));
    EXPECT_TRUE(m_kLog.Take().empty());
}

TEST_F(GUICompositeObjectTest, SnapshotDrawingDrawsNeitherChildrenNorDecorations)
{
    m_kLog.m_bDraw = true;
    CProbeComposite* p = Group("p", &Root(), 10, 10, 100, 100);
    Probe("a", p, 0, 0, 50, 50);
    p->EnableSnapshotDrawing();
    Refresh();
    m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    m_kLog.Take();
    // Clears the graphics log so the comparison below holds only what HandleDraw does.
    m_pkGfx->m_akLog.clear();
    p->HandleDraw(CGUIRect(0, 0, 400, 300));
    EXPECT_TRUE(m_kLog.Take().empty());
    // With snapshot drawing no probe draw is logged, neither p's own nor a's, and the graphics log
    // holds exactly the one entry below.
    EXPECT_EQ(m_pkGfx->m_akLog, (std::vector<std::string>{"plane 1 drawn"}));
}

TEST_F(GUICompositeObjectTest, AlphaMultipliesIntoChildren)
{
    // A child that records the global alpha it is drawn with.
    struct CAlphaProbe : public CProbe
    {
        CAlphaProbe(CProbeLog& rkLog, CGUICompositeObject* pkParent)
            : CProbe(rkLog, "a", pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ID(0))
        {
        }
        uB_Bool DoDraw() override
        {
            // Reads the global alpha in effect while this child draws.
            m_iAlpha = CGUIComponentManager::GetInstance().GetGfxWrap().GetGlobalAlpha();
            return true;
        }
        int m_iAlpha = -1;
    };
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
    CAlphaProbe* a = new CAlphaProbe(m_kLog, p);
    p->SetAlpha(128);
    a->SetAlpha(128);
    Refresh();
    m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    p->HandleDraw(CGUIRect(0, 0, 400, 300));
    // The composite's 128 scales the child's 128 to 64, about a quarter of full alpha.
    EXPECT_EQ(a->m_iAlpha, 64);
    EXPECT_EQ(m_pkGfx->GetGlobalAlpha(), 255);
}

TEST_F(GUICompositeObjectTest, GetObjectByID)
{
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100, 10);
    CProbeComposite* q = Group("q", p, 0, 0, 50, 50, 11);
    Probe("a", p, 0, 0, 10, 10, 12);
    Probe("x", q, 0, 0, 10, 10, 13);
    Probe("twin", q, 0, 0, 10, 10, 12);  // the same ID deeper but earlier in child order
    struct Case
    {
        int iID;
        bool bOnlyVisible;
        bool bHideQ;
        const char* pcFound;
    };
    // ID 12 finds twin inside q before a, so the search goes depth first in child order. With only
    // visible objects and q hidden, q's subtree, q (11) and x (13) included, is skipped and 12
    // falls to a. Without that limit a hidden q is still searched. 0 and 99 find nothing.
    const Case akCases[] = {
        {10, false, false, "p"}, {13, false, false, "x"},  {12, false, false, "twin"}, {0, false, false, "null"},
        {99, false, false, "null"}, {13, true, true, "null"}, {13, false, true, "x"},   {12, true, true, "a"},
        {11, true, true, "null"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.iID) + (k.bOnlyVisible ? " visible only" : "") + (k.bHideQ ? " q hidden" : ""));
        // q's visibility is set for every case, so a hidden q never leaks into the next one.
        q->SetInvisible(k.bHideQ);
        EXPECT_EQ(NameOf(p->GetObjectByID(ID(k.iID), k.bOnlyVisible)), k.pcFound);
    }
    // From the root the search reaches two levels down to x.
    EXPECT_EQ(NameOf(Root().GetObjectByID(ID(13), false)), "x");
}

TEST_F(GUICompositeObjectTest, GetAndCheckObjectByIDThrowsForAMissingID)
{
    CTraceCapture kCapture;
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
    CProbe* a = Probe("a", p, 0, 0, 10, 10, 7);
    EXPECT_EQ(p->GetAndCheckObjectByID(ID(7), uB_String("a")), a);
    EXPECT_THROW(p->GetAndCheckObjectByID(ID(8), uB_String("Button")), CGUIException);
    bool bFound = false;
    // The error line must name the source file and carry the ID and the given name in parentheses.
    for (const std::string& s : kCapture.Lines())
        bFound = bFound ||
                 (s.find("GUICompositeObject.cpp(") != std::string::npos &&
                  s.find("ERROR: CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID 8 "
                         "(Button) is NULL.\n") != std::string::npos);
    EXPECT_TRUE(bFound);
}

// A layouter that records its calls.
class CRecordingLayouter : public CGUILayouter
{
public:
    CRecordingLayouter(std::vector<std::string>& rkLog, const std::string& kName, bool bDependent)
        : m_rkLog(rkLog), m_kName(kName), m_bDependent(bDependent)
    {
    }
    // Whether DoLayout runs for the parent's size change or the own composite is laid out first
    // depends on this flag, as the layout test shows.
    uB_Bool IsDependentOnParentSize() override { return m_bDependent; }
    // Logs name, call and edge value, e.g. "a.DoLayout0".
    void DoLayout(eMovedEdges_t e) override { m_rkLog.push_back(m_kName + ".DoLayout" + std::to_string(e)); }
    void InitLayouter(eMovedEdges_t e) override { m_rkLog.push_back(m_kName + ".Init" + std::to_string(e)); }

private:
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
    bool m_bDependent;
};

TEST_F(GUICompositeObjectTest, LayoutOfChildrenFollowsTheCompositesSize)
{
    std::vector<std::string> akLog;
    CProbeComposite* p = Group("p", &Root(), 0, 0, 100, 100);
    CProbe* a = Probe("a", p, 0, 0, 10, 10);
    Probe("b", p, 0, 0, 10, 10);  // no layouter
    CProbe* c = Probe("c", p, 0, 0, 10, 10);
    a->SetLayouter(new CRecordingLayouter(akLog, "a", true));
    c->SetLayouter(new CRecordingLayouter(akLog, "c", true));
    p->SetLayouter(new CRecordingLayouter(akLog, "p", true));
    // Cleared because setting the layouters may already have logged calls.
    akLog.clear();

    p->SetWidth(100);  // unchanged: nothing
    EXPECT_TRUE(akLog.empty());
    // Width 100 to 120: the composite's own layouter is initialised with edge value 0, then each
    // child with a layouter lays out with the same value; b has none and is skipped.
    p->SetWidth(120);
    EXPECT_EQ(akLog, (std::vector<std::string>{"p.Init0", "a.DoLayout0", "c.DoLayout0"}));
    akLog.clear();
    // A height change passes edge value 1 along the same path.
    p->SetHeight(80);
    EXPECT_EQ(akLog, (std::vector<std::string>{"p.Init1", "a.DoLayout1", "c.DoLayout1"}));
    akLog.clear();

    // A layouter that does not depend on the parent's size lays out its own composite first.
    p->SetLayouter(new CRecordingLayouter(akLog, "q", false));
    akLog.clear();
    p->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    // CHANGED_EDGE_ALL is logged as 4; the non-dependent q lays out its composite before the
    // children.
    EXPECT_EQ(akLog, (std::vector<std::string>{"q.DoLayout4", "a.DoLayout4", "c.DoLayout4"}));
    Root().RemoveAllChildren();  // the layouters log into akLog
}

// ----------------------------------------------------------------------------------------------
// Streaming

class GUICompositeStreamTest : public GUICompositeObjectTest
{
protected:
    // Writes the object as a dialog file would hold it.
    static std::string Write(CGUIObject& rkObject)
    {
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        // WriteToStream is not handed kWriter; it writes through the writer set up here, which is
        // detached before the sink's bytes are read.
        kWriter.SetStreamingFile(kSink.File());
        rkObject.WriteToStream(true);
        kWriter.SetStreamingFile(nullptr);
        return kSink.Bytes();
    }
    // Reads one object through the factory manager, as a dialog's children are read.
    static CGUIObject* Read(const std::string& kText)
    {
        CMemorySource kSource(kText);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        // The factory manager reads the class ID and builds the matching object, children
        // included.
        CGUIObject* pk = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
        kReader.ResetStreamingFile();
        return pk;
    }
    // Replaces the first occurrence of kFrom.
    static std::string Replace(std::string k, const std::string& kFrom, const std::string& kTo)
    {
        const size_t t = k.find(kFrom);
        // A missing text fails the test but still returns the input unchanged.
        EXPECT_NE(t, std::string::npos) << kFrom;
        if (t != std::string::npos)
            k.replace(t, kFrom.size(), kTo);
        return k;
    }
    void SetUp() override
    {
        GUICompositeObjectTest::SetUp();
        // The standard factory lets the factory manager build composites and plain objects from
        // their class IDs.
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // Deleting the factory manager drops the factory and the skip setting, so the next test
        // gets a fresh one on first use.
        CGUIFactoryManager::DeleteInstance();
        GUICompositeObjectTest::TearDown();
    }
    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
};

TEST_F(GUICompositeStreamTest, WritesHeaderObjectPartAndChildrenInOrder)
{
    CGUICompositeObject kComp(nullptr, 1, 2, 30, 40, ID(5));
    new CGUIObject(&kComp, 3, 4, 5, 6, ID(6));
    const std::string kText = Write(kComp);
    // Expected pieces in order: the composite header with class ID -21 and both version tags, the
    // base object part with ID 5, then the children block with its count and each child headed by
    // its own class ID, -22 for a plain object.
    const char* const apcInOrder[] = {"<GUICompositeObject>",     "<ControlClassID>-21</ControlClassID>",
                                      "<ClassVersion>1</ClassVersion>", "<ClassVersion>7</ClassVersion>",
                                      "<GUIObject>",               "<ObjectID>5</ObjectID>",
                                      "</GUIObject>",              "<Children>",
                                      "<ChildCount>1</ChildCount>", "<GUIObject>",
                                      "<ControlClassID>-22</ControlClassID>", "<ObjectID>6</ObjectID>",
                                      "</Children>",               "</GUICompositeObject>"};
    size_t tAt = 0;
    for (const char* pc : apcInOrder)
    {
        // Each search starts one byte after the previous hit, so the list must appear in this
        // order, and repeated tags such as <GUIObject> match successive occurrences.
        const size_t t = kText.find(pc, tAt);
        ASSERT_NE(t, std::string::npos) << pc << " after byte " << tAt << " in\n" << kText;
        tAt = t + 1;
    }
}

TEST_F(GUICompositeStreamTest, RoundTripKeepsTheTree)
{
    CGUICompositeObject kComp(nullptr, 1, 2, 30, 40, ID(5));
    new CGUIObject(&kComp, 3, 4, 5, 6, ID(6));
    CGUICompositeObject* pkInner = new CGUICompositeObject(&kComp, 7, 8, 9, 10, ID(7));
    new CGUIObject(pkInner, 1, 1, 2, 2, ID(8));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(9));
    const std::string kText = Write(kComp);

    std::unique_ptr<CGUIObject> pkRead(Read(kText));
    ASSERT_NE(pkRead, nullptr);
    // DescribeTree gives class and ID per node, with children in parentheses in child order.
    EXPECT_EQ(DescribeTree(pkRead.get()), "comp#5(obj#6,comp#7(obj#8),obj#9)");
    EXPECT_EQ(pkRead->GetParent(), nullptr);
    const CGUICompositeObject* pkReadComp = static_cast<const CGUICompositeObject*>(pkRead.get());
    EXPECT_EQ(Order(pkReadComp->GetChildObjectsList()).size(), 3u);
    // The inner composite is child 1 and got its parent pointer and its geometry back.
    const CGUIObject* pkInnerRead = pkReadComp->GetChild(1);
    EXPECT_EQ(pkInnerRead->GetParent(), pkReadComp);
    EXPECT_EQ(pkInnerRead->GetRelXPos(), 7.0f);
    EXPECT_EQ(pkInnerRead->GetHeight(), 10.0f);
    EXPECT_EQ(Write(*pkRead), kText) << "reading and writing again gives the same text";
}

TEST_F(GUICompositeStreamTest, ReadingReplacesTheChildren)
{
    CGUICompositeObject kSource(nullptr, 0, 0, 10, 10, ID(5));
    // The written text holds a composite with ID 5 and no children.
    const std::string kText = Write(kSource);
    CProbeComposite* p = Group("p", &Root(), 0, 0, 10, 10);
    Probe("a", p, 0, 0, 1, 1);
    CMemorySource kSourceFile(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSourceFile.File());
    // The comment and the class ID are read here first; ReadFromStream is called only after that.
    kReader.DeleteCommentTag("");
    EXPECT_EQ(kReader.ReadInt("ControlClassID"), -21);
    p->ReadFromStream();
    kReader.ResetStreamingFile();
    EXPECT_EQ(p->GetNumberOfChildren(), 0u);
    // Only p remains live: reading replaced a rather than keeping it.
    EXPECT_EQ(m_kLog.m_iLive, 1) << "the old child was deleted";
    EXPECT_EQ(p->GetID(), ID(5));
}

TEST_F(GUICompositeStreamTest, VersionWindow)
{
    CTraceCapture kCapture;
    CGUICompositeObject kComp(nullptr, 0, 0, 10, 10, ID(5));
    const std::string kText = Write(kComp);
    const std::string kV1 = "<ClassVersion>1</ClassVersion>";
    // Version 0 is still accepted and read.
    std::unique_ptr<CGUIObject> pkV0(Read(Replace(kText, kV1, "<ClassVersion>0</ClassVersion>")));
    ASSERT_NE(pkV0, nullptr);
    EXPECT_EQ(pkV0->GetID(), ID(5));
    // A newer composite header is refused: the element is corrupted, and without skipping the
    // load fails with nothing handed on (the object is deleted, not leaked).
    try
    {
        // Version 2 makes the read throw; the delete and the failure are reached only if it does
        // not.
        delete Read(Replace(kText, kV1, "<ClassVersion>2</ClassVersion>"));
        ADD_FAILURE() << "version 2 was accepted";
    }
    catch (CGUIStreamingControlException& e)
    {
        EXPECT_EQ(e.GetGUIObject(), nullptr);
    }
    // The refusal is logged once with the composite's class ID and element name.
    EXPECT_EQ(kCapture.Count("Invalid control ID -21 on Element 'GUICompositeObject'."), 1u);
}

// A child whose reading fails deep in the tree. With skipping, each level skips the rest of its
// element; when the stream ends first, the partly read tree reaches the catcher with its top,
// every level keeping what it had read. Without skipping the load fails with nothing handed on.
TEST_F(GUICompositeStreamTest, PartlyReadTreeTravelsWithTheException)
{
    CGUICompositeObject kComp(nullptr, 0, 0, 10, 10, ID(5));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(6));
    CGUICompositeObject* pkInner = new CGUICompositeObject(&kComp, 0, 0, 1, 1, ID(7));
    new CGUIObject(pkInner, 0, 0, 1, 1, ID(8));
    new CGUIObject(pkInner, 0, 0, 1, 1, ID(9));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(10));
    const std::string kText = Write(kComp);
    // The stream ends in the middle of object 9, before its height.
    const size_t t9 = kText.find("<ObjectID>9</ObjectID>");
    ASSERT_NE(t9, std::string::npos);
    // Object 9 writes its height before its ID, so the nearest height tag before that ID is its
    // own, and cutting there leaves the ID unread.
    const size_t tHeight = kText.rfind("<Height>", t9);
    ASSERT_NE(tHeight, std::string::npos);
    const std::string kTruncated = kText.substr(0, tHeight);

    for (bool bSkip : {true, false})
    {
        SCOPED_TRACE(bSkip ? "skipping" : "not skipping");
        // The factory manager's skip setting decides whether the partly read tree reaches the
        // exception.
        Factories().SetSkipCorruptedData(bSkip);
        try
        {
            delete Read(kTruncated);
            ADD_FAILURE() << "the broken child was accepted";
        }
        catch (CGUIStreamingControlException& e)
        {
            // The unique_ptr takes the top object handed over by the exception, so it is deleted
            // after the checks.
            std::unique_ptr<CGUIObject> pkTop(e.GetGUIObject());
            if (bSkip)
            {
                ASSERT_NE(pkTop, nullptr);
                EXPECT_EQ(DescribeTree(pkTop.get()), "comp#5(obj#6,comp#7(obj#8,obj#0))")
                    << "object 9 failed before its ID was read; nothing after it is read";
            }
            else
            {
                EXPECT_EQ(pkTop, nullptr);
            }
        }
    }
}

// The child count comes from outside: it never drives the reading past the first failing child
// or the end of the stream. Without skipping every bad count fails the load; with skipping the
// composite skips the rest of its element, which a too small count leaves readable.
TEST_F(GUICompositeStreamTest, ChildCountFromTheStreamIsNotTrusted)
{
    CGUICompositeObject kComp(nullptr, 0, 0, 10, 10, ID(5));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(6));
    const std::string kText = Write(kComp);
    const std::string kCount = "<ChildCount>1</ChildCount>";

    struct Case
    {
        const char* pcName;
        std::string kCount;
        bool bSkip;
        bool bThrows;
        const char* pcTree;  // null: no object
    };
    // Without skipping, every altered count fails, even 0 and -5, where the remaining child
    // element is left unread. With skipping, too large counts still throw after keeping the one
    // child read, while 0 and -5 read no child and skip the rest, which yields an empty composite.
    const Case akCases[] = {
        {"huge count, the stream ends", "<ChildCount>2147483647</ChildCount>", false, true, nullptr},
        {"one too many", "<ChildCount>2</ChildCount>", false, true, nullptr},
        {"negative count reads no child", "<ChildCount>-5</ChildCount>", false, true, nullptr},
        {"zero", "<ChildCount>0</ChildCount>", false, true, nullptr},
        {"huge count, the stream ends, skipping", "<ChildCount>2147483647</ChildCount>", true, true, "comp#5(obj#6)"},
        {"one too many, skipping", "<ChildCount>2</ChildCount>", true, true, "comp#5(obj#6)"},
        {"negative count, skipping", "<ChildCount>-5</ChildCount>", true, false, "comp#5"},
        {"zero, skipping", "<ChildCount>0</ChildCount>", true, false, "comp#5"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        Factories().SetSkipCorruptedData(k.bSkip);
        // Timed so that a count like 2147483647 cannot keep the loop running past the stream's
        // end; the limit is five seconds.
        const auto kStart = std::chrono::steady_clock::now();
        try
        {
            std::unique_ptr<CGUIObject> pk(Read(Replace(kText, kCount, k.kCount)));
            EXPECT_FALSE(k.bThrows);
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(DescribeTree(pk.get()), k.pcTree);
        }
        catch (CGUIStreamingControlException& e)
        {
            std::unique_ptr<CGUIObject> pkTop(e.GetGUIObject());
            EXPECT_TRUE(k.bThrows);
            if (k.pcTree == nullptr)
            {
                EXPECT_EQ(pkTop, nullptr);
            }
            else
            {
                ASSERT_NE(pkTop, nullptr);
                EXPECT_EQ(DescribeTree(pkTop.get()), k.pcTree);
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(5));
    }
}

TEST_F(GUICompositeStreamTest, UnknownChildClassEndsTheReading)
{
    CTraceCapture kCapture;
    CGUICompositeObject kComp(nullptr, 0, 0, 10, 10, ID(5));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(6));
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(7));
    const std::string kText = Write(kComp);
    // The first plain child's class ID is replaced by an unknown one; 36 is the length of the
    // replaced tag.
    const size_t t = kText.find("<ControlClassID>-22</ControlClassID>");
    ASSERT_NE(t, std::string::npos);
    std::string kBroken = kText;
    kBroken.replace(t, 36, "<ControlClassID>-99</ControlClassID>");
    try
    {
        delete Read(kBroken);
        ADD_FAILURE() << "an unknown class was accepted";
    }
    catch (CGUIStreamingControlException& e)
    {
        EXPECT_EQ(e.GetGUIObject(), nullptr) << "without skipping the partly read composite is deleted";
    }
    // Two lines are logged: one for the child's unknown class and one for the enclosing composite.
    EXPECT_EQ(kCapture.Count("Invalid control ID -99 on Element 'GUIObject'."), 1u);
    EXPECT_EQ(kCapture.Count("Invalid control ID -21 on Element 'GUICompositeObject'."), 1u);
}
}  // namespace
