// Tests of the ownership helpers: reference counts, shared, counted, auto and safe pointers.
#include "../TraceCapture.h"
#include "GUIAutoPtr.h"
#include "GUIRefCntPtr.h"
#include "RefCounted.h"
#include "SafeGUIObjectPtr.h"
#include "SharedPtr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using NSmartPtr::CGUIRefCntPtr;
using NSmartPtr::RefCounted;
using NSmartPtr::SharedPtr;

// Plays the part of CGUIObject's destructor and reads the register.
struct CSafeGUIObjectPtrTestAccess
{
    static void Destroyed(const CGUIObject* pk) { CSafeGUIObjectPtr::NotifyOfDestruction(pk); }
    static uB_UInt Registered() { return CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList.GetQuantity(); }
};

namespace
{
int g_iDestroyed = 0;

class CCounted : public RefCounted
{
public:
    ~CCounted() override { ++g_iDestroyed; }
};

class CPlain
{
public:
    ~CPlain() { ++g_iDestroyed; }
};

class OwnershipTest : public ::testing::Test
{
protected:
    void SetUp() override { g_iDestroyed = 0; }
};
}  // namespace

TEST_F(OwnershipTest, LastReleaseDeletesOnce)
{
    CCounted* pk = new CCounted();
    EXPECT_EQ(pk->RefCount(), 0);
    {
        SharedPtr<CCounted> kFirst(pk);
        EXPECT_EQ(pk->RefCount(), 1);
        EXPECT_TRUE(pk->Unique());
        {
            SharedPtr<CCounted> kQueued(kFirst);
            EXPECT_EQ(pk->RefCount(), 2);
        }
        EXPECT_EQ(pk->RefCount(), 1);
        EXPECT_EQ(g_iDestroyed, 0);
    }
    EXPECT_EQ(g_iDestroyed, 1);
}

TEST_F(OwnershipTest, AssigningTheSameObjectKeepsItAlive)
{
    CCounted* pk = new CCounted();
    SharedPtr<CCounted> kA(pk);
    SharedPtr<CCounted> kB(pk);
    EXPECT_EQ(pk->RefCount(), 2);
    SharedPtr<CCounted>& rkA = kA;
    kA = rkA;
    kA = kB;
    EXPECT_EQ(pk->RefCount(), 2);
    EXPECT_EQ(g_iDestroyed, 0);
    EXPECT_EQ(kA.RawPtr(), pk);

    // Assigning another object releases the old one, which goes when its last pointer does.
    SharedPtr<CCounted> kOther(new CCounted());
    kA = kOther;
    kB = kOther;
    EXPECT_EQ(g_iDestroyed, 1);
    EXPECT_EQ(kOther->RefCount(), 3);
    SharedPtr<CCounted> kNull;
    EXPECT_FALSE(kNull);
    EXPECT_TRUE(!kNull);
    EXPECT_TRUE(static_cast<bool>(kA));
}

TEST_F(OwnershipTest, CountIsAtomicAcrossThreads)
{
    CCounted* pk = new CCounted();
    SharedPtr<CCounted> kKeep(pk);
    std::vector<std::thread> akThreads;
    for (int t = 0; t < 4; ++t)
        akThreads.emplace_back([pk] {
            for (int i = 0; i < 100000; ++i)
            {
                SharedPtr<CCounted> kCopy(pk);
                SharedPtr<CCounted> kSecond(kCopy);
            }
        });
    for (std::thread& k : akThreads)
        k.join();
    EXPECT_EQ(pk->RefCount(), 1);
    EXPECT_EQ(g_iDestroyed, 0);
}

TEST_F(OwnershipTest, DeletingWithReferencesLeftWarnsOnce)
{
    CTraceCapture kCapture;
    CCounted* pkReleased = new CCounted();
    pkReleased->AddRef();
    pkReleased->Release();
    EXPECT_TRUE(kCapture.Lines().empty()) << "a count of 0 is the normal end";

    CCounted* pkHeld = new CCounted();
    pkHeld->AddRef();
    delete pkHeld;
    EXPECT_EQ(g_iDestroyed, 2);
    EXPECT_EQ(kCapture.Lines(), std::vector<std::string>{"WARNING: RefCounted::~RefCounted: reference count not 0."});
}

