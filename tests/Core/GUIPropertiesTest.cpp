// Tests of the global properties: static and dynamic entries, invalid IDs, observers, colour slots and the properties file.
#include "GUIColorPropertyObserver.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Tests CGUIProperties through the component manager's instance, which the fixture recreates with
// DeleteInstance before and after each test. The static table has 39 entries, numbered -18 to 20
// in a written file. Dynamic entries start at 21, grow the table in steps of ten, and reuse freed
// IDs. Other tests cover the typed setters and getters, invalid IDs, observers, and
// CGUIColorPropertyObserver slots binding to and leaving properties. The file tests write
// properties files item by item through the XML stream writer, so malformed files can be made.
// They read them back and check values, trace lines and the remembered filename.
CGUIProperties& Props()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}

GlobalProperty_t P(int i)
{
    // Casts any int, including values outside the enumeration, so tests can pass IDs that are
    // invalid.
    return static_cast<GlobalProperty_t>(i);
}

bool HasLine(const CTraceCapture& rkTrace, const std::string& kLineEnd)
{
    // Compares line endings only, so the source position written in front of an error's text does
    // not matter.
    for (const std::string& k : rkTrace.Lines())
    {
        if (k.size() >= kLineEnd.size() && k.compare(k.size() - kLineEnd.size(), kLineEnd.size(), kLineEnd) == 0)
            return true;
    }
    return false;
}

// Counts notifications. The using-declaration keeps the base's other OnNotification overloads
// visible next to this override.
class CCountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification() override { ++m_iCount; }
    int m_iCount = 0;
};

// Every test starts with fresh properties.
class CPropertiesFixture : public testing::Test
{
protected:
    void SetUp() override { CGUIProperties::DeleteInstance(); }
    void TearDown() override { CGUIProperties::DeleteInstance(); }
};
}  // namespace

TEST_F(CPropertiesFixture, StaticPropertiesStartAsIntegerZero)
{
    // The 39 static entries are the IDs -18 to 20.
    EXPECT_EQ(cuiNOFGlobalProperties, 39u);
    EXPECT_EQ(Props().GetNOFProperties(), 39u);
    for (int i = GUI_PROP_DEFAULT_LINE_WIDTH; i < NOF_PROPERTIES; ++i)
    {
        EXPECT_EQ(Props().GetGlobalProperty(P(i)).GetType(), CGUIValue::UB_INT);
        EXPECT_EQ(Props().GetGlobalIntegerProperty(P(i)), 0);
    }
    EXPECT_TRUE(Props().GetPropertyFilename().IsEmpty());
}

TEST_F(CPropertiesFixture, TypedSettersStoreTheirTypeAndGettersConvert)
{
    CGUIProperties& rk = Props();
    rk.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, -3);
    rk.SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, 1.25f);
    rk.SetGlobalTextProperty(PROP_TEXT_COLOR_HEADLINE, uB_String("hello"));
    rk.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF102030u);
    rk.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    // A string "7" stored with type UB_INT reads back as the integer 7, so the third argument
    // decides the stored type.
    rk.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(uB_String("7"), CGUIValue::UB_STRING), CGUIValue::UB_INT);

    const struct
    {
        GlobalProperty_t eProperty;
        CGUIValue::GUIValue_t eType;
    } akTypes[] = {{GUI_PROP_DEFAULT_LINE_WIDTH, CGUIValue::UB_INT},     {GUI_PROP_DEFAULT_FONT_SPACING, CGUIValue::UB_FLOAT},
                   {PROP_TEXT_COLOR_HEADLINE, CGUIValue::UB_STRING},     {GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue::UB_HEX},
                   {GUI_PROP_USE_STANDARD_IMAGES, CGUIValue::UB_BOOL},   {GUI_PROP_DEFAULT_FONT, CGUIValue::UB_INT}};
    for (const auto& k : akTypes)
        EXPECT_EQ(rk.GetGlobalProperty(k.eProperty).GetType(), k.eType) << "property " << k.eProperty;

    EXPECT_EQ(rk.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), -3);
    EXPECT_EQ(rk.GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING), 1.25f);
    EXPECT_EQ(ToStdString(rk.GetGlobalTextProperty(PROP_TEXT_COLOR_HEADLINE)), "hello");
    EXPECT_EQ(rk.GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR), 0xFF102030u);
    EXPECT_TRUE(rk.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    EXPECT_EQ(rk.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT), 7);
}

