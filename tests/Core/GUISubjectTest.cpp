// Tests of subject and observer: the four notification forms, pairing, auto-delete and changes during a round.
#include "GUIObserver.h"
#include "GUISubject.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Stands in for objects and values: the subject only passes the pointers on.
class CGUIObject* const pkObjectA = reinterpret_cast<class CGUIObject*>(0x1000);

// The recorder appends "name.form" to a log shared by all recorders of a test, so the order of
// notifications across observers can be checked as one list. The optional flag reports its
// destruction.
class CRecorder : public CGUIObserver
{
public:
    CRecorder(const std::string& kName, std::vector<std::string>& rkLog, bool* pbDeleted = nullptr)
        : m_kName(kName), m_rkLog(rkLog), m_pbDeleted(pbDeleted)
    {
    }
    ~CRecorder() override
    {
        // The flag lets a test observe that a heap observer was deleted on the subject's side.
        if (m_pbDeleted != nullptr)
            *m_pbDeleted = true;
    }

    void OnNotification() override { Record("plain"); }
    void OnNotification(const uB_String& kMessage) override { Record("string:" + ToStdString(kMessage)); }
    void OnNotification(const CGUIObject* pk) override { Record(pk == pkObjectA ? "object:A" : "object:?"); }
    // Each override logs its form together with the arguments it received.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pk, uB_UInt uiX, uB_UInt uiY) override
    {
        // The test passes a char array in place of a CGUIValue, so its bytes are read back as
        // text.
        Record("value:" + std::string(reinterpret_cast<const char*>(&kValue)) + (pk == pkObjectA ? ":A:" : ":?:") +
               std::to_string(uiX) + ":" + std::to_string(uiY));
    }

    // Runs once, during the next notification of any form.
    std::function<void()> m_kAction;

private:
    void Record(const std::string& kWhat)
    {
        m_rkLog.push_back(m_kName + "." + kWhat);
        if (m_kAction)
        {
            // The action is copied and cleared before it runs, so it runs once, and so that an
            // action deleting this observer does not destroy the std::function that is still
            // executing.
            std::function<void()> kAction = m_kAction;
            m_kAction = nullptr;
            kAction();  // may delete this observer: nothing is touched afterwards
        }
    }

    std::string m_kName;
    // The log is held by reference, so it must outlive every recorder that writes to it.
    std::vector<std::string>& m_rkLog;
    bool* m_pbDeleted;
};

// Counts the entries in the subject's observer list.
size_t ObserverCount(const CGUISubject& rk)
{
    return rk.GetObserverList().GetQuantity();
}
}  // namespace

TEST(GUISubject, TheFourFormsReachEveryObserverInOrderOfAddition)
{
    std::vector<std::string> akLog;
    CGUISubject kSubject;
    CRecorder kFirst("1", akLog), kSecond("2", akLog);
    kSubject.AddObserver(&kFirst);
    kSubject.AddObserver(&kSecond);

    // The value form passes a reference it never reads: any object stands in for a CGUIValue.
    const char acValue[] = "v";
    // Each form reaches the first observer, then the second, in the order they were added.
    kSubject.NotifyObservers();
    kSubject.NotifyObservers(uB_String("hello"));
    kSubject.NotifyObservers(pkObjectA);
    kSubject.NotifyObservers(*reinterpret_cast<const CGUIValue*>(acValue), pkObjectA, 3, 7);

    const std::vector<std::string> akExpected = {"1.plain",       "2.plain",        "1.string:hello",    "2.string:hello",
                                                 "1.object:A",    "2.object:A",     "1.value:v:A:3:7",  "2.value:v:A:3:7"};
    EXPECT_EQ(akLog, akExpected);
}

