// Text field streams: the current records, round trips through the factory in XML and binary files, older records written field by field, refused versions and streams that fail midway.
#include "TextFieldTestSupport.h"

#include "GUIProperties.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <functional>
#include <map>
#include <memory>

namespace
{
typedef std::function<void(CGUIStreamWriter&)> Writes_t;

// Fixture for the stream tests. SetUp builds one object part and one label, and every hand-written
// record reuses them, so each loaded field can be checked against the same rectangle, alpha, ID
// and label.
class GUITextFieldStreamTest : public CTextFieldFixture
{
protected:
    void SetUp() override
    {
        CTextFieldFixture::SetUp();
        // Bind the headline property to a known colour so that a background bound to it reads back
        // as 0xC0102030. TearDown sets it back to 0 so later tests do not inherit it.
        Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xC0102030u);
        // The common part and the label that every hand-written record carries.
        m_pkObjectPart.reset(new CGUIObject(nullptr, 10, 20, 100, 40, ID(11)));
        // Alpha 200 is what ReadsEveryOlderVersionFromHandWrittenRecords expects after any record
        // is loaded.
        m_pkObjectPart->SetAlpha(200);
        // The label sits at relative x 2, away from the 0 a constructed label gets, so a loaded
        // label's position shows that it came from the stream.
        m_pkOldLabel.reset(new CGUIText(m_pkObjectPart.get(), uB_String("old label"), 2, 3, false));
    }
    void TearDown() override
    {
        // The label was built in the object part, so it is reset first and never outlives that
        // object.
        m_pkOldLabel.reset();
        m_pkObjectPart.reset();
        Props().SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0);
        CTextFieldFixture::TearDown();
    }
    // Both the singleton's properties and its factory manager are shared across tests, so every
    // change made through them is undone in TearDown.
    CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }

    // A base field with its own fields away from their defaults: a multi-line label with
    // characters XML must escape, a colour bound to a property.
    CGUIBaseTextField* FullBase()
    {
        // The label text holds <, > and &, so the XML writer must escape it. The true argument is
        // the multi-line flag that the comment above describes.
        CGUIBaseTextField* pk =
            new CGUIBaseTextField(m_pkPanel, 10, 20, 100, 40, uB_String("a <b> & c"), true, 0, ID(11));
        // Passing a property number rather than a colour binds the slot. The current version
        // writes it as that number.
        pk->SetBackgroundColor(PROP_TEXT_COLOR_HEADLINE);
        pk->GetLabel()->SetAligned(CGUIText::V_CENTERED, CGUIText::H_RIGHT);
        pk->SetGrayedOut(true);
        return pk;
    }
    CGUITextField* FullField()
    {
        // The field has its own image, a colour and non-zero borders, so every field of version 2
        // shows in its record.
        CGUITextField* pk = new CGUITextField(m_pkPanel, 10, 20, 100, 40, ceHello, false, ceImageA, ID(11));
        pk->SetBackgroundColor(0x80FF0000u);
        pk->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
        return pk;
    }

    // What the writes give in the format, loaded through the factory manager.
    std::unique_ptr<CGUIObject> Load(const StreamFormat& kFormat, const Writes_t& fnWrite)
    {
        // The bytes are produced in full before anything is read. Read and write share no stream
        // state, and the reader sees exactly what a file would hold.
        const std::string kBytes = StreamOut(kFormat, fnWrite);
        // pk stays null if the factory returns null, so callers check it before use.
        std::unique_ptr<CGUIObject> pk;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            // The factory reads the class ID first and builds the class it names, which is how a
            // record picks CGUITextField or CGUIBaseTextField.
            pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
        });
        return pk;
    }
    // The XML of what the body writes, without file header.
    std::string Xml(const std::function<void()>& fnBody)
    {
        // Only the streaming file is set and no header is ever written, so the bytes hold just
        // what fnBody writes.
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        fnBody();
        // Detaching the sink before taking its bytes ensures the body's output is complete.
        kWriter.SetStreamingFile(nullptr);
        return kSink.Bytes();
    }
    // A loaded field in the panel, where its source was.
    std::vector<std::string> DrawInPanel(std::unique_ptr<CGUIObject>& rpk)
    {
        // The loaded field is placed where the source stood, so its draw calls can be compared
        // with the source's line for line.
        m_pkPanel->AddObject(rpk.get());
        std::vector<std::string> ak = Draw();
        // It is removed again before returning, so the panel keeps no pointer to an object the
        // caller will delete.
        m_pkPanel->RemoveObject(rpk.get());
        return ak;
    }

    // Hand-written records: the named parts in the order given, between the class's opening
    // tag with class ID and version and its closing tag (bClassID false: the version only).
    Writes_t Record(const char* pcTag, int iClassID, int iVersion, const std::vector<std::string>& akParts,
                    bool bClassID = true)
    {
        // The lambda captures by value, so the returned writer stays usable after the part list
        // passed in has gone. Nested records such as "base v5" depend on this.
        return [=](CGUIStreamWriter& w) {
            // With bClassID false the record starts at the version. That is how a base part is
            // nested inside a field record, and how ReadFromStream on an existing object expects
            // it.
            if (bClassID)
            {
                w.WriteCommentTag(pcTag);
                w.WriteInt(iClassID, "ControlClassID");
            }
            w.WriteInt(iVersion, "ClassVersion");
            for (const std::string& k : akParts)
                Part(w, k);
            if (bClassID)
                w.WriteCommentTag(uB_String("/") + pcTag);
        };
    }
    void Part(CGUIStreamWriter& w, const std::string& k)
    {
        // Qualified to write only the object layer: the shared rectangle, alpha and ID.
        if (k == "object")
            m_pkObjectPart->CGUIObject::WriteToStream(false);
        else if (k == "label")
            w.WriteTextToFile(m_pkOldLabel.get());
        else if (k == "no label")
            w.WriteTextToFile(nullptr);
        else if (k == "hex colour")
            w.WriteHex(0x80FF0000u, "BackgroundColor");
        else if (k == "property colour" || k == "plain colour")
        {
            ColorValue_t kValue;
            // "plain colour" sets only uiColor and leaves eType at ColorValue_t's default.
            // "property colour" binds the slot to the headline property.
            if (k == "plain colour")
            {
                kValue.uiColor = 0x80FF0000u;
            }
            else
            {
                kValue.eType = CT_PROPERTY;
                kValue.iProperty = PROP_TEXT_COLOR_HEADLINE;
            }
            w.WriteColor(kValue, "BackgroundColor");
        }
        else if (k == "base group" || k == "/base group")
            w.WriteCommentTag(k[0] == '/' ? "/GUIBaseTextField" : "GUIBaseTextField");
        else if (k == "field group" || k == "/field group")
            w.WriteCommentTag(k[0] == '/' ? "/GUITextField" : "GUITextField");
        else if (k == "image")
            w.WriteImageID(ceImageB, "BackgroundImage");
        else if (k == "borders")
            CGUINinePatch(5, 6, 7, 8).WriteToStream();
        else if (k == "base v5")
            Record("GUIBaseTextField", 0, 5, {"object", "label", "base group", "plain colour", "/base group"},
                   false)(w);
        else if (k == "base v5 head")
            Record("GUIBaseTextField", 0, 5, {"object", "label"}, false)(w);
        else
            FAIL() << "no such part: " << k;
    }

    std::unique_ptr<CGUIObject> m_pkObjectPart;
    std::unique_ptr<CGUIText> m_pkOldLabel;
};