TEST_F(CPropertiesFixture, InvalidIDsAreLoggedAndIgnoredButGettersThrow)
{
    CTraceCapture kTrace;
    CGUIProperties& rk = Props();
    // -19 and 21 lie just outside the static range -18 to 20. INT_MAX and INT_MIN check the range
    // test at the limits of int.
    rk.SetGlobalIntegerProperty(P(-19), 5);
    rk.SetGlobalIntegerProperty(P(21), 5);
    rk.SetGlobalIntegerProperty(P(INT_MAX), 5);
    rk.SetGlobalIntegerProperty(P(INT_MIN), 5);
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID -19.\n"));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID 21.\n"));
    // The four setter calls give four error lines, one each.
    EXPECT_EQ(kTrace.Count("SetGlobalProperty: Invalid property ID"), 4u);
    // The error line carries the source position.
    EXPECT_NE(kTrace.Lines().front().find("GUIProperties.cpp("), std::string::npos);

    // Setters only log an invalid ID, while getters log it and throw CGUIException.
    EXPECT_THROW(rk.GetGlobalIntegerProperty(P(-19)), CGUIException);
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID -19.\n"));
    // 39 is refused even though it equals the number of entries.
    EXPECT_THROW(rk.GetGlobalColorProperty(P(39)), CGUIException);

    CCountingObserver kObserver;
    rk.AddObserver(P(-20), &kObserver);
    rk.RemoveObserver(P(100), &kObserver);
    rk.RemoveDynamicProperty(P(-19));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::AddObserver: Invalid property ID -20.\n"));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::RemoveObserver: Invalid property ID 100.\n"));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID -19.\n"));
    // The failed calls left the table at its 39 entries.
    EXPECT_EQ(rk.GetNOFProperties(), 39u);
}

TEST_F(CPropertiesFixture, ObserversAreNotifiedOnEverySetEvenWithoutChange)
{
    CCountingObserver kObserver;
    Props().AddObserver(GUI_PROP_DEFAULT_COLOR, &kObserver);
    // Two sets of the same value give two notifications. The set on another property gives none.
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0000FFu);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0000FFu);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 1u);
    EXPECT_EQ(kObserver.m_iCount, 2);
    Props().RemoveObserver(GUI_PROP_DEFAULT_COLOR, &kObserver);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 2u);
    EXPECT_EQ(kObserver.m_iCount, 2);
}

TEST_F(CPropertiesFixture, DynamicPropertiesGrowByTenAndReuseFreedIDs)
{
    CGUIProperties& rk = Props();
    // The first dynamic ID is 21, and adding it grows the table by ten to 49 entries.
    EXPECT_EQ(rk.AddDynamicProperty(CGUIValue(100)), P(21));
    EXPECT_EQ(rk.GetNOFProperties(), 49u);
    // IDs 22 to 30 fill the other nine new entries without growth. ID 31 then triggers the next
    // growth to 59.
    for (int i = 22; i <= 30; ++i)
    {
        EXPECT_EQ(rk.AddDynamicProperty(CGUIValue(100 + i)), P(i));
        EXPECT_EQ(rk.GetNOFProperties(), 49u);
    }
    EXPECT_EQ(rk.AddDynamicProperty(CGUIValue(131)), P(31));
    EXPECT_EQ(rk.GetNOFProperties(), 59u);
    // Values and subjects survive the growth.
    EXPECT_EQ(rk.GetGlobalIntegerProperty(P(21)), 100);
    EXPECT_EQ(rk.GetGlobalIntegerProperty(P(30)), 130);
    CCountingObserver kObserver;
    rk.AddObserver(P(25), &kObserver);
    // Fifteen more entries force another growth while an observer is registered at 25. The single
    // notification after that shows the subject moved with its entry.
    for (int i = 0; i < 15; ++i)
        rk.AddDynamicProperty(CGUIValue(0));
    rk.SetGlobalIntegerProperty(P(25), 9);
    EXPECT_EQ(kObserver.m_iCount, 1);
    rk.RemoveObserver(P(25), &kObserver);

    rk.RemoveDynamicProperty(P(22));
    // A freed entry reads back as UB_UINT.
    EXPECT_EQ(rk.GetGlobalProperty(P(22)).GetType(), CGUIValue::UB_UINT);
    rk.RemoveDynamicProperty(P(27));
    // Freed IDs come back before any new ID is handed out, here 22 and then 27.
    EXPECT_EQ(rk.AddDynamicProperty(CGUIValue(5)), P(22));
    EXPECT_EQ(rk.AddDynamicProperty(CGUIValue(6)), P(27));
    EXPECT_EQ(rk.GetGlobalIntegerProperty(P(27)), 6);
    // A freed entry has no subject: observers cannot register with it.
    rk.RemoveDynamicProperty(P(28));
    CTraceCapture kTrace;
    rk.AddObserver(P(28), &kObserver);
    // The one error line shows the freed entry refused the observer.
    EXPECT_EQ(kTrace.Count("AddObserver: Invalid property ID 28"), 1u);
}

