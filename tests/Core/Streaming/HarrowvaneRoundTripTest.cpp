// Round trips of the stream forms through the binary writer and reader, compared with what the XML round trip gives; disk and packed files.
#include "../../Platform/FileTestSupport.h"
#include "../PackedResourceSupport.h"
#include "../TreeTestSupport.h"
#include "Control/GUIText.h"
#include "GUIAnimation.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIPoint.h"
#include "GUIProperties.h"
#include "GUIRange.h"
#include "GUIRect.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterPercentage.h"
#include "StreamRoundTrip.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
const StreamFormat kXml = {FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID};

// The fields of an object as the XML writer gives them: a read-back object compares by them.
template <class T>
std::string XmlFields(T& rkObject)
{
    // WriteFields gets no writer argument, so it writes through the XML writer bound to the sink
    // here; the file is unset again before the bytes are taken.
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    StreamRoundTripDetail::WriteFields(rkObject, 0);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// AllStreamFormats gives XML first: its result is kept, and every binary layout must give the same.
template <class T>
void ExpectAsFromXml(const StreamFormat& kFormat, const T& kRead, T& rkFromXml)
{
    // This relies on the XML format coming first: its result is stored, and each later binary
    // format is compared against it. If a binary format came first, it would be compared with an
    // empty result.
    if (kFormat.eType == FILE_TYPE_XML)
        rkFromXml = kRead;
    else
        EXPECT_EQ(kRead, rkFromXml);
}

std::string DescribeRect(const CGUIRect& k)
{
    // The empty flag is part of the text, so a read-back rect must match on all four corners and
    // on whether it is comprehensive.
    return std::to_string(k.GetX1()) + "," + std::to_string(k.GetY1()) + "," + std::to_string(k.GetX2()) + "," +
           std::to_string(k.GetY2()) + (k.IsComprehensive() ? "" : " empty");
}

TEST(HarrowvaneRoundTrip, GeometryAndRangesReadBackAsFromXml)
{
    // Covers fractional, negative and very large coordinates, and a default-constructed rect.
    const CGUIRect akRects[] = {CGUIRect(1.5f, 2, 11.5f, 7), CGUIRect(-3.25f, -1e6f, 0, 0.5f), CGUIRect()};
    const CGUIPoint akPoints[] = {CGUIPoint(-3, 4.25f), CGUIPoint(0, 0), CGUIPoint(123456.5f, -0.125f)};
    // Every field of the range is set, including a negative minimum and the base at the maximum,
    // so each is checked after reading.
    CGUIRange kRange;
    kRange.SetRange(-10, 50);
    kRange.SetStepSize(5);
    kRange.SetValue(25);
    kRange.SetMaximumLevelIsAlwaysValid(true);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);

    std::vector<std::string> akFromXml;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::vector<std::string> akRead;
        for (CGUIRect kSource : akRects)
        {
            // The target starts with other values, so a read that leaves a field untouched fails
            // the compare.
            CGUIRect kRead(100, 100, 101, 101);
            RoundTrip(kFormat, kSource, kRead);
            EXPECT_EQ(DescribeRect(kRead), DescribeRect(kSource));
            akRead.push_back(DescribeRect(kRead));
        }
        for (CGUIPoint kSource : akPoints)
        {
            CGUIPoint kRead(7, 7);
            RoundTrip(kFormat, kSource, kRead);
            EXPECT_EQ(kRead, kSource);
            // Points are kept as their XML field text, so the binary results compare with the XML
            // one as text.
            akRead.push_back(XmlFields(kRead));
        }
        CGUIRange kRead;
        RoundTrip(kFormat, kRange, kRead);
        EXPECT_EQ(kRead.GetValue(), kRange.GetValue());
        EXPECT_EQ(kRead.GetMinValue(), -10);
        EXPECT_EQ(kRead.GetMaxValue(), 50);
        EXPECT_EQ(kRead.GetStepSize(), 5u);
        EXPECT_EQ(kRead.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
        EXPECT_TRUE(kRead.GetMaximumLevelIsAlwaysValid());
        akRead.push_back(XmlFields(kRead));
        // All rects, points and the range of one format are compared as one vector.
        ExpectAsFromXml(kFormat, akRead, akFromXml);
    }
}

