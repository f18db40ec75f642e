// Tests of focus traversal: next and previous through trees with cyclic and stop-focus composites, as a case table.
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Builds a tree below the root from a description such as "a,k[CF]{k1,k2},b[-]": names, optional
// flags in brackets, and braces for a composite (empty braces: a composite without children).
// Flags: F focussable (composites are not by default), - not focussable, C cyclic focus,
// S stop-focus, G grayed out, I invisible, D disabled, M the open modal dialog (composites).
class CTreeBuilder
{
public:
    // Both references must outlive the builder: every object it creates is entered into the
    // caller's map under its name, so a name used twice leaves only the later object in the map.
    CTreeBuilder(CProbeLog& rkLog, std::map<std::string, CGUIObject*>& rkObjects)
        : m_rkLog(rkLog), m_rkObjects(rkObjects)
    {
    }

    // Each call starts reading from the beginning of the new text and parses one list into the
    // parent; the end check catches text the grammar stops short of, such as a stray '}' in
    // "a,b}".
    void Build(const std::string& kText, CGUICompositeObject* pkParent)
    {
        m_kText = kText;
        m_t = 0;
        List(pkParent);
        EXPECT_EQ(m_t, m_kText.size()) << "description not read to its end: " << kText;
    }

private:
    // A '}' straight after '{' ends the list before any item, which is how "e{}" yields a
    // composite without children; otherwise items follow one another as long as a comma separates
    // them.
    void List(CGUICompositeObject* pkParent)
    {
        if (Peek() == '}')
            return;
        Item(pkParent);
        while (Peek() == ',')
        {
            ++m_t;
            Item(pkParent);
        }
    }

    // Reads one name made of letters and digits, then an optional "[...]" flag group, then either
    // a braced child list (a composite) or nothing (a leaf); the object is created and named
    // before any flag is applied to it.
    void Item(CGUICompositeObject* pkParent)
    {
        std::string kName;
        while (m_t < m_kText.size() && std::isalnum(static_cast<unsigned char>(m_kText[m_t])))
            kName += m_kText[m_t++];
        std::string kFlags;
        if (Peek() == '[')
        {
            ++m_t;
            while (m_t < m_kText.size() && m_kText[m_t] != ']')
                kFlags += m_kText[m_t++];
            // Steps over the closing ']'; if the text ends without one, m_t passes the size, Peek
            // then yields '\0' and Build's end check reports the description.
            ++m_t;
        }
        // Objects are laid out side by side, 10 units apart in creation order: the first at x 0,
        // the fourth at x 30.
        const float x = static_cast<float>(10 * m_rkObjects.size());
        // IDs follow creation order from 100; in "a,b[-],k[F]{c}" a gets 100, b 101, k 102 and c
        // 103, the numbers EveryOfferIsLogged looks for in the trace.
        const int iID = 100 + static_cast<int>(m_rkObjects.size());
        CGUIObject* pkObject = nullptr;
        if (Peek() == '{')
        {
            ++m_t;
            // The composite is entered into the map before its children are read, so it takes a
            // lower ID and x than any of them.
            CProbeComposite* pkComp = new CProbeComposite(m_rkLog, kName, pkParent, x, 0.0f, 10.0f, 10.0f, ID(iID));
            m_rkObjects[kName] = pkComp;
            List(pkComp);
            EXPECT_EQ(Peek(), '}');
            ++m_t;
            pkObject = pkComp;
            // Cyclic focus and the modal dialog apply only to composites and are set once the
            // children exist; the flags in the loop below apply to leaves and composites alike.
            if (kFlags.find('C') != std::string::npos)
                pkComp->SetCyclicFocus(true);
            if (kFlags.find('M') != std::string::npos)
                CGUIComponentManager::GetInstance().GetEventHandler().SetModalDialog(pkComp);
        }
        else
        {
            pkObject = new CProbe(m_rkLog, kName, pkParent, x, 0.0f, 10.0f, 10.0f, ID(iID));
            m_rkObjects[kName] = pkObject;
        }
        for (char c : kFlags)
        {
            // Flags are applied in the order written, so in "F-" the later one wins; the qualified
            // calls reach the CGUIObject versions directly, bypassing any override in the probe
            // classes.
            if (c == 'F')
                pkObject->CGUIObject::SetFocussable(true);
            else if (c == '-')
                pkObject->CGUIObject::SetFocussable(false);
            else if (c == 'S')
                pkObject->SetStopFocus(true);
            else if (c == 'G')
                pkObject->CGUIObject::SetGrayedOut(true);
            else if (c == 'I')
                pkObject->CGUIObject::SetInvisible(true);
            else if (c == 'D')
                pkObject->CGUIObject::SetDisabled(true);
        }
    }