// Adding and growing must stay linear: a quadratic table (copying the whole table every ten
// entries, or searching it from the start for each free slot) needs minutes for this many.
TEST_F(CPropertiesFixture, ManyDynamicPropertiesCostLinearTime)
{
    // Adds 200000 entries, IDs 21 to 200020, one at a time.
    const int iCount = 200000;
    const auto kStart = std::chrono::steady_clock::now();
    for (int i = 0; i < iCount; ++i)
        ASSERT_EQ(Props().AddDynamicProperty(CGUIValue(i)), P(21 + i));
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    // The ten-second bound leaves room for slow machines while still failing on quadratic growth.
    EXPECT_LT(dSeconds, 10.0);
    EXPECT_EQ(Props().GetNOFProperties(), 39u + 200000u);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(21 + 123456)), 123456);
}

namespace
{
// Records slot 0's value each time a bound property changes.
class CColorSlots : public CGUIColorPropertyObserver
{
public:
    void OnColorPropertyChange() override
    {
        // The slots already show the new colours when this runs.
        m_auiSeen.push_back(GetColorValue(0));
    }
    std::vector<uB_UInt> m_auiSeen;
};
}  // namespace

TEST_F(CPropertiesFixture, ColourSlotsFollowTheirPropertyUntilTheyAreFixed)
{
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF111111u);
    CColorSlots kA;
    CColorSlots kB;
    // Without an index, AddColorProperty appends and returns the new slot's index: 0, then 1.
    EXPECT_EQ(kA.AddColorProperty(false, 0xFFABCDEFu, DUMMY_PROPERTY), 0u);
    EXPECT_EQ(kA.AddColorProperty(false, 0u, DUMMY_PROPERTY), 1u);
    kB.AddColorProperty(false, 0u, DUMMY_PROPERTY);

    kA.SetColorProperty(0, GUI_PROP_DEFAULT_TEXT_COLOR);
    // Binds both objects to the same property, so one set must reach both.
    kB.SetColorProperty(0, GUI_PROP_DEFAULT_TEXT_COLOR);
    EXPECT_EQ(kA.GetColorValue(0), 0xFF111111u) << "binding takes the property's colour at once";
    const ColorValue_t kBound = kA.GetColorProperty(0);
    EXPECT_EQ(kBound.eType, CT_PROPERTY);
    EXPECT_EQ(kBound.iProperty, static_cast<uB_Int>(GUI_PROP_DEFAULT_TEXT_COLOR));

    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF222222u);
    EXPECT_EQ(kA.m_auiSeen, std::vector<uB_UInt>{0xFF222222u});
    EXPECT_EQ(kB.m_auiSeen, std::vector<uB_UInt>{0xFF222222u});
    EXPECT_EQ(kA.GetColorValue(1), 0u) << "an unbound slot keeps its colour";

    // Setting a plain colour fixes the slot and ends its binding.
    kA.SetColorProperty(0, 0xFF00FF00u);
    const ColorValue_t kFixed = kA.GetColorProperty(0);
    EXPECT_EQ(kFixed.eType, CT_COLOR);
    EXPECT_EQ(kFixed.uiColor, 0xFF00FF00u);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF333333u);
    EXPECT_EQ(kA.GetColorValue(0), 0xFF00FF00u);
    EXPECT_EQ(kA.m_auiSeen.size(), 1u) << "a fixed slot is no longer registered";
    EXPECT_EQ(kB.GetColorValue(0), 0xFF333333u);

    // Beyond the slots: ignored by setters, empty colour from getters.
    kA.SetColorProperty(7, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kA.GetNOFColorProperties(), 2u);
    EXPECT_EQ(kA.GetColorValue(7), 0u);
    EXPECT_EQ(kA.GetColorProperty(7).eType, CT_COLOR);
    EXPECT_EQ(kA.GetColorProperty(7).uiColor, 0u);

    // Writing a slot by index grows the slots to it.
    kA.AddColorProperty(4, false, 0xFF444444u, DUMMY_PROPERTY);
    EXPECT_EQ(kA.GetNOFColorProperties(), 5u);
    EXPECT_EQ(kA.GetColorValue(4), 0xFF444444u);
    EXPECT_EQ(kA.GetColorValue(1), 0u);

    // By ColorValue_t: the type chooses the setter.
    ColorValue_t kByProperty;
    kByProperty.eType = CT_PROPERTY;
    kByProperty.iProperty = GUI_PROP_DEFAULT_TEXT_COLOR;
    kA.SetColorProperty(4, kByProperty);
    // Binding through the ColorValue_t takes the colour most recently set on the property,
    // 0xFF333333.
    EXPECT_EQ(kA.GetColorValue(4), 0xFF333333u);
    EXPECT_EQ(kA.GetColorProperty(4).eType, CT_PROPERTY);
}