// One group each: the base's record after the object part and the label, the field's after the base.
TEST_F(GUITextFieldStreamTest, WritesTheCurrentVersions)
{
    // Expected XML is assembled from each layer's own output. The check is therefore on the order
    // of the parts and on the class's own fields, not on how objects and labels format themselves.
    std::unique_ptr<CGUIBaseTextField> pkBase(FullBase());
    const std::string kObject = Xml([&] { pkBase->CGUIObject::WriteToStream(false); });
    const std::string kLabel = Xml([&] { CGUIStreamWriter::GetInstance().WriteTextToFile(pkBase->GetLabel()); });
    // The escaped label proves the special characters went through the XML writer's escaping.
    ASSERT_NE(kLabel.find("a &lt;b&gt; &amp; c"), std::string::npos) << kLabel;
    // A bound colour is written as the property number, not as the colour it currently resolves
    // to.
    const std::string kBaseFields = "<GUIBaseTextField>\n<BackgroundColor>" + std::to_string(PROP_TEXT_COLOR_HEADLINE) +
                                    "</BackgroundColor>\n</GUIBaseTextField>\n";
    EXPECT_EQ(WriteXmlWithClassID(*pkBase), "<GUIBaseTextField>\n<ControlClassID>-13</ControlClassID>\n"
                                            "<ClassVersion>5</ClassVersion>\n" +
                                                kObject + kLabel + kBaseFields + "</GUIBaseTextField>\n");
    // Without the class wrapper, WriteToStream writes only the version and the parts, which is
    // what the factory reads after it has picked the class.
    EXPECT_EQ(Xml([&] { pkBase->WriteToStream(false); }),
              "<ClassVersion>5</ClassVersion>\n" + kObject + kLabel + kBaseFields);
    // With no label, the text record is still written, with type ID 0, so the reader keeps its
    // place in the stream.
    pkBase->SetText(nullptr);
    EXPECT_NE(Xml([&] { pkBase->WriteToStream(false); }).find("<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n"),
              std::string::npos);

    std::unique_ptr<CGUITextField> pkField(FullField());
    const std::string kBasePart = Xml([&] { pkField->CGUIBaseTextField::WriteToStream(false); });
    // rfind with position 0 tests for a prefix. The base part starts with its own version 5,
    // separate from the field's version 2.
    ASSERT_EQ(kBasePart.rfind("<ClassVersion>5</ClassVersion>\n", 0), 0u) << "the base part has its own version";
    // Field records nest the whole base part, then their own group. The borders come out Top,
    // Bottom, Left, Right, matching the CGUINinePatch(1, 2, 3, 4) argument order.
    EXPECT_EQ(WriteXmlWithClassID(*pkField),
              "<GUITextField>\n<ControlClassID>-43</ControlClassID>\n<ClassVersion>2</ClassVersion>\n" + kBasePart +
                  "<GUITextField>\n<BackgroundImage>5</BackgroundImage>\n<NinePatchBorders>\n<Top>1</Top>\n"
                  "<Bottom>2</Bottom>\n<Left>3</Left>\n<Right>4</Right>\n</NinePatchBorders>\n</GUITextField>\n"
                  "</GUITextField>\n");
}