// For types reached only by conversion, e.g. the int 65535 converted to UB_USHORT; the conversion
// must succeed.
CGUIValue Converted(CGUIValue k, CGUIValue::GUIValue_t eType)
{
    EXPECT_TRUE(k.ConvertTo(eType));
    return k;
}

TEST(HarrowvaneRoundTrip, ValuesOfEveryTypeReadBackAsFromXml)
{
    // Covers every value type, including an empty string, and a string with non-ASCII bytes and
    // the XML markup characters < & >.
    const CGUIValue akValues[] = {
        CGUIValue(-5),
        CGUIValue(0.5),
        CGUIValue(-2e10),
        CGUIValue(""),
        CGUIValue("odd"),
        CGUIValue(U("Gr\xC3\xBC\xC3\x9F" "e <&> \xE2\x82\xAC"), CGUIValue::UB_STRING),
        CGUIValue(U("ff00ff00"), CGUIValue::UB_HEX),
        CGUIValue(true),
        CGUIValue(static_cast<signed char>(-1)),
        CGUIValue(static_cast<unsigned char>(200)),
        CGUIValue('A'),
        CGUIValue(static_cast<unsigned short>(0x20AC)),
        CGUIValue(static_cast<short>(-2)),
        Converted(CGUIValue(65535), CGUIValue::UB_USHORT),
        CGUIValue(4000000000u),
        Converted(CGUIValue(1.0), CGUIValue::UB_VALUE),
        Converted(CGUIValue(-1.25), CGUIValue::UB_FIXED),
        CGUIValue(reinterpret_cast<void*>(0x12345678)),
    };
    std::vector<std::string> akFromXml;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::vector<std::string> akRead;
        for (const CGUIValue& kValue : akValues)
        {
            // Copied out of the const array to serve as the round trip's source.
            CGUIValue kSource(kValue);
            CGUIValue kRead;
            RoundTrip(kFormat, kSource, kRead);
            // The type must survive the round trip; it is not allowed to be read back as some
            // other type holding the same text.
            EXPECT_EQ(kRead.GetType(), kValue.GetType());
            // Type number, text form and fixed-point form together describe a value for the
            // compare across formats.
            akRead.push_back(std::to_string(kRead.GetType()) + " " + ToStdString(kRead.ToString()) + " " +
                             std::to_string(kRead.ToFix()));
        }
        ExpectAsFromXml(kFormat, akRead, akFromXml);
    }
}

// A missing behaviour or layouter is an empty group with class ID 0: one padded int in the
// binary format, read back as no object, and what follows it is read where it was written.
TEST(HarrowvaneRoundTrip, MissingObjectIsClassIDZeroAndTheFieldsAfterItLineUp)
{
    {
        CMemorySink kSink;
        // The binary writer alone, with 64-bit alignment: a missing object is a class ID of 0
        // padded to 8 zero bytes.
        CHarrowvane kWriter;
        kWriter.SetFileAlignment(FILE_ALIGNMENT_64BIT);
        kWriter.SetStreamingFile(kSink.File());
        kWriter.WriteStreamableToFile(nullptr, "GUIBehaviour", "BehaviourClassID");
        EXPECT_EQ(kSink.Bytes(), std::string(8, '\0'));
    }
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The fields before and after catch misalignment: if the reader took too few or too many
        // bytes for the missing objects, "After" would not read back as -9.
        const std::string kBytes = StreamOut(kFormat, [](CGUIStreamWriter& w) {
            w.WriteUByte(7, "Before");
            w.WriteStreamableToFile(nullptr, "GUIBehaviour", "BehaviourClassID");
            w.WriteStreamableToFile(nullptr, "GUILayouter", "LayouterClassID");
            w.WriteShort(-9, "After");
        });
        StreamIn(kFormat, kBytes, [](CGUIStreamReader& r) {
            EXPECT_EQ(r.ReadUByte("Before"), 7);
            CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
            // The load calls take no reader argument, yet they must consume exactly the class ID
            // written between "Before" and "After".
            EXPECT_EQ(rkFactories.LoadBehaviourFromStream(), nullptr);
            EXPECT_EQ(rkFactories.LoadLayouterFromStream(), nullptr);
            EXPECT_EQ(r.ReadShort("After"), -9);
        });
    }
    // Discards the factory manager singleton so later tests do not start with its state.
    CGUIFactoryManager::DeleteInstance();
}

