// Tests of the factory base: the descriptor catalogue of each kind and the create operations that create nothing.
#include "GUIFactory.h"
#include "GUIComponentManager.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The operations of one kind, so that every case runs against all six catalogues.
template <class Descriptor>
struct TKind
{
    // The getter of each kind fills an array of that kind's descriptors, so one typedef serves
    // both the getter signature and the arrays the checks build.
    typedef uB_TArray<Descriptor> Vector;
    const char* pcName;
    // Registering reports success as uB_Bool; the checks expect true for every registration,
    // duplicate IDs included.
    uB_Bool (CGUIFactory::*pfRegister)(Descriptor);
    // The ID is taken by const reference, so the plain int of each case converts to a temporary at
    // the call.
    void (CGUIFactory::*pfUnregister)(const uB_Int&);
    void (CGUIFactory::*pfGet)(Vector&) const;
};

// Joins the entries in array order as "name#id" separated by commas, so an empty array gives ""
// and {a,1},{b,2} gives "a#1,b#2"; the order the catalogue keeps is therefore part of every
// comparison.
template <class Descriptor>
std::string Names(const uB_TArray<Descriptor>& rkVector)
{
    std::string k;
    for (uB_UInt i = 0; i < rkVector.GetQuantity(); ++i)
        k += std::string(i > 0 ? "," : "") + rkVector[i].m_kClassName + "#" + std::to_string(rkVector[i].m_iID);
    return k;
}

// What a kind's catalogue holds, read through its own getter.
template <class Descriptor>
std::string Catalogue(const CGUIFactory& rkFactory, const TKind<Descriptor>& rkKind)
{
    // Starts from an empty array because the getter appends, as CheckGetAppends shows; a reused
    // array would mix earlier contents into the result.
    uB_TArray<Descriptor> kVector;
    (rkFactory.*rkKind.pfGet)(kVector);
    return Names(kVector);
}

// Each case uses a fresh factory, registers its IDs under the names a, b, c in order, unregisters
// one ID and compares what is left; the expectations show that one call removes only the first
// matching entry and that the last entry moves into the freed slot (removing 1 from 1,2,3 leaves
// "c#3,b#2").
template <class Descriptor>
void CheckRegisterAndUnregister(const TKind<Descriptor>& rkKind)
{
    SCOPED_TRACE(rkKind.pcName);
    struct Case
    {
        const char* pcName;
        std::vector<int> aiRegistered;
        int iUnregistered;
        const char* pcLeft;
    };
    // Names a, b, c... in registration order tell which of two equal IDs went.
    const Case akCases[] = {
        {"equal IDs stand side by side; the earlier goes", {5, 5}, 5, "b#5"},
        {"the first goes, the last takes its place", {1, 2, 3}, 1, "c#3,b#2"},
        {"the last goes, the order stays", {1, 2, 3}, 3, "a#1,b#2"},
        {"the middle goes", {1, 2, 3}, 2, "a#1,c#3"},
        {"an ID not registered changes nothing", {1, 2}, 7, "a#1,b#2"},
        {"the only one goes", {4}, 4, ""},
        {"nothing registered", {}, 4, ""},
    };
    // Only three names exist, so no case may register more than three IDs.
    static const char* const apcNames[] = {"a", "b", "c"};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIFactory kFactory;
        for (size_t i = 0; i < k.aiRegistered.size(); ++i)
            EXPECT_TRUE((kFactory.*rkKind.pfRegister)(Descriptor(k.aiRegistered[i], apcNames[i], nullptr)));
        (kFactory.*rkKind.pfUnregister)(k.iUnregistered);
        EXPECT_EQ(Catalogue(kFactory, rkKind), k.pcLeft);
    }
}

