// Movement, move in/out and size animations on the real timer with a settable clock; their stream blocks of every version.
#include "AnimationTypesTestSupport.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIStreamingException.h"

namespace
{
typedef CGUIEasing E;
typedef CGUIAnimationMoveInOut IO;

// Pos and Size render an object's position as "x,y" and its size as "wxh", so one string
// comparison checks both values.
class CMoveSizeTest : public CAnimationTypesFixture
{
protected:
    static std::string Pos(const CGUIObject* pk) { return Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()); }
    static std::string Size(const CGUIObject* pk) { return Num(pk->GetWidth()) + "x" + Num(pk->GetHeight()); }
};
}  // namespace

// ---- movement ----

TEST_F(CMoveSizeTest, AnAxisWithoutEasingIsNeverTouchedNotEvenAtTheStart)
{
    CProbe* pkObject = Object(7, 9, 20, 20);
    // The arguments run object, x and y easing, start x and y, target x and y, duration, whether
    // to take the start from the object, and step time; x has EASE_NONE, so its 100 to 200 never
    // applies.
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(pkObject, E::EASE_NONE, E::EASE_LINEAR, 100, 0, 200, 50, 100,
                                                      false, 10);
    pkMove->StartAnimation();
    // y is set to its start value 0 at once, while x keeps 7.
    EXPECT_EQ(Pos(pkObject), "7,0") << "only y is put on its start";
    RunTo(50);
    // y runs from 0 to 50 over 100 ms, so it is 25 at 50 ms.
    EXPECT_EQ(Pos(pkObject), "7,25");
    RunTo(100);
    EXPECT_EQ(Pos(pkObject), "7,50");
    EXPECT_FALSE(pkMove->IsAnimating());
}

TEST_F(CMoveSizeTest, LinearMoveIsHalfWayAtHalfTimeAndExactlyOnTheTargetAtALateLastStep)
{
    CProbe* pkObject = Object(33, 44, 20, 20);
    // x runs from 0 to 100 and y from 0 to 50 over 1000 ms, with a step every 10 ms.
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(pkObject, E::EASE_LINEAR, E::EASE_LINEAR, 0, 0, 100, 50, 1000,
                                                      false, 10);
    pkMove->StartAnimation();
    EXPECT_EQ(Pos(pkObject), "0,0") << "the start puts the object on the start position";
    EXPECT_TRUE(Invalidated());
    RunTo(500);
    EXPECT_NEAR(pkObject->GetRelXPos(), 50.0f, 0.01f);
    EXPECT_NEAR(pkObject->GetRelYPos(), 25.0f, 0.01f);
    EXPECT_TRUE(Invalidated()) << "every step redraws the object";
    // The main loop was busy: the next pass comes long after the end.
    m_pkTimer->m_uiNow = 1700;
    Pass();
    EXPECT_EQ(pkObject->GetRelXPos(), 100.0f);
    EXPECT_EQ(pkObject->GetRelYPos(), 50.0f);
    EXPECT_FALSE(pkMove->IsAnimating());
}

TEST_F(CMoveSizeTest, StartAndTargetSettersAndTheCurrentPositionAsStart)
{
    CProbe* pkObject = Object(30, 40, 20, 20);
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(pkObject, E::EASE_LINEAR, E::EASE_LINEAR, 1, 2, 3, 4, 100, false, 10);
    pkMove->SetStartPos(10, 20);
    pkMove->SetTargetPos(110, 120);
    // Each attribute shows as index, easing number, start and target, and the setters write both
    // axes' start and target into that list.
    EXPECT_EQ(AttributesText(pkMove), "0 1 10 110 | 1 1 20 120");

    CGUIAnimationMove* pkCurrent = new CGUIAnimationMove(pkObject, E::EASE_LINEAR, E::EASE_OUT_QUAD, 1, 2, 3, 4, 100,
                                                         true, 10);
    // With the start taken from the object, x starts at 30 and y at 40, while the given targets 3
    // and 4 stay; y's EASE_OUT_QUAD shows as 7.
    EXPECT_EQ(AttributesText(pkCurrent), "0 1 30 3 | 1 7 40 4") << "the object's position is the start";
    // Without an object there is no position to take: the given start stays.
    CGUIAnimationMove* pkNoObject = new CGUIAnimationMove(nullptr, E::EASE_LINEAR, E::EASE_LINEAR, 1, 2, 3, 4, 100,
                                                          true, 10);
    EXPECT_EQ(AttributesText(pkNoObject), "0 1 1 3 | 1 1 2 4");
    pkNoObject->StartAnimation();
    RunTo(200);
    // With no object every step does nothing, yet the animation still ends on time.
    EXPECT_FALSE(pkNoObject->IsAnimating()) << "without object every step does nothing and it ends";
    // The object that the other animations were given is left at its own place.
    EXPECT_EQ(Pos(pkObject), "30,40");
    EXPECT_EQ(pkMove->GetXMLTag(), uB_String("GUIAnimationMove"));
    EXPECT_EQ(pkMove->GetStepTime(), 10u);
    EXPECT_FALSE(pkMove->IsDeletedAfterFinish());
}

