// Tests of the behaviour interface and the decorator base: default callbacks, attaching, moving and self-deletion.
#include "Behaviour/GUICompositeBehaviour.h"
#include "GUIBehaviourDecorator.h"
#include "GUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared log that the test decorators and composites append to; SetUp clears it before each test,
// so a test can compare its exact entries and their order.
std::vector<std::string> g_akLog;

// A decorator that logs its association changes, its OnDelete call and its destruction under its
// own name, so a test can see when the base class deletes it on its own.
class CTestDecorator : public CGUIBehaviourDecorator
{
public:
    explicit CTestDecorator(const char* pcName, CGUIObject* pkObject = nullptr)
        : CGUIBehaviourDecorator(pkObject), m_kName(pcName)
    {
    }
    // WasDeleted looks for this exact entry.
    ~CTestDecorator() override { g_akLog.push_back("deleted " + m_kName); }

    using CGUIBehaviourDecorator::GetAssociatedObject;

    // Logged when the associated object is being destroyed;
    // ObjectDestructionCallsOnDeleteAndTheDecoratorGoes expects this entry before the deletion
    // entry.
    void OnDelete() override { g_akLog.push_back("OnDelete " + m_kName); }

protected:
    // The entry names both ends of the change. For example, attaching a free decorator named
    // "free" logs "changes free from none to object", as
    // ADetachedDecoratorLivesUntilItIsAttachedAndDetachedAgain expects.
    void AssociatedObjectChanges(CGUIObject* pNew) override
    {
        // Called while the decorator still holds the previous object.
        g_akLog.push_back("changes " + m_kName + (GetAssociatedObject() == nullptr ? " from none" : " from object") +
                          (pNew == nullptr ? " to none" : " to object"));
    }

private:
    std::string m_kName;
};

// A composite behaviour that logs only its destruction, so a test can check that a whole subtree
// of behaviours went away.
class CTestComposite : public CGUICompositeBehaviour
{
public:
    explicit CTestComposite(const char* pcName, CGUIObject* pkObject = nullptr)
        : CGUICompositeBehaviour(pkObject), m_kName(pcName)
    {
    }
    ~CTestComposite() override { g_akLog.push_back("deleted " + m_kName); }

    using CGUIBehaviourDecorator::GetAssociatedObject;

private:
    std::string m_kName;
};

// Decorators are attached and detached through their object; this one lets a test delete one directly.
class CDecoratorFixture : public testing::Test
{
protected:
    // The log is global and outlives each test, so every test starts from an empty log.
    void SetUp() override { g_akLog.clear(); }

    // Scans the whole log for the exact entry, so it ignores the order of entries. A name logged
    // more than once still gives true.
    bool WasDeleted(const std::string& kName) const
    {
        for (const std::string& k : g_akLog)
        {
            if (k == "deleted " + kName)
                return true;
        }
        return false;
    }

    // Both objects live as long as the fixture; a decorator still attached to one of them goes
    // when that object is destroyed.
    CGUIObject m_kObject;
    CGUIObject m_kOther;
};
}  // namespace

// A plain CGUIObject handles no event: each callback returns false. The same value v is passed for
// every coordinate and amount.
TEST(GUIBehaviour, AnObjectWithoutOverridesTakesNoEvent)
{
    CGUIObject kObject;
    // Called through a CGUIBehaviour reference, so the checks go through the behaviour interface
    // that CGUIObject implements.
    CGUIBehaviour& rk = kObject;
    const uB_Value v = 1.0f;
    EXPECT_FALSE(rk.DoClick(v, v));
    EXPECT_FALSE(rk.DoLongClick(v, v));
    EXPECT_FALSE(rk.DoDoubleClick(v, v));
    EXPECT_FALSE(rk.DoButtonDown(v, v));
    EXPECT_FALSE(rk.DoButtonUp(v, v));
    EXPECT_FALSE(rk.DoDrag(v, v, v, v));
    EXPECT_FALSE(rk.DoDragEnd(v, v));
    EXPECT_FALSE(rk.DoMouseEnter(v, v));
    EXPECT_FALSE(rk.DoMouseLeave(v, v));
    EXPECT_FALSE(rk.DoMouseMove(v, v));
    EXPECT_FALSE(rk.Decrease());
    EXPECT_FALSE(rk.Increase());
    EXPECT_FALSE(rk.DoKeyDown(GK_ACTION, 0));
    EXPECT_FALSE(rk.DoKeyUp(GK_ACTION, 0));
    EXPECT_FALSE(rk.DoChar(65, GK_A, 0));
    EXPECT_FALSE(rk.DoScroll(v, v, v, true));
    EXPECT_FALSE(rk.DoUserEvent(nullptr));
    EXPECT_FALSE(rk.DoScale(v));
    EXPECT_STREQ(CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID, "BehaviourClassID");
    EXPECT_STREQ(CGUIBehaviour::XMLTAG_BEHAVIOURCOUNT, "BehaviourCount");
}