// The caller's array already holds x#8 and y#9; the getter must leave them and put its own entries
// behind them, and reading must not alter the catalogue.
template <class Descriptor>
void CheckGetAppends(const TKind<Descriptor>& rkKind)
{
    SCOPED_TRACE(rkKind.pcName);
    CGUIFactory kFactory;
    (kFactory.*rkKind.pfRegister)(Descriptor(1, "own1", nullptr));
    (kFactory.*rkKind.pfRegister)(Descriptor(2, "own2", nullptr));
    uB_TArray<Descriptor> kVector;
    kVector.AddElement(Descriptor(8, "x", nullptr), true);
    kVector.AddElement(Descriptor(9, "y", nullptr), true);
    (kFactory.*rkKind.pfGet)(kVector);
    EXPECT_EQ(Names(kVector), "x#8,y#9,own1#1,own2#2");
    EXPECT_EQ(Catalogue(kFactory, rkKind), "own1#1,own2#2") << "the catalogue itself is unchanged";
}

// Each kind binds its own register, unregister and getter; texts pair RegisterText with
// GetTextTypes.
const TKind<ControlDescriptor> kControls = {"controls", &CGUIFactory::RegisterControl, &CGUIFactory::UnregisterControl,
                                            &CGUIFactory::GetControls};
const TKind<BehaviourDescriptor> kBehaviours = {"behaviours", &CGUIFactory::RegisterBehaviour,
                                                &CGUIFactory::UnregisterBehaviour, &CGUIFactory::GetBehaviours};
const TKind<CommandDescriptor> kCommands = {"commands", &CGUIFactory::RegisterCommand, &CGUIFactory::UnregisterCommand,
                                            &CGUIFactory::GetCommands};
const TKind<LayouterDescriptor> kLayouters = {"layouters", &CGUIFactory::RegisterLayouter,
                                              &CGUIFactory::UnregisterLayouter, &CGUIFactory::GetLayouters};
const TKind<TextTypeDescriptor> kTexts = {"texts", &CGUIFactory::RegisterText, &CGUIFactory::UnregisterText,
                                          &CGUIFactory::GetTextTypes};
const TKind<AnimationDescriptor> kAnimations = {"animations", &CGUIFactory::RegisterAnimation,
                                                &CGUIFactory::UnregisterAnimation, &CGUIFactory::GetAnimations};

// Gives a real, non-null function address, so a test can check that the callback travels with the
// descriptor.
CGUIObject* CreateNothing() { return nullptr; }

TEST(GUIFactory, RegisterAndUnregisterInEveryCatalogue)
{
    CheckRegisterAndUnregister(kControls);
    CheckRegisterAndUnregister(kBehaviours);
    CheckRegisterAndUnregister(kCommands);
    CheckRegisterAndUnregister(kLayouters);
    CheckRegisterAndUnregister(kTexts);
    CheckRegisterAndUnregister(kAnimations);
}

TEST(GUIFactory, GetAppendsBehindWhatTheCallersArrayHolds)
{
    CheckGetAppends(kControls);
    CheckGetAppends(kBehaviours);
    CheckGetAppends(kCommands);
    CheckGetAppends(kLayouters);
    CheckGetAppends(kTexts);
    CheckGetAppends(kAnimations);
}

