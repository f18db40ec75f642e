// Tests of the layouters' own stream parts: field order and types, older versions, refused versions, XML and binary.
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "Harrowvane.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterGrid.h"
#include "Layouter/GUILayouterList.h"
#include "Layouter/GUILayouterPercentage.h"
#include "Layouter/GUILayouterReposition.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Short alias for the helper class whose enum values the list and reposition layouters take.
typedef CGUILayoutHelper LH;

// What the layouter writes with its class ID, as XML text.
std::string WriteXml(CGUILayouter& rkLayouter) { return WriteXmlWithClassID(rkLayouter); }

// Reads as the factory manager does: it takes the group tag and the class ID, the layouter
// reads from "ClassVersion" on, then the closing tag follows. True when every byte was taken.
template <class Reader>
bool ReadWith(CGUILayouter& rkLayouter, const std::string& kBytes)
{
    // In the binary cases the expected bytes begin with the class ID, so the two tag steps take no
    // bytes there, and the position check still sees the whole input consumed.
    CMemorySource kSource(kBytes);
    Reader kReader;
    kReader.SetStreamingFile(kSource.File());
    // Takes the group's opening tag, which the layouter itself never reads.
    kReader.DeleteCommentTag("");
    // The class ID value is read and thrown away, as the factory manager has used it to choose the
    // class.
    kReader.ReadInt(CGUILayouter::XMLTAG_LAYOUTERCLASSID);
    rkLayouter.ReadFromStream();
    kReader.DeleteCommentTag("");
    // Any bytes left over mean the layouter read fewer fields than were written; the binary cases
    // assert on this.
    return kSource.Position() == kBytes.size();
}

void ReadXml(CGUILayouter& rkLayouter, const std::string& kText)
{
    // The consumed-all result is ignored here; the XML tests compare written text instead.
    ReadWith<CGUIStreamReaderXML>(rkLayouter, kText);
}

// "Tag=value" for each field line and the bare group tags, in order.
std::vector<std::string> Fields(const std::string& kText)
{
    // Lines are sorted in two ways: a bare tag line is kept as it is, and a field line such as
    // "<Row>3</Row>" becomes "Row=3" (the '>' at 4 and the "</" at 6 give the tag from 1 to 3 and
    // the value from 5 for one character).
    std::vector<std::string> ak;
    std::istringstream kIn(kText);
    std::string kLine;
    while (std::getline(kIn, kLine))
    {
        const size_t tClose = kLine.find('>');
        // Searching from index 1 skips a "</" at the start, so a closing group tag gives npos and
        // is kept whole; an empty line also gives npos, so kLine[1] is never read for it.
        const size_t tEnd = kLine.find("</", 1);
        if (tEnd == std::string::npos || kLine[1] == '/')
            ak.push_back(kLine);
        else
            ak.push_back(kLine.substr(1, tClose - 1) + "=" + kLine.substr(tClose + 1, tEnd - tClose - 1));
    }
    return ak;
}