TEST_F(GUITextFieldStreamTest, BothClassesRoundTripThroughTheFactoryAndDrawTheSame)
{
    const struct
    {
        const char* pcName;
        std::function<CGUIBaseTextField*()> fnMake;
        bool bField;
    } akCases[] = {
        {"base field", [this] { return FullBase(); }, false},
        {"image field", [this] { return FullField(); }, true},
        {"image field without image",
         [this] {
             CGUITextField* pk = FullField();
             // With DUMMY_IMAGE the field holds no request, and it should draw and round-trip like
             // a field with no image.
             pk->SetBackgroundImage(DUMMY_IMAGE);
             return pk;
         },
         true},
    };
    for (const auto& c : akCases)
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(c.pcName) + ", " + FormatName(kFormat));
            std::unique_ptr<CGUIBaseTextField> pkSource(c.fnMake());
            // The reference XML and drawing are taken from the source before it is written and
            // freed.
            const std::string kXml = WriteXmlWithClassID(*pkSource);
            const std::vector<std::string> akDrawn = Draw();
            // WriteToStream(true) writes the class ID wrapper, so the factory can choose the
            // class.
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, [&](CGUIStreamWriter&) { pkSource->WriteToStream(true); });
            // The source is freed before any check, so the request counts and the drawing belong
            // to the loaded field alone.
            pkSource.reset();
            ASSERT_NE(pkRead, nullptr);
            EXPECT_EQ(typeid(*pkRead) == typeid(CGUITextField), c.bField) << "created by its class ID";
            EXPECT_EQ(typeid(*pkRead) == typeid(CGUIBaseTextField), !c.bField);
            CGUIBaseTextField& rk = dynamic_cast<CGUIBaseTextField&>(*pkRead);
            ASSERT_NE(rk.GetLabel(), nullptr);
            // A loaded label must point to its new field, not to nothing and not to the freed
            // source.
            EXPECT_EQ(rk.GetLabel()->GetContainingObject(), &rk);
            EXPECT_EQ(WriteXmlWithClassID(rk), kXml);
            EXPECT_EQ(DrawInPanel(pkRead), akDrawn);
            const CGUITextField* pkField = dynamic_cast<const CGUITextField*>(&rk);
            if (pkField != nullptr && pkField->GetBackgroundImage() != DUMMY_IMAGE)
            {
                // The source has already released its request, so the loaded field's request is
                // the only one left.
                EXPECT_EQ(Requests(ceImageA), 1) << "the loaded field holds one request, the source none";
            }
            pkRead.reset();
            // Deleting the loaded field drops the count back to 0, so loading requested exactly
            // once.
            EXPECT_EQ(Requests(ceImageA), 0);
        }
}

