// The application's extension factory: one instance, and in every catalogue the first
// descriptor of an ID creates the object; an empty catalogue creates nothing.
#include "CustomExtensionFactory.h"
#include "GUIFactoryManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Creation callbacks that leave a mark: which one ran, and a unique non-null result.
std::string g_kCreatedBy;
// The two bytes give two distinct non-null addresses. Mark<T,1> returns the first and Mark<T,2>
// the second, so a returned pointer shows which descriptor's callback built the object.
char g_acObjects[2];
// N is 1 or 2 in every use here, because it indexes g_acObjects at N - 1.
template <class T, int N>
T* Mark()
{
    // Records N as text, so Mark<T,1> leaves "1". That is the string the test body compares
    // against after the create.
    g_kCreatedBy = std::to_string(N);
    // The test only compares this address with &g_acObjects[0] and never reads through it as a T.
    return reinterpret_cast<T*>(&g_acObjects[N - 1]);
}

// One row per catalogue: register two descriptors with the same ID, create, unregister.
struct KindRow_t
{
    const char* m_pcKind;
    // Registers two descriptors under one ID: the first built with Mark<...,1>, the second with
    // Mark<...,2>.
    std::function<void(CustomExtensionFactory&, int)> m_kRegisterTwo;
    // Returns void* so that rows for different catalogue types share one signature.
    std::function<void*(CustomExtensionFactory&, int)> m_kCreate;
    std::function<void(CustomExtensionFactory&, int)> m_kUnregister;
};

// Runs once per row of INSTANTIATE_TEST_SUITE_P below, so one body covers all six catalogues of
// the shared singleton.
class CustomExtensionFactoryTest : public ::testing::TestWithParam<KindRow_t>
{
};

TEST(CustomExtensionFactorySingleton, GetInstanceGivesOneObject)
{
    CustomExtensionFactory* pk = CustomExtensionFactory::GetInstance();
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(CustomExtensionFactory::GetInstance(), pk);
}

TEST_P(CustomExtensionFactoryTest, EmptyCreatesNothingAndTheFirstDescriptorWins)
{
    const KindRow_t& r = GetParam();
    CustomExtensionFactory& rk = *CustomExtensionFactory::GetInstance();
    // Each row starts by expecting nothing under 9001. A descriptor left behind by an earlier row
    // of the same catalogue would fail that first check.
    const int iID = 9001;
    g_kCreatedBy.clear();
    EXPECT_EQ(r.m_kCreate(rk, iID), nullptr) << r.m_pcKind;
    EXPECT_TRUE(g_kCreatedBy.empty());
    r.m_kRegisterTwo(rk, iID);
    EXPECT_EQ(r.m_kCreate(rk, iID), &g_acObjects[0]) << r.m_pcKind;
    EXPECT_EQ(g_kCreatedBy, "1");
    // 9002 is never registered, so a create with it must not fall back to the entry for 9001.
    EXPECT_EQ(r.m_kCreate(rk, iID + 1), nullptr) << "another ID finds nothing";
    // Called once per registered descriptor. The test then only checks that nothing is found, not
    // how many each call removed, and this also leaves the singleton empty for the next test.
    r.m_kUnregister(rk, iID);
    r.m_kUnregister(rk, iID);
    EXPECT_EQ(r.m_kCreate(rk, iID), nullptr);
}

// Kind is token-pasted into RegisterKind, CreateKind and UnregisterKind. Type picks the Mark
// instantiation, and IDType casts the int ID for the create call only.
#define FL_KIND_ROW(Kind, Descriptor, Type, IDType)                                                            \
    KindRow_t{#Kind,                                                                                           \
              [](CustomExtensionFactory& rk, int iID) {                                                        \
                  rk.Register##Kind(Descriptor(iID, "first", &Mark<Type, 1>));                                  \
                  rk.Register##Kind(Descriptor(iID, "second", &Mark<Type, 2>));                                 \
              },                                                                                               \
              [](CustomExtensionFactory& rk, int iID) -> void* {                                               \
                  return rk.Create##Kind(static_cast<IDType>(iID));                                            \
              },                                                                                               \
              [](CustomExtensionFactory& rk, int iID) { rk.Unregister##Kind(iID); }}

// Test names come from m_pcKind, so each row's kind must be unique and usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Catalogues, CustomExtensionFactoryTest,
                         ::testing::Values(FL_KIND_ROW(Control, ControlDescriptor, CGUIObject, ControlClassID_t),
                                           FL_KIND_ROW(Behaviour, BehaviourDescriptor, CGUIBehaviourDecorator,
                                                       BehaviourClassID_t),
                                           FL_KIND_ROW(Command, CommandDescriptor, CGUICommand, CommandClassID_t),
                                           FL_KIND_ROW(Layouter, LayouterDescriptor, CGUILayouter, LayouterClassID_t),
                                           FL_KIND_ROW(Text, TextTypeDescriptor, CGUIText, TextTypeID_t),
                                           FL_KIND_ROW(Animation, AnimationDescriptor, CGUIAnimation,
                                                       AnimationType_t)),
                         [](const auto& kInfo) { return std::string(kInfo.param.m_pcKind); });
}  // namespace
