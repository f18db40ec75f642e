// The records of the twelve standard commands: fields, versions written and read, and the round trip through the factory manager in every format.
#include "Command/GUICallAPICmd.h"
#include "Command/GUIDelayCmd.h"
#include "Command/GUILoadAnimationsCmd.h"
#include "Command/GUILoadDialogCmd.h"
#include "Command/GUIPlaybackSoundCmd.h"
#include "Command/GUIQuitCmd.h"
#include "Command/GUISetDataPoolCmd.h"
#include "Command/GUISetObjectStateCmd.h"
#include "Command/GUISetObjectVisualsCmd.h"
#include "Command/GUIStartAnimationChainCmd.h"
#include "Command/GUIStopAnimationChainCmd.h"
#include "Command/GUISwitchResourceSetsCmd.h"
#include "GUIStreamingException.h"
#include "StandardCommandTestSupport.h"

#include <functional>

namespace
{
// Short alias so the visuals case can name its easing constants compactly.
typedef CGUIEasing E;

// One standard command: how to make a filled-in one, the fields its record holds between the
// class version and the base part, and a text of its fields to compare what was read.
struct RecordCase
{
    // Label for SCOPED_TRACE, so a failure names the command case it came from.
    const char* pcName;
    // Expected value of the record's CommandClassID, written before the class version.
    int iClassID;
    // XML group name; it is also the tag a loaded command must report and the class name in the
    // version error text.
    const char* pcGroup;
    // The current class version, which the writer puts right after the class ID.
    int iVersion;
    // Older versions that hold the same fields; -1 when they differ (tested on their own).
    int iOldestSameFields;
    // Returns a new raw command each call; Filled wraps it in a CGUICommandPtr, so each test owns
    // a fresh object.
    std::function<CGUICommand*()> kMake;
    // The exact XML text between the command's own ClassVersion and the base part; empty for the
    // quit command.
    std::string kFields;
    // Turns the getters into one string, so a read command can be compared with the written one
    // field by field.
    std::function<std::string(const CGUICommand&)> kDescribe;
};

// A reference dynamic_cast throws std::bad_cast on a wrong class, so a factory that builds the
// wrong type fails the test instead of reading through a bad cast.
template <class T>
const T& As(const CGUICommand& rk)
{
    return dynamic_cast<const T&>(rk);
}

// Booleans as "1"/"0" in describe texts; the records themselves hold "true"/"false".
std::string B(bool b) { return b ? "1" : "0"; }

// The base part as the quit command written as the one additional command gives it.
const std::string kBasePart = "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>1</AdditionalCmdCount>\n"
                              "<RemoveAfterExecution>true</RemoveAfterExecution>\n<GUIQuitCommand>\n"
                              "<CommandClassID>-1</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
                              "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n"
                              "</GUIQuitCommand>\n";

class CCommandRecordTest : public CStandardCommandFixture
{
protected:
    // The sound is registered once per test, and its ID goes into both the playback command and
    // its expected SoundID field.
    void SetUp() override
    {
        CStandardCommandFixture::SetUp();
        Resources().KeepDynamicSounds(true);
        m_eSound = Resources().RegisterDynamicSound(U("ding.wav"), false);
    }

