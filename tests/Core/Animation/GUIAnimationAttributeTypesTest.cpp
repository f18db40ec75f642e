// Attribute, object, blinking and trigger animations on the real timer with a settable clock; their stream blocks of every version.
#include "../Command/CommandTestSupport.h"
#include "AnimationTypesTestSupport.h"
#include "Command/GUIQuitCmd.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIAnimationTrigger.h"
#include "GUIStreamingException.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// Tests the four standard animation types (attribute, whole object, blinking and trigger) by
// stepping the fixture's settable clock through the real timer and checking the animated object's
// values, visibility and invalidation. It also checks each type's stream block: the tags written
// now, the older versions still read, and the counts and versions that throw. Each type also gets
// a round trip through the factory manager in every stream format. The fixture's two formatters
// turn an object's state, or the five entries of an object animation, into one string, so each
// expectation compares a single value.
typedef CGUIEasing E;
typedef CGUIAnimatedAttribute A;

class CAttributeTypesTest : public CAnimationTypesFixture
{
protected:
    // Gives "x,y wxh aN". For example, an object at (1, 2), 30 x 40, alpha 200 gives "1,2 30x40
    // a200". The alpha goes through std::to_string, so it prints as a number.
    static std::string Values(const CGUIObject* pk)
    {
        return Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()) + " " + Num(pk->GetWidth()) + "x" +
               Num(pk->GetHeight()) + " a" + std::to_string(pk->GetAlpha());
    }
    // Joins the five entries with " | ", each as "on|off easing start target". The constructor
    // expectations show the order of the indices 0 to 4: x, y, width, height, alpha.
    static std::string Entries(const CGUIAnimationStdGUIObject* pk)
    {
        std::string k;
        for (uB_UInt i = 0; i < 5; ++i)
            k += std::string(i != 0 ? " | " : "") + (pk->GetEnabledNthAttribute(i) ? "on " : "off ") +
                 std::to_string(pk->GetEasingForNthAttribute(i)) + " " + Num(pk->GetStartValueForNthAttribute(i)) +
                 " " + Num(pk->GetTargetValueForNthAttribute(i));
        return k;
    }
};

// Ways in which a running animation stops running.
enum Ending_t
{
    PAUSE,
    STOP,
    FINISH
};
// Name for SCOPED_TRACE; any value that is neither PAUSE nor STOP reads as "finish".
const char* EndingName(Ending_t e) { return e == PAUSE ? "pause" : (e == STOP ? "stop" : "finish"); }
}  // namespace

// ---- attribute ----

TEST_F(CAttributeTypesTest, AlphaFromZeroTo255IsTruncatedOnTheWayAndExactAtTheEnd)
{
    CProbe* pkObject = Object(0, 0, 50, 50);
    // Linear from 0 to 255 over 1000 ms. No step time is passed, so the 10 checked next is the
    // constructor's own.
    CGUIAnimationAttribute* pkAlpha = new CGUIAnimationAttribute(pkObject, 1000, A::ATTR_ALPHA, E::EASE_LINEAR, 0, 255);
    EXPECT_EQ(pkAlpha->GetStepTime(), 10u);
    pkAlpha->StartAnimation();
    // The object keeps its default alpha 255, so StartAnimation alone does not apply the start
    // value 0.
    EXPECT_EQ(pkObject->GetAlpha(), 255) << "nothing is set at the start";
    RunTo(500);
    // At 500 ms the linear value is 255 * 0.5 = 127.5, which the integer alpha holds as 127.
    EXPECT_EQ(pkObject->GetAlpha(), 127) << "127.5 truncated";
    RunTo(1000);
    // At the full duration the target is set exactly and the animation no longer runs.
    EXPECT_EQ(pkObject->GetAlpha(), 255);
    EXPECT_FALSE(pkAlpha->IsAnimating());
}