TEST_F(CMoveSizeTest, MoveBlocksOfVersionTwoAndThreeGiveTheSameAttributes)
{
    // x runs from 1.5 to 300 with EASE_IN_CUBIC, written as 10, and y runs from -2 to 40.25
    // linearly, written as 1, over 700 ms in steps of 15.
    CGUIAnimationMove kWritten(nullptr, E::EASE_IN_CUBIC, E::EASE_LINEAR, 1.5f, -2, 300, 40.25f, 700, false, 15);
    EXPECT_EQ(Record(&kWritten), "<GUIAnimationMove>\n<AnimationClassID>-1</AnimationClassID>\n"
                                 "<ClassVersion>3</ClassVersion>\n<ClassVersion>2</ClassVersion>\n<GUIAnimation>\n"
                                 "<AnimationID>" + std::to_string(kWritten.GetID()) + "</AnimationID>\n"
                                 "<StepTime>15</StepTime>\n<Duration>700</Duration>\n"
                                 "<AnimatedObject>0</AnimatedObject>\n<DeleteAfterFinish>false</DeleteAfterFinish>\n"
                                 "</GUIAnimation>\n<GUIAnimationMove>\n"
                                 "<XPosition>\n<EasingType>10</EasingType>\n<StartPos>1.500000</StartPos>\n"
                                 "<TargetPos>300.000000</TargetPos>\n</XPosition>\n"
                                 "<YPosition>\n<EasingType>1</EasingType>\n<StartPos>-2.000000</StartPos>\n"
                                 "<TargetPos>40.250000</TargetPos>\n</YPosition>\n"
                                 "</GUIAnimationMove>\n</GUIAnimationMove>\n");
    CGUIAnimationMove* pkThree = new CGUIAnimationMove();
    // The version 3 block is read back from kWritten's own output.
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkThree->ReadFromStream(); });
    CGUIAnimationMove* pkTwo = new CGUIAnimationMove();
    // A version 2 block is written by hand with flat tags: both easings, then both starts, then
    // both targets.
    ReadBlock(pkTwo, [](CGUIStreamWriter& rk) {
        rk.WriteInt(2, "ClassVersion");
        // The base fields follow the record's order: ID 77, step 15, duration 700 and object 0.
        BaseBlock(rk, 77, 15, 700, 0);
        rk.WriteCommentTag("GUIAnimationMove");
        rk.WriteInt(10, "EasingTypeX");
        rk.WriteInt(1, "EasingTypeY");
        rk.WriteFloat(1.5f, "StartXPos");
        rk.WriteFloat(-2, "StartYPos");
        rk.WriteFloat(300, "TargetXPos");
        rk.WriteFloat(40.25f, "TargetYPos");
        rk.WriteCommentTag("/GUIAnimationMove");
    });
    // AttributesText prints 40.25 as 40.2, so the exact target is checked separately below.
    EXPECT_EQ(AttributesText(pkThree), "0 10 1.5 300 | 1 1 -2 40.2");
    EXPECT_EQ(AttributesText(pkTwo), AttributesText(pkThree));
    EXPECT_EQ(pkTwo->GetAnimatedAttribute(1).GetTargetValue(), 40.25f);
    EXPECT_EQ(pkTwo->GetDuration(), 700u);

    CGUIAnimationMove* pkOne = new CGUIAnimationMove();
    // Versions 1 and 4 lie outside the two accepted versions, so reading them throws.
    EXPECT_THROW(ReadBlock(pkOne, [](CGUIStreamWriter& rk) { rk.WriteInt(1, "ClassVersion"); }), CGUIStreamingException);
    EXPECT_THROW(ReadBlock(pkOne, [](CGUIStreamWriter& rk) { rk.WriteInt(4, "ClassVersion"); }), CGUIStreamingException);
}