TEST_F(CPropertiesFixture, ASlotAddedAsAPlainColourNamingThePropertyBindsToIt)
{
    // Controls add their default slot as the property's colour with the property named but not
    // bound (a list entry's selected colour); a stream that binds it must still bind.
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF111111u);
    CColorSlots kSlots;
    // The slot already holds the property's colour and names the property, but false leaves it
    // unbound.
    kSlots.AddColorProperty(0, false, 0xFF111111u, GUI_PROP_DEFAULT_COLOR);
    kSlots.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kSlots.GetColorProperty(0).eType, CT_PROPERTY);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF222222u);
    EXPECT_EQ(kSlots.GetColorValue(0), 0xFF222222u);
    EXPECT_EQ(kSlots.m_auiSeen, std::vector<uB_UInt>{0xFF222222u});
    // Bound once, binding again registers nothing twice.
    kSlots.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF333333u);
    // Two notifications in total, so the second bind did not register the slot again.
    EXPECT_EQ(kSlots.m_auiSeen.size(), 2u);
}

TEST_F(CPropertiesFixture, TwoSlotsOnOnePropertyUnregisterOnlyWithTheLast)
{
    CColorSlots k;
    k.AddColorProperty(false, 0u, DUMMY_PROPERTY);
    k.AddColorProperty(false, 0u, DUMMY_PROPERTY);
    // Both slots bind to one property, which makes a single registration serve two slots.
    k.SetColorProperty(0, GUI_PROP_DEFAULT_BG_DARK_COLOR);
    k.SetColorProperty(1, GUI_PROP_DEFAULT_BG_DARK_COLOR);

    // Removing a slot turns it into plain colour 0.
    k.RemoveColorProperty(0);
    EXPECT_EQ(k.GetColorValue(0), 0u);
    EXPECT_EQ(k.GetColorProperty(0).eType, CT_COLOR);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR, 0xFF010203u);
    EXPECT_EQ(k.m_auiSeen.size(), 1u) << "the second slot keeps the registration";
    EXPECT_EQ(k.GetColorValue(1), 0xFF010203u);
    EXPECT_EQ(k.GetColorValue(0), 0u) << "the removed slot does not follow any more";

    k.RemoveColorProperty(1);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR, 0xFF040506u);
    EXPECT_EQ(k.m_auiSeen.size(), 1u) << "the last slot's removal ends the registration";
    EXPECT_EQ(k.GetNOFColorProperties(), 2u) << "removed slots stay in the array";
}

// ---- the properties file ----