    // Builds the twelve cases anew on each call, so each loop gets fresh factories and the sound
    // ID registered in this test's SetUp.
    std::vector<RecordCase> Cases()
    {
        // Copied to a local so the playback lambda captures the ID by value rather than the
        // fixture's this pointer.
        const SoundResource_t eSound = m_eSound;
        // Cases with iOldestSameFields of -1 (start chain, set data pool) get their older versions
        // tested separately below. Set object state's 2 equals its version, so the version loop
        // reads no older version for it.
        return {
            {"quit", CMD_QUIT, "GUIQuitCommand", 1, 0, [] { return new CGUIQuitCmd(); }, "",
             [](const CGUICommand&) { return std::string("quit"); }},
            {"load dialog", CMD_LOAD_DIALOG, "GUILoadDialogCommand", 1, 0,
             [] { return new CGUILoadDialogCmd(U("menu"), ID(7), ID(-3)); },
             "<DialogFileName>menu</DialogFileName>\n<ParentObjectID>7</ParentObjectID>\n"
             "<DeleteObjectID>-3</DeleteObjectID>\n",
             [](const CGUICommand& rk) {
                 const CGUILoadDialogCmd& r = As<CGUILoadDialogCmd>(rk);
                 // For the case above this gives "menu 7 -3".
                 return Utf8(r.GetFileName()) + " " + std::to_string(r.GetParentID()) + " " +
                        std::to_string(r.GetDeleteID());
             }},
            {"playback sound", CMD_PLAYBACK_SOUND, "GUIPlaybackSoundCommand", 1, 0,
             [eSound] { return new CGUIPlaybackSoundCmd(eSound); },
             "<SoundID>" + std::to_string(eSound) + "</SoundID>\n",
             [](const CGUICommand& rk) { return std::to_string(As<CGUIPlaybackSoundCmd>(rk).GetSoundID()); }},
            {"set object state", CMD_SETOBJECTSTATE, "GUISetObjectStateCmd", 2, 2,
             [] { return new CGUISetObjectStateCmd(ID(12), true, false, true, false, true); },
             "<TargetObjectID>12</TargetObjectID>\n<Toggle>true</Toggle>\n<Focussable>false</Focussable>\n"
             "<Invisible>true</Invisible>\n<GrayedOut>false</GrayedOut>\n<Disabled>true</Disabled>\n",
             [](const CGUICommand& rk) {
                 const CGUISetObjectStateCmd& r = As<CGUISetObjectStateCmd>(rk);
                 // Target ID, then the five flags packed together, for example "12 10101".
                 return std::to_string(r.GetTargetObject()) + " " + B(r.GetToggle()) + B(r.GetFocussable()) +
                        B(r.GetInvisible()) + B(r.GetGrayedOut()) + B(r.GetDisabled());
             }},
            {"load animations", CMD_LOAD_ANIMATIONS, "GUILoadAnimationsCommand", 1, 0,
             [] { return new CGUILoadAnimationsCmd(U("anims"), false); },
             "<AnimationsFileName>anims</AnimationsFileName>\n<DeleteExistingAnimations>false</DeleteExistingAnimations>\n",
             [](const CGUICommand& rk) {
                 const CGUILoadAnimationsCmd& r = As<CGUILoadAnimationsCmd>(rk);
                 // For example "anims 0".
                 return Utf8(r.GetFileName()) + " " + B(r.GetDeleteExistingAnimations());
             }},
            {"start animation chain", CMD_START_ANIMATIONCHAIN, "GUIStartAnimationChainCmd", 2, -1,
             [] { return new CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(5)); },
             "<AnimationChainID>5</AnimationChainID>\n",
             [](const CGUICommand& rk) {
                 return std::to_string(As<CGUIStartAnimationChainCmd>(rk).GetAnimationChainID());
             }},
            {"switch resource sets", CMD_SWITCH_RESOURCESETS, "GUISwitchResourceSetsCmd", 1, 0,
             [] { return new CGUISwitchResourceSetsCmd(RT_FONTRES, U("night")); },
             "<ResourceType>1</ResourceType>\n<ResourceSetName>night</ResourceSetName>\n",
             [](const CGUICommand& rk) {
                 // RT_FONTRES is written as ResourceType 1 in the expected record, so this text
                 // reads "1 night".
                 const CGUISwitchResourceSetsCmd& r = As<CGUISwitchResourceSetsCmd>(rk);
                 return std::to_string(r.GetResourceType()) + " " + Utf8(r.GetResourceSetName());
             }},
            {"set object visuals", CMD_SETOBJECTVISUALS, "GUISetObjectVisualsCmd", 1, 0,
             [] {
                 // Three groups of arguments: position, size and alpha, each with an active flag,
                 // target, animate flag, duration and easing. Alpha's duration and easing are
                 // written even though it does not animate, and the expected text gives the three
                 // easings as 1, 6 and 7.
                 return new CGUISetObjectVisualsCmd(ID(4), true, 10.5f, -20, true, 300, E::EASE_LINEAR, true, 64, 48,
                                                    true, 120, E::EASE_IN_QUAD, true, 128, false, 50, E::EASE_OUT_QUAD);
             },
             "<TargetObjectID>4</TargetObjectID>\n<Position>\n<Active>true</Active>\n<TargetX>10.500000</TargetX>\n"
             "<TargetY>-20.000000</TargetY>\n<Animate>true</Animate>\n<Duration>300</Duration>\n"
             "<EasingType>1</EasingType>\n</Position>\n<Size>\n<Active>true</Active>\n"
             "<TargetWidth>64.000000</TargetWidth>\n<TargetHeight>48.000000</TargetHeight>\n<Animate>true</Animate>\n"
             "<Duration>120</Duration>\n<EasingType>6</EasingType>\n</Size>\n<Alpha>\n<Active>true</Active>\n"
             "<TargetAlpha>128</TargetAlpha>\n<Animate>false</Animate>\n<Duration>50</Duration>\n"
             "<EasingType>7</EasingType>\n</Alpha>\n",
             [](const CGUICommand& rk) {
                 const CGUISetObjectVisualsCmd& r = As<CGUISetObjectVisualsCmd>(rk);
                 // The three groups are separated by " | ", so a mismatch shows which group
                 // differs.
                 return std::to_string(r.GetTargetObject()) + " | " + B(r.GetChangePosition()) + " " +
                        Num(r.GetTargetX()) + " " + Num(r.GetTargetY()) + " " + B(r.GetAnimatePosition()) + " " +
                        std::to_string(r.GetPositionDuration()) + " " + std::to_string(r.GetPositionEasing()) +
                        " | " + B(r.GetChangeSize()) + " " + Num(r.GetTargetWidth()) + " " +
                        Num(r.GetTargetHeight()) + " " + B(r.GetAnimateSize()) + " " +
                        std::to_string(r.GetSizeDuration()) + " " + std::to_string(r.GetSizeEasing()) + " | " +
                        B(r.GetChangeAlpha()) + " " + std::to_string(r.GetTargetAlpha()) + " " +
                        B(r.GetAnimateAlpha()) + " " + std::to_string(r.GetAlphaDuration()) + " " +
                        std::to_string(r.GetAlphaEasing());
             }},
            {"delay", CMD_DELAY, "GUIDelayCmd", 1, 0, [] { return new CGUIDelayCmd(250); }, "<Duration>250</Duration>\n",
             [](const CGUICommand& rk) {
                 // The duration read is also the wait before the first execution.
                 return std::to_string(As<CGUIDelayCmd>(rk).GetDuration()) + " " +
                        std::to_string(rk.GetTimeUntilNextExecution());
             }},
            {"call API", CMD_CALLAPI, "GUICallAPICmd", 1, 0, [] { return new CGUICallAPICmd(U("Beep"), U("loud")); },
             "<ApplicationAPI>Beep</ApplicationAPI>\n<Parameter>loud</Parameter>\n",
             [](const CGUICommand& rk) {
                 const CGUICallAPICmd& r = As<CGUICallAPICmd>(rk);
                 // For the case above this reads "Beep(loud)", the same form the API root logs in
                 // the last test.
                 return Utf8(r.GetAPI()) + "(" + Utf8(r.GetParam()) + ")";
             }},
            {"stop animation chain", CMD_STOP_ANIMATIONCHAIN, "GUIStopAnimationChainCmd", 1, 0,
             [] { return new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(9), true); },
             "<AnimationChainID>9</AnimationChainID>\n<StopAllChains>true</StopAllChains>\n",
             [](const CGUICommand& rk) {
                 const CGUIStopAnimationChainCmd& r = As<CGUIStopAnimationChainCmd>(rk);
                 // For example "9 1".
                 return std::to_string(r.GetAnimationChainID()) + " " + B(r.GetStopAllChains());
             }},
            {"set data pool", CMD_SETDATAPOOL, "GUISetDataPoolCmd", 2, -1,
             [] { return new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(2), CGUIValue(42), 3, 4); },
             "<DataPoolID>2</DataPoolID>\n<X>3</X>\n<Y>4</Y>\n<PropertyType>0</PropertyType>\n"
             "<PropertyValue>42</PropertyValue>\n",
             [](const CGUICommand& rk) { return DataPoolText(As<CGUISetDataPoolCmd>(rk)); }},
        };
    }

    // Pool ID, value type and text, then the cell, for example "2 0:42 3,4" for the set data pool
    // case.
    static std::string DataPoolText(const CGUISetDataPoolCmd& r)
    {
        return std::to_string(r.GetDataPoolID()) + " " + std::to_string(r.GetValue().GetType()) + ":" +
               Utf8(r.GetValue().ToString()) + " " + std::to_string(r.GetX()) + "," + std::to_string(r.GetY());
    }
    // The command with the quit command as its one additional command, removed after execution.
    static CGUICommandPtr Filled(const RecordCase& k)
    {
        CGUICommandPtr pk(k.kMake());
        // One entry, flagged as removed after execution, so each record ends with the same
        // kBasePart and the read-back checks can find exactly one quit entry.
        pk->AddAdditionalCmd(CGUICommandPtr(new CGUIQuitCmd()), true);
        return pk;
    }
    // Writes the XML record as text. The result is both compared with expected text and edited by
    // WithVersion to make older or newer records.
    std::string RecordOf(const CGUICommandPtr& pk)
    {
        return WriteToMemory([&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pk); });
    }
    // Loads one command element from XML text through the factory manager.
    CGUICommandPtr LoadXml(const std::string& kText)
    {
        CGUICommandPtr pk;
        ReadFromMemory(kText, [&](CGUIStreamReader&) {
            pk = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        });
        return pk;
    }
    // Only the first match changes. In every record the command's own version comes first, right
    // after CommandClassID, before the base part's and the nested quit's. For the quit case, 1 to
    // 0 rewrites only the outer quit's version. If the text is not found, find gives npos and
    // replace throws std::out_of_range.
    static std::string WithVersion(std::string kRecord, int iFrom, int iTo)
    {
        const std::string kOld = "<ClassVersion>" + std::to_string(iFrom) + "</ClassVersion>";
        kRecord.replace(kRecord.find(kOld), kOld.size(), "<ClassVersion>" + std::to_string(iTo) + "</ClassVersion>");
        return kRecord;
    }

    // Stays DUMMY_SOUND until SetUp registers the test sound.
    SoundResource_t m_eSound = DUMMY_SOUND;
};
}  // namespace