// Each kind keeps its own catalogue: registering and unregistering one kind leaves the others.
TEST(GUIFactory, KindsKeepSeparateCataloguesAndClearEmptiesAll)
{
    CGUIFactory kFactory;
    kFactory.RegisterControl(ControlDescriptor(1, "ctl", &CreateNothing));
    kFactory.RegisterBehaviour(BehaviourDescriptor(1, "bhv", nullptr));
    kFactory.RegisterCommand(CommandDescriptor(1, "cmd", nullptr));
    kFactory.RegisterLayouter(LayouterDescriptor(1, "lay", nullptr));
    kFactory.RegisterText(TextTypeDescriptor(1, "txt", nullptr));
    kFactory.RegisterAnimation(AnimationDescriptor(1, "ani", nullptr));
    // Every kind uses ID 1, so this removal shows that unregistering reaches the behaviour
    // catalogue alone.
    kFactory.UnregisterBehaviour(1);
    EXPECT_EQ(Catalogue(kFactory, kControls), "ctl#1");
    EXPECT_EQ(Catalogue(kFactory, kBehaviours), "");
    EXPECT_EQ(Catalogue(kFactory, kCommands), "cmd#1");
    EXPECT_EQ(Catalogue(kFactory, kLayouters), "lay#1");
    EXPECT_EQ(Catalogue(kFactory, kTexts), "txt#1");
    EXPECT_EQ(Catalogue(kFactory, kAnimations), "ani#1");

    ControlVector kVector;
    kFactory.GetControls(kVector);
    ASSERT_EQ(kVector.GetQuantity(), 1u);
    EXPECT_EQ(kVector[0].m_pkCreate, &CreateNothing) << "the callback is copied with the record";

    // Clear must empty all six catalogues, checked one by one below.
    kFactory.Clear();
    for (const std::string& k : {Catalogue(kFactory, kControls), Catalogue(kFactory, kBehaviours),
                                 Catalogue(kFactory, kCommands), Catalogue(kFactory, kLayouters),
                                 Catalogue(kFactory, kTexts), Catalogue(kFactory, kAnimations)})
        EXPECT_EQ(k, "");
}

TEST(GUIFactory, DefaultDescriptorIsEmpty)
{
    // A default descriptor has ID 0, an empty class name and no create callback.
    const AnimationDescriptor kDescriptor;
    EXPECT_EQ(kDescriptor.m_iID, 0);
    EXPECT_STREQ(kDescriptor.m_kClassName, "");
    EXPECT_EQ(kDescriptor.m_pkCreate, nullptr);
}

TEST(GUIFactory, BaseCreatesNothing)
{
    CGUIFactory kFactory;
    // Registers ID -22 with a callback, yet CreateControl still returns null for it; the IDs also
    // cover negatives, zero and the largest int, each cast to the ID type of every kind.
    kFactory.RegisterControl(ControlDescriptor(-22, "CGUIObject", &CreateNothing));
    for (uB_Int iID : {-22, -1, 0, 1, 2147483647})
    {
        SCOPED_TRACE(iID);
        EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)), nullptr)
            << "the base never consults its catalogue";
        EXPECT_EQ(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr);
        EXPECT_EQ(kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr);
        EXPECT_EQ(kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)), nullptr);
        EXPECT_EQ(kFactory.CreateText(static_cast<TextTypeID_t>(iID)), nullptr);
        EXPECT_EQ(kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)), nullptr);
    }
}

// The catalogue is freed (the leak check of the sanitizer build sees it) and the reference-count
// base warns.
TEST(GUIFactory, DestroyedWhileReferencedFreesItsCatalogueAndWarns)
{
    // The capture is created first so it records what the destructor traces.
    CTraceCapture kCapture;
    CGUIFactory* pkFactory = new CGUIFactory();
    pkFactory->RegisterControl(ControlDescriptor(1, "a", nullptr));
    pkFactory->RegisterLayouter(LayouterDescriptor(2, "b", nullptr));
    // One AddRef leaves the count at 1, so the delete runs the destructor with a nonzero count and
    // exactly one warning is expected.
    pkFactory->AddRef();
    delete pkFactory;
    EXPECT_EQ(kCapture.Count("WARNING: RefCounted::~RefCounted: reference count not 0."), 1u);

    // Clearing the capture keeps the first warning out of the second count.
    kCapture.Clear();
    CGUIFactory* pkReleased = new CGUIFactory();
    pkReleased->AddRef();
    // AddRef then Release brings the count back to 0, so no captured line may contain "WARNING".
    pkReleased->Release();
    EXPECT_EQ(kCapture.Count("WARNING"), 0u) << "released to 0, nothing to warn about";
}
}  // namespace