TEST_F(CAttributeTypesTest, EachAttributeTypeSetsItsOwnValue)
{
    struct Case
    {
        A::AnimatedAttribute_t eAttribute;
        float fStart, fTarget;
        const char* pcEnd;
    };
    // From an object at (1, 2), 30 x 40, alpha 200.
    const Case akCases[] = {
        {A::ATTR_XPOS, -5, 15, "15,2 30x40 a200"},
        {A::ATTR_YPOS, 0, 60, "1,60 30x40 a200"},
        {A::ATTR_WIDTH, 10, 90, "1,2 90x40 a200"},
        {A::ATTR_HEIGHT, 10, 5, "1,2 30x5 a200"},
        {A::ATTR_ALPHA, 0, 300, "1,2 30x40 a44"},  // 300 keeps its low 8 bits
        {A::ATTR_ALPHA, 0, -1, "1,2 30x40 a255"},
        {A::ATTR_NONE, 0, 99, "1,2 30x40 a200"},
        {static_cast<A::AnimatedAttribute_t>(17), 0, 99, "1,2 30x40 a200"},
    };
    // Each case gets a fresh object, deleted at its end, so no value carries into the next case.
    // Like 300 (300 - 256 = 44), -1 keeps its low 8 bits and gives 255.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eAttribute) + " to " + Num(k.fTarget));
        CProbe* pkObject = Object(1, 2, 30, 40);
        pkObject->SetAlpha(200);
        CGUIAnimationAttribute* pkAnim =
            new CGUIAnimationAttribute(pkObject, 100, k.eAttribute, E::EASE_LINEAR, k.fStart, k.fTarget);
        pkAnim->StartAnimation();
        // Runs exactly the duration, so each case ends on its target. ATTR_NONE and the unknown
        // type 17 leave every value as it was.
        RunFor(100);
        EXPECT_FALSE(pkAnim->IsAnimating());
        EXPECT_EQ(Values(pkObject), k.pcEnd);
        delete pkObject;
    }
}

TEST_F(CAttributeTypesTest, WithoutEasingNothingChangesButTheObjectIsStillRedrawn)
{
    CProbe* pkObject = Object(0, 0, 50, 50);
    // EASE_NONE: x is never moved, not even to the start value 10.
    CGUIAnimationAttribute* pkAnim = new CGUIAnimationAttribute(pkObject, 100, A::ATTR_XPOS, E::EASE_NONE, 10, 90);
    pkAnim->StartAnimation();
    // Clears what setup and the start invalidated, so the check after the first step sees only
    // what that step did.
    Invalidated();
    RunTo(10);
    EXPECT_EQ(pkObject->GetRelXPos(), 0.0f);
    EXPECT_TRUE(Invalidated());
}

TEST_F(CAttributeTypesTest, AttributeAndBlinkingShowTheirObjectWheneverTheyStopRunning)
{
    for (Ending_t eEnding : {PAUSE, STOP, FINISH})
    {
        for (int iType = 0; iType < 2; ++iType)
        {
            // Three endings times two types: six runs, each with its own object and animation.
            SCOPED_TRACE(std::string(EndingName(eEnding)) + (iType == 0 ? " attribute" : " blinking"));
            CProbe* pkObject = Object(0, 0, 50, 50);
            CGUIAnimation* pkAnim = iType == 0 ? static_cast<CGUIAnimation*>(new CGUIAnimationAttribute(
                                                     pkObject, 100, A::ATTR_ALPHA, E::EASE_LINEAR, 0, 255))
                                               : new CGUIAnimationBlinking(pkObject, 100, 10, 10);
            pkAnim->StartAnimation();
            // At 15 ms both types are past their first step at 10 ms, so each has applied at least
            // once.
            RunFor(15);
            // Hidden by hand after the start, so the check shows that ending the animation makes
            // the object visible again, whatever it last set.
            pkObject->SetInvisible(true);
            // For FINISH, running 100 ms more passes the rest of the duration, so the animation
            // ends by itself.
            if (eEnding == PAUSE)
                pkAnim->PauseAnimation();
            else if (eEnding == STOP)
                pkAnim->StopAnimation();
            else
                RunFor(100);
            EXPECT_FALSE(pkAnim->IsAnimating());
            EXPECT_FALSE(pkObject->IsInvisible());
            delete pkAnim;
            delete pkObject;
        }
    }
}