// Each kind of stand-alone object writes a missing one as its own empty group with class ID 0:
// three lines in XML; in the binary format, which keeps no groups, the int 0 alone with the
// padding of the layout. The factory manager reads each back as no object, and the field
// after it is read where it was written.
TEST(HarrowvaneRoundTrip, EachKindWritesAMissingObjectAsItsOwnEmptyGroup)
{
    // One kind of object: its group and class ID tag names, the writer call for a missing one, and
    // a check that loading gives nothing.
    struct Case
    {
        const char* pcGroup;
        const char* pcClassID;
        std::function<void(CGUIStreamWriter&)> kWrite;
        std::function<bool(CGUIFactoryManager&)> kReadsNothing;
    };
    const Case akCases[] = {
        {"GUIBehaviour", "BehaviourClassID", [](CGUIStreamWriter& w) { w.WriteBehaviourToFile(nullptr); },
         [](CGUIFactoryManager& r) { return r.LoadBehaviourFromStream() == nullptr; }},
        {"GUILayouter", "LayouterClassID", [](CGUIStreamWriter& w) { w.WriteLayouterToFile(nullptr); },
         [](CGUIFactoryManager& r) { return r.LoadLayouterFromStream() == nullptr; }},
        {"GUICommand", "CommandClassID", [](CGUIStreamWriter& w) { w.WriteCommandToFile(CGUICommandPtr()); },
         [](CGUIFactoryManager& r) { return !r.LoadCommandFromStream(); }},
        {"GUIAnimation", "AnimationClassID", [](CGUIStreamWriter& w) { w.WriteAnimationToFile(nullptr); },
         [](CGUIFactoryManager& r) { return r.LoadAnimationFromStream() == nullptr; }},
        {"GUIText", "TextTypeID", [](CGUIStreamWriter& w) { w.WriteTextToFile(nullptr); },
         [](CGUIFactoryManager& r) { return r.LoadTextFromStream() == nullptr; }},
    };
    for (const Case& k : akCases)
    {
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(k.pcGroup) + ", " + FormatName(kFormat));
            CMemorySink kSink;
            {
                // The writer lives only in this block, and its file is unset before the sink's
                // bytes are compared.
                std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kFormat);
                pkWriter->SetStreamingFile(kSink.File());
                k.kWrite(*pkWriter);
                pkWriter->SetStreamingFile(nullptr);
            }
            // E.g. for the behaviour:
            // "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n".
            if (kFormat.eType == FILE_TYPE_XML)
                EXPECT_EQ(kSink.Bytes(), "<" + std::string(k.pcGroup) + ">\n<" + k.pcClassID + ">0</" + k.pcClassID +
                                             ">\n</" + k.pcGroup + ">\n");
            else
                EXPECT_EQ(kSink.Bytes(), std::string(kFormat.eAlignment == FILE_ALIGNMENT_64BIT ? 8 : 4, '\0'));

            // The lambdas capture the case by reference; it outlives both calls.
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteUByte(7, "Before");
                k.kWrite(w);
                w.WriteShort(-9, "After");
            });
            // As in the test above, "Before" and "After" must read back unchanged on both sides of
            // the missing object.
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader& r) {
                EXPECT_EQ(r.ReadUByte("Before"), 7);
                EXPECT_TRUE(k.kReadsNothing(CGUIComponentManager::GetInstance().GetFactoryManager()));
                EXPECT_EQ(r.ReadShort("After"), -9);
            });
        }
    }
    CGUIFactoryManager::DeleteInstance();
}

class HarrowvaneControlRoundTrip : public CTreeFixture
{
protected:
    // The standard factory is registered so the reader can build objects from their class IDs.
    void SetUp() override
    {
        CTreeFixture::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // The factory manager is deleted before the tree fixture tears down, in the reverse order
        // of SetUp.
        CGUIFactoryManager::DeleteInstance();
        CTreeFixture::TearDown();
    }
};