namespace
{
// Holds one GlobalProp block in the file: a value and its comment text.
struct Block
{
    CGUIValue kValue;
    std::string kComment;
};

// A properties file written item by item through the active writer, so that tests can make
// files the framework itself would not write.
void WritePropertiesFile(const std::string& kPath, int iVersion, int iFirst, int iCount,
                         const std::vector<Block>& akBlocks, bool bCloseProperties = true)
{
    // Writes the items in the order the reader expects: comment tag, header with version, first
    // ID, count, then one block per value.
    uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(uB_String(kPath.c_str()), uB_File::FS_WRITEACCESS);
    ASSERT_TRUE(pkFile != nullptr && pkFile->IsOpen());
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(pkFile);
    rkWriter.WriteCommentTag("Properties");
    rkWriter.WriteStreamingFileHeader(iVersion);
    rkWriter.WriteInt(iFirst, "IDofFirstProp");
    rkWriter.WriteInt(iCount, "PropertyCount");
    for (const Block& k : akBlocks)
    {
        rkWriter.WriteCommentTag("GlobalProp");
        CGUIValue(k.kValue).WriteToStream(false);
        rkWriter.WriteString(uB_String(k.kComment.c_str()), "Comment");
        rkWriter.WriteCommentTag("/GlobalProp");
    }
    if (bCloseProperties)
        rkWriter.WriteCommentTag("/Properties");
    // Detaches the file from the writer before deleting it, so the writer keeps no pointer to a
    // deleted file.
    rkWriter.SetStreamingFile(nullptr);
    delete pkFile;
}

std::string ReadText(const std::string& kPath)
{
    // Opens in binary so the text is compared exactly as written.
    std::ifstream kIn(kPath, std::ios::binary);
    std::stringstream k;
    k << kIn.rdbuf();
    return k.str();
}

class CPropertiesFileFixture : public CPropertiesFixture
{
protected:
    void SetUp() override
    {
        CPropertiesFixture::SetUp();
        // Deleting the resource manager drops switches such as the prefix and extension set by the
        // name-completion test.
        CGUIResourceManager::DeleteInstance();
        // Creates a new XML reader and writer for each test.
        m_pkReader.reset(new CGUIStreamReaderXML());
        m_pkWriter.reset(new CGUIStreamWriterXML());
    }
    void TearDown() override
    {
        m_pkReader.reset();
        m_pkWriter.reset();
        CGUIResourceManager::DeleteInstance();
        CPropertiesFixture::TearDown();
    }
    void Read(const std::string& kPath) { Props().ReadGlobalPropertiesFromFile(uB_String(kPath.c_str())); }

    // A temporary directory; "/" on it yields a path string.
    CTempDir m_kDir;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
    std::unique_ptr<CGUIStreamWriterXML> m_pkWriter;
};
}  // namespace

TEST_F(CPropertiesFileFixture, WrittenFileReadsBackEveryStaticValueAndType)
{
    CGUIProperties& rk = Props();
    rk.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, 3);
    rk.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0x80FF0010u);
    rk.SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, -0.5f);
    rk.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    rk.SetGlobalTextProperty(PROP_PAGE_COLOR_BACK4, uB_String("last <one> & \"quoted\""));
    rk.AddDynamicProperty(CGUIValue(77));  // dynamic properties are not written
    const std::string kPath = m_kDir / "props.xml";
    rk.WriteGlobalPropertiesToFile(uB_String(kPath.c_str()));

    const std::string kText = ReadText(kPath);
    // The file holds the static IDs -18 to 20 but not the dynamic ID 21.
    EXPECT_NE(kText.find("PropID -18"), std::string::npos);
    EXPECT_NE(kText.find("PropID 20"), std::string::npos);
    EXPECT_EQ(kText.find("PropID 21"), std::string::npos);

    // Deleting the instance first means the values below can only come from the file.
    CGUIProperties::DeleteInstance();
    CTraceCapture kTrace;
    Read(kPath);
    EXPECT_EQ(kTrace.Count("ERROR"), 0u);
    CGUIProperties& rkRead = Props();
    EXPECT_EQ(rkRead.GetNOFProperties(), 39u);
    EXPECT_EQ(rkRead.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 3);
    EXPECT_EQ(rkRead.GetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR).GetType(), CGUIValue::UB_HEX);
    EXPECT_EQ(rkRead.GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR), 0x80FF0010u);
    EXPECT_EQ(rkRead.GetGlobalProperty(GUI_PROP_DEFAULT_FONT_SPACING).GetType(), CGUIValue::UB_FLOAT);
    EXPECT_EQ(rkRead.GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING), -0.5f);
    EXPECT_TRUE(rkRead.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    // XML special characters and quotes survive the round trip.
    EXPECT_EQ(ToStdString(rkRead.GetGlobalTextProperty(PROP_PAGE_COLOR_BACK4)), "last <one> & \"quoted\"");
    EXPECT_EQ(ToStdString(rkRead.GetPropertyFilename()), kPath);
}