TEST_F(CAttributeTypesTest, AttributeBlockIsReadIntoOneFreshEntry)
{
    // Written with no object. The record below shows height as attribute type 3 and EASE_IN_EXPO
    // as easing 18.
    CGUIAnimationAttribute kWritten(nullptr, 400, A::ATTR_HEIGHT, E::EASE_IN_EXPO, 3, 4.5f);
    const std::string kRecord = Record(&kWritten);
    // The own block follows the base block's closing tag and is closed twice: once for the block
    // and once for the record.
    EXPECT_NE(kRecord.find("</GUIAnimation>\n<GUIAnimationAttribute>\n<TargetAttribute>3</TargetAttribute>\n"
                           "<EasingType>18</EasingType>\n<StartValue>3.000000</StartValue>\n"
                           "<TargetValue>4.500000</TargetValue>\n</GUIAnimationAttribute>\n</GUIAnimationAttribute>\n"),
              std::string::npos)
        << kRecord;
    // A default attribute animation already holds one entry of type -1, easing 0 and values 0.
    CGUIAnimationAttribute* pkRead = new CGUIAnimationAttribute();
    EXPECT_EQ(AttributesText(pkRead), "-1 0 0 0");
    // Reads the block without class ID. Afterwards there is still one entry, replaced by the
    // written one, not a second one added.
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkRead->ReadFromStream(); });
    EXPECT_EQ(AttributesText(pkRead), "3 18 3 4.5");
    // A block holding nothing but class version 2 throws a streaming exception.
    EXPECT_THROW(ReadBlock(pkRead, [](CGUIStreamWriter& rk) { rk.WriteInt(2, "ClassVersion"); }), CGUIStreamingException);
}

// ---- object ----

TEST_F(CAttributeTypesTest, OnlyTheEnabledAttributesOfAnObjectAnimationChange)
{
    CProbe* pkObject = Object(1, 2, 30, 40);
    pkObject->SetAlpha(0);
    // Linear easing for all five entries, 100 ms long, step 10. Each entry's start and target are
    // taken from the object at construction.
    CGUIAnimationStdGUIObject* pkAnim = new CGUIAnimationStdGUIObject(pkObject, E::EASE_LINEAR, 100, 10);
    EXPECT_EQ(Entries(pkAnim), "on 1 1 1 | on 1 2 2 | on 1 30 30 | on 1 40 40 | on 1 0 0")
        << "start and target are the object's values";
    const float afTargets[] = {100, 200, 300, 400, 250};
    for (uB_UInt i = 0; i < 5; ++i)
        pkAnim->SetTargetValueForNthAttribute(i, afTargets[i]);
    // Disables x, y, width and height, so only alpha (index 4) moves, from 0 to 250.
    for (uB_UInt i = 0; i < 4; ++i)
        pkAnim->SetEnabledNthAttribute(i, false);
    pkAnim->StartAnimation();
    RunTo(50);
    // At 50 ms alpha is half of 250, so 125, while the disabled geometry stays at 1,2 30x40.
    EXPECT_EQ(Values(pkObject), "1,2 30x40 a125");
    RunTo(100);
    EXPECT_EQ(Values(pkObject), "1,2 30x40 a250");

    // Enabled without easing: held at the start value at every step, wherever it was moved.
    pkAnim->SetEnabledNthAttribute(0, true);
    pkAnim->SetEasingForNthAttribute(0, E::EASE_NONE);
    pkAnim->SetStartValueForNthAttribute(0, 10);
    // Restarted after it finished. Only x has changed: enabled again, with EASE_NONE and start 10.
    pkAnim->StartAnimation();
    RunFor(10);
    EXPECT_EQ(pkObject->GetRelXPos(), 10.0f);
    // Moved by hand between steps, to show that the next step puts it back.
    pkObject->SetRelXPos(70);
    RunFor(10);
    EXPECT_EQ(pkObject->GetRelXPos(), 10.0f);
}

