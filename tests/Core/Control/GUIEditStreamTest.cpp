// Stream records of the edit control and the editable text: round trips through the factory manager, older versions, a typed password that never reaches a file, and records with the wrong text.
#include "Control/GUIEdit.h"
#include "EditTestSupport.h"
#include "GUIControlClassID.h"
#include "GUITextTypeID.h"
#include "TraceCapture.h"
#include "ValueBarTestSupport.h"

namespace
{
class GUIEditStreamTest : public CValueBarFixture
{
protected:
    // An edit with every field away from its default.
    CGUIEdit* FullEdit()
    {
        // The text holds "&", "<" and ">", which XML must escape, and every other field differs
        // from its default so that each one must survive the round trip.
        CGUIEdit* pk = new CGUIEdit(&Root(), 20, 40, 150, 30, uB_String("12 & <34>"), CGUIEdit::AC_DIGITS, ID(9));
        pk->SetMaxLength(12);
        pk->SetResetCursorWhenFocusLost(false);
        pk->GetLabel()->SetSelectionColor(0x80102030u);
        pk->GetLabel()->SetCursorWidth(2);
        return pk;
    }
    static void ExpectSameEdit(const CGUIEdit& kRead, const CGUIEdit& kSource)
    {
        // The read edit's label must name the read edit as its containing object, not the source.
        EXPECT_EQ(kRead.GetAcceptedChars(), kSource.GetAcceptedChars());
        EXPECT_EQ(kRead.GetMaxLength(), kSource.GetMaxLength());
        EXPECT_EQ(kRead.GetResetCursorWhenFocusLost(), kSource.GetResetCursorWhenFocusLost());
        EXPECT_EQ(kRead.GetAbsRect().GetX1(), kSource.GetAbsRect().GetX1());
        EXPECT_EQ(kRead.GetWidth(), kSource.GetWidth());
        EXPECT_EQ(kRead.GetID(), kSource.GetID());
        const CGUIEditableText& rkRead = *kRead.GetLabel();
        const CGUIEditableText& rkSource = *kSource.GetLabel();
        EXPECT_EQ(rkRead.GetContainingObject(), &kRead);
        EXPECT_EQ(Utf8(*rkRead.GetText()), Utf8(*rkSource.GetText()));
        EXPECT_EQ(rkRead.GetSelectionColor(), rkSource.GetSelectionColor());
        EXPECT_EQ(rkRead.GetCursorWidth(), rkSource.GetCursorWidth());
        EXPECT_EQ(rkRead.IsPasswordMode(), rkSource.IsPasswordMode());
        EXPECT_EQ(Utf8(rkRead.GetPasswordCharacter()), Utf8(rkSource.GetPasswordCharacter()));
        // Equal width lists show the read text was measured again, just as the source was.
        EXPECT_EQ(rkRead.GetWidthList(), rkSource.GetWidthList());
    }
    // A text record written as the factory manager reads texts.
    static std::unique_ptr<CGUIText> LoadText(const StreamFormat& kFormat, const std::string& kBytes)
    {
        std::unique_ptr<CGUIText> pk;
        // The callback ignores the reader and lets the factory manager read the next text record;
        // pk takes ownership of what it returns.
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pk.reset(Factories().LoadTextFromStream()); });
        return pk;
    }
};

TEST_F(GUIEditStreamTest, BothClassesRoundTripThroughTheFactoryManagerInEveryFormat)
{
    CGUIEdit* pkSource = FullEdit();
    // An editable text on its own, with no containing object, a property selection colour and "#"
    // as the mask.
    CGUIEditableText kWrapped(nullptr, uB_String("ab cd ef gh"), 3, 4, 60, true);
    kWrapped.SetSelectionColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    uB_String kMask("#");
    kWrapped.SetPasswordCharacter(kMask);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        const CGUIEdit* pkEdit = dynamic_cast<const CGUIEdit*>(pkRead.get());
        ASSERT_NE(pkEdit, nullptr);
        ExpectSameEdit(*pkEdit, *pkSource);

        // The text is written on its own through WriteTextToFile, then read back by LoadText.
        const std::string kBytes =
            StreamOut(kFormat, [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteTextToFile(&kWrapped); });
        std::unique_ptr<CGUIText> pkText = LoadText(kFormat, kBytes);
        CGUIEditableText* pkEditable = dynamic_cast<CGUIEditableText*>(pkText.get());
        ASSERT_NE(pkEditable, nullptr);
        EXPECT_EQ(Lines(*pkEditable), Lines(kWrapped));
        EXPECT_EQ(pkEditable->GetWidthList(), kWrapped.GetWidthList());
        // A selection colour set from a property is read back as a property.
        EXPECT_EQ(pkEditable->GetColorProperty(CGUIEditableText::INDEX_COLOR_SELECTION).eType, CT_PROPERTY);
        EXPECT_EQ(Utf8(pkEditable->GetPasswordCharacter()), "#");
        // The width list read back still fits "ab cd ef gh".
        ExpectWidthListHolds(*pkEditable, uB_String("ab cd ef gh"), "read back");
    }
}