// Big-endian items of four bytes: the binary stream at 8-bit alignment, where every value
// this test needs takes one word. Written out by hand, so that the field types are pinned
// independently of any writer.
class CBinaryBytes
{
public:
    // Negative values go out in two's complement: Int(-1) gives four 0xFF bytes, and Int(3) gives
    // 00 00 00 03.
    CBinaryBytes& Int(int32_t i) { return Word(static_cast<uint32_t>(i)); }
    // A bool takes a whole word, 1 or 0, matching the 8-bit-aligned layout these bytes describe.
    CBinaryBytes& Bool(bool b) { return Word(b ? 1u : 0u); }
    CBinaryBytes& Float(float f)
    {
        uint32_t u;
        // memcpy carries the float's bit pattern into the word without breaking aliasing rules.
        std::memcpy(&u, &f, 4);
        return Word(u);
    }
    const std::string& Bytes() const { return m_kBytes; }

private:
    CBinaryBytes& Word(uint32_t u)
    {
        // Most significant byte first, which makes the stream big-endian.
        for (int i = 3; i >= 0; --i)
            m_kBytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string m_kBytes;
};

struct RoundTripCase
{
    const char* pcName;
    // Must write text different from kMakeByClassID's layouter, or reading back could not be told
    // apart from doing nothing.
    std::function<CGUILayouter*()> kMakeConfigured;  // with values of its own
    std::function<CGUILayouter*()> kMakeByClassID;   // as the standard factory creates it
    // The expected result of Fields on the configured layouter's XML, group tags included.
    std::vector<std::string> akFields;
    // The configured layouter's expected binary stream, class ID first.
    std::string kBinary;
};

std::vector<RoundTripCase> RoundTripCases()
{
    return {
        {"anchor",
         [] {
             CGUILayouterAnchor* pk = new CGUILayouterAnchor(nullptr);
             // The arguments are in the written field order (top, bottom, left, right); with no
             // object there is nothing to measure, so both distances stay 0.
             pk->SetAnchors(false, true, true, false);
             return pk;
         },
         [] { return new CGUILayouterAnchor(nullptr); },
         {"<GUILayouterAnchor>", "LayouterClassID=-1", "ClassVersion=1", "AnchorTop=false", "AnchorBottom=true",
          "AnchorLeft=true", "AnchorRight=false", "DistanceBottom=0.000000", "DistanceRight=0.000000",
          "</GUILayouterAnchor>"},
         CBinaryBytes().Int(-1).Int(1).Bool(false).Bool(true).Bool(true).Bool(false).Float(0).Float(0).Bytes()},
        {"align to parent",
         [] {
             CGUILayouterAlignToParent* pk = new CGUILayouterAlignToParent(nullptr);
             // The written fields carry the enum values, 3 and 2 here; a fresh layouter writes 4
             // and 4, as the test without a class ID shows.
             pk->SetAlignment(ALIGN_H_RIGHT, ALIGN_V_CENTER);
             return pk;
         },
         [] { return new CGUILayouterAlignToParent(nullptr); },
         {"<GUILayouterAlignToParent>", "LayouterClassID=-5", "ClassVersion=1", "HorizontalObjectAlignment=3",
          "VerticalObjectAlignment=2", "</GUILayouterAlignToParent>"},
         CBinaryBytes().Int(-5).Int(1).Int(3).Int(2).Bytes()},
        {"percentage",
         [] { return new CGUILayouterPercentage(nullptr, 0.25f, -1.0f, 1.5f, 0.0f); },
         [] { return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f); },
         {"<GUILayouterPercentage>", "LayouterClassID=-6", "ClassVersion=1", "XPercentage=0.250000",
          "YPercentage=-1.000000", "WidthPercentage=1.500000", "HeightPercentage=0.000000", "</GUILayouterPercentage>"},
         CBinaryBytes().Int(-6).Int(1).Float(0.25f).Float(-1).Float(1.5f).Float(0).Bytes()},
        {"grid",
         [] { return new CGUILayouterGrid(nullptr, 3, 4000000000u, true, true); },
         [] { return new CGUILayouterGrid(); },
         {"<GUILayouterGrid>", "LayouterClassID=-3", "ClassVersion=2", "ClassVersion=1", "TakeOverParentLayout=true",
          "Row=3", "Column=-294967296", "MakeSameSize=true", "</GUILayouterGrid>"},
         CBinaryBytes().Int(-3).Int(2).Int(1).Bool(true).Int(3).Int(-294967296).Bool(true).Bytes()},
        {"list",
         [] { return new CGUILayouterList(nullptr, LH::LIST_ALIGN_VERTICAL, true); },
         [] { return new CGUILayouterList(); },
         {"<GUILayouterList>", "LayouterClassID=-4", "ClassVersion=2", "ClassVersion=1", "TakeOverParentLayout=true",
          "ListBasePoint=1", "</GUILayouterList>"},
         CBinaryBytes().Int(-4).Int(2).Int(1).Bool(true).Int(1).Bytes()},
        {"reposition",
         [] {
             CGUILayouterReposition* pk = new CGUILayouterReposition(nullptr, LH::REPOSITION_ALIGN_BOTTOM, 2.5f, true);
             // Border and resize flag differ from the by-class-ID layouter, so every reposition
             // field changes in a round trip.
             pk->SetBorder(7);
             pk->SetResizeObject(false);
             return pk;
         },
         [] { return new CGUILayouterReposition(nullptr, LH::REPOSITION_ALIGN_INVALID, 0, false); },
         {"<GUILayouterReposition>", "LayouterClassID=-2", "ClassVersion=3", "ClassVersion=1",
          "TakeOverParentLayout=true", "BasePoint=1", "GapBetweenChildren=2.500000", "BorderSpace=7.000000",
          "ResizeObject=false", "</GUILayouterReposition>"},
         CBinaryBytes().Int(-2).Int(3).Int(1).Bool(true).Int(1).Float(2.5f).Float(7).Bool(false).Bytes()},
    };
}