// ---- moving in and out ----

TEST_F(CMoveSizeTest, MovingOutEndsBeyondTheChosenEdgeAndHidden)
{
    struct Case
    {
        IO::MoveDirection_t eDirection;
        const char* pcEnd;
    };
    // An object 100 x 50 at (30, 40) in a parent 480 x 300.
    const Case akCases[] = {
        {IO::MOVE_RIGHT, "480,40"},
        {IO::MOVE_LEFT, "-100,40"},
        {IO::MOVE_TOP, "30,-50"},
        {IO::MOVE_BOTTOM, "30,300"},
    };
    // For each side the end lies just outside the parent: x is 480 or -width = -100, and y is
    // -height = -50 or 300.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.eDirection);
        CProbe* pkObject = Object(30, 40, 100, 50);
        // The object moves out over 200 ms in 10 ms steps, and the start records its place 30,40
        // as home.
        IO* pkOut = new IO(pkObject, E::EASE_LINEAR, E::EASE_LINEAR, k.eDirection, true, 200, 10);
        pkOut->StartAnimation();
        EXPECT_EQ(pkOut->GetOriginalXPos(), 30.0f);
        EXPECT_EQ(pkOut->GetOriginalYPos(), 40.0f);
        EXPECT_FALSE(pkObject->IsInvisible());
        RunFor(100);
        EXPECT_FALSE(pkObject->IsInvisible()) << "visible while it moves";
        RunFor(100);
        EXPECT_FALSE(pkOut->IsAnimating());
        EXPECT_EQ(Pos(pkObject), k.pcEnd);
        // Only at the end of a move-out is the object hidden.
        EXPECT_TRUE(pkObject->IsInvisible());
        delete pkOut;
        EXPECT_TRUE(pkObject->IsInvisible()) << "deleting the animation does not show the object";
        delete pkObject;
    }
}

TEST_F(CMoveSizeTest, MovingOutAtTheBottomWithoutParentKeepsY)
{
    // The probe has no parent, so there is no parent height to move beyond.
    std::unique_ptr<CProbe> pkLoose(Probe("loose", nullptr, 30, 40, 100, 50));
    IO* pkOut = new IO(pkLoose.get(), E::EASE_LINEAR, E::EASE_LINEAR, IO::MOVE_BOTTOM, true, 100, 10);
    pkOut->StartAnimation();
    RunFor(50);
    EXPECT_EQ(Pos(pkLoose.get()), "30,40");
    RunFor(60);
    EXPECT_EQ(Pos(pkLoose.get()), "30,40");
    // The out-of-screen y stays at the object's own 40, so the move goes nowhere, yet the object
    // still ends hidden.
    EXPECT_EQ(pkOut->GetOutOfScreenYPos(), 40.0f);
    EXPECT_TRUE(pkLoose->IsInvisible());
    delete pkOut;
}

TEST_F(CMoveSizeTest, APausedMoveOutHidesTheObjectAndGoesOnHidden)
{
    CProbe* pkObject = Object(0, 0, 100, 50);
    // Moving right from 0 ends at the parent's width 480 over 480 ms, so x grows by 1 per ms and
    // is 100 at time 100.
    IO* pkOut = new IO(pkObject, E::EASE_LINEAR, E::EASE_NONE, IO::MOVE_RIGHT, true, 480, 10);
    pkOut->StartAnimation();
    RunTo(100);
    EXPECT_EQ(Pos(pkObject), "100,0");
    // Pausing a move-out hides the object at once.
    pkOut->PauseAnimation();
    EXPECT_TRUE(pkObject->IsInvisible());
    RunTo(300);
    EXPECT_EQ(Pos(pkObject), "100,0") << "paused";
    pkOut->ContinueAnimation();
    RunTo(400);
    // 200 ms were spent paused, so at 400 only 200 ms have run and x is 200, not 400.
    EXPECT_EQ(Pos(pkObject), "200,0") << "the movement goes on from where it was paused";
    EXPECT_TRUE(pkObject->IsInvisible()) << "and stays hidden";
}