    // Returning '\0' past the end lets every loop above stop on a short text without its own
    // bounds check.
    char Peek() const { return m_t < m_kText.size() ? m_kText[m_t] : '\0'; }

    CProbeLog& m_rkLog;
    std::map<std::string, CGUIObject*>& m_rkObjects;
    std::string m_kText;
    size_t m_t = 0;
};

class GUIFocusTraversalTest : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_kLog.m_bFocus = false;
    }
    // Maps the focussed object back to its name by a linear search of the current tree's map,
    // answering "none" when nothing is focussed, "root" for the root and "?" for anything else.
    std::string FocusName()
    {
        CGUIObject* pk = Handler().GetFocussedObject();
        if (pk == nullptr)
            return "none";
        for (const auto& k : m_akObjects)
            if (k.second == pk)
                return k.first;
        return pk == &Root() ? "root" : "?";
    }
    // Name to object for the tree of the current case; cleared before each build so stale pointers
    // from an earlier case are never matched.
    std::map<std::string, CGUIObject*> m_akObjects;
};

// Each case: the tree, the object focussed first ("" for none), the direction and the focus after
// each walk in turn; "!x" means the walk returned false and the focus is x.
struct FocusCase
{
    const char* pcName;
    const char* pcTree;
    const char* pcStart;
    bool bNext;
    // One entry per walk; each walk starts from whatever the previous one left focussed.
    std::vector<std::string> akSteps;
};

const FocusCase akFocusCases[] = {
    {"next wraps in the root", "a,b,c", "a", true, {"b", "c", "a", "b"}},
    {"previous wraps in the root", "a,b,c", "a", false, {"c", "b", "a"}},
    {"not focussable is skipped", "a,b[-],c", "a", true, {"c", "a"}},
    {"grayed out is skipped", "a,b[G],c", "a", true, {"c"}},
    {"invisible is skipped", "a,b[I],c", "a", true, {"c"}},
    {"disabled is skipped", "a,b[D],c", "a", true, {"c"}},
    {"into and out of a composite", "a,k{k1,k2},b", "a", true, {"k1", "k2", "b", "a"}},
    {"into and out of a composite backwards", "a,k{k1,k2},b", "b", false, {"k2", "k1", "a", "b"}},
    {"nested composites", "a,k{k1,l{l1}},b", "a", true, {"k1", "l1", "b", "a"}},
    // Once focussed, a composite with children sends the next walk into them again.
    {"a focussable composite comes after its children", "x,k[F]{k1,k2},y", "k1", true, {"k2", "k", "k1"}},
    {"backwards a focussable composite comes after its children too", "x,k[F]{k1,k2},y", "k2", false,
     {"k1", "k", "k2"}},
    {"a focussed composite moves the focus into its first child", "x,k[F]{k1,k2},y", "k", true, {"k1"}},
    {"a focussed composite moves the focus into its last child", "x,k[F]{k1,k2},y", "k", false, {"k2"}},
    {"an empty focussable composite is a stop on the way", "a,e[F]{},b", "a", true, {"e", "b", "a"}},
    {"an empty composite that refuses is skipped", "a,e{},b", "a", true, {"b"}},
    {"cyclic composite wraps its own subtree", "x,k[C]{k1,k2},y", "k1", true, {"k2", "k1", "k2"}},
    {"cyclic composite wraps backwards", "x,k[C]{k1,k2},y", "k2", false, {"k1", "k2"}},
    {"cyclic composite offers itself on the turn", "x,k[CF]{k1,k2},y", "k2", true, {"k", "k1"}},
    {"cyclic composite without the focus is passed through", "k[C]{k1,k2},y", "y", true, {"k1", "k2", "k1"}},
    {"stop-focus composite ends with itself", "x,s[SF]{s1,s2},y", "s1", true, {"s2", "s", "s1"}},
    {"stop-focus composite that refuses keeps the focus", "x,s[S]{s1,s2},y", "s2", true, {"!s2"}},
    {"stop-focus leaf keeps the focus", "a,b[S],c", "b", true, {"!b"}},
    {"stop-focus inside a cyclic composite: the nearest counts", "x,k[C]{k1,s[S]{s1,s2}},y", "s2", true, {"!s2"}},
    {"alone: a full circle returns false", "a", "a", true, {"!a"}},
    {"nobody else takes it: full circle", "a,b[-],k{c[-]}", "a", true, {"!a"}},
    {"nothing focussed: the root focusses the first taker", "x[-],y,z", "", true, {"y"}},
    {"outside the open modal dialog is skipped", "m[M]{m1,m2},a,b", "m2", true, {"m1", "m2", "m1"}},
};

