// Tests of the trace's object-tree dump: order, indentation, class names and status words.
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

// Checks the trace's object-tree dump by building small trees under the fixture's root, capturing
// the trace lines with a CTraceCapture and comparing them with expected text. The first test
// covers depth-first order, indentation by depth, class name and ID, and the status words for
// focus, composite, invisibility and animation, and also dumps starting from a leaf and from null.
// The second nests twelve composites to show that indentation stops growing at twenty spaces. Each
// test detaches its capture from the component manager's trace before returning.
class ObjectTreeDump : public CTreeFixture
{
};

TEST_F(ObjectTreeDump, DepthFirstWithIndentationAndStatus)
{
    CGUIObject* pkPlain = new CGUIObject(&Root(), 0, 0, 10, 10, ID(5));
    CGUICompositeObject* pkGroup = new CGUICompositeObject(&Root(), 0, 0, 50, 50, ID(7));
    CGUIObject* pkInner = new CGUIObject(pkGroup, 0, 0, 10, 10, ID(-3));
    pkGroup->SetInvisible(true);
    Handler().SetFocussedObject(pkPlain);
    // This animation callback is why the inner object's line says "animated"; it is removed again
    // before the test ends.
    m_pkTimer->AddAnimationCallback(20, pkInner);

    CTraceCapture kCapture;
    // The root writes no line of its own. The header is followed by its children at one space, and
    // the group's child at three.
    CGUITrace::PrintObjectTree(&Root());
    const std::vector<std::string> akExpected = {
        "INFO: --------------------------------- DUMPING OBJECT TREE -------------------------------------\n",
        "INFO:  CGUIObject ID=5 ( focussed )\n",
        "INFO:  CGUICompositeObject ID=7 ( composite  invisible )\n",
        "INFO:    CGUIObject ID=-3 ( animated )\n",
    };
    EXPECT_EQ(kCapture.Lines(), akExpected);

    // A plain object dumps its parent's children; a null object writes nothing.
    kCapture.Clear();
    // Expects two lines: the header and the leaf itself, indented at the first level again.
    CGUITrace::PrintObjectTree(pkInner);
    EXPECT_EQ(kCapture.Lines().size(), 2u);
    EXPECT_EQ(kCapture.Lines()[1], "INFO:  CGUIObject ID=-3 ( animated )\n");
    kCapture.Clear();
    CGUITrace::PrintObjectTree(nullptr);
    EXPECT_TRUE(kCapture.Lines().empty());
    m_pkTimer->RemoveAnimationCallback(pkInner);
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kCapture);
}

TEST_F(ObjectTreeDump, IndentationStopsAtTwenty)
{
    CGUICompositeObject* pkParent = &Root();
    for (int i = 0; i < 12; ++i)
        pkParent = new CGUICompositeObject(pkParent, 0, 0, 10, 10, ID(i + 1));
    CTraceCapture kCapture;
    CGUITrace::PrintObjectTree(&Root());
    const std::vector<std::string> akLines = kCapture.Lines();
    // Thirteen lines are the header plus the twelve nested composites, since the root writes none.
    ASSERT_EQ(akLines.size(), 13u);
    for (size_t i = 1; i < akLines.size(); ++i)
    {
        const size_t uiSpaces = akLines[i].find_first_not_of(' ', 6) - 6;  // after "INFO: "
        EXPECT_EQ(uiSpaces, std::min<size_t>(2 * (i - 1) + 1, 20)) << akLines[i];
    }
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kCapture);
}