TEST_F(CMoveSizeTest, AMoveInTakesThePlaceWhereTheObjectStandsAsHome)
{
    CProbe* pkObject = Object(30, 40, 100, 50);
    IO* pkOut = new IO(pkObject, E::EASE_LINEAR, E::EASE_NONE, IO::MOVE_RIGHT, true, 100, 10);
    pkOut->StartAnimation();
    RunFor(110);
    // ASSERT stops the test if the move-out did not finish, since the move-in below builds on
    // where it left the object.
    ASSERT_EQ(Pos(pkObject), "480,40");
    ASSERT_TRUE(pkObject->IsInvisible());

    // This moves the object in from beyond the left edge over 100 ms in 10 ms steps.
    IO* pkIn = new IO(pkObject, E::EASE_LINEAR, E::EASE_NONE, IO::MOVE_LEFT, false, 100, 10);
    EXPECT_FALSE(pkIn->IsMovingOut());
    pkIn->StartAnimation();
    EXPECT_FALSE(pkObject->IsInvisible()) << "the start shows the object";
    EXPECT_EQ(pkIn->GetOriginalXPos(), 480.0f) << "home is where it stands, not where it was before the move-out";
    EXPECT_EQ(Pos(pkObject), "480,40") << "nothing moves before the first step";
    // The way from -100 to home at 480 is 580, and one 10 ms step of the 100 ms covers a tenth of
    // it, 58.
    RunFor(10);
    EXPECT_NEAR(pkObject->GetRelXPos(), -100.0f + 58.0f, 0.01f) << "one step from beyond the left edge towards home";
    RunFor(100);
    EXPECT_EQ(Pos(pkObject), "480,40");
    EXPECT_FALSE(pkObject->IsInvisible()) << "a move-in leaves its object shown";
}

TEST_F(CMoveSizeTest, MoveInOutBlocksOfVersionTwoAndThreeAndTheHomeOfTheObjectRead)
{
    CProbe* pkObject = Object(30, 40, 100, 50);
    // The object starts hidden so the check at the end can show that reading the animation makes
    // it visible.
    pkObject->SetInvisible(true);
    // The animation is written without an object but with ID(10), the ID that pkObject answers to,
    // so the copies read back find pkObject by it.
    IO kWritten(nullptr, E::EASE_OUT_BOUNCE, E::EASE_LINEAR, IO::MOVE_LEFT, true, 300, 20);
    kWritten.SetAnimatedObjectID(ID(10));
    // Only the part after the base block is compared; EASE_OUT_BOUNCE is written as 39 and
    // MOVE_LEFT as 2.
    EXPECT_EQ(Record(&kWritten).substr(Record(&kWritten).find("</GUIAnimation>\n")),
              "</GUIAnimation>\n<GUIAnimationMoveInOut>\n<EasingX>\n<EasingType>39</EasingType>\n</EasingX>\n"
              "<EasingY>\n<EasingType>1</EasingType>\n</EasingY>\n<Direction>2</Direction>\n"
              "<MoveOutOfScreen>true</MoveOutOfScreen>\n</GUIAnimationMoveInOut>\n</GUIAnimationMoveInOut>\n");
    IO* pkThree = new IO();
    ReadFromMemory(WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); }),
                   [&](CGUIStreamReader&) { pkThree->ReadFromStream(); });
    IO* pkTwo = new IO();
    ReadBlock(pkTwo, [](CGUIStreamWriter& rk) {
        rk.WriteInt(2, "ClassVersion");
        // The base fields are ID 5, step 20, duration 300 and object ID 10.
        BaseBlock(rk, 5, 20, 300, 10);
        rk.WriteCommentTag("GUIAnimationMoveInOut");
        rk.WriteInt(39, "EasingTypeX");
        rk.WriteInt(1, "EasingTypeY");
        rk.WriteInt(2, "Direction");
        rk.WriteBool(true, "MoveOutOfScreen");
        rk.WriteCommentTag("/GUIAnimationMoveInOut");
    });
    for (IO* pk : {pkThree, pkTwo})
    {
        EXPECT_EQ(pk->GetEasingX(), E::EASE_OUT_BOUNCE);
        EXPECT_EQ(pk->GetEasingY(), E::EASE_LINEAR);
        EXPECT_EQ(pk->GetDirection(), IO::MOVE_LEFT);
        EXPECT_TRUE(pk->IsMovingOut());
        EXPECT_EQ(pk->GetAnimatedObject(), pkObject) << "found by its ID";
        EXPECT_EQ(pk->GetOriginalXPos(), 30.0f) << "the object's place became home when it was read";
        // Moving left, the place beyond the edge is -width = -100.
        EXPECT_EQ(pk->GetOutOfScreenXPos(), -100.0f);
        EXPECT_EQ(AttributesText(pk), "0 39 0 0 | 1 1 0 0") << "the list is rebuilt from the fields before the start";
    }
    EXPECT_FALSE(pkObject->IsInvisible()) << "reading shows the object found";
    IO* pkOld = new IO();
    // Reading a version 1 block throws.
    EXPECT_THROW(ReadBlock(pkOld, [](CGUIStreamWriter& rk) { rk.WriteInt(1, "ClassVersion"); }), CGUIStreamingException);
}