TEST_F(GUIFocusTraversalTest, CaseTable)
{
    // Every case reuses the same fixture, so the loop tears down focus, handler and children at
    // its end before the next tree is built.
    for (const FocusCase& k : akFocusCases)
    {
        SCOPED_TRACE(std::string(k.pcName) + ": " + k.pcTree);
        m_akObjects.clear();
        CTreeBuilder(m_kLog, m_akObjects).Build(k.pcTree, &Root());
        if (*k.pcStart != '\0')
        {
            // An ASSERT ends the whole test, not only this case, when the start name is absent
            // from the tree.
            ASSERT_TRUE(m_akObjects.count(k.pcStart));
            Handler().SetFocussedObject(m_akObjects[k.pcStart]);
        }
        else
        {
            // An empty start name means no object holds the focus, which makes the walks below
            // start from the root.
            Handler().FocusLost();
        }
        for (size_t i = 0; i < k.akSteps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            CGUIObject* pkFocussed = Handler().GetFocussedObject();
            // A walk is always started on the focussed object with no reference object, the
            // calling convention WalkOnAnUnfocussedObjectIsRefused checks; with nothing focussed
            // the root starts it instead.
            const uB_Bool bMoved = pkFocussed != nullptr
                                       ? (k.bNext ? pkFocussed->FocusNext(nullptr, false) : pkFocussed->FocusPrevious(nullptr, false))
                                       : (k.bNext ? Root().FocusNext(nullptr, false) : Root().FocusPrevious(nullptr, false));
            const std::string& kStep = k.akSteps[i];
            const bool bExpectMoved = kStep[0] != '!';
            EXPECT_EQ(bMoved, bExpectMoved);
            // For a refused walk the expected name is the step without its leading '!'.
            EXPECT_EQ(FocusName(), bExpectMoved ? kStep : kStep.substr(1));
        }
        // Each case starts from an empty root and a fresh handler, so neither the focus nor a
        // modal dialog from one case carries into the next.
        Handler().FocusLost();
        CGUIEventHandler::DeleteInstance();  // with its modal dialogs
        Root().RemoveAllChildren();
    }
}