TEST_F(CCommandRecordTest, EachRecordHoldsItsFieldsBetweenItsHeaderAndTheBasePart)
{
    for (const RecordCase& k : Cases())
    {
        SCOPED_TRACE(k.pcName);
        // Expected record: open group, class ID, own version, the case's fields, the shared base
        // part with the quit entry, then the closing tag.
        EXPECT_EQ(RecordOf(Filled(k)), "<" + std::string(k.pcGroup) + ">\n<CommandClassID>" +
                                           std::to_string(k.iClassID) + "</CommandClassID>\n<ClassVersion>" +
                                           std::to_string(k.iVersion) + "</ClassVersion>\n" + k.kFields + kBasePart +
                                           "</" + k.pcGroup + ">\n");
    }
}

TEST_F(CCommandRecordTest, EveryCommandStreamsThroughTheFactoryManagerInEveryFormat)
{
    for (const RecordCase& k : Cases())
    {
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(k.pcName) + ", " + FormatName(kFormat));
            CGUICommandPtr pkSource = Filled(k);
            // The bytes in this format become the reference both for the read and for the rewrite
            // below.
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pkSource); });
            CGUICommandPtr pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
                pkRead = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
            });
            ASSERT_TRUE(pkRead);
            // The factory manager must build the same class from the class ID, not just some
            // command.
            EXPECT_EQ(typeid(*pkRead), typeid(*pkSource));
            EXPECT_EQ(k.kDescribe(*pkRead), k.kDescribe(*pkSource));
            // The XML tag is restored by the read, since the written tag is part of the record.
            EXPECT_EQ(pkRead->GetXMLTag(), uB_String(k.pcGroup));
            ASSERT_EQ(pkRead->GetNumberOfAdditionalCmds(), 1u);
            // The quit entry came back as a quit command, not as an empty entry.
            EXPECT_NE(dynamic_cast<CGUIQuitCmd*>(pkRead->GetAdditionalCmd(0).RawPtr()), nullptr);
            // Writing the read command again in the same format gives identical bytes, so nothing
            // was lost or reordered.
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pkRead); }), kBytes);
        }
    }
}