TEST_F(OwnershipTest, CountedPointerToNullStillHasAHolder)
{
    CGUIRefCntPtr<CPlain> kNull(nullptr);
    EXPECT_TRUE(kNull == nullptr);
    EXPECT_FALSE(kNull != nullptr);
    EXPECT_EQ(kNull.Get(), nullptr);
    EXPECT_EQ(kNull.GetNOFReferences(), 1);
    EXPECT_TRUE(kNull.IsUnique());
}

TEST_F(OwnershipTest, CountedPointersShareOneHolder)
{
    CPlain* pkFirst = new CPlain();
    CPlain* pkSecond = new CPlain();
    {
        CGUIRefCntPtr<CPlain> kA(pkFirst);
        {
            CGUIRefCntPtr<CPlain> kB(pkSecond);
            kB = kA;  // kB's old holder had its last reference: the second object goes
            EXPECT_EQ(g_iDestroyed, 1);
            EXPECT_EQ(kB.Get(), pkFirst);
            EXPECT_EQ(kA.GetNOFReferences(), 2);
            kB = kB;
            EXPECT_EQ(kA.GetNOFReferences(), 2);
            EXPECT_TRUE(kA == kB);
        }
        EXPECT_EQ(g_iDestroyed, 1);
        EXPECT_TRUE(kA == pkFirst);
        EXPECT_EQ(kA.GetNOFReferences(), 1);
    }
    EXPECT_EQ(g_iDestroyed, 2);
}

TEST_F(OwnershipTest, AutoPointerReleasesWithTheMatchingDelete)
{
    {
        CGUIAutoPtr<CPlain> kArray(new CPlain[3], true);
        CGUIAutoPtr<CPlain> kSingle(new CPlain(), false);
    }
    EXPECT_EQ(g_iDestroyed, 4);

    g_iDestroyed = 0;
    CPlain* pkFirst = new CPlain();
    CGUIAutoPtr<CPlain> kOwner(pkFirst, false);
    kOwner = pkFirst;  // the pointer it owns: nothing happens
    EXPECT_EQ(g_iDestroyed, 0);
    kOwner = new CPlain();  // the old one goes first
    EXPECT_EQ(g_iDestroyed, 1);
    EXPECT_NE(kOwner.get(), nullptr);

    CGUIAutoPtr<CPlain> kTaker(kOwner);  // hands the ownership over
    EXPECT_EQ(kOwner.get(), nullptr);
    CPlain* pkLoose = kTaker.release();
    EXPECT_EQ(kTaker.get(), nullptr);
    delete pkLoose;
    EXPECT_EQ(g_iDestroyed, 2);

    // The array flag stays with the owner when it is given a new block.
    CGUIAutoPtr<CPlain> kBlocks(new CPlain[2], true);
    kBlocks = new CPlain[5];
    EXPECT_EQ(g_iDestroyed, 4);
    kBlocks.reset();
    EXPECT_EQ(g_iDestroyed, 9);
}

TEST_F(OwnershipTest, SafePointerIsNulledWhenItsObjectDies)
{
    CGUIObject* const pkObject = reinterpret_cast<CGUIObject*>(0x1000);
    CGUIObject* const pkOther = reinterpret_cast<CGUIObject*>(0x2000);
    const uB_UInt uiBefore = CSafeGUIObjectPtrTestAccess::Registered();
    {
        CSafeGUIObjectPtr kA(pkObject);
        CSafeGUIObjectPtr kB(nullptr);
        kB = pkObject;
        CSafeGUIObjectPtr kC(pkOther);
        CSafeGUIObjectPtr kCopy(kC);
        EXPECT_EQ(CSafeGUIObjectPtrTestAccess::Registered(), uiBefore + 4);

        CSafeGUIObjectPtrTestAccess::Destroyed(pkObject);
        EXPECT_EQ(kA.get(), nullptr);
        EXPECT_EQ(static_cast<CGUIObject*>(kB), nullptr);
        EXPECT_EQ(kC.get(), pkOther);
        EXPECT_EQ(kCopy.get(), pkOther) << "a copy is registered too";
        CSafeGUIObjectPtrTestAccess::Destroyed(pkOther);
        EXPECT_EQ(kCopy.get(), nullptr);
    }
    EXPECT_EQ(CSafeGUIObjectPtrTestAccess::Registered(), uiBefore);
}