// Each layouter writes its fields in order, and one created by class ID reads them back (from XML
// and from binary) to write the same text again.
TEST(GUILayouterStream, FieldsInOrderAndBackInXmlAndBinary)
{
    for (const RoundTripCase& k : RoundTripCases())
    {
        SCOPED_TRACE(k.pcName);
        std::unique_ptr<CGUILayouter> pkConfigured(k.kMakeConfigured());
        const std::string kText = WriteXml(*pkConfigured);
        // Checks the field order and the text form of each value, including float formatting with
        // six decimals.
        EXPECT_EQ(Fields(kText), k.akFields);

        std::unique_ptr<CGUILayouter> pkFromXml(k.kMakeByClassID());
        EXPECT_NE(WriteXml(*pkFromXml), kText) << "the fresh layouter must differ, or the test proves nothing";
        // Reads the configured layouter's own text back into a fresh one; writing it again must
        // give the same text.
        ReadXml(*pkFromXml, kText);
        EXPECT_EQ(WriteXml(*pkFromXml), kText);

        std::unique_ptr<CGUILayouter> pkFromBinary(k.kMakeByClassID());
        // The hand-built bytes pin the binary field types: a field read with another type would
        // shift every later word or leave bytes over.
        EXPECT_TRUE(ReadWith<CGUIStreamReaderBinary>(*pkFromBinary, k.kBinary)) << "every byte read";
        EXPECT_EQ(WriteXml(*pkFromBinary), kText);
        CMemorySink kSink;
        // CHarrowvane, bound to the sink like the XML writer, takes the configured layouter's
        // binary output, which must equal the hand-built bytes exactly.
        CHarrowvane kBinaryWriter;
        kBinaryWriter.SetStreamingFile(kSink.File());
        pkConfigured->WriteToStream(true);
        kBinaryWriter.SetStreamingFile(nullptr);
        EXPECT_EQ(kSink.Bytes(), k.kBinary);

        // Every layout of either format: padding and byte order change nothing.
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat));
            std::unique_ptr<CGUILayouter> pkRead(k.kMakeByClassID());
            // Writes the configured layouter in this layout and reads it into a fresh one; the XML
            // written afterwards is the common yardstick.
            RoundTrip(kFormat, *pkConfigured, *pkRead);
            EXPECT_EQ(WriteXml(*pkRead), kText);
        }
    }
}

TEST(GUILayouterStream, WithoutClassIDOnlyTheVersionAndFields)
{
    CGUILayouterAlignToParent kAlign(nullptr);
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    // With false, neither the group tags nor the class ID is written, only what the layouter reads
    // itself.
    kAlign.WriteToStream(false);
    kWriter.SetStreamingFile(nullptr);
    EXPECT_EQ(Fields(kSink.Bytes()),
              (std::vector<std::string>{"ClassVersion=1", "HorizontalObjectAlignment=4", "VerticalObjectAlignment=4"}));
}

