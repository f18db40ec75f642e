// CGUIAnimationHandler: IDs, registry and lookups, deletion policy for destroyed objects, removal loops, chains by ID.
#include "AnimationTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Anims and Rec are made public here because the case tables' lambdas are not members of the
// fixture and reach it only through the reference they are given.
class CAnimationHandlerTest : public CAnimationFixture
{
public:
    // For the case tables' builders.
    using CAnimationFixture::Anims;
    using CAnimationFixture::Rec;
};

// Copies the handler's list into a std::vector in the list's own iteration order, so gmock
// matchers such as ElementsAre can check both content and order.
std::vector<CGUIAnimation*> ToVector(const CGUIAnimationHandler::AnimationPtrList& rkList)
{
    std::vector<CGUIAnimation*> ak;
    for (uB_TIterator<CGUIAnimation*> kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
        ak.push_back(*kIter);
    return ak;
}
}  // namespace

// A freshly set up handler deletes the animations of a destroyed object (DP_REMOVE) and uses a
// step time of 20.
TEST_F(CAnimationHandlerTest, SettingsAfterConstruction)
{
    EXPECT_EQ(Anims().GetDeletionPolicy(), CGUIAnimationHandler::DP_REMOVE);
    EXPECT_EQ(Anims().GetDefaultStepTime(), 20u);
}

TEST_F(CAnimationHandlerTest, GeneratedIDs)
{
    // Each case builds a registry, then asks for the next ID.
    struct Case
    {
        const char* pcName;
        std::function<void(CAnimationHandlerTest&, std::vector<CRecAnimation*>&)> kBuild;
        uB_UInt uiNext;
    };
    // Each case starts from an empty registry, where Rec hands out 1, 2, 3 in order unless the
    // case moves an ID with SetID.
    const Case akCases[] = {
        {"the first is 1", [](CAnimationHandlerTest&, std::vector<CRecAnimation*>&) {}, 1},
        {"after 1, 2, 3 with 3 last comes 4",
         [](CAnimationHandlerTest& t, std::vector<CRecAnimation*>& ak) {
             for (int i = 0; i < 3; ++i)
                 ak.push_back(t.Rec("x"));
         },
         4},
        {"last 3 with 4 present gives 5",
         [](CAnimationHandlerTest& t, std::vector<CRecAnimation*>& ak) {
             for (int i = 0; i < 3; ++i)
                 ak.push_back(t.Rec("x"));
             // The IDs are now 4, 2 and 3; 4 is in use, so the next one after 3 that is free is 5.
             t.Anims().SetID(ak[0], 4);
         },
         5},
        {"a gap below the last ID is not reused",
         [](CAnimationHandlerTest& t, std::vector<CRecAnimation*>& ak) {
             for (int i = 0; i < 3; ++i)
                 ak.push_back(t.Rec("x"));
             // Removing the animation with ID 2 leaves 1 and 3; the expected 4 shows that the
             // freed 2 is passed over.
             t.Anims().RemoveAnimation(ak[1]);
         },
         4},
        {"after the highest ID the count wraps past 0",
         [](CAnimationHandlerTest& t, std::vector<CRecAnimation*>& ak) {
             ak.push_back(t.Rec("x"));
             ak.push_back(t.Rec("x"));
             // The IDs were 1 and 2; moving the second to 4294967295 frees 2, and counting on past
             // 0 meets the taken 1 before it reaches 2.
             t.Anims().SetID(ak[1], 4294967295u);
         },
         2},
        {"... to 1 when 1 is free",
         [](CAnimationHandlerTest& t, std::vector<CRecAnimation*>& ak) {
             ak.push_back(t.Rec("x"));
             // The only animation leaves 1 for 4294967295, so after wrapping past 0 the first
             // candidate, 1, is free.
             t.Anims().SetID(ak[0], 4294967295u);
         },
         1},
    };
    for (const Case& k : akCases)
    {
        std::vector<CRecAnimation*> ak;
        k.kBuild(*this, ak);
        EXPECT_EQ(Anims().GenerateAnimationId(), k.uiNext) << k.pcName;
        // GenerateAnimationId only reports the ID, because the animation created right after it
        // still receives the same number.
        CRecAnimation* pkNew = Rec("new");
        EXPECT_EQ(pkNew->GetID(), k.uiNext) << k.pcName;
        // Every case expects numbering from an empty registry, so the registry is emptied before
        // the next case.
        Anims().RemoveAllAnimations();
    }
}

