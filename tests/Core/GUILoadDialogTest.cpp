// The root object loads dialog files with a reader of the default streaming mode and never
// leaves that reader behind.
#include "DialogFileSupport.h"
#include "GUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class CDialogRoot : public CGUI
{
public:
    CDialogRoot() : CGUI(0.0f, 0.0f, 320.0f, 240.0f, static_cast<ObjectHandle_t>(1)) {}
};

class GUILoadDialogTest : public CDialogFileFixture
{
protected:
    void SetUp() override
    {
        CDialogFileFixture::SetUp();
        // The same dialog name in both formats, with different IDs: the ID tells which reader read.
        WriteFile(m_kDir / "Dlg.xml", SampleDialog(5));
        CBinaryBuilder kFile(true, 2);
        BinaryPlainObject(kFile.Int(GUI_COMPOSITEOBJECT).Int(1), 7, 1.5f).Int(1);
        BinaryPlainObject(kFile.Int(GUI_OBJECT), 8, 3.0f);
        WriteFile(m_kDir / "Dlg.bin", kFile.Bytes());
    }
    static uB_UInt ReaderDepth()
    {
        const uB_TArrayStack<CGUIStreamReader*>* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
        return pkStack == nullptr ? 0u : pkStack->GetQuantity();
    }
};
}  // namespace

TEST_F(GUILoadDialogTest, ReaderFollowsTheDefaultStreamingModeAndIsGoneAfterwards)
{
    const struct
    {
        const char* pcName;
        FileType_t eMode;
        const char* pcTree;
    } akCases[] = {
        {"XML", FILE_TYPE_XML, "comp#5(obj#6)"},
        {"binary", FILE_TYPE_BINARY, "comp#7(obj#8)"},
        {"custom counts as binary", FILE_TYPE_CUSTOM, "comp#7(obj#8)"},
    };
    CDialogRoot kRoot;
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        Manager().SetDefaultStreamingMode(k.eMode);
        const uB_UInt uiDepth = ReaderDepth();
        uB_Bool bUseSnapshot = true;
        GUIBitmapPlaneID_t ePlane = 42;
        CTraceCapture kTrace;
        std::unique_ptr<CGUIObject> pk(kRoot.LoadDialog(Str("Dlg"), bUseSnapshot, ePlane));
        EXPECT_EQ(DescribeTree(pk.get()), k.pcTree);
        EXPECT_EQ(pk != nullptr ? pk->GetParent() : &kRoot, nullptr) << "the caller decides where it goes";
        EXPECT_FALSE(bUseSnapshot);
        EXPECT_EQ(ePlane, 42u);
        EXPECT_EQ(ReaderDepth(), uiDepth);
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kTrace);
    }
}

// A file that cannot be opened makes the factory manager throw: the root adds its own line. A
// file that opens but does not stream is refused by the factory manager alone.
TEST_F(GUILoadDialogTest, MissingOrBrokenDialogGivesNull)
{
    WriteFile(m_kDir / "Broken.xml", "<Foo>\n<FileVersion>1</FileVersion>\n");
    const struct
    {
        const char* pcName;
        const char* pcManagersLine;
        bool bRootsLine;
    } akCases[] = {
        {"Missing", "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'Missing'.\n", true},
        {"Broken", "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception.", false},
    };
    CDialogRoot kRoot;
    Manager().SetDefaultStreamingMode(FILE_TYPE_XML);
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const uB_UInt uiDepth = ReaderDepth();
        uB_Bool bUseSnapshot = true;
        GUIBitmapPlaneID_t ePlane = 3;
        CTraceCapture kTrace;
        EXPECT_EQ(kRoot.LoadDialog(Str(k.pcName), bUseSnapshot, ePlane), nullptr);
        EXPECT_FALSE(bUseSnapshot);
        EXPECT_EQ(ePlane, 3u);
        EXPECT_EQ(ReaderDepth(), uiDepth) << "the temporary reader is gone";
        // The file handler reports its own search before; the last lines are the manager's and
        // then, only when the manager threw, the root's.
        const std::vector<std::string> akLines = kTrace.Lines();
        const size_t uiOwnLines = k.bRootsLine ? 2u : 1u;
        ASSERT_GE(akLines.size(), uiOwnLines);
        const std::string& kManagers = akLines[akLines.size() - uiOwnLines];
        EXPECT_NE(kManagers.find(k.pcManagersLine), std::string::npos) << kManagers;
        EXPECT_EQ(Logged(kTrace, std::string("ERROR: could not load dialog '") + k.pcName + "'.\n"), k.bRootsLine);
        if (k.bRootsLine)
        {
            EXPECT_NE(akLines.back().find("could not load dialog"), std::string::npos);
        }
        CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kTrace);
    }
}