// A composite holding plain objects and a nested composite, read back through the factory
// manager: the same tree with the same fields in every layout as from XML.
TEST_F(HarrowvaneControlRoundTrip, CompositeOfPlainObjectsReadsBackAsFromXml)
{
    // The tree is comp#5 holding obj#6, comp#7 (holding obj#8) and obj#9; the children are created
    // with their parent pointer and are not deleted here.
    CGUICompositeObject kComp(nullptr, 1.5f, 2, 300, 200.25f, ID(5));
    kComp.SetAlpha(77);
    CGUIObject* pkFirst = new CGUIObject(&kComp, -3, 4.5f, 5, 6, ID(6));
    pkFirst->SetGrayedOut(true);
    pkFirst->SetFocussable(false);
    pkFirst->SetClickThrough(true);
    // Neighbour IDs include -1 and 2147483647, the extremes of a signed 32-bit int.
    pkFirst->SetNeighborIDs(ID(7), ID(-1), ID(2147483647), ID(9));
    CGUICompositeObject* pkInner = new CGUICompositeObject(&kComp, 7, 8, 9, 10, ID(7));
    CGUIObject* pkLeaf = new CGUIObject(pkInner, 1, 1, 2, 2, ID(8));
    pkLeaf->SetAlpha(0);
    pkLeaf->SetInvisible(true);
    new CGUIObject(&kComp, 0, 0, 1, 1, ID(9));
    // Disabled is set only after the children are added.
    kComp.SetDisabled(true);

    std::string kFromXml;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The read-back root is owned by the unique_ptr and freed at the end of each iteration.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kComp);
        ASSERT_NE(pkRead, nullptr);
        // The tree description checks the shape, the IDs and the order of the children.
        EXPECT_EQ(DescribeTree(pkRead.get()), "comp#5(obj#6,comp#7(obj#8),obj#9)");
        // The cast relies on the root being a composite, which the tree description has just
        // checked.
        const CGUICompositeObject* pkReadComp = static_cast<const CGUICompositeObject*>(pkRead.get());
        const CGUIObject* pkReadFirst = pkReadComp->GetChild(0);
        EXPECT_EQ(pkReadFirst->GetRelXPos(), -3.0f);
        EXPECT_EQ(pkReadFirst->GetRelYPos(), 4.5f);
        EXPECT_TRUE(pkReadFirst->IsGrayedOut());
        EXPECT_FALSE(pkReadFirst->IsFocussable());
        EXPECT_EQ(pkReadFirst->GetNeighborTopID(), ID(2147483647));
        EXPECT_EQ(pkReadComp->GetAlpha(), 77);
        EXPECT_EQ(pkReadComp->GetHeight(), 200.25f);
        // Beyond the fields checked one by one, the complete XML field text must match what the
        // XML round trip gave.
        const std::string kText = XmlFields(*pkRead);
        ExpectAsFromXml(kFormat, kText, kFromXml);
    }
}

// A plain object with each layouter a single object can carry, and with none, read back through
// the factory manager in every layout: the object carries a layouter of the same class, tied to
// it, and writes the same bytes again. The layouter's part is what the writer writes for it
// alone, just before the object's group closes.
TEST_F(HarrowvaneControlRoundTrip, AnObjectWithOrWithoutALayouterReadsBackTheSame)
{
    // One case names a layouter and builds it on the given object, returning it, or null for none.
    struct Case
    {
        const char* pcName;
        std::function<CGUILayouter*(CGUIObject*)> kAttach;
    };
    const Case akCases[] = {
        {"none", [](CGUIObject*) -> CGUILayouter* { return nullptr; }},
        {"anchor",
         [](CGUIObject* pk) -> CGUILayouter* {
             // Giving the object to the constructor ties the layouter to it; the assertion after
             // the call checks that the object then reports this layouter.
             CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pk);
             pkAnchor->SetAnchors(false, true, true, false);
             return pkAnchor;
         }},
        {"align to parent",
         [](CGUIObject* pk) -> CGUILayouter* {
             CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pk);
             pkAlign->SetAlignment(ALIGN_H_RIGHT, ALIGN_V_CENTER);
             return pkAlign;
         }},
        {"percentage",
         [](CGUIObject* pk) -> CGUILayouter* { return new CGUILayouterPercentage(pk, 0.25f, -1.0f, 1.5f, 0.0f); }},
    };
    for (const Case& k : akCases)
    {
        CGUIObject kSource(nullptr, 3, 4.5f, 50, 60, ID(12));
        kSource.SetAlpha(99);
        CGUILayouter* pkLayouter = k.kAttach(&kSource);
        ASSERT_EQ(kSource.GetLayouter(), pkLayouter);

        CMemorySink kLayouterSink;
        CGUIStreamWriterXML kXmlWriter;
        kXmlWriter.SetStreamingFile(kLayouterSink.File());
        // For the case with no layouter this is the empty layouter group with class ID 0, so that
        // text also appears just before the object's group closes.
        kXmlWriter.WriteLayouterToFile(pkLayouter);
        kXmlWriter.SetStreamingFile(nullptr);
        const std::string kObjectXml = XmlFields(kSource);
        EXPECT_NE(kObjectXml.find(kLayouterSink.Bytes() + "</GUIObject>\n"), std::string::npos)
            << k.pcName << ":\n" << kObjectXml;

        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(k.pcName) + ", " + FormatName(kFormat));
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kSource);
            ASSERT_NE(pkRead, nullptr);
            const CGUILayouter* pkReadLayouter = pkRead->GetLayouter();
            if (pkLayouter == nullptr)
            {
                EXPECT_EQ(pkReadLayouter, nullptr);
            }
            else
            {
                ASSERT_NE(pkReadLayouter, nullptr);
                // typeid on the dereferenced layouter compares the dynamic classes, not the static
                // CGUILayouter type.
                EXPECT_EQ(typeid(*pkReadLayouter), typeid(*pkLayouter));
                // The read layouter must be tied to the new object, not to the source.
                EXPECT_EQ(pkReadLayouter->GetAssociatedObject(), pkRead.get());
            }
            EXPECT_EQ(XmlFields(*pkRead), kObjectXml);
            // Both lambdas ignore their writer argument: WriteToStream writes through the writer
            // StreamOut has set up. The bytes of the re-written object must equal those of the
            // source.
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pkRead->WriteToStream(true); }),
                      StreamOut(kFormat, [&](CGUIStreamWriter&) { kSource.WriteToStream(true); }));
        }
    }
}