TEST(GUILayouterStream, AnchorDistancesAreStoredAsRead)
{
    CGUILayouterAnchor kAnchor(nullptr);
    // Version 0 is at or below the anchor's own 1, so it is read; the distances are taken as
    // written, since with no object there is nothing to recompute them from.
    ReadXml(kAnchor, "<GUILayouterAnchor>\n<LayouterClassID>-1</LayouterClassID>\n<ClassVersion>0</ClassVersion>\n"
                     "<AnchorTop>true</AnchorTop>\n<AnchorBottom>true</AnchorBottom>\n<AnchorLeft>false</AnchorLeft>\n"
                     "<AnchorRight>true</AnchorRight>\n<DistanceBottom>12.5</DistanceBottom>\n"
                     "<DistanceRight>-3</DistanceRight>\n</GUILayouterAnchor>\n");
    // AnchorLeft is false, so only the other three bits are set.
    EXPECT_EQ(kAnchor.GetAnchors(), CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_BOTTOM |
                                        CGUILayouterAnchor::ANCHOR_RIGHT);
    EXPECT_FLOAT_EQ(kAnchor.GetDistanceBottom(), 12.5f);
    EXPECT_FLOAT_EQ(kAnchor.GetDistanceRight(), -3.0f);
}

TEST(GUILayouterStream, OlderVersions)
{
    // Grid and list up to version 1: their own fields before the group part.
    CGUILayouterGrid kGrid;
    // Grid version 1: Row, Column and MakeSameSize come before the group part's version and flag,
    // the reverse of version 2.
    ReadXml(kGrid, "<GUILayouterGrid>\n<LayouterClassID>-3</LayouterClassID>\n<ClassVersion>1</ClassVersion>\n"
                   "<Row>2</Row>\n<Column>5</Column>\n<MakeSameSize>true</MakeSameSize>\n"
                   "<ClassVersion>1</ClassVersion>\n<TakeOverParentLayout>true</TakeOverParentLayout>\n"
                   "</GUILayouterGrid>\n");
    EXPECT_EQ(kGrid.GetRow(), 2u);
    EXPECT_EQ(kGrid.GetColumn(), 5u);
    EXPECT_TRUE(kGrid.GetMakeSameSize());
    EXPECT_TRUE(kGrid.GetTakeOverParentLayout());

    CGUILayouterList kList;
    // List version 0 keeps the same older order: ListBasePoint, then the group part.
    ReadXml(kList, "<GUILayouterList>\n<LayouterClassID>-4</LayouterClassID>\n<ClassVersion>0</ClassVersion>\n"
                   "<ListBasePoint>1</ListBasePoint>\n<ClassVersion>0</ClassVersion>\n"
                   "<TakeOverParentLayout>true</TakeOverParentLayout>\n</GUILayouterList>\n");
    EXPECT_EQ(kList.GetBasePoint(), 1u);
    EXPECT_TRUE(kList.GetTakeOverParentLayout());

    // Reposition version 1: no resize flag (it stays true), group part last.
    CGUILayouterReposition kOld(nullptr, LH::REPOSITION_ALIGN_INVALID, 0, false);
    // BasePoint 2 is expected to read as REPOSITION_ALIGN_LEFT.
    ReadXml(kOld, "<GUILayouterReposition>\n<LayouterClassID>-2</LayouterClassID>\n<ClassVersion>1</ClassVersion>\n"
                  "<BasePoint>2</BasePoint>\n<GapBetweenChildren>4</GapBetweenChildren>\n"
                  "<BorderSpace>6</BorderSpace>\n<ClassVersion>1</ClassVersion>\n"
                  "<TakeOverParentLayout>true</TakeOverParentLayout>\n</GUILayouterReposition>\n");
    EXPECT_EQ(kOld.GetBasePoint(), LH::REPOSITION_ALIGN_LEFT);
    EXPECT_FLOAT_EQ(kOld.GetGap(), 4.0f);
    EXPECT_FLOAT_EQ(kOld.GetBorder(), 6.0f);
    // No ResizeObject field at version 1, so the flag keeps the value true that the constructor
    // left.
    EXPECT_TRUE(kOld.GetResizeObject());
    EXPECT_TRUE(kOld.GetTakeOverParentLayout());

    // Version 2: the resize flag before the group part.
    CGUILayouterReposition kTwo(nullptr, LH::REPOSITION_ALIGN_INVALID, 0, false);
    ReadXml(kTwo, "<GUILayouterReposition>\n<LayouterClassID>-2</LayouterClassID>\n<ClassVersion>2</ClassVersion>\n"
                  "<BasePoint>0</BasePoint>\n<GapBetweenChildren>1</GapBetweenChildren>\n"
                  "<BorderSpace>2</BorderSpace>\n<ResizeObject>false</ResizeObject>\n<ClassVersion>1</ClassVersion>\n"
                  "<TakeOverParentLayout>false</TakeOverParentLayout>\n</GUILayouterReposition>\n");
    // BasePoint 0 is expected to read as REPOSITION_ALIGN_TOP.
    EXPECT_EQ(kTwo.GetBasePoint(), LH::REPOSITION_ALIGN_TOP);
    EXPECT_FALSE(kTwo.GetResizeObject());
    EXPECT_FALSE(kTwo.GetTakeOverParentLayout());
}