TEST_F(CCommandRecordTest, VersionsAreReadFromTheClassMinimumUpToTheCurrentOne)
{
    for (const RecordCase& k : Cases())
    {
        SCOPED_TRACE(k.pcName);
        CGUICommandPtr pkSource = Filled(k);
        const std::string kRecord = RecordOf(pkSource);
        // For example, load dialog runs once with version 0. With -1 the first condition stops the
        // loop, and with set object state (2 of 2) the second does.
        for (int iOld = k.iOldestSameFields; iOld >= 0 && iOld < k.iVersion; ++iOld)
        {
            SCOPED_TRACE(iOld);
            CGUICommandPtr pkRead = LoadXml(WithVersion(kRecord, k.iVersion, iOld));
            ASSERT_TRUE(pkRead);
            EXPECT_EQ(k.kDescribe(*pkRead), k.kDescribe(*pkSource));
            // The record written back carries the current version, not the one read.
            EXPECT_EQ(RecordOf(pkRead), kRecord) << "written back in the current version";
        }
        // Captures the trace output so the error text can be checked after the throw.
        CTraceCapture kTrace;
        // One above the current version must be refused with a streaming exception.
        EXPECT_THROW(LoadXml(WithVersion(kRecord, k.iVersion, k.iVersion + 1)), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, "ERROR: " + std::string(k.pcGroup) +
                                       "::ReadFromStream: Incompatible class version! Current version is " +
                                       std::to_string(k.iVersion) + ", read version is " +
                                       std::to_string(k.iVersion + 1) + ".\n"));
    }
}