TEST_F(CAnimationHandlerTest, ChainIDsFollowTheSameRulesInTheirOwnSpace)
{
    // Two animations take the animation IDs 1 and 2, yet the chains below still start at 1, so
    // chain IDs are counted separately.
    Rec("a");
    Rec("b");
    // Constructing a chain is enough for the handler to know it: no add call is made, yet the
    // chain has an ID and is counted below.
    CGUIAnimationChain* pk1 = new CGUIAnimationChain();
    CGUIAnimationChain* pk2 = new CGUIAnimationChain();
    EXPECT_EQ(pk1->GetID(), 1u);
    EXPECT_EQ(pk2->GetID(), 2u);
    Anims().SetID(pk2, 4294967295u);
    EXPECT_EQ(Anims().GenerateAnimationChainId(), 2u) << "past 0 and the taken 1";
    EXPECT_EQ(Anims().GetAnimationChain(4294967295u), pk2);
    // Re-keying pk2 did not add an entry, because the handler still holds two chains.
    EXPECT_EQ(Anims().GetAnimationChains()->GetQuantity(), 2u);
}

// A null animation is refused with ID 0, and nothing was filed among the animations that have no
// object.
TEST_F(CAnimationHandlerTest, NullIsRefusedWithIDZero)
{
    EXPECT_EQ(Anims().AddAnimation(nullptr), 0u);
    EXPECT_EQ(Anims().GetAnimations(nullptr).GetQuantity(), 0u);
}

TEST_F(CAnimationHandlerTest, SetIDChecksForCollisions)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    CGUIAnimationChain* pkC1 = new CGUIAnimationChain();
    CGUIAnimationChain* pkC2 = new CGUIAnimationChain();
    // Records trace output from here on so the collision errors can be counted.
    CTraceCapture kTrace;
    // Setting an animation or a chain to the ID it already has is not treated as a collision.
    Anims().SetID(pkA, 1);
    Anims().SetID(pkC1, 1);
    EXPECT_THAT(kTrace.Lines(), IsEmpty()) << "its own ID changes nothing";
    // ID 2 belongs to b, so a keeps 1 and one collision error is traced; pkC2 below runs into
    // chain 1 the same way.
    Anims().SetID(pkA, 2);
    EXPECT_EQ(pkA->GetID(), 1u);
    Anims().SetID(pkC2, 1);
    EXPECT_EQ(pkC2->GetID(), 2u);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIAnimationHandler::SetID: Can't change ID of Animation: collision!\n"), 1u);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIAnimationHandler::SetID: Can't change ID of AnimationChain: collision!\n"), 1u);
    // A free ID is accepted, and the lookup by ID finds the animation under it.
    Anims().SetID(pkB, 9);
    EXPECT_EQ(Anims().GetAnimation(9), pkB);
}

TEST_F(CAnimationHandlerTest, LookupsByObject)
{
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10);
    CProbe* pkOther = Probe("other", &Root(), 0, 0, 10, 10);
    CRecAnimation* pkA = Rec("a", 100, 10, pkObj);
    CRecAnimation* pkFree = Rec("free");
    CRecAnimation* pkB = Rec("b", 100, 10, pkObj);
    Rec("c", 100, 10, pkOther);
    CRecAnimation* pkD = Rec("d", 100, 10, pkObj);
    // GetAnimations lists the object's animations in the order they were registered, while
    // GetAnimationsOfObject lists the same ones newest first.
    EXPECT_THAT(ToVector(Anims().GetAnimations(pkObj)), ElementsAre(pkA, pkB, pkD));
    EXPECT_THAT(ToVector(Anims().GetAnimationsOfObject(pkObj)), ElementsAre(pkD, pkB, pkA));
    // With nullptr, GetAnimations returns the animations that have no object, but
    // GetAnimationsOfObject returns none.
    EXPECT_THAT(ToVector(Anims().GetAnimations(nullptr)), ElementsAre(pkFree));
    EXPECT_THAT(ToVector(Anims().GetAnimationsOfObject(nullptr)), IsEmpty());
    EXPECT_TRUE(Anims().ObjHasAnimations(pkObj));
    CProbe* pkBare = Probe("bare", &Root(), 0, 0, 10, 10);
    EXPECT_FALSE(Anims().ObjHasAnimations(pkBare));
}

TEST_F(CAnimationHandlerTest, RemovingAnUnregisteredAnimationReturnsFalseAndDeletesNothing)
{
    CRecAnimation* pkA = Rec("a");
    Anims().NotifyOfDestruction(static_cast<CGUIAnimation*>(pkA));  // out of the registry, alive
    // The handler no longer holds a, so removing it fails and a stays alive.
    EXPECT_FALSE(Anims().RemoveAnimation(pkA));
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
    // Neither an ID that no animation has nor DUMMY_ANIMATION matches a registered animation.
    EXPECT_FALSE(Anims().RemoveAnimation(static_cast<AnimationHandle_t>(5)));
    EXPECT_FALSE(Anims().RemoveAnimation(DUMMY_ANIMATION));
    // Since the handler dropped a, the test must delete it itself.
    delete pkA;
    CRecAnimation* pkB = Rec("b");
    // Removing by a registered ID deletes the animation and brings the live count to 0.
    EXPECT_TRUE(Anims().RemoveAnimation(static_cast<AnimationHandle_t>(pkB->GetID())));
    EXPECT_EQ(m_kAnimLog.m_iLive, 0);
}