TEST_F(CDecoratorFixture, ANewBehaviourReplacesAndDeletesTheOldOne)
{
    CTestDecorator* pkFirst = new CTestDecorator("first", &m_kObject);
    EXPECT_EQ(m_kObject.GetBehaviour(), pkFirst);
    EXPECT_EQ(pkFirst->GetAssociatedObject(), &m_kObject);

    m_kObject.SetBehaviour(pkFirst);  // the same again changes nothing
    EXPECT_FALSE(WasDeleted("first"));

    CTestDecorator* pkSecond = new CTestDecorator("second");
    // Setting a different behaviour deletes the one it replaces; setting nullptr below deletes the
    // current one.
    m_kObject.SetBehaviour(pkSecond);
    EXPECT_TRUE(WasDeleted("first"));
    EXPECT_EQ(m_kObject.GetBehaviour(), pkSecond);

    m_kObject.SetBehaviour(nullptr);
    EXPECT_TRUE(WasDeleted("second"));
    EXPECT_EQ(m_kObject.GetBehaviour(), nullptr);
}

TEST_F(CDecoratorFixture, ADetachedDecoratorLivesUntilItIsAttachedAndDetachedAgain)
{
    CTestDecorator* pk = new CTestDecorator("free");
    EXPECT_EQ(pk->GetAssociatedObject(), nullptr);
    EXPECT_FALSE(WasDeleted("free"));
    m_kObject.SetBehaviour(pk);
    // Constructed without an object, the decorator logged nothing; attaching it logs only the
    // change and deletes nothing.
    EXPECT_EQ(g_akLog, (std::vector<std::string>{"changes free from none to object"}));
    m_kObject.SetBehaviour(nullptr);
    // Detaching logs the change to none first and then deletes the decorator, because nothing else
    // holds it.
    EXPECT_EQ(g_akLog, (std::vector<std::string>{"changes free from none to object", "changes free from object to none",
                                                 "deleted free"}));
}

TEST_F(CDecoratorFixture, MovingADecoratorToAnotherObjectLeavesTheFirstWithout)
{
    CTestDecorator* pk = new CTestDecorator("moved", &m_kObject);
    // Setting it on another object moves it: the first object loses it, but it is not deleted.
    m_kOther.SetBehaviour(pk);
    EXPECT_FALSE(WasDeleted("moved"));
    EXPECT_EQ(m_kObject.GetBehaviour(), nullptr);
    EXPECT_EQ(m_kOther.GetBehaviour(), pk);
    EXPECT_EQ(pk->GetAssociatedObject(), &m_kOther);
}

TEST_F(CDecoratorFixture, JoiningACompositeBehaviourDetachesFromTheObject)
{
    CTestDecorator* pk = new CTestDecorator("child", &m_kObject);
    CTestComposite* pkComposite = new CTestComposite("composite", &m_kOther);
    // Joining the composite takes the decorator off m_kObject without deleting it.
    pkComposite->AddBehaviour(pk, false);
    EXPECT_FALSE(WasDeleted("child"));
    EXPECT_EQ(m_kObject.GetBehaviour(), nullptr);
    EXPECT_EQ(pk->GetAssociatedObject(), &m_kOther) << "a child acts for its composite's object";
    EXPECT_EQ(pkComposite->GetBehaviourList().GetQuantity(), 1u);

    // Taken out of the composite, it has nothing left and deletes itself.
    pkComposite->RemoveBehaviour(pk);
    EXPECT_TRUE(WasDeleted("child"));
    EXPECT_TRUE(pkComposite->GetBehaviourList().IsEmpty());
}