TEST_F(CAttributeTypesTest, ObjectAnimationIndicesBeyondTheFifthChangeNothing)
{
    CProbe* pkObject = Object(1, 2, 30, 40);
    // One easing for each entry, in order. Entries prints them as 1, 2, 3, 6 and 7.
    CGUIAnimationStdGUIObject* pkAnim =
        new CGUIAnimationStdGUIObject(pkObject, E::EASE_LINEAR, E::EASE_IN_SINE, E::EASE_OUT_SINE, E::EASE_IN_QUAD,
                                      E::EASE_OUT_QUAD, 100, 10);
    const std::string kBefore = Entries(pkAnim);
    EXPECT_EQ(kBefore, "on 1 1 1 | on 2 2 2 | on 3 30 30 | on 6 40 40 | on 7 255 255");
    // Indices 5 to 9 lie beyond the five places. The setters change nothing, and the getters give
    // off and EASE_NONE.
    pkAnim->SetEnabledNthAttribute(7, true);
    pkAnim->SetEasingForNthAttribute(5, E::EASE_LINEAR);
    pkAnim->SetStartValueForNthAttribute(5, 1);
    pkAnim->SetTargetValueForNthAttribute(9, 1);
    EXPECT_FALSE(pkAnim->GetEnabledNthAttribute(7));
    EXPECT_EQ(pkAnim->GetEasingForNthAttribute(5), E::EASE_NONE);
    EXPECT_EQ(Entries(pkAnim), kBefore);

    // The object's values by index, and setting them.
    EXPECT_EQ(pkAnim->GetAnimatedObjectNthAttribute(3), 40.0f);
    EXPECT_EQ(pkAnim->GetAnimatedObjectNthAttribute(4), 255.0f);
    // Index 5 reads 0 because it names no attribute.
    EXPECT_EQ(pkAnim->GetAnimatedObjectNthAttribute(5), 0.0f);
    pkAnim->SetAnimatedObjectNthAttribute(2, 66);
    // Index 6 writes nothing, so of the two sets only the width changes, to 66. The invalidation
    // check shows that the width change was redrawn.
    pkAnim->SetAnimatedObjectNthAttribute(6, 99);
    EXPECT_EQ(Values(pkObject), "1,2 66x40 a255");
    EXPECT_TRUE(Invalidated());
    pkObject->SetAlpha(9);
    // SetStartValues copies the object's current width 66 and alpha 9 into the starts.
    // SetTargetValues with null leaves the targets as they were.
    pkAnim->SetStartValues(pkObject);
    pkAnim->SetTargetValues(nullptr);
    EXPECT_EQ(Entries(pkAnim), "on 1 1 1 | on 2 2 2 | on 3 66 30 | on 6 40 40 | on 7 9 255");

    // Without object every entry is enabled and linear at 0. Reading a value gives 0, and writing
    // one reaches no object.
    CGUIAnimationStdGUIObject* pkNoObject = new CGUIAnimationStdGUIObject();
    EXPECT_EQ(Entries(pkNoObject), "on 1 0 0 | on 1 0 0 | on 1 0 0 | on 1 0 0 | on 1 0 0");
    EXPECT_EQ(pkNoObject->GetAnimatedObjectNthAttribute(0), 0.0f);
    pkNoObject->SetAnimatedObjectNthAttribute(0, 5);
    EXPECT_EQ(pkObject->GetRelXPos(), 1.0f);
}