TEST(GUISubject, AddingTwiceKeepsOneEntryOnBothSides)
{
    std::vector<std::string> akLog;
    CGUISubject kSubject;
    CRecorder kObserver("o", akLog);
    kSubject.AddObserver(&kObserver);
    // The second AddObserver leaves the subject's list and the observer's subject list at one
    // entry each.
    kSubject.AddObserver(&kObserver);
    EXPECT_EQ(ObserverCount(kSubject), 1u);
    EXPECT_EQ(kObserver.GetSubjectList().GetQuantity(), 1u);
    kSubject.NotifyObservers();
    EXPECT_EQ(akLog, std::vector<std::string>{"o.plain"});

    // Removal unlinks both sides, and later notifications reach nobody.
    kSubject.RemoveObserver(&kObserver);
    EXPECT_EQ(ObserverCount(kSubject), 0u);
    EXPECT_EQ(kObserver.GetSubjectList().GetQuantity(), 0u);
    kSubject.NotifyObservers();
    EXPECT_EQ(akLog.size(), 1u);
}

TEST(GUISubject, AutoDeleteObserverDiesWithItsLastSubject)
{
    std::vector<std::string> akLog;
    bool bDeleted = false;
    // The test never deletes this observer; only auto-delete may free it.
    CRecorder* pkObserver = new CRecorder("auto", akLog, &bDeleted);
    pkObserver->SetAutoDelete(true);
    CGUISubject kKept;
    {
        CGUISubject kFirst;
        kFirst.AddObserver(pkObserver);
        kKept.AddObserver(pkObserver);
        // Being removed from kKept does not delete the observer while kFirst still holds it.
        kKept.RemoveObserver(pkObserver);
        EXPECT_FALSE(bDeleted) << "still observes the first subject";
    }
    // The first subject's destruction cleared its observers: the last subject is gone.
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(ObserverCount(kKept), 0u);
}

TEST(GUISubject, RemovingAnAutoDeleteObserverThatObservesNothingDeletesIt)
{
    std::vector<std::string> akLog;
    bool bDeleted = false;
    CRecorder* pkObserver = new CRecorder("auto", akLog, &bDeleted);
    pkObserver->SetAutoDelete(true);
    CGUISubject kSubject;
    // Removing an auto-delete observer that observes nothing deletes it, even though it was never
    // added.
    kSubject.RemoveObserver(pkObserver);
    EXPECT_TRUE(bDeleted);
}

TEST(GUISubject, DestroyedObserverLeavesEverySubject)
{
    std::vector<std::string> akLog;
    CGUISubject kFirst, kSecond;
    CRecorder kStays("stays", akLog);
    {
        // kGoes is destroyed at the end of this block and must leave both subjects, or the
        // notifications below would reach a dead object.
        CRecorder kGoes("goes", akLog);
        for (CGUISubject* pk : {&kFirst, &kSecond})
        {
            pk->AddObserver(&kGoes);
            pk->AddObserver(&kStays);
        }
    }
    EXPECT_EQ(ObserverCount(kFirst), 1u);
    EXPECT_EQ(ObserverCount(kSecond), 1u);
    kFirst.NotifyObservers();
    kSecond.NotifyObservers();
    EXPECT_EQ(akLog, (std::vector<std::string>{"stays.plain", "stays.plain"}));
}

TEST(GUISubject, DestroyedSubjectLeavesItsObservers)
{
    std::vector<std::string> akLog;
    CRecorder kObserver("o", akLog);
    {
        CGUISubject kSubject;
        kSubject.AddObserver(&kObserver);
        EXPECT_EQ(kObserver.GetSubjectList().GetQuantity(), 1u);
    }
    // Destroying the subject also removes it from the observer's subject list.
    EXPECT_EQ(kObserver.GetSubjectList().GetQuantity(), 0u);
}