TEST_F(CPropertiesFileFixture, ReadingNotifiesObserversOfEachPropertyRead)
{
    const std::string kPath = m_kDir / "two.xml";
    // First ID -16 with a count of 2 puts the values at -16 and -15, the two properties checked
    // below.
    WritePropertiesFile(kPath, 2, -16, 2, {{CGUIValue(1), "a"}, {CGUIValue(2), "b"}});
    CCountingObserver kObserver;
    Props().AddObserver(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, &kObserver);
    Read(kPath);
    // Only the one value read into the observed property notifies.
    EXPECT_EQ(kObserver.m_iCount, 1);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_COLOR), 1);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR), 2);
    Props().RemoveObserver(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, &kObserver);
}

TEST_F(CPropertiesFileFixture, VersionOtherThanTwoIsRefusedWithTwoErrors)
{
    for (int iVersion : {1, 3, 0})
    {
        SCOPED_TRACE(iVersion);
        CGUIProperties::DeleteInstance();
        const std::string kPath = m_kDir / ("v" + std::to_string(iVersion) + ".xml");
        WritePropertiesFile(kPath, iVersion, -18, 1, {{CGUIValue(42), "x"}});
        CTraceCapture kTrace;
        Read(kPath);
        EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version " +
                                        std::to_string(iVersion) + ", expected version 2.\n"));
        EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"));
        // Exactly two errors: the version and the failed read.
        EXPECT_EQ(kTrace.Count("ERROR"), 2u);
        // Nothing was read and no filename is remembered.
        EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 0);
        EXPECT_TRUE(Props().GetPropertyFilename().IsEmpty());
    }
}

TEST_F(CPropertiesFileFixture, CountZeroReadsNothingButSetsTheFileName)
{
    const std::string kPath = m_kDir / "empty.xml";
    WritePropertiesFile(kPath, 2, -18, 0, {});
    CTraceCapture kTrace;
    Read(kPath);
    EXPECT_EQ(kTrace.Count("ERROR"), 0u);
    EXPECT_EQ(ToStdString(Props().GetPropertyFilename()), kPath);
}

TEST_F(CPropertiesFileFixture, NegativeCountIsWarnedAboutAndReadsNothing)
{
    const std::string kPath = m_kDir / "negative.xml";
    // A block is present, but a negative count means it is never read.
    WritePropertiesFile(kPath, 2, -18, -5, {{CGUIValue(9), "never read"}});
    CTraceCapture kTrace;
    Read(kPath);
    EXPECT_TRUE(HasLine(kTrace, "WARNING: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count -5. No "
                                "properties are read.\n"));
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 0);
}

TEST_F(CPropertiesFileFixture, IDsPastTheStaticOnesBecomeDynamicPropertiesInFileOrder)
{
    const std::string kPath = m_kDir / "dynamic.xml";
    // IDs 19 to 23: 19 and 20 exist, 21 to 23 do not.
    WritePropertiesFile(kPath, 2, 19, 5,
                        {{CGUIValue(19), ""}, {CGUIValue(20), ""}, {CGUIValue(210), ""}, {CGUIValue(220), ""},
                         {CGUIValue(230), ""}});
    Read(kPath);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(PROP_PAGE_COLOR_BACK3), 19);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(PROP_PAGE_COLOR_BACK4), 20);
    // Three new IDs grow the table once, to 49 entries.
    EXPECT_EQ(Props().GetNOFProperties(), 49u);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(21)), 210);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(23)), 230);

    // IDs that the file places anywhere take the first free dynamic entry, whatever the ID.
    CGUIProperties::DeleteInstance();
    const std::string kFar = m_kDir / "far.xml";
    // First ID 1000000 with two values: they land at 21 and 22.
    WritePropertiesFile(kFar, 2, 1000000, 2, {{CGUIValue(1), ""}, {CGUIValue(2), ""}});
    Read(kFar);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(21)), 1);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(22)), 2);
}

TEST_F(CPropertiesFileFixture, IDsNearTheIntegerLimitsDoNotOverflow)
{
    const std::string kPath = m_kDir / "limits.xml";
    // The IDs run from INT_MAX - 1 to one past INT_MAX.
    WritePropertiesFile(kPath, 2, INT_MAX - 1, 3, {{CGUIValue(1), ""}, {CGUIValue(2), ""}, {CGUIValue(3), ""}});
    CTraceCapture kTrace;
    Read(kPath);
    // All three IDs run past any table: each becomes a dynamic property.
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(21)), 1);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(23)), 3);
    EXPECT_EQ(ToStdString(Props().GetPropertyFilename()), kPath);

    CGUIProperties::DeleteInstance();
    const std::string kLow = m_kDir / "low.xml";
    WritePropertiesFile(kLow, 2, INT_MIN, 1, {{CGUIValue(5), ""}});
    Read(kLow);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(P(21)), 5);
}