// Older versions, written field by field in XML and in every binary layout.
TEST_F(GUITextFieldStreamTest, ReadsEveryOlderVersionFromHandWrittenRecords)
{
    const struct
    {
        const char* pcName;
        bool bField;
        int iVersion;
        std::vector<std::string> akParts;
        uB_UInt uiColor;
        bool bBound;
    } akCases[] = {
        {"base v2: label and colour before the object part", false, 2, {"label", "hex colour", "object"}, 0x80FF0000u,
         false},
        {"base v3: no group tags", false, 3, {"object", "label", "hex colour"}, 0x80FF0000u, false},
        {"base v4: group tags, hexadecimal colour", false, 4,
         {"object", "label", "base group", "hex colour", "/base group"}, 0x80FF0000u, false},
        {"base v5: colour bound to a property", false, 5,
         {"object", "label", "base group", "property colour", "/base group"}, 0xC0102030u, true},
        {"field v0: image first, no borders", true, 0, {"image", "base v5"}, 0x80FF0000u, false},
        {"field v1: image first, no borders", true, 1, {"image", "base v5"}, 0x80FF0000u, false},
        {"field v2", true, 2, {"base v5", "field group", "image", "borders", "/field group"}, 0x80FF0000u, false},
    };
    // Each case is written in every stream format, so XML and binary readers must agree on every
    // older layout.
    for (const auto& c : akCases)
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(std::string(c.pcName) + ", " + FormatName(kFormat));
            // Both branches write the same part list. Only the tag and class ID (-43 or -13)
            // decide which class the factory builds.
            std::unique_ptr<CGUIObject> pk = c.bField ? Load(kFormat, Record("GUITextField", -43, c.iVersion, c.akParts))
                                                      : Load(kFormat, Record("GUIBaseTextField", -13, c.iVersion, c.akParts));
            ASSERT_NE(pk, nullptr);
            CGUIBaseTextField& rk = dynamic_cast<CGUIBaseTextField&>(*pk);
            EXPECT_EQ(RectText(rk.GetRelRect()), "10,20,110,60");
            EXPECT_EQ(rk.GetID(), ID(11));
            EXPECT_EQ(rk.GetAlpha(), 200);
            // The constructors used elsewhere make the field unfocussable. Loading keeps whatever
            // the stream's object part says.
            EXPECT_TRUE(rk.IsFocussable()) << "the factory's field takes focussability from the stream";
            ASSERT_NE(rk.GetLabel(), nullptr);
            EXPECT_EQ(Utf8(*rk.GetLabel()->GetText()), "old label");
            EXPECT_EQ(rk.GetLabel()->GetRelXPos(), 2);
            EXPECT_EQ(rk.GetLabel()->GetContainingObject(), &rk);
            // Every case but v5 writes 0x80FF0000. v5 binds the slot, so it resolves to the
            // 0xC0102030 set in SetUp.
            EXPECT_EQ(rk.GetBackgroundColor(), c.uiColor);
            EXPECT_EQ(rk.GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, c.bBound ? CT_PROPERTY : CT_COLOR);
            if (c.bField)
            {
                const CGUITextField& rkField = dynamic_cast<const CGUITextField&>(rk);
                EXPECT_EQ(Utf8(rkField.GetXMLTag()), "GUITextField");
                EXPECT_EQ(rkField.GetBackgroundImage(), ceImageB);
                EXPECT_EQ(Requests(ceImageB), 1);
                // Only version 2 carries borders (5, 6, 7, 8). v0 and v1 leave the nine-patch at
                // 0.
                EXPECT_EQ(rkField.GetNinePatch().GetTop(), c.iVersion == 2 ? 5u : 0u);
                EXPECT_EQ(rkField.GetNinePatch().GetRight(), c.iVersion == 2 ? 8u : 0u);
            }
            pk.reset();
            // The image request made while reading is released with the field.
            EXPECT_EQ(Requests(ceImageB), 0);
        }
}

TEST_F(GUITextFieldStreamTest, OldFieldRecordsLeaveTheBordersAsTheyWere)
{
    // A field already holding borders 9 and image A is read in place, not through the factory.
    std::unique_ptr<CGUITextField> pk(FullField());
    pk->SetNinePatch(CGUINinePatch(9, 9, 9, 9));
    const StreamFormat kXml = AllStreamFormats()[0];
    // Version 1 with no class wrapper is what ReadFromStream on an existing object expects.
    const std::string kBytes = StreamOut(kXml, Record("GUITextField", -43, 1, {"image", "base v5"}, false));
    StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
    // A v1 record has no border group, so reading must not reset the borders set before.
    EXPECT_EQ(pk->GetNinePatch().GetTop(), 9u);
    EXPECT_EQ(pk->GetNinePatch().GetLeft(), 9u);
    // Reading a new image releases the one the field held before and requests the new one, leaving
    // one request each way.
    EXPECT_EQ(Requests(ceImageA), 0) << "the old image is freed";
    EXPECT_EQ(Requests(ceImageB), 1);
}