TEST_F(CAttributeTypesTest, ObjectBlocksOfEveryVersionAndCountsWithoutPlace)
{
    // Written with no object. Entry i gets start i and target 10 * i, and height (index 3) is
    // disabled.
    CGUIAnimationStdGUIObject kWritten(nullptr, E::EASE_LINEAR, 100, 10);
    for (uB_UInt i = 0; i < 5; ++i)
    {
        kWritten.SetStartValueForNthAttribute(i, static_cast<float>(i));
        kWritten.SetTargetValueForNthAttribute(i, static_cast<float>(10 * i));
    }
    kWritten.SetEnabledNthAttribute(3, false);
    const std::string kRecord = Record(&kWritten);
    // Each entry is a tagged group holding its flag, easing and two values.
    EXPECT_NE(kRecord.find("<GUIAnimationStdGUIObject>\n<XPosition>\n<Enabled>true</Enabled>\n"
                           "<EasingType>1</EasingType>\n<StartValue>0.000000</StartValue>\n"
                           "<TargetValue>0.000000</TargetValue>\n</XPosition>\n<YPosition>\n"),
              std::string::npos)
        << kRecord;
    EXPECT_NE(kRecord.find("<Height>\n<Enabled>false</Enabled>\n"), std::string::npos);
    EXPECT_NE(kRecord.find("</Alpha>\n</GUIAnimationStdGUIObject>\n</GUIAnimationStdGUIObject>\n"), std::string::npos);
    CGUIAnimationStdGUIObject* pkTwo = new CGUIAnimationStdGUIObject();
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkTwo->ReadFromStream(); });
    // Reading into a default animation gives back all five entries, the disabled flag included.
    EXPECT_EQ(Entries(pkTwo), Entries(&kWritten));

    // Versions 0 and 1: n entries without tags, each enabled; the others keep their state.
    const auto OldBlock = [](int iVersion, int iCount, int iWritten) {
        return [=](CGUIStreamWriter& rk) {
            rk.WriteInt(iVersion, "ClassVersion");
            BaseBlock(rk, 3, 10, 100, 0);
            rk.WriteCommentTag("GUIAnimationStdGUIObject");
            rk.WriteInt(iCount, "NumOfAttr");
            for (int i = 0; i < iWritten; ++i)
            {
                rk.WriteInt(6 + i, "EasingType");
                rk.WriteFloat(static_cast<float>(i + 1), "StartValue");
                rk.WriteFloat(static_cast<float>(-i), "TargetValue");
            }
            rk.WriteCommentTag("/GUIAnimationStdGUIObject");
        };
    };
    for (int iVersion : {0, 1})
    {
        SCOPED_TRACE(iVersion);
        CGUIAnimationStdGUIObject* pkOld = new CGUIAnimationStdGUIObject();
        // All five are disabled first, so the read shows which entries the count reached.
        for (uB_UInt i = 0; i < 5; ++i)
            pkOld->SetEnabledNthAttribute(i, false);
        ReadBlock(pkOld, OldBlock(iVersion, 2, 2));
        // Count 2 fills and enables x and y only; the other three stay off with their defaults.
        EXPECT_EQ(Entries(pkOld), "on 6 1 0 | on 7 2 -1 | off 1 0 0 | off 1 0 0 | off 1 0 0");
        ReadBlock(pkOld, OldBlock(iVersion, 5, 5));
        // Count 5 overwrites all five entries and enables each of them.
        EXPECT_EQ(Entries(pkOld), "on 6 1 0 | on 7 2 -1 | on 8 3 -2 | on 9 4 -3 | on 10 5 -4");
    }
    // There are places for five attributes: other counts are bad data.
    for (int iCount : {-1, 6, 1000, -2147483647 - 1})
    {
        SCOPED_TRACE(iCount);
        CGUIAnimationStdGUIObject* pkBad = new CGUIAnimationStdGUIObject();
        // Captures the trace to find the message naming the bad count. All five entries keep their
        // defaults, so nothing was read before the throw. INT_MIN is spelled -2147483647 - 1
        // because 2147483648 does not fit an int literal.
        CTraceCapture kTrace;
        EXPECT_THROW(ReadBlock(pkBad, OldBlock(1, iCount, 6)), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, "CGUIAnimationStdGUIObject::ReadFromStream: Invalid number of attributes " +
                                       std::to_string(iCount) + ".\n"));
        EXPECT_EQ(Entries(pkBad), "on 1 0 0 | on 1 0 0 | on 1 0 0 | on 1 0 0 | on 1 0 0");
    }
    CGUIAnimationStdGUIObject* pkNew = new CGUIAnimationStdGUIObject();
    // A block holding nothing but class version 3 throws.
    EXPECT_THROW(ReadBlock(pkNew, [](CGUIStreamWriter& rk) { rk.WriteInt(3, "ClassVersion"); }), CGUIStreamingException);
}

// ---- blinking ----

TEST_F(CAttributeTypesTest, BlinkingIsVisibleUpToTheOnTimeOfEachCycle)
{
    CProbe* pkObject = Object(0, 0, 50, 50);
    // On 300 ms and off 200 ms make cycles of 500 ms.
    CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking(pkObject, 2000, 300, 200);
    EXPECT_EQ(pkBlink->GetStepTime(), 300u) << "the step time is the on time";
    const struct
    {
        uB_UInt uiElapsed;
        bool bVisible;
    } akCases[] = {{0, true},    {1, true},    {300, true},  {301, false}, {499, false},
                   {500, true},  {800, true},  {801, false}, {999, false}, {1000, true}};
    // Applied directly with each elapsed time: visible up to and including 300 within a cycle,
    // hidden from 301 to 499, and visible again from 500.
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.uiElapsed);
        pkBlink->ApplyAnimation(k.uiElapsed);
        EXPECT_EQ(!pkObject->IsInvisible(), k.bVisible);
    }
    // Run for real: the steps fall on multiples of the on time.
    pkObject->SetInvisible(false);
    // The step time is the on time, so steps fall at 300, 600 and 900. 900 mod 500 is 400, past
    // the on time, so the object is hidden there.
    pkBlink->StartAnimation();
    RunTo(300);
    EXPECT_FALSE(pkObject->IsInvisible()) << "300 is still on";
    RunTo(600);
    EXPECT_FALSE(pkObject->IsInvisible()) << "600 is 100 into the on time of the second cycle";
    RunTo(900);
    EXPECT_TRUE(pkObject->IsInvisible()) << "900 is 100 into the off time of the second cycle";
    // 2100 is past the 2000 ms duration, so the animation has ended.
    RunTo(2100);
    EXPECT_FALSE(pkBlink->IsAnimating());
    EXPECT_FALSE(pkObject->IsInvisible()) << "visible after its duration";
}