// ---- size ----

TEST_F(CMoveSizeTest, SizeAboutTheCentreOrTheCornerAndDimensionsWithoutEasing)
{
    struct Case
    {
        const char* pcName;
        E::EasingType_t eHeight;
        bool bKeepCentre;
        const char* pcHalf;
        const char* pcEnd;
        const char* pcEndPos;
    };
    // A 100x100 object at 0,0 grows to 200 wide and shrinks to 50 high over 1000 ms; keeping the
    // centre at 50,50 puts the corner at 50-100 = -50 and 50-25 = 25, and with the height left
    // alone y stays 0.
    const Case akCases[] = {
        {"keep centre", E::EASE_LINEAR, true, "150x75", "200x50", "-50,25"},
        {"from the corner", E::EASE_LINEAR, false, "150x75", "200x50", "0,0"},
        {"height left alone", E::EASE_NONE, true, "150x100", "200x100", "-50,0"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CProbe* pkObject = Object(0, 0, 100, 100);
        CGUIAnimationSize* pkSize =
            new CGUIAnimationSize(pkObject, E::EASE_LINEAR, k.eHeight, 100, 100, 200, 50, k.bKeepCentre, 1000, 10);
        // The clock is not reset between cases, so the times are taken relative to this case's
        // start.
        const uB_UInt uiStart = Now();
        pkSize->StartAnimation();
        // Unlike a move, a size animation sets nothing until its first step.
        EXPECT_EQ(Size(pkObject), "100x100") << "nothing is set at the start";
        // The call here only clears the flag, so the check below sees a redraw caused by the
        // steps.
        Invalidated();
        RunTo(uiStart + 500);
        EXPECT_EQ(Size(pkObject), k.pcHalf);
        EXPECT_TRUE(Invalidated());
        RunTo(uiStart + 1000);
        EXPECT_EQ(Size(pkObject), k.pcEnd);
        EXPECT_EQ(Pos(pkObject), k.pcEndPos);
        EXPECT_FALSE(pkSize->IsAnimating());
        delete pkObject;
    }
}

TEST_F(CMoveSizeTest, SizeBlocksOfVersionsTwoThreeAndFour)
{
    // The width runs from 10 to 30 with EASE_IN_QUAD (6) and the height from 20 to 40 with
    // EASE_OUT_QUAD (7), with the centre kept, over 250 ms in steps of 5.
    CGUIAnimationSize kWritten(nullptr, E::EASE_IN_QUAD, E::EASE_OUT_QUAD, 10, 20, 30, 40, true, 250, 5);
    CGUIAnimationSize* pkFour = new CGUIAnimationSize();
    const std::string kFour = WriteToMemory([&](CGUIStreamWriter&) { kWritten.WriteToStream(false); });
    // The version 4 output groups each dimension's easing, start and target under Width and
    // Height.
    EXPECT_NE(kFour.find("<GUIAnimationSize>\n<Width>\n<EasingType>6</EasingType>\n<StartValue>10.000000</StartValue>\n"
                         "<TargetValue>30.000000</TargetValue>\n</Width>\n<Height>\n<EasingType>7</EasingType>\n"
                         "<StartValue>20.000000</StartValue>\n<TargetValue>40.000000</TargetValue>\n</Height>\n"
                         "<KeepCenterPosition>true</KeepCenterPosition>\n</GUIAnimationSize>\n"),
              std::string::npos)
        << kFour;
    ReadFromMemory(kFour, [&](CGUIStreamReader&) { pkFour->ReadFromStream(); });
    CGUIAnimationSize* pkThree = new CGUIAnimationSize();
    // Version 3 is flat and goes dimension by dimension: the width's easing, start and target,
    // then the height's.
    ReadBlock(pkThree, [](CGUIStreamWriter& rk) {
        rk.WriteInt(3, "ClassVersion");
        BaseBlock(rk, 5, 5, 250, 0);
        rk.WriteCommentTag("GUIAnimationSize");
        rk.WriteInt(6, "EasingTypeWidth");
        rk.WriteFloat(10, "StartWidth");
        rk.WriteFloat(30, "TargetWidth");
        rk.WriteInt(7, "EasingTypeHeight");
        rk.WriteFloat(20, "StartHeight");
        rk.WriteFloat(40, "TargetHeight");
        rk.WriteBool(true, "KeepCenterPosition");
        rk.WriteCommentTag("/GUIAnimationSize");
    });
    CGUIAnimationSize* pkTwo = new CGUIAnimationSize();
    // Version 2 goes field by field: both easings, then both starts, then both targets.
    ReadBlock(pkTwo, [](CGUIStreamWriter& rk) {
        rk.WriteInt(2, "ClassVersion");
        BaseBlock(rk, 5, 5, 250, 0);
        rk.WriteCommentTag("GUIAnimationSize");
        rk.WriteInt(6, "EasingTypeWidth");
        rk.WriteInt(7, "EasingTypeHeight");
        rk.WriteFloat(10, "StartWidth");
        rk.WriteFloat(20, "StartHeight");
        rk.WriteFloat(30, "TargetWidth");
        rk.WriteFloat(40, "TargetHeight");
        rk.WriteBool(true, "KeepCenterPosition");
        rk.WriteCommentTag("/GUIAnimationSize");
    });
    for (CGUIAnimationSize* pk : {pkFour, pkThree, pkTwo})
    {
        // Width and height are attributes 2 and 3, after the position's 0 and 1.
        EXPECT_EQ(AttributesText(pk), "2 6 10 30 | 3 7 20 40");
        EXPECT_TRUE(pk->GetKeepCenterPosition());
        EXPECT_EQ(pk->GetDuration(), 250u);
    }
    // Versions 1 and 5 throw, and pkTwo is reused because the throw is the only thing checked.
    EXPECT_THROW(ReadBlock(pkTwo, [](CGUIStreamWriter& rk) { rk.WriteInt(1, "ClassVersion"); }), CGUIStreamingException);
    EXPECT_THROW(ReadBlock(pkTwo, [](CGUIStreamWriter& rk) { rk.WriteInt(5, "ClassVersion"); }), CGUIStreamingException);
}

TEST_F(CMoveSizeTest, TheThreeTypesStreamThroughTheFactoryManagerInEveryFormat)
{
    CProbe* pkObject = Object(1, 2, 3, 4);
    // For each format the animation is written out and a new one is read back through the factory
    // manager.
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIAnimationMove kMove(nullptr, E::EASE_IN_SINE, E::EASE_NONE, -4.5f, 6, 7, 8.25f, 900, false, 30);
        // The object ID 10 belongs to pkObject, so the copy must come back attached to it.
        kMove.SetAnimatedObjectID(ID(10));
        CGUIAnimationMove* pkMove = RoundTripAnimation<CGUIAnimationMove>(kFormat, &kMove);
        ASSERT_NE(pkMove, nullptr);
        EXPECT_EQ(AttributesText(pkMove), AttributesText(&kMove));
        EXPECT_EQ(pkMove->GetAnimatedObject(), pkObject);
        EXPECT_EQ(pkMove->GetDuration(), 900u);
        EXPECT_EQ(pkMove->GetStepTime(), 30u);

        IO kInOut(nullptr, E::EASE_LINEAR, E::EASE_IN_BACK, IO::MOVE_TOP, false, 123, 7);
        IO* pkInOut = RoundTripAnimation<IO>(kFormat, &kInOut);
        ASSERT_NE(pkInOut, nullptr);
        EXPECT_EQ(pkInOut->GetDirection(), IO::MOVE_TOP);
        EXPECT_FALSE(pkInOut->IsMovingOut());
        EXPECT_EQ(pkInOut->GetEasingY(), E::EASE_IN_BACK);

        CGUIAnimationSize kSize(nullptr, E::EASE_LINEAR, E::EASE_LINEAR, 1, 2, 3, 4, false, 55, 5);
        CGUIAnimationSize* pkSize = RoundTripAnimation<CGUIAnimationSize>(kFormat, &kSize);
        ASSERT_NE(pkSize, nullptr);
        // The size attributes survive as width 1 to 3 and height 2 to 4, both linear.
        EXPECT_EQ(AttributesText(pkSize), "2 1 1 3 | 3 1 2 4");
        EXPECT_FALSE(pkSize->GetKeepCenterPosition());
    }
}