TEST_F(CCommandRecordTest, ASetObjectStateRecordOlderThanVersionTwoIsRefused)
{
    // The command's own version 2 is the only "2" ClassVersion here, so WithVersion rewrites it
    // alone.
    const std::string kRecord =
        RecordOf(CGUICommandPtr(new CGUISetObjectStateCmd(ID(12), true, false, true, false, true)));
    for (int iVersion : {0, 1})
    {
        SCOPED_TRACE(iVersion);
        // Both older versions throw, unlike the other commands, whose version 0 reads the same
        // fields.
        EXPECT_THROW(LoadXml(WithVersion(kRecord, 2, iVersion)), CGUIStreamingException);
    }
}

TEST_F(CCommandRecordTest, AStartChainRecordOfVersionOneDropsItsFlagAndIsWrittenBackAsVersionTwo)
{
    const std::string kCurrent = RecordOf(CGUICommandPtr(new CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(5))));
    std::string kVersionOne = WithVersion(kCurrent, 2, 1);
    const std::string kID = "<AnimationChainID>5</AnimationChainID>\n";
    // A version 1 record holds an extra flag element right after the chain ID; it is inserted
    // there to build one.
    kVersionOne.insert(kVersionOne.find(kID) + kID.size(), "<StartSingleAnimationChain>true</StartSingleAnimationChain>\n");
    CGUICommandPtr pkRead = LoadXml(kVersionOne);
    ASSERT_TRUE(pkRead);
    EXPECT_EQ(As<CGUIStartAnimationChainCmd>(*pkRead).GetAnimationChainID(), static_cast<AnimationHandle_t>(5));
    // The flag is read and dropped: the rewrite equals the current record, which has no such
    // element.
    EXPECT_EQ(RecordOf(pkRead), kCurrent);
    EXPECT_EQ(RecordOf(pkRead).find("StartSingleAnimationChain"), std::string::npos);
    // Version 0 holds the ID alone.
    CGUICommandPtr pkZero = LoadXml(WithVersion(kCurrent, 2, 0));
    ASSERT_TRUE(pkZero);
    EXPECT_EQ(RecordOf(pkZero), kCurrent);
}