TEST_F(GUITextFieldStreamTest, VersionsOutsideTheRangeAreRefused)
{
    const struct
    {
        const char* pcName;
        Writes_t fnRecord;
        const char* pcLogged;
    } akCases[] = {
        {"base v1", Record("GUIBaseTextField", -13, 1, {"object", "label", "hex colour"}),
         "ERROR: GUIBaseTextField::ReadFromStream: Incompatible class version!"},
        {"base v6", Record("GUIBaseTextField", -13, 6, {"object", "label", "base group", "hex colour", "/base group"}),
         "ERROR: GUIBaseTextField::ReadFromStream: Incompatible class version! Current version is 5, read version is 6.\n"},
        {"field v3", Record("GUITextField", -43, 3, {"base v5", "field group", "image", "borders", "/field group"}),
         "ERROR: GUITextField::ReadFromStream: Incompatible class version! Current version is 2, read version is 3.\n"},
    };
    for (const auto& c : akCases)
        for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[1]})
        {
            SCOPED_TRACE(std::string(c.pcName) + ", " + FormatName(kFormat));
            // The capture starts before anything is written or read, so every log line of the
            // failed load is counted.
            CTraceCapture kTrace;
            const std::string kBytes = StreamOut(kFormat, c.fnRecord);
            CMemorySource kSource(kBytes);
            // The reader is built by hand rather than through Load, so it can be reset after the
            // throw.
            std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
            pkReader->SetStreamingFile(kSource.File());
            ASSERT_EQ(pkReader->ReadStreamingFileHeader(), 1);
            EXPECT_THROW(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream(),
                         CGUIStreamingException);
            // ResetStreamingFile runs after the exception, so the reader is left detached before
            // kSource goes out of scope.
            pkReader->ResetStreamingFile();
            EXPECT_EQ(kTrace.Count(c.pcLogged), 1u);
            // A refused field record stops before its image, so it never holds a request on image
            // B.
            EXPECT_EQ(Requests(ceImageB), 0);
        }
}

// Images freed before reading leave DUMMY_IMAGE until the new one is requested; a deleted
// label leaves null: a stream failing anywhere frees nothing twice and leaks nothing.
TEST_F(GUITextFieldStreamTest, AStreamFailingMidwayKeepsTheRequestsBalanced)
{
    const struct
    {
        const char* pcName;
        std::vector<std::string> akParts;
        int iVersion;
        bool bLabelRead;
    } akCases[] = {
        {"v1, after the image", {"image"}, 1, false},
        {"v1, inside the base's header", {"image", "object"}, 1, false},
        {"v2, inside the base part after its label", {"base v5 head"}, 2, true},
        {"v2, after the image", {"base v5", "field group", "image"}, 2, true},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Another holder keeps image A: a second free of the field's request would show.
        Resources().RequestImageResource(ceImageA);
        std::unique_ptr<CGUITextField> pk(FullField());
        ASSERT_EQ(Requests(ceImageA), 2);
        const StreamFormat kXml = AllStreamFormats()[0];
        const std::string kBytes =
            StreamOut(kXml, Record("GUITextField", -43, c.iVersion, c.akParts, false)) + "<Broken>1</Broken>\n";
        CMemorySource kSource(kBytes);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        // ReadFromStream is called on a field that is already built, so the state left by the
        // throw can be checked.
        EXPECT_THROW(pk->ReadFromStream(), CGUIStreamingException);
        kReader.ResetStreamingFile();
        // The old image is released before reading and the new one is not yet requested, so
        // DUMMY_IMAGE is what is left.
        EXPECT_EQ(pk->GetBackgroundImage(), DUMMY_IMAGE);
        EXPECT_EQ(Requests(ceImageA), 1) << "freed once";
        EXPECT_EQ(Requests(ceImageB), 0) << "read but never requested";
        // In v1 the object part precedes the label, so a throw there leaves the old label deleted
        // and none read. In v2 the label is read before the break.
        EXPECT_EQ(pk->GetLabel() != nullptr, c.bLabelRead);
        // A partly read field must still draw, even with a null label and no image.
        EXPECT_TRUE(pk->DoDraw());
        pk.reset();
        EXPECT_EQ(Requests(ceImageA), 1) << "the destructor frees nothing more";
        // Releases the extra holder, so each case starts from 0.
        Resources().FreeImageResource(ceImageA);
    }
}
}  // namespace