TEST_F(CAttributeTypesTest, BlinkingCyclesWithoutLengthKeepTheObjectVisible)
{
    CProbe* pkObject = Object(0, 0, 50, 50);
    // On 100 with off 0 becomes a 200 ms cycle. At 150 the object is hidden, and at 201 (1 into
    // the next cycle) it is visible again.
    CGUIAnimationBlinking* pkEqual = new CGUIAnimationBlinking(pkObject, 1000, 100, 0);
    EXPECT_EQ(pkEqual->GetOffTime(), 100u) << "an off time of 0 takes the on time";
    pkEqual->ApplyAnimation(150);
    EXPECT_TRUE(pkObject->IsInvisible());
    pkEqual->ApplyAnimation(201);
    EXPECT_FALSE(pkObject->IsInvisible());

    // Both times 0, or two times whose sum does not fit 32 bits: no division by a cycle of 0.
    CGUIAnimationBlinking* pkZero = new CGUIAnimationBlinking();
    pkZero->SetAnimatedObject(pkObject);
    CGUIAnimationBlinking* pkWide = new CGUIAnimationBlinking(pkObject, 1000, 0xFFFFFFFFu, 1);
    // Both leave a hidden object visible rather than blink it.
    for (CGUIAnimationBlinking* pk : {pkZero, pkWide})
    {
        pkObject->SetInvisible(true);
        pk->ApplyAnimation(7);
        EXPECT_FALSE(pkObject->IsInvisible());
    }
    pkObject->SetInvisible(true);
    // Even with a cycle of 0 and a 50 ms duration, the animation runs to its end and the object
    // ends visible.
    pkZero->SetDuration(50);
    pkZero->StartAnimation();
    RunTo(100);
    EXPECT_FALSE(pkZero->IsAnimating());
    EXPECT_FALSE(pkObject->IsInvisible());
}

TEST_F(CAttributeTypesTest, BlinkingBlocksOfEveryVersion)
{
    // Duration 900, on 120, off 80. The record shows the two times in the own block after the base
    // block.
    CGUIAnimationBlinking kWritten(nullptr, 900, 120, 80);
    const std::string kRecord = Record(&kWritten);
    EXPECT_NE(kRecord.find("</GUIAnimation>\n<GUIAnimationBlinking>\n<OnTime>120</OnTime>\n<OffTime>80</OffTime>\n"
                           "</GUIAnimationBlinking>\n</GUIAnimationBlinking>\n"),
              std::string::npos)
        << kRecord;
    CGUIAnimationBlinking* pkTwo = new CGUIAnimationBlinking();
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkTwo->ReadFromStream(); });
    EXPECT_EQ(pkTwo->GetOnTime(), 120u);
    EXPECT_EQ(pkTwo->GetOffTime(), 80u);
    // The step time read back follows the on time.
    EXPECT_EQ(pkTwo->GetStepTime(), 120u);
    for (int iVersion : {0, 1})
    {
        SCOPED_TRACE(iVersion);
        CGUIAnimationBlinking* pkOld = new CGUIAnimationBlinking();
        // Versions 0 and 1 put the on and off times before the base block, and take the step time
        // (40) from the base block.
        ReadBlock(pkOld, [&](CGUIStreamWriter& rk) {
            rk.WriteInt(iVersion, "ClassVersion");
            rk.WriteInt(250, "OnTime");
            rk.WriteInt(50, "OffTime");
            BaseBlock(rk, 3, 40, 100, 0);
        });
        EXPECT_EQ(pkOld->GetOnTime(), 250u);
        EXPECT_EQ(pkOld->GetOffTime(), 50u);
        EXPECT_EQ(pkOld->GetStepTime(), 40u) << "the step time of the base block, not the on time";
        EXPECT_EQ(pkOld->GetDuration(), 100u);
    }
}

// ---- trigger ----

