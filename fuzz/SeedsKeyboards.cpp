// Seeds of the keyboard layout target: layouts of pages, lines, keys and sub keys written by the
// layout model with the XML writer and the binary writer, and version-1 files of four groups.
#include "SeedWriter.h"

#include "Control/GUIOnscreenKeyboardLayout.h"
#include "GUIStreamWriterXML.h"
#include "Harrowvane.h"
#include "uB_MemoryFile.h"

#include <functional>
#include <memory>

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout_t;

// Builds one seed. It picks the XML writer or the CHarrowvane writer, points it at a 64 KiB memory
// file, runs kBody, and returns only the bytes written. Those are the ones before the file's
// position, not the whole buffer.
SeedBytes Written(bool bXml, const std::function<void(CGUIStreamWriter&)>& kBody)
{
    std::unique_ptr<CGUIStreamWriter> pkWriter(bXml ? static_cast<CGUIStreamWriter*>(new CGUIStreamWriterXML())
                                                    : static_cast<CGUIStreamWriter*>(new CHarrowvane()));
    // Fixed capacity of 65536 bytes, zero-initialised. A seed's length comes from
    // kFile.GetPosition(), not from this size.
    std::vector<uB_UByte> aubBuffer(1 << 16);
    uB_MemoryFile kFile(aubBuffer.data(), static_cast<uB_UInt>(aubBuffer.size()),
                        uB_File::FS_READACCESS | uB_File::FS_WRITEACCESS);
    // The file must be attached before kBody runs. The body only writes tags and values and never
    // opens a file itself.
    pkWriter->SetStreamingFile(&kFile);
    kBody(*pkWriter);
    // Detaching matters here because pkWriter is declared first and so is destroyed after kFile
    // and aubBuffer. Without this line the writer would still point at a destroyed file.
    pkWriter->SetStreamingFile(nullptr);
    return SeedBytes(aubBuffer.begin(), aubBuffer.begin() + kFile.GetPosition());
}

// Appends one key to pkLine and then uiSubKeys sub keys labelled and coded 'a', 'b', … in order.
// For example, uiSubKeys 3 gives sub keys a, b and c. ubWeight is stored as the key's ubWidth.
void AddKey(Layout_t& rk, Layout_t::KeyboardLine_t* pkLine, Layout_t::KeyboardKeyType_t eType, const char* pcLabel,
            uB_UInt uiCode, uB_UByte ubWeight, uB_UInt uiSubKeys)
{
    Layout_t::KeyboardKey_t* pk = rk.AddKey(pkLine);
    pk->eType = eType;
    pk->kString = uB_String(pcLabel);
    pk->uiKeyCode = uiCode;
    pk->ubWidth = ubWeight;
    for (uB_UInt ui = 0; ui < uiSubKeys; ++ui)
    {
        Layout_t::KeyboardKey_t* pkSub = rk.AddSubKey(pk);
        // The sub key's code and its one-character label are the same letter.
        pkSub->uiKeyCode = 'a' + ui;
        pkSub->kString = uB_String(static_cast<uB_Char>('a' + ui), 1);
    }
}

// Two pages: letters with sub keys, page keys and backspace; numbers.
void Model(Layout_t& rk)
{
    Layout_t::KeyboardPage_t* pkLetters = rk.AddPage();
    pkLetters->eType = Layout_t::PT_LOWERCASE;
    Layout_t::KeyboardLine_t* pkLine = rk.AddLine(pkLetters);
    // q carries six sub keys (a to f). w has weight 2 and three sub keys, so the first line mixes
    // widths and sub-key counts.
    AddKey(rk, pkLine, Layout_t::KT_PRINTABLE_KEY, "q", 'q', 1, 6);
    AddKey(rk, pkLine, Layout_t::KT_PRINTABLE_KEY, "w", 'w', 2, 3);
    AddKey(rk, pkLine, Layout_t::KT_SPECIAL_KEY, "<", 8, 1, 0);
    pkLine = rk.AddLine(pkLetters);
    AddKey(rk, pkLine, Layout_t::KT_PAGE_NUMBERS, "123", 0, 1, 0);
    // A separator with an empty label and code 0.
    AddKey(rk, pkLine, Layout_t::KT_SEPARATOR, "", 0, 1, 0);
    AddKey(rk, pkLine, Layout_t::KT_SPECIAL_KEY, "", 0x2192, 1, 0);
    // The second page is added after the first page's lines are complete. It gets its own single
    // line.
    Layout_t::KeyboardPage_t* pkNumbers = rk.AddPage();
    pkNumbers->eType = Layout_t::PT_NUMBERS;
    pkLine = rk.AddLine(pkNumbers);
    AddKey(rk, pkLine, Layout_t::KT_PRINTABLE_KEY, "1", '1', 1, 0);
    AddKey(rk, pkLine, Layout_t::KT_PAGE_LOWERCASE, "abc", 0, 1, 0);
}

void Groups(CGUIStreamWriter& w)
{
    // Four rows of four labels. Each row becomes its own group, giving four groups in all.
    const char* const apcRows[4][4] = {
        {"A", "SPACE", "BACK", "abc"}, {"a", "ENTER", "123", "ABC"}, {"1", "2", "SYM", "abc"}, {"!", "?", "abc", "123"}};
    w.WriteCommentTag("KeyboardLayout");
    w.WriteUInt(1, "Version");
    for (const auto& apcRow : apcRows)
    {
        w.WriteCommentTag("Group");
        // The counts must match what follows: RowCount 1 for the single Row tag, and CharCount 4
        // for the four Char strings of each row.
        w.WriteInt(1, "RowCount");
        w.WriteCommentTag("Row");
        w.WriteFloat(0.8f, "RowWidth");
        w.WriteInt(4, "CharCount");
        for (const char* pc : apcRow)
            w.WriteString(uB_String(pc), "Char");
        w.WriteCommentTag("/Row");
        w.WriteCommentTag("/Group");
    }
    w.WriteCommentTag("/KeyboardLayout");
}

void WriteLayouts(CSeedSink& rkSink)
{
    Layout_t kLayout;
    Model(kLayout);
    // The lambda ignores the writer it is given. kLayout.WriteToStream(false) is called while
    // Written has the writer set up, and the same model is written once as XML and once as binary.
    rkSink.Add("model.xml", Written(true, [&](CGUIStreamWriter&) { kLayout.WriteToStream(false); }));
    rkSink.Add("model.bin", Written(false, [&](CGUIStreamWriter&) { kLayout.WriteToStream(false); }));
    // Groups already has the body's signature, so it is passed as it is. The same group file is
    // produced in both encodings.
    rkSink.Add("groups.xml", Written(true, Groups));
    rkSink.Add("groups.bin", Written(false, Groups));
}

// Registers WriteLayouts to produce the seeds of the fuzz_keyboard_layout target.
CSeedRegistrar s_kLayouts("fuzz_keyboard_layout", WriteLayouts);
}  // namespace