TEST_F(CAnimationHandlerTest, RemoveAllSurvivesEntriesVanishingUnderIt)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    CRecAnimation* pkC = Rec("c");
    Rec("d");
    // Deleting a takes c with it (an observer of the application may do that).
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    // Deleting a runs this callback, which removes c while RemoveAllAnimations is still walking
    // the registry and has not reached c yet.
    kObs.On(CGUIAnimation::ANIMATION_DELETED, [&] { Anims().RemoveAnimation(pkC); });
    (void)pkB;
    Anims().RemoveAllAnimations();
    // All four animations are gone, each deleted once, and nothing is left in the registry.
    EXPECT_EQ(m_kAnimLog.m_iLive, 0);
    EXPECT_EQ(Anims().GetAnimations(nullptr).GetQuantity(), 0u);
}

TEST_F(CAnimationHandlerTest, RemoveAllOfOneObject)
{
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10);
    Rec("a", 100, 10, pkObj);
    CRecAnimation* pkFree = Rec("free");
    Rec("b", 100, 10, pkObj);
    // Only obj's two animations are deleted; the free one stays registered under its ID.
    Anims().RemoveAllAnimations(pkObj);
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
    EXPECT_EQ(Anims().GetAnimation(pkFree->GetID()), pkFree);
}

TEST_F(CAnimationHandlerTest, DestroyingAnObjectUnderDPRemoveDeletesItsAnimations)
{
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10, 5);
    CRecAnimation* pkA = Rec("a", 100, 10, pkObj);
    CRecAnimation* pkFree = Rec("free");
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    pkA->StartAnimation();
    // Earlier log entries are taken away so the check below sees only what deleting the object
    // causes.
    m_kAnimLog.Take();
    delete pkObj;
    // Under DP_REMOVE the running animation is first stopped and then deleted, while the animation
    // without an object is untouched.
    EXPECT_THAT(Only("obs"), ElementsAre("obs:STOPPED(?)", "obs:DELETED(?)"));
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
    EXPECT_EQ(Anims().GetAnimation(pkFree->GetID()), pkFree);
}

TEST_F(CAnimationHandlerTest, UnderDPStopTheAnimationWaitsForANewObjectOfTheSameID)
{
    Anims().SetDeletionPolicy(CGUIAnimationHandler::DP_STOP);
    // The trailing 5 is the probe's object ID, the value that ID(5) names, and tying the animation
    // to it lets the animation find a later object.
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10, 5);
    CRecAnimation* pkA = Rec("a", 100, 10, pkObj);
    pkA->SetAnimatedObjectID(ID(5));
    pkA->SetMove(10.0f, 110.0f);
    pkA->StartAnimation();
    RunTo(50);
    // The object is destroyed halfway through the move from 10 to 110.
    delete pkObj;
    // Under DP_STOP the animation is stopped and loses its object pointer, but it keeps the object
    // ID and stays registered.
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_EQ(pkA->GetAnimatedObject(), nullptr);
    EXPECT_EQ(pkA->GetAnimatedObjectID(), ID(5));
    EXPECT_EQ(Anims().GetAnimation(pkA->GetID()), pkA);
    RunTo(100);
    // The dialog is loaded again: a new object with the same ID.
    CProbe* pkAgain = Probe("again", &Root(), 0, 0, 10, 10, 5);
    // Restarting looks the object up again by ID 5 and finds the new probe.
    pkA->StartAnimation();
    EXPECT_EQ(pkA->GetAnimatedObject(), pkAgain);
    EXPECT_EQ(pkAgain->GetRelXPos(), 10.0f) << "the start value is applied to the new object";
    RunTo(150);
    // At 150, which is 50 ms after the restart, x is 60, halfway from 10 to 110 once more.
    EXPECT_EQ(pkAgain->GetRelXPos(), 60.0f);
}

TEST_F(CAnimationHandlerTest, AnUnknownPolicyLeavesTheAnimationsAlone)
{
    // 7 is neither of the named policies, and with it the handler leaves the destroyed object's
    // animation registered and still pointing at it.
    Anims().SetDeletionPolicy(static_cast<CGUIAnimationHandler::DeletionPolicy_t>(7));
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10, 5);
    CRecAnimation* pkA = Rec("a", 100, 10, pkObj);
    delete pkObj;
    EXPECT_EQ(Anims().GetAnimation(pkA->GetID()), pkA);
    pkA->SetAnimatedObject(nullptr);  // it would dangle
}