TEST_F(CAttributeTypesTest, ATriggerQueuesItsCommandOneStepAfterItsStartOrAtOnceWhenStopped)
{
    CGUICommandPtr pkCommand(new CTestCmd("fire"));
    // The command is handed over through the shared pointer type, so trigger and test each hold a
    // reference.
    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
    EXPECT_EQ(pkCommand->RefCount(), 2) << "the trigger holds one reference";
    EXPECT_EQ(pkTrigger->GetDuration(), 0u);
    EXPECT_EQ(pkTrigger->GetStepTime(), 25u);
    EXPECT_EQ(pkTrigger->GetAnimatedObject(), nullptr);
    CRecObserver kObserver(m_kAnimLog, "obs");
    pkTrigger->AddAnimationObserver(&kObserver);

    // Started at time 0, the step at 25 queues the command and ends the animation. The observer
    // prints "?" because a trigger is not a recording animation.
    pkTrigger->StartAnimation();
    RunTo(24);
    EXPECT_FALSE(Commands().IsCommandInQueue(pkCommand));
    RunTo(25);
    EXPECT_TRUE(Commands().IsCommandInQueue(pkCommand));
    EXPECT_FALSE(pkTrigger->IsAnimating());
    EXPECT_THAT(m_kAnimLog.Take(), ElementsAre("obs:RUNNING(?)", "obs:STOPPED(?)", "obs:FINISHED(?)"));
    // Processing the queue runs the test command, which logs its name.
    Commands().Process();
    EXPECT_THAT(CCommandLog::Get().Take(), ElementsAre("fire"));

    // Restarted at 25, so its step would fall at 50, and stopped at 30, before that step.
    pkTrigger->StartAnimation();
    RunTo(30);
    pkTrigger->StopAnimation();
    EXPECT_TRUE(Commands().IsCommandInQueue(pkCommand)) << "a stop while running queues the command at once";
    Commands().Process();
    EXPECT_THAT(CCommandLog::Get().Take(), ElementsAre("fire"));
    // A second stop finds the trigger idle.
    pkTrigger->StopAnimation();
    EXPECT_FALSE(Commands().IsCommandInQueue(pkCommand)) << "stopping an idle trigger fires nothing";

    delete pkTrigger;
    EXPECT_EQ(pkCommand->RefCount(), 1) << "deleting the trigger gives its reference up";
    CGUIAnimationTrigger* pkEmpty = new CGUIAnimationTrigger();
    pkEmpty->StartAnimation();
    RunFor(30);
    EXPECT_FALSE(pkEmpty->IsAnimating()) << "without command a plain one-step animation";
}

TEST_F(CAttributeTypesTest, ATriggerInAChainedChainFiresAndTheChainMovesOnAtThatMoment)
{
    CGUICommandPtr pkCommand(new CTestCmd("fire"));
    // A chained chain runs its animations one after another, here the trigger and then the
    // recording animation.
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
    CRecAnimation* pkNext = Rec("next", 100, 10);
    pkChain->AddAnimation(pkTrigger, 0);
    pkChain->AddAnimation(pkNext, 0);
    // The clock is moved to 1000 first, so the trigger's step is expected at 1025.
    m_pkTimer->m_uiNow = 1000;
    pkChain->StartAnimation();
    RunTo(1024);
    EXPECT_FALSE(Commands().IsCommandInQueue(pkCommand));
    // Up to 1024 the next animation has not been initialised, since it waits for the trigger.
    EXPECT_TRUE(pkNext->m_auiStarts.empty());
    RunTo(1025);
    EXPECT_TRUE(Commands().IsCommandInQueue(pkCommand));
    EXPECT_THAT(pkNext->m_auiStarts, ElementsAre(1025u)) << "the next animation starts as the trigger fires";
}