TEST_F(CDecoratorFixture, NestedTwoDeepTheOutermostCompositesObjectIsTheAssociatedOne)
{
    CTestComposite* pkOuter = new CTestComposite("outer", &m_kObject);
    CTestComposite* pkInner = new CTestComposite("inner");
    CTestDecorator* pkLeaf = new CTestDecorator("leaf");
    pkInner->AddBehaviour(pkLeaf, false);
    // The leaf joined the inner composite while the inner had no object; once the inner joins the
    // outer, both report the outer composite's object.
    pkOuter->AddBehaviour(pkInner, true);
    EXPECT_EQ(pkLeaf->GetAssociatedObject(), &m_kObject);
    EXPECT_EQ(pkInner->GetAssociatedObject(), &m_kObject);

    // Deleting the object detaches the outer composite, which lets go of its whole subtree.
    g_akLog.clear();
    {
        // Created on the heap so that its deletion happens inside the test and its effect shows in
        // the log.
        CGUIObject* pkObject = new CGUIObject();
        pkObject->SetBehaviour(pkOuter);  // moves from m_kObject
        EXPECT_EQ(m_kObject.GetBehaviour(), nullptr);
        delete pkObject;
    }
    EXPECT_TRUE(WasDeleted("outer"));
    EXPECT_TRUE(WasDeleted("inner"));
    EXPECT_TRUE(WasDeleted("leaf"));
}

TEST_F(CDecoratorFixture, AChildMovedToAnotherCompositeStaysThere)
{
    CTestComposite* pkA = new CTestComposite("A", &m_kObject);
    CTestComposite* pkB = new CTestComposite("B", &m_kOther);
    CTestDecorator* pk = new CTestDecorator("child");
    pkA->AddBehaviour(pk, false);
    // Adding the child to B takes it out of A without deleting it.
    pkB->AddBehaviour(pk, true);
    EXPECT_FALSE(WasDeleted("child"));
    EXPECT_TRUE(pkA->GetBehaviourList().IsEmpty());
    EXPECT_EQ(pkB->GetBehaviourList().GetQuantity(), 1u);
    EXPECT_EQ(pk->GetAssociatedObject(), &m_kOther);
    // Adding it again to its own composite changes nothing.
    pkB->AddBehaviour(pk, false);
    EXPECT_EQ(pkB->GetBehaviourList().GetQuantity(), 1u);
}

TEST_F(CDecoratorFixture, DeletingADecoratorClearsItsObjectAndItsComposite)
{
    CTestDecorator* pkOwned = new CTestDecorator("owned", &m_kObject);
    // Deleting an attached decorator directly leaves its object with no behaviour.
    delete pkOwned;
    EXPECT_EQ(m_kObject.GetBehaviour(), nullptr);

    CTestComposite* pkComposite = new CTestComposite("composite", &m_kOther);
    CTestDecorator* pkChild = new CTestDecorator("child");
    pkComposite->AddBehaviour(pkChild, false);
    // Deleting a child takes it out of its composite's list; the composite itself stays attached
    // to m_kOther.
    delete pkChild;
    EXPECT_TRUE(pkComposite->GetBehaviourList().IsEmpty());
    EXPECT_EQ(m_kOther.GetBehaviour(), pkComposite);
}

TEST_F(CDecoratorFixture, ObjectDestructionCallsOnDeleteAndTheDecoratorGoes)
{
    CGUIObject* pkObject = new CGUIObject();
    // The constructor attaches the decorator, and the object deletes it from here on, so the
    // pointer is not kept.
    new CTestDecorator("last", pkObject);
    // Cleared so that the first and last entries come only from the object's deletion.
    g_akLog.clear();
    delete pkObject;
    ASSERT_FALSE(g_akLog.empty());
    EXPECT_EQ(g_akLog.front(), "OnDelete last");
    EXPECT_EQ(g_akLog.back(), "deleted last");
}

TEST_F(CDecoratorFixture, CloneOfTheBaseIsAttachedToNothingAndHasNoTag)
{
    CTestDecorator* pk = new CTestDecorator("source", &m_kObject);
    pk->SetXMLTag(uB_String("SomeBehaviour"));
    // The qualified call runs the base class Clone and skips any override. The clone has an empty
    // tag and is not a composite, and the source stays on m_kObject.
    CGUIBehaviourDecorator* pkClone = static_cast<CGUIBehaviourDecorator*>(pk)->CGUIBehaviourDecorator::Clone();
    EXPECT_TRUE(pkClone->GetXMLTag().IsEmpty());
    EXPECT_FALSE(pkClone->IsCompositeBehaviour());
    EXPECT_EQ(m_kObject.GetBehaviour(), pk);
    // Attached to nothing: attaching and detaching it deletes it, which leaves no leak behind.
    m_kOther.SetBehaviour(pkClone);
    EXPECT_EQ(m_kOther.GetBehaviour(), pkClone);
    m_kOther.SetBehaviour(nullptr);
    // A temporary composite with no object checks the flag the other way; it is destroyed at the
    // end of this statement.
    EXPECT_TRUE(CTestComposite("c").IsCompositeBehaviour());
}