// A text ID read from a stream is measured like a string: the list fits the localised text.
TEST_F(GUIEditStreamTest, ATextIDReadFromAStreamIsMeasured)
{
    // A text ID whose text is "Stop", as the assertion message says: 4 characters give 5 width
    // entries.
    CGUIEditableText kSource(nullptr, Txt(4), 0, 0, 0, false);
    ASSERT_EQ(kSource.GetWidthList().size(), 5u) << "Stop";
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes =
            StreamOut(kFormat, [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteTextToFile(&kSource); });
        std::unique_ptr<CGUIText> pkText = LoadText(kFormat, kBytes);
        CGUIEditableText* pk = dynamic_cast<CGUIEditableText*>(pkText.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_TRUE(pk->IsTextID());
        // Read back, the ID is measured again: each of the four characters adds 10.
        EXPECT_EQ(pk->GetWidthList(), (std::vector<uB_Value>{0, 10, 20, 30, 40}));
    }
}

TEST_F(GUIEditStreamTest, ATypedPasswordNeverReachesAFile)
{
    CGUIEdit* pk = FullEdit();
    pk->SetAcceptedChars(CGUIEdit::AC_ALL);
    // Password mode is on before the text is set, so the edit keeps the typed password and shows
    // the mask instead.
    pk->GetLabel()->SetPasswordMode(true);
    pk->SetTextString(uB_String("hunter2"));
    ASSERT_EQ(Utf8(pk->GetLabel()->GetPassword()), "hunter2");
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
        // The bytes hold neither the password nor the seven mask characters that stand for it.
        EXPECT_EQ(kBytes.find("hunter2"), std::string::npos);
        EXPECT_EQ(kBytes.find("*******"), std::string::npos);
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        const CGUIEdit* pkEdit = dynamic_cast<const CGUIEdit*>(pkRead.get());
        ASSERT_NE(pkEdit, nullptr);
        EXPECT_TRUE(pkEdit->GetLabel()->IsPasswordMode()) << "the mode and the mask are kept";
        EXPECT_EQ(Utf8(pkEdit->GetLabel()->GetPasswordCharacter()), "*");
        // The read edit keeps password mode and the "*" mask, but its password is empty.
        EXPECT_EQ(Utf8(pkEdit->GetLabel()->GetPassword()), "");
    }
    // Writing leaves the edit's own text as it was.
    EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "*******");
    EXPECT_EQ(Utf8(pk->GetLabel()->GetPassword()), "hunter2");
}

TEST_F(GUIEditStreamTest, OlderEditRecordsKeepTheirFieldOrder)
{
    CGUIEditableText kText(nullptr, uB_String("old"), 0, 0, 0, false);
    // The versions differ in where the object part stands and in whether the cursor-reset flag is
    // written.
    for (int iVersion : {2, 3, 4})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIEdit");
            rkWriter.WriteInt(GUI_EDIT, "ControlClassID");
            rkWriter.WriteInt(iVersion, "ClassVersion");
            // Version 4 puts the object part first; versions 2 and 3 put it after the fields.
            if (iVersion == 4)
                WriteObjectPart(5, 6, 120, 25, 33);
            rkWriter.WriteTextToFile(&kText);
            rkWriter.WriteInt(CGUIEdit::AC_LETTERS, "AcceptedCharSet");
            // A negative maximum length is read as 0.
            rkWriter.WriteInt(-7, "MaxLength");
            // The flag exists from version 3 on; version 2 keeps the default true, while the
            // records that have it write false.
            if (iVersion >= 3)
                rkWriter.WriteBool(false, "ResetCursorWhenFocusLost");
            if (iVersion < 4)
                WriteObjectPart(5, 6, 120, 25, 33);
            rkWriter.WriteCommentTag("/GUIEdit");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        const CGUIEdit* pk = dynamic_cast<const CGUIEdit*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetAcceptedChars(), CGUIEdit::AC_LETTERS);
        EXPECT_EQ(pk->GetMaxLength(), 0) << "a negative length counts as 0";
        EXPECT_EQ(pk->GetResetCursorWhenFocusLost(), iVersion == 2) << "version 2 keeps the default";
        EXPECT_EQ(pk->GetID(), ID(33));
        EXPECT_EQ(pk->GetWidth(), 120);
        EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "old");
        EXPECT_EQ(pk->GetLabel()->GetContainingObject(), pk);
    }
}