TEST_F(CPropertiesFileFixture, ACountTheFileCannotHoldIsRefusedBeforeAnythingIsAdded)
{
    const std::string kPath = m_kDir / "huge.xml";
    // Announces INT_MAX entries but holds only one block.
    WritePropertiesFile(kPath, 2, 100, INT_MAX, {{CGUIValue(1), ""}});
    CTraceCapture kTrace;
    const auto kStart = std::chrono::steady_clock::now();
    Read(kPath);
    // Finishing in under 5 s shows no attempt to loop over or make room for INT_MAX entries.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count(), 5.0);
    EXPECT_TRUE(HasLine(kTrace, "WARNING: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count 2147483647. "
                                "No properties are read.\n"));
    // The table is unchanged and no filename is remembered.
    EXPECT_EQ(Props().GetNOFProperties(), 39u);
    EXPECT_TRUE(Props().GetPropertyFilename().IsEmpty());
}

TEST_F(CPropertiesFileFixture, AStreamingErrorKeepsWhatWasReadAndNamesTheFile)
{
    const std::string kPath = m_kDir / "short.xml";
    // Three announced, two present: the third block's tag is missing.
    WritePropertiesFile(kPath, 2, -18, 3, {{CGUIValue(11), ""}, {CGUIValue(12), ""}});
    CTraceCapture kTrace;
    Read(kPath);
    // The two blocks read before the error keep their values.
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 11);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT), 12);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception."), 1u);
    EXPECT_EQ(kTrace.Count(kPath), 2u) << "the DEBUG line and the exception's text name the file";
    // After the error no filename is remembered.
    EXPECT_TRUE(Props().GetPropertyFilename().IsEmpty());

    // The reader was detached: the same reader reads another file afterwards.
    const std::string kGood = m_kDir / "good.xml";
    WritePropertiesFile(kGood, 2, -18, 1, {{CGUIValue(5), ""}});
    Read(kGood);
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 5);
}

TEST_F(CPropertiesFileFixture, AMissingFileIsLogged)
{
    CTraceCapture kTrace;
    const std::string kPath = m_kDir / "missing.xml";
    Read(kPath);
    EXPECT_TRUE(HasLine(kTrace, "DEBUG: CGUIProperties::ReadGlobalPropertiesFromFile: Opening file '" + kPath + "'.\n"));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file " + kPath + ".\n"));
}

TEST_F(CPropertiesFileFixture, TheResourceManagerSwitchesCompleteTheName)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Turns on both switches, the file extension and the prefix.
    rkResources.SetPredictResourceFileExtension(true);
    rkResources.SetAddResourceFilePrefix(true);
    // The prefix goes in front of the whole name, so the file lies in the working directory.
    const std::string kCwd = std::filesystem::current_path().string();
    CTempDir kCwdDir;
    const std::string kDirPath = kCwdDir / "";
    // The working directory is changed into the temporary directory and restored right after the
    // read, before any expectation is checked.
    std::filesystem::current_path(kDirPath);
    WritePropertiesFile("properties_theme.xml", 2, -18, 1, {{CGUIValue(8), ""}});
    CTraceCapture kTrace;
    // "theme" becomes "properties_theme.xml" with the prefix in front and the extension appended,
    // as the trace line shows.
    Props().ReadGlobalPropertiesFromFile(uB_String("theme"));
    std::filesystem::current_path(kCwd);
    EXPECT_TRUE(HasLine(kTrace, "Opening file 'properties_theme.xml'.\n"));
    EXPECT_EQ(Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH), 8);
    // The remembered name is the one passed in, not the completed file name.
    EXPECT_EQ(ToStdString(Props().GetPropertyFilename()), "theme");
}

TEST_F(CPropertiesFileFixture, WritingToAPathThatCannotBeOpenedIsLogged)
{
    CTraceCapture kTrace;
    // The directories in this path do not exist, so the file cannot be created.
    const std::string kPath = m_kDir / "no/such/dir/props.xml";
    Props().WriteGlobalPropertiesToFile(uB_String(kPath.c_str()));
    EXPECT_TRUE(HasLine(kTrace, "ERROR: CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '" + kPath +
                                    "'.\n"));
}