TEST_F(CCommandRecordTest, SetDataPoolRecordsConvertTheTextToTheTypeOrKeepItAsText)
{
    struct Case
    {
        int iType;
        const char* pcValue;
        const char* pcRead;  // type:value
    };
    // The type code decides how the text is converted. Codes 14, 99 and -1 give type 2 with the
    // text unchanged, the same type the string value "abc" gets in the older-version loop below.
    const Case akCases[] = {
        {0, "42", "0:42"},
        {11, "7", "11:7"},
        {4, "true", "4:true"},
        {2, "hello", "2:hello"},
        {13, "3", "13:3"},
        {14, "42", "2:42"},  // beyond the convertible types the value stays a text
        {99, "42", "2:42"},
        {-1, "42", "2:42"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.iType);
        // A hand-built version 2 record with class ID -13, pool 1 and cell 0,1, so only the type
        // and value differ per case.
        const std::string kRecord = "<GUISetDataPoolCmd>\n<CommandClassID>-13</CommandClassID>\n"
                                    "<ClassVersion>2</ClassVersion>\n<DataPoolID>1</DataPoolID>\n<X>0</X>\n<Y>1</Y>\n"
                                    "<PropertyType>" + std::to_string(k.iType) + "</PropertyType>\n<PropertyValue>" +
                                    k.pcValue + "</PropertyValue>\n<ClassVersion>1</ClassVersion>\n"
                                    "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUISetDataPoolCmd>\n";
        CGUICommandPtr pkRead = LoadXml(kRecord);
        ASSERT_TRUE(pkRead);
        EXPECT_EQ(DataPoolText(As<CGUISetDataPoolCmd>(*pkRead)), std::string("1 ") + k.pcRead + " 0,1");
    }
    // The integer read reaches the data pool as an integer.
    CGUIDataPool::SetQuantity(static_cast<DataPoolResource_t>(1), 1, 2, false);
    // The record written for an integer value is loaded again and run, so the pool cell 0,1
    // receives the value as read back from the stream.
    Run(LoadXml(WithVersion(RecordOf(CGUICommandPtr(new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(1),
                                                                             CGUIValue(42), 0, 1))),
                            2, 2)));
    CGUIValue kValue;
    CGUIDataPool::Get(static_cast<DataPoolResource_t>(1), kValue, 0, 1);
    // The value must arrive as an integer, not as its text form.
    EXPECT_EQ(kValue.GetType(), CGUIValue::UB_INT);
    EXPECT_EQ(kValue.ToInt(), 42);

    // Versions 0 and 1: the value in its own form, then the cell.
    for (int iVersion : {0, 1})
    {
        // Older layouts put the value in its own stream form before X and Y, while version 2
        // writes X and Y first.
        SCOPED_TRACE(iVersion);
        CGUISetDataPoolCmd* pkOld = new CGUISetDataPoolCmd();
        // The shared pointer owns the command, so it is freed at the end of each iteration.
        CGUICommandPtr pkShared(pkOld);
        // The writer calls lay out the block, which is then read into pkOld. The order of these
        // calls is the field order the reader expects.
        ReadBlockInto(pkOld, [&](CGUIStreamWriter& rk) {
            rk.WriteInt(iVersion, "ClassVersion");
            rk.WriteDataPoolID(static_cast<DataPoolResource_t>(2), "DataPoolID");
            CGUIValue(uB_String("abc"), CGUIValue::UB_STRING).WriteToStream(false);
            rk.WriteUInt(5, "X");
            rk.WriteUInt(6, "Y");
            rk.WriteInt(1, "ClassVersion");
            rk.WriteInt(0, "AdditionalCmdCount");
        });
        // The string value keeps its text and type 2, and the cell reads as 5,6.
        EXPECT_EQ(DataPoolText(*pkOld), "2 2:abc 5,6");
    }
}