TEST_F(GUIFocusTraversalTest, EveryOfferIsLogged)
{
    CTraceCapture kCapture;
    m_akObjects.clear();
    CTreeBuilder(m_kLog, m_akObjects).Build("a,b[-],k[F]{c}", &Root());
    Handler().SetFocussedObject(m_akObjects["a"]);
    // Clearing the trace right before a walk means only the offers made by that walk are counted.
    kCapture.Clear();
    ASSERT_TRUE(m_akObjects["a"]->FocusNext(nullptr, false));
    EXPECT_EQ(FocusName(), "c");
    // b (ID 101) refused, c (ID 103) took it.
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIObject::FocusNextDown: Calling RequestFocus() on object #101 ("), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIObject::FocusNextDown: Calling RequestFocus() on object #103 ("), 1u);
    kCapture.Clear();
    ASSERT_TRUE(m_akObjects["c"]->FocusNext(nullptr, false));
    EXPECT_EQ(FocusName(), "k");
    // From c, the last child of the focussable composite k, the next walk ends on k itself, and
    // the trace shows k being offered by the composite's own FocusNext.
    EXPECT_EQ(kCapture.Count("DEBUG: CGUICompositeObject::FocusNext: Calling RequestFocus() on object #102 ("), 1u);
    kCapture.Clear();
    ASSERT_TRUE(m_akObjects["k"]->FocusPrevious(nullptr, false));
    EXPECT_EQ(FocusName(), "c");
}

TEST_F(GUIFocusTraversalTest, WalkOnAnUnfocussedObjectIsRefused)
{
    CTraceCapture kCapture;
    m_akObjects.clear();
    CTreeBuilder(m_kLog, m_akObjects).Build("a,k{b}", &Root());
    Handler().SetFocussedObject(m_akObjects["a"]);
    // Neither b nor its parent k holds the focus, so both walks are refused, each with one
    // warning, and the focus stays on a.
    EXPECT_FALSE(m_akObjects["b"]->FocusNext(nullptr, false));
    EXPECT_FALSE(m_akObjects["k"]->FocusPrevious(nullptr, false));
    EXPECT_EQ(FocusName(), "a");
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIObject::FocusNext: Warning, called with default parameters on unfocussed "
                             "object. This offences against our calling convention.\n"),
              1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUICompositeObject::FocusPrevious: Warning, called with default parameters on "
                             "unfocussed object. This offences against our calling convention.\n"),
              1u);
}

TEST_F(GUIFocusTraversalTest, ReferenceThatIsNotAChildIsRefused)
{
    CTraceCapture kCapture;
    m_akObjects.clear();
    CTreeBuilder(m_kLog, m_akObjects).Build("a,k{b},c", &Root());
    Handler().SetFocussedObject(m_akObjects["a"]);
    CGUICompositeObject* pkK = static_cast<CGUICompositeObject*>(m_akObjects["k"]);
    // c is a child of the root, not of k, so k refuses to walk on from it and the focus does not
    // move.
    EXPECT_FALSE(pkK->FocusNext(m_akObjects["c"], true));
    EXPECT_EQ(FocusName(), "a");
    EXPECT_EQ(kCapture.Count("DEBUG: CGUICompositeObject::FocusNext: Panic, pRefObj is not a child of current object.\n"),
              1u);
}

// A focussed object without parent that cannot take the focus loses it when a walk starts on it.
TEST_F(GUIFocusTraversalTest, ParentlessUnfocussableObjectLosesTheFocus)
{
    CProbe* pkLoose = Probe("loose", nullptr, 0, 0, 10, 10);
    pkLoose->SetFocussable(false);
    Handler().SetFocussedObject(pkLoose);
    // With no parent to pass the walk to and no way to keep the focus, the walk returns false and
    // leaves nothing focussed.
    EXPECT_FALSE(pkLoose->FocusNext(nullptr, false));
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);

    CProbeComposite* pkEmpty = Group("empty", nullptr, 0, 0, 10, 10);
    Handler().SetFocussedObject(pkEmpty);
    EXPECT_FALSE(pkEmpty->FocusPrevious(nullptr, false));
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);

    // Focussable: it keeps the focus.
    pkEmpty->CGUIObject::SetFocussable(true);
    Handler().SetFocussedObject(pkEmpty);
    EXPECT_FALSE(pkEmpty->FocusNext(nullptr, false));
    EXPECT_EQ(Handler().GetFocussedObject(), pkEmpty);
    // Focus is dropped before the two parentless objects are deleted, so the handler is left
    // pointing at neither.
    Handler().FocusLost();
    delete pkLoose;
    delete pkEmpty;
}
}  // namespace