// A dialog file written to disk through the file-system wrapper, closed, and loaded by name: the
// loader finds it under the binary reader's suffix.
TEST_F(HarrowvaneControlRoundTrip, DialogFileOnDiskLoadsByItsBinarySuffix)
{
    CTempDir kDir;
    CGUICompositeObject kComp(nullptr, 0, 0, 640, 480, ID(1));
    new CGUIObject(&kComp, 10.5f, 20, 30, 40, ID(2));
    new CGUICompositeObject(&kComp, 1, 2, 3, 4, ID(3));
    // Each format gets its own file name: screen0, screen1 and so on.
    int iFile = 0;
    for (const StreamFormat& kFormat : BinaryStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kName = kDir / ("screen" + std::to_string(iFile++));
        {
            // Written as e.g. screen0.bin but loaded as screen0; the loader supplies the suffix.
            uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(U(kName + ".bin"), uB_File::FS_WRITEACCESS);
            ASSERT_TRUE(pkFile != nullptr && pkFile->IsOpen());
            std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kFormat);
            pkWriter->SetStreamingFile(pkFile);
            pkWriter->WriteCommentTag("Dialog");
            // The file header comes between the comment tags that open and close the dialog.
            pkWriter->WriteStreamingFileHeader(1);
            kComp.WriteToStream(true);
            pkWriter->WriteCommentTag("/Dialog");
            pkWriter->SetStreamingFile(nullptr);
            // The file is deleted only after the writer has let go of it.
            delete pkFile;
        }
        CTraceCapture kTrace;
        // The reader is not passed to the loader; it is held only for the duration of the load.
        std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
        std::unique_ptr<CGUIObject> pkRead(
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(U(kName)));
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(DescribeTree(pkRead.get()), "comp#1(obj#2,comp#3)");
        EXPECT_EQ(static_cast<const CGUICompositeObject*>(pkRead.get())->GetChild(0)->GetRelXPos(), 10.5f);
        // A clean load traces no errors and leaves no resource file open.
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);
    }
}

// ----------------------------------------------------------------------------------------------
// The properties file on disk and in a packed resource file

class HarrowvanePropertiesFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both singletons are deleted before and after each test, so each test starts from
        // defaults and leaves none behind.
        CGUIProperties::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }
    void TearDown() override
    {
        CGUIProperties::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }
    static CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    // Every static property as "type value".
    static std::vector<std::string> AllProperties()
    {
        std::vector<std::string> ak;
        // Indices start one past GUI_PROP_START_TAG and cover cuiNOFGlobalProperties entries, so
        // the start tag itself is skipped.
        for (int i = GUI_PROP_START_TAG + 1; i < GUI_PROP_START_TAG + 1 + static_cast<int>(cuiNOFGlobalProperties);
             ++i)
        {
            const CGUIValue& k = Props().GetGlobalProperty(static_cast<GlobalProperty_t>(i));
            ak.push_back(std::to_string(k.GetType()) + " " + ToStdString(k.ToString()));
        }
        return ak;
    }
    static void SetSomeProperties()
    {
        CGUIProperties& rk = Props();
        // Values that are easy to get wrong: a negative int, a colour with its top byte set, a
        // negative float, a string with non-ASCII bytes and &, and a text value stored under a
        // colour key.
        rk.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, -3);
        rk.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0x80FF0010u);
        rk.SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, -0.5f);
        rk.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
        rk.SetGlobalTextProperty(PROP_PAGE_COLOR_BACK4, U("Gr\xC3\xBC\xC3\x9F" "e & \xE2\x82\xAC"));
        rk.SetGlobalTextProperty(GUI_PROP_DEFAULT_COLOR, U("odd"));
    }

    // A temporary directory per test, holding the written files.
    CTempDir m_kDir;
};

TEST_F(HarrowvanePropertiesFile, DiskFileReadsBackAsFromXml)
{
    std::vector<std::string> akFromXml;
    int iFile = 0;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format starts from default properties before the test values are set.
        CGUIProperties::DeleteInstance();
        SetSomeProperties();
        const std::vector<std::string> akWritten = AllProperties();
        const std::string kPath = m_kDir / ("props" + std::to_string(iFile++));
        {
            // Opened for writing through the file-system wrapper, closed by the properties.
            std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kFormat);
            // The writer is not passed to the properties; it only has to exist during the call.
            Props().WriteGlobalPropertiesToFile(U(kPath));
        }
        // Reading starts from defaults; otherwise the written values would already be in place,
        // and a failed read would go unnoticed.
        CGUIProperties::DeleteInstance();
        CTraceCapture kTrace;
        {
            std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
            Props().ReadGlobalPropertiesFromFile(U(kPath));
        }
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        // The properties record the path they were read from.
        EXPECT_EQ(ToStdString(Props().GetPropertyFilename()), kPath);
        const std::vector<std::string> akRead = AllProperties();
        EXPECT_EQ(akRead, akWritten);
        // The float is also checked directly, not only as text.
        EXPECT_EQ(Props().GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING), -0.5f);
        ExpectAsFromXml(kFormat, akRead, akFromXml);
    }
}

// The binary file packed into a resource file that lies in memory; its name is found with the
// reader's suffix.
TEST_F(HarrowvanePropertiesFile, PackedFileIsFoundByTheBinarySuffixAndReadsBack)
{
    for (const StreamFormat& kFormat : BinaryStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIProperties::DeleteInstance();
        SetSomeProperties();
        const std::vector<std::string> akWritten = AllProperties();
        // Written with the .bin suffix, and packed below as "settings/props.bin".
        const std::string kPath = m_kDir / "written.bin";
        {
            std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kFormat);
            Props().WriteGlobalPropertiesToFile(U(kPath));
        }
        const std::string kFile = ReadFile(kPath);
        ASSERT_FALSE(kFile.empty());
        // The pack holds an unrelated file next to the properties, so lookup by name is exercised.
        const Pack kPack = BuildPack(2, 4, {{"other.txt", "x"}, {"settings/props.bin", kFile}});
        std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        // The handler is given the heap buffer, which must stay alive until RemoveResourceData
        // below.
        ASSERT_TRUE(rkFiles.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));

        CGUIProperties::DeleteInstance();
        // Predicting the extension is what lets the name "settings/props" find
        // "settings/props.bin".
        CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(true);
        CTraceCapture kTrace;
        {
            std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
            Props().ReadGlobalPropertiesFromFile(U("settings/props"));
        }
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        EXPECT_EQ(AllProperties(), akWritten);
        // The recorded filename is the name as given, without the suffix.
        EXPECT_EQ(ToStdString(Props().GetPropertyFilename()), "settings/props");
        EXPECT_EQ(rkFiles.GetNumberOfOpenFiles(), 0u);
        // The data is removed from the handler before pubData is freed at the end of the
        // iteration.
        EXPECT_TRUE(rkFiles.RemoveResourceData(pubData.get()));
    }
}
}  // namespace