// The record keeps the value as text: a fixed value is written with its whole fraction and read
// back, through the factory manager in every layout, as the same bits.
TEST_F(CCommandRecordTest, ASetDataPoolRecordKeepsAFixedValueExactly)
{
    // Bits are in 16.16 form: 1.5 × 65536 = 98304 = 0x18000, −0.25 gives −16384, and 1/65536 gives
    // 1. The largest value 0x7FFFFFFF / 65536 = 32767 + 65535/65536, whose exact decimal is the
    // text shown.
    const struct
    {
        double dValue;  // converted to fixed; 32768 saturates to the largest value
        int iBits;
        const char* pcText;
    } akCases[] = {
        {1.5, 0x18000, "1.5"},
        {-0.25, -0x4000, "-0.25"},
        {1.0 / 65536, 1, "0.0000152587890625"},
        {32768.0, 0x7FFFFFFF, "32767.9999847412109375"},
    };
    for (const auto& k : akCases)
    {
        CGUIValue kValue(k.dValue);
        ASSERT_TRUE(kValue.ConvertTo(CGUIValue::UB_FIXED));
        // Checks the conversion first, so a later mismatch points at the stream and not at the
        // conversion.
        ASSERT_EQ(kValue.ToFix(), k.iBits);
        CGUICommandPtr pkSource(new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(3), kValue, 1, 2));
        // The record holds type 13 and the exact decimal text, so no fraction bit is rounded away
        // in the XML form.
        EXPECT_NE(RecordOf(pkSource).find("<PropertyType>13</PropertyType>\n<PropertyValue>" + std::string(k.pcText) +
                                          "</PropertyValue>\n"),
                  std::string::npos)
            << RecordOf(pkSource);
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(k.pcText) + ", " + FormatName(kFormat));
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(pkSource); });
            CGUICommandPtr pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
                pkRead = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
            });
            ASSERT_TRUE(pkRead);
            const CGUIValue& kRead = As<CGUISetDataPoolCmd>(*pkRead).GetValue();
            EXPECT_EQ(kRead.GetType(), CGUIValue::UB_FIXED);
            // Every format gives back the same raw bits, not just a close value.
            EXPECT_EQ(kRead.ToFix(), k.iBits);
        }
    }
}

TEST_F(CCommandRecordTest, TheOldCallAPIClassIDReadsAsTheCallAPICommand)
{
    std::string kRecord = RecordOf(CGUICommandPtr(new CGUICallAPICmd(U("Beep"), U("loud"))));
    const std::string kID = "<CommandClassID>-11</CommandClassID>";
    // The record is rewritten with the older class ID 10002 in place of -11; the factory manager
    // must still build a call API command from it.
    kRecord.replace(kRecord.find(kID), kID.size(), "<CommandClassID>10002</CommandClassID>");
    CGUICommandPtr pkRead = LoadXml(kRecord);
    ASSERT_TRUE(pkRead);
    EXPECT_EQ(Utf8(As<CGUICallAPICmd>(*pkRead).GetAPI()), "Beep");
    Run(pkRead);
    // Running the loaded command reaches the API root with the name and parameter read from the
    // record.
    EXPECT_EQ(m_pkApiRoot->m_akCalls, std::vector<std::string>{"Beep(loud)"});
}