TEST_F(CAnimationHandlerTest, StopAllStopsEveryAnimation)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    pkA->StartAnimation();
    pkB->StartAnimation();
    Anims().StopAllAnimations();
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_FALSE(pkB->IsAnimating());
}

TEST_F(CAnimationHandlerTest, ChainsByID)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    CGUIAnimationChain* pk1 = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CGUIAnimationChain* pk2 = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    pk1->AddAnimation(pkA, 0);
    pk2->AddAnimation(pkB, 0);
    // 99 names no chain, so nothing starts.
    Anims().StartAnimationChain(99);
    EXPECT_FALSE(pkA->IsAnimating());
    // Starting by ID starts only that chain's animation.
    Anims().StartAnimationChain(pk2->GetID());
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_TRUE(pkB->IsAnimating());
    Anims().StopAnimationChain(pk2->GetID());
    EXPECT_FALSE(pkB->IsAnimating());
    // The calls ending in All act on both chains.
    Anims().StartAllAnimationChains();
    EXPECT_TRUE(pkA->IsAnimating() && pkB->IsAnimating());
    Anims().StopAllAnimationChains();
    EXPECT_FALSE(pkA->IsAnimating() || pkB->IsAnimating());
}

TEST_F(CAnimationHandlerTest, RemovingChainsDeletesTheirAnimationsAndDeInitDeletesEverything)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    CGUIAnimationChain* pk1 = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CGUIAnimationChain* pk2 = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    pk1->AddAnimation(pkA, 0);
    pk1->AddAnimation(pkA, 0);  // held twice, deleted once
    pk2->AddAnimation(pkB, 0);
    Rec("loose");
    // Removing the chains deletes a and b, and a, which was added twice, is deleted only once.
    Anims().RemoveAllAnimationChains();
    // Only the loose animation, which belongs to no chain, is still alive.
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
    EXPECT_EQ(Anims().GetAnimationChains()->GetQuantity(), 0u);
    // A new chain registers itself with the handler, so DeleteInstance finds both a chain and an
    // animation to clear.
    new CGUIAnimationChain();
    CGUIAnimationHandler::DeleteInstance();
    EXPECT_EQ(m_kAnimLog.m_iLive, 0);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasAnimationHandler());
}

TEST_F(CAnimationHandlerTest, RemovingAChainThatIsNotRegisteredReturnsFalse)
{
    CGUIAnimationChain* pk = new CGUIAnimationChain();
    // This unregisters the chain without deleting it, so the removal below fails and the test
    // deletes the chain itself.
    Anims().NotifyOfDestruction(pk);
    EXPECT_FALSE(Anims().RemoveAnimationChain(pk));
    EXPECT_FALSE(Anims().RemoveAnimationChain(nullptr));
    delete pk;
}

TEST_F(CAnimationHandlerTest, AChainStartedOnTheWayKeepsNoAnimationOfTheDestroyedObject)
{
    // The same scene runs under both deletion policies, and each pass clears the registry at its
    // end.
    for (auto ePolicy : {CGUIAnimationHandler::DP_STOP, CGUIAnimationHandler::DP_REMOVE})
    {
        Anims().SetDeletionPolicy(ePolicy);
        CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10, 5);
        // The chain's second animation is registered before its first one: stopping the first
        // starts the second after the walk over the registry has passed it.
        CRecAnimation* pkSecond = Rec("second", 100, 10, pkObj);
        CRecAnimation* pkFirst = Rec("first", 100, 10, pkObj);
        // Only the second animation is tied to ID 5, so under DP_STOP it is the one kept for a
        // later object.
        pkSecond->SetAnimatedObjectID(ID(5));
        CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
        pkChain->AddAnimation(pkFirst, 0);
        pkChain->AddAnimation(pkSecond, 0);
        pkChain->StartAnimation();
        // After 30 ms the first animation is running and the second is still waiting its turn in
        // the chain.
        RunFor(30);
        delete pkObj;
        // Neither policy leaves an animation filed under the destroyed object, not even the second
        // one, which the chain started while the handler was already walking the registry.
        EXPECT_FALSE(Anims().ObjHasAnimations(pkObj)) << ePolicy;
        if (ePolicy == CGUIAnimationHandler::DP_STOP)
        {
            // Under DP_STOP the second animation is stopped as well and keeps its object ID.
            EXPECT_FALSE(pkSecond->IsAnimating());
            EXPECT_EQ(pkSecond->GetAnimatedObjectID(), ID(5));
        }
        else
        {
            // Under DP_REMOVE both recording animations are deleted.
            EXPECT_EQ(m_kAnimLog.m_iLive, 0);
        }
        RunFor(300);  // nothing steps on the destroyed object
        // Clearing the chains and animations lets the next policy's pass start from an empty
        // registry.
        Anims().RemoveAllAnimationChains();
        Anims().RemoveAllAnimations();
    }
}