// A version above the class's own is refused in the header, for the class and for the group part.
TEST(GUILayouterStream, NewerVersionsAreRefused)
{
    struct Case
    {
        const char* pcName;
        std::function<CGUILayouter*()> kMake;
        const char* pcText;
        const char* pcLog;
    };
    // Each text stops right after the refused version, so any read beyond it would fail in a
    // different way than the expected refusal.
    const Case akCases[] = {
        {"anchor", [] { return new CGUILayouterAnchor(nullptr); },
         "<G>\n<LayouterClassID>-1</LayouterClassID>\n<ClassVersion>2</ClassVersion>\n",
         "GUILayouterAnchor::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"align", [] { return new CGUILayouterAlignToParent(nullptr); },
         "<G>\n<LayouterClassID>-5</LayouterClassID>\n<ClassVersion>2</ClassVersion>\n", "Current version is 1"},
        {"percentage", [] { return new CGUILayouterPercentage(nullptr, -1, -1, -1, -1); },
         "<G>\n<LayouterClassID>-6</LayouterClassID>\n<ClassVersion>2</ClassVersion>\n", "Current version is 1"},
        {"grid", [] { return new CGUILayouterGrid(); },
         "<G>\n<LayouterClassID>-3</LayouterClassID>\n<ClassVersion>3</ClassVersion>\n", "Current version is 2"},
        {"list", [] { return new CGUILayouterList(); },
         "<G>\n<LayouterClassID>-4</LayouterClassID>\n<ClassVersion>-1</ClassVersion>\n", "Current version is 2"},
        {"reposition", [] { return new CGUILayouterReposition(nullptr, LH::REPOSITION_ALIGN_INVALID, 0, false); },
         "<G>\n<LayouterClassID>-2</LayouterClassID>\n<ClassVersion>4</ClassVersion>\n", "Current version is 3"},
        {"group part of a grid", [] { return new CGUILayouterGrid(); },
         "<G>\n<LayouterClassID>-3</LayouterClassID>\n<ClassVersion>2</ClassVersion>\n<ClassVersion>2</ClassVersion>\n",
         "GUILayouterGrid::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Collects the trace output for this case only, so each refusal must log its message
        // exactly once.
        CTraceCapture kTrace;
        std::unique_ptr<CGUILayouter> pk(k.kMake());
        EXPECT_THROW(ReadXml(*pk, k.pcText), CGUIStreamingException);
        EXPECT_EQ(kTrace.Count(k.pcLog), 1u);
    }
}
}  // namespace