TEST_F(CAttributeTypesTest, ATriggerBlockHoldsItsCommandAndReadsWithDurationZero)
{
    // The duration 500 is still written in the base block, as the next checks show.
    CGUIAnimationTrigger kWritten(CGUICommandPtr(new CGUIQuitCmd()));
    kWritten.SetDuration(500);
    const std::string kRecord = Record(&kWritten);
    // The command's whole record, class ID -1 included, sits inside the trigger's own block.
    EXPECT_NE(kRecord.find("</GUIAnimation>\n<GUIAnimationTrigger>\n<GUIQuitCommand>\n"
                           "<CommandClassID>-1</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
                           "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n"
                           "</GUIQuitCommand>\n</GUIAnimationTrigger>\n</GUIAnimationTrigger>\n"),
              std::string::npos)
        << kRecord;
    EXPECT_NE(kRecord.find("<Duration>500</Duration>"), std::string::npos);
    for (int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        CGUIAnimationTrigger* pkRead = new CGUIAnimationTrigger(CGUICommandPtr(new CTestCmd("old")));
        // Versions 0, 1 and 2 all read the command after the base block. The duration 500 in the
        // block is replaced by 0, and the held test command is replaced by the one read.
        ReadBlock(pkRead, [&](CGUIStreamWriter& rk) {
            rk.WriteInt(iVersion, "ClassVersion");
            BaseBlock(rk, 3, 25, 500, 0);
            rk.WriteCommentTag("GUIAnimationTrigger");
            rk.WriteCommandToFile(CGUICommandPtr(new CGUIQuitCmd()));
            rk.WriteCommentTag("/GUIAnimationTrigger");
        });
        EXPECT_EQ(pkRead->GetDuration(), 0u);
        EXPECT_NE(dynamic_cast<CGUIQuitCmd*>(pkRead->GetCommand().RawPtr()), nullptr);
    }
    // A null command in the block replaces the one held.
    CGUIAnimationTrigger* pkNull = new CGUIAnimationTrigger(CGUICommandPtr(new CTestCmd("old")));
    ReadBlock(pkNull, [&](CGUIStreamWriter& rk) {
        rk.WriteInt(2, "ClassVersion");
        BaseBlock(rk, 3, 25, 0, 0);
        rk.WriteCommentTag("GUIAnimationTrigger");
        rk.WriteCommandToFile(CGUICommandPtr());
        rk.WriteCommentTag("/GUIAnimationTrigger");
    });
    EXPECT_FALSE(pkNull->GetCommand());
}

TEST_F(CAttributeTypesTest, TheFourTypesStreamThroughTheFactoryManagerInEveryFormat)
{
    // Object gives ID 10, so an animation naming ID 10 finds this object when it is read.
    CProbe* pkObject = Object(1, 2, 3, 4);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIAnimationAttribute kAttribute(nullptr, 300, A::ATTR_WIDTH, E::EASE_OUT_ELASTIC, -1.25f, 80);
        // Only the object's ID is set, no pointer. The animation read back has to reach the object
        // by that ID.
        kAttribute.SetAnimatedObjectID(ID(10));
        CGUIAnimationAttribute* pkAttribute = RoundTripAnimation<CGUIAnimationAttribute>(kFormat, &kAttribute);
        ASSERT_NE(pkAttribute, nullptr);
        // Width is type 2 and EASE_OUT_ELASTIC is 31. Num shows the start -1.25 as -1.2, so the
        // next line checks the exact value.
        EXPECT_EQ(AttributesText(pkAttribute), "2 31 -1.2 80");
        EXPECT_EQ(pkAttribute->GetAnimatedAttribute(0).GetStartValue(), -1.25f);
        EXPECT_EQ(pkAttribute->GetAnimatedObject(), pkObject);

        // Holds the object and one disabled entry, and the read copy must print the same.
        CGUIAnimationStdGUIObject kObject(pkObject, E::EASE_IN_CIRC, 40, 4);
        kObject.SetEnabledNthAttribute(1, false);
        CGUIAnimationStdGUIObject* pkRead = RoundTripAnimation<CGUIAnimationStdGUIObject>(kFormat, &kObject);
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(Entries(pkRead), Entries(&kObject));

        CGUIAnimationBlinking kBlink(nullptr, 1000, 70, 30);
        CGUIAnimationBlinking* pkBlink = RoundTripAnimation<CGUIAnimationBlinking>(kFormat, &kBlink);
        ASSERT_NE(pkBlink, nullptr);
        EXPECT_EQ(pkBlink->GetOnTime(), 70u);
        EXPECT_EQ(pkBlink->GetOffTime(), 30u);

        // The round trip must keep the command's concrete type, not just some command.
        CGUIAnimationTrigger kTrigger(CGUICommandPtr(new CGUIQuitCmd()));
        CGUIAnimationTrigger* pkTrigger = RoundTripAnimation<CGUIAnimationTrigger>(kFormat, &kTrigger);
        ASSERT_NE(pkTrigger, nullptr);
        EXPECT_NE(dynamic_cast<CGUIQuitCmd*>(pkTrigger->GetCommand().RawPtr()), nullptr);
    }
}