TEST_F(GUIEditStreamTest, OlderEditableTextRecordsReadTheirColourAsHexadecimal)
{
    // A multi-line base text whose line feed the editable text must handle.
    CGUIText kBase(nullptr, uB_String("a\nb"), 0, 0, true);
    for (int iVersion : {2, 3, 4, 5})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIEditableText");
            rkWriter.WriteInt(TT_EDITABLE_TEXT, "TextTypeID");
            rkWriter.WriteInt(iVersion, "ClassVersion");
            // From version 3 the base text comes first and the own fields follow in a nested tag;
            // version 2 writes the own fields first and the base text last.
            if (iVersion >= 3)
            {
                kBase.WriteToStream(false);
                rkWriter.WriteCommentTag("GUIEditableText");
            }
            rkWriter.WriteFloat(3, "CursorWidth");
            ColorValue_t kColor;
            kColor.uiColor = 0x11223344u;
            // Only version 5 writes a colour value; older versions write hexadecimal, and both
            // read back as the same number.
            if (iVersion == 5)
                rkWriter.WriteColor(kColor, "SelectionColor");
            else
                rkWriter.WriteHex(0x11223344u, "SelectionColor");
            rkWriter.WriteBool(true, "PasswordMode");
            // A two-character mask is cut to its first character, "-", and a trace line says so.
            rkWriter.WriteString(uB_String("-+"), "PasswordCharacter");
            if (iVersion >= 3)
                rkWriter.WriteCommentTag("/GUIEditableText");
            else
                kBase.WriteToStream(false);
            rkWriter.WriteCommentTag("/GUIEditableText");
        });
        CTraceCapture kTrace;
        std::unique_ptr<CGUIText> pkText = LoadText(Xml(), kBytes);
        CGUIEditableText* pk = dynamic_cast<CGUIEditableText*>(pkText.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetCursorWidth(), 3);
        EXPECT_EQ(pk->GetSelectionColor(), 0x11223344u);
        EXPECT_TRUE(pk->IsPasswordMode());
        EXPECT_EQ(Utf8(pk->GetPasswordCharacter()), "-") << "cut to one character";
        EXPECT_EQ(kTrace.Count("password obfuscation string is truncated"), 1u);
        // The line feed of "a\nb" becomes a blank, giving the password "a b", shown as three
        // masks, and a width list of 3 + 1 = 4 entries.
        EXPECT_EQ(Utf8(*pk->GetText()), "---") << "the line feed became a blank, then all is masked";
        EXPECT_EQ(Utf8(pk->GetPassword()), "a b");
        EXPECT_EQ(pk->GetWidthList().size(), 4u);
    }
}

TEST_F(GUIEditStreamTest, AnEditWhoseTextIsNotEditableGetsADefaultText)
{
    CGUIText kPlain(nullptr, uB_String("plain"), 0, 0, true);
    CGUIEdit kSource(nullptr, 0, 0, 100, 30, uB_String(), CGUIEdit::AC_ALL, ID(4));
    // Both a plain text and no text at all stand where the editable text belongs.
    for (CGUIText* pkText : {static_cast<CGUIText*>(&kPlain), static_cast<CGUIText*>(nullptr)})
    {
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIEdit");
            rkWriter.WriteInt(GUI_EDIT, "ControlClassID");
            rkWriter.WriteInt(5, "ClassVersion");
            WriteObjectPart(0, 0, 100, 30, 4);
            rkWriter.WriteTextToFile(pkText);
            rkWriter.WriteCommentTag("GUIEdit");
            rkWriter.WriteInt(0, "AcceptedCharSet");
            rkWriter.WriteInt(5, "MaxLength");
            rkWriter.WriteBool(true, "ResetCursorWhenFocusLost");
            rkWriter.WriteCommentTag("/GUIEdit");
            rkWriter.WriteCommentTag("/GUIEdit");
        });
        CTraceCapture kTrace;
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        const CGUIEdit* pk = dynamic_cast<const CGUIEdit*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Reading logs once, creates an empty editable text owned by the edit, and still reads the
        // fields that follow, so the maximum length is 5.
        EXPECT_EQ(kTrace.Count("CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a default one."), 1u);
        ASSERT_NE(pk->GetLabel(), nullptr);
        EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "");
        EXPECT_EQ(pk->GetLabel()->GetContainingObject(), pk);
        EXPECT_EQ(pk->GetMaxLength(), 5);
    }
}
}  // namespace