// Changes of the observer list made by an observer while it is notified.
TEST(GUISubject, ChangesDuringARound)
{
    struct Case
    {
        const char* pcName;
        // Installs the action on the middle observer B; gets the subject and the three observers.
        std::function<void(CGUISubject&, CRecorder*, CRecorder*, CRecorder*&, CRecorder*)> kArrange;
        std::vector<std::string> akFirstRound;
        std::vector<std::string> akSecondRound;
    };
    const std::vector<Case> akCases = {
        {"B removes itself",
         [](CGUISubject& s, CRecorder*, CRecorder* b, CRecorder*&, CRecorder*) { b->m_kAction = [&s, b] { s.RemoveObserver(b); }; },
         {"A.plain", "B.plain", "C.plain"},
         {"A.plain", "C.plain"}},
        {"B deletes itself",
         [](CGUISubject&, CRecorder*, CRecorder* b, CRecorder*&, CRecorder*) { b->m_kAction = [b] { delete b; }; },
         {"A.plain", "B.plain", "C.plain"},
         {"A.plain", "C.plain"}},
        {"B removes C before C is reached",
         [](CGUISubject& s, CRecorder*, CRecorder* b, CRecorder*& c, CRecorder*) { b->m_kAction = [&s, &c] { s.RemoveObserver(c); }; },
         {"A.plain", "B.plain"},
         {"A.plain", "B.plain"}},
        {"B adds D, which is appended ahead of the walk and reached in the same round",
         [](CGUISubject& s, CRecorder*, CRecorder* b, CRecorder*&, CRecorder* d) { b->m_kAction = [&s, d] { s.AddObserver(d); }; },
         {"A.plain", "B.plain", "C.plain", "D.plain"},
         {"A.plain", "B.plain", "C.plain", "D.plain"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        std::vector<std::string> akLog;
        CGUISubject kSubject;
        CRecorder* pkA = new CRecorder("A", akLog);
        CRecorder* pkB = new CRecorder("B", akLog);
        CRecorder* pkC = new CRecorder("C", akLog);
        // D lives on the stack and joins the subject only in the case that adds it.
        CRecorder kD("D", akLog);
        kSubject.AddObserver(pkA);
        kSubject.AddObserver(pkB);
        kSubject.AddObserver(pkC);
        // In the self-deleting case, B has already freed itself, so the cleanup below must not
        // delete it again.
        const bool bBDeletes = std::string(k.pcName) == "B deletes itself";
        k.kArrange(kSubject, pkA, pkB, pkC, &kD);
        kSubject.NotifyObservers();
        EXPECT_EQ(akLog, k.akFirstRound);
        akLog.clear();
        kSubject.NotifyObservers();
        EXPECT_EQ(akLog, k.akSecondRound);
        // The subject is emptied before the heap observers are deleted.
        kSubject.ClearObservers();
        delete pkA;
        if (!bBDeletes)
            delete pkB;
        delete pkC;
    }
}

TEST(GUISubject, AnExceptionEndsTheRound)
{
    std::vector<std::string> akLog;
    CGUISubject kSubject;
    CRecorder kA("A", akLog), kB("B", akLog), kC("C", akLog);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kC);
    // The exception leaves NotifyObservers, so C is never notified.
    kB.m_kAction = [] { throw 5; };
    EXPECT_THROW(kSubject.NotifyObservers(), int);
    EXPECT_EQ(akLog, (std::vector<std::string>{"A.plain", "B.plain"}));
}

TEST(GUISubject, NullObserversAreRefusedWithAnError)
{
    CTraceCapture kCapture;
    CGUISubject kSubject;
    // Both null calls are refused and leave the list empty; each logs one line.
    kSubject.AddObserver(nullptr);
    kSubject.RemoveObserver(nullptr);
    EXPECT_EQ(ObserverCount(kSubject), 0u);
    const std::vector<std::string> akLines = kCapture.Lines();
    ASSERT_EQ(akLines.size(), 2u);
    const char* apcMessages[] = {"ERROR: CGUISubject::AddObserver: Trying to add NULL pointer.\n",
                                 "ERROR: CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n"};
    for (size_t i = 0; i < 2; ++i)
    {
        const std::string& kLine = akLines[i];
        const std::string kMessage = apcMessages[i];
        ASSERT_GE(kLine.size(), kMessage.size());
        // Only the end of each line is compared exactly, because the prefix holds the source file
        // and line number.
        EXPECT_EQ(kLine.substr(kLine.size() - kMessage.size()), kMessage);
        // An error names the source file and line in front: "file(line): ".
        EXPECT_NE(kLine.find("GUISubject.cpp("), std::string::npos) << kLine;
        EXPECT_NE(kLine.find("): ERROR: "), std::string::npos) << kLine;
    }
}
