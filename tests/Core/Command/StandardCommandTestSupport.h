// Test helpers for the standard commands: a root that records API calls, a sound wrapper that records plays, and the fixture with files in a temporary directory.
#ifndef STANDARDCOMMANDTESTSUPPORT_H
#define STANDARDCOMMANDTESTSUPPORT_H

#include "../Animation/AnimationTypesTestSupport.h"
#include "CommandTestSupport.h"
#include "FileTestSupport.h"
#include "GUIDataPool.h"
#include "GUILocalisationHandler.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "RecordingSndWrap.h"

#include <string>
#include <vector>

// The application's root: answers API calls by noting them.
class CApiRoot : public CTestRoot
{
public:
    CApiRoot() : CTestRoot(400.0f, 300.0f) {}
    void DoCallAPI(const uB_String& kAPI, const uB_String& kParam) override
    {
        m_akCalls.push_back(Utf8(kAPI) + "(" + Utf8(kParam) + ")");
    }
    std::vector<std::string> m_akCalls;
};

// Grows its table for dynamic sounds and notes every play as "play <id> <flags>".
class CPlayingSndWrap : public CRecordingSndWrap
{
public:
    CPlayingSndWrap() : CRecordingSndWrap(true) {}
    uB_Bool PlaySnd(const SoundResource_t& eID, uB_UInt uiFlags) override
    {
        m_akCalls.push_back("play " + std::to_string(eID) + " " + std::to_string(uiFlags));
        return true;
    }
};

// The animation-type fixture with the recording root, the data pool, a fresh resource manager,
// resource file handler and localisation handler, files looked up in a temporary directory, and
// the recording sound wrapper.
class CStandardCommandFixture : public CAnimationTypesFixture
{
protected:
    void SetUp() override
    {
        CAnimationTypesFixture::SetUp();
        // The root is replaced by one that answers API calls; the services that the old one
        // took along at its destruction are made again.
        m_pkRoot.reset();
        // The old root's last steps made a plain timer again: the settable clock takes its place.
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkTimer = new CFakeClockTimer();
        m_pkApiRoot = new CApiRoot();
        m_pkRoot.reset(m_pkApiRoot);
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkParent = Group("parent", &Root(), 0, 0, 480, 300, 2);
        CGUIResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        CGUILocalisationHandler::DeleteInstance();
        Files().SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
        m_pkSnd.reset(new CPlayingSndWrap());
        CGUIDataPool::Init();
        CCommandLog::Get().Take();
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CGUIDataPool::DeInit();
        CGUIResourceManager::DeleteInstance();
        m_pkSnd.reset();
        CGUILocalisationHandler::DeleteInstance();
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "every file opened was closed";
        CGUIResourceFileHandler::DeleteInstance();
        CAnimationTypesFixture::TearDown();
    }

    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    // Hands the command to the handler and runs one pass, as the main loop would.
    static void Run(CGUICommand* pkCommand) { Run(CGUICommandPtr(pkCommand)); }
    static void Run(const CGUICommandPtr& pkCommand)
    {
        Commands().Execute(pkCommand);
        Commands().Process();
    }
    // A file written through the active XML writer into the temporary directory.
    void WriteFile(const std::string& kName, const std::function<void(CGUIStreamWriter&)>& kBody)
    {
        std::ofstream(m_kDir / kName, std::ios::binary) << WriteToMemory(kBody);
    }
    // The dialog file of the object, as the project's writer writes it; the object is deleted.
    void DialogFile(const std::string& kName, CGUIObject* pkDialog)
    {
        WriteFile(kName, [&](CGUIStreamWriter& rk) {
            rk.WriteCommentTag("Dialog");
            rk.WriteStreamingFileHeader(1);
            pkDialog->WriteToStream(true);
            rk.WriteCommentTag("/Dialog");
        });
        delete pkDialog;
    }
    // A composite of the ID holding one plain object of the ID + 1.
    static CGUIObject* SampleDialog(int iID)
    {
        CGUICompositeObject* pkTop = new CGUICompositeObject(nullptr, 5, 6, 70, 80, ID(iID));
        new CGUIObject(pkTop, 1, 1, 10, 10, ID(iID + 1));
        return pkTop;
    }
    // Reads the record written item by item into the command through the XML reader.
    void ReadBlockInto(CGUICommand* pkCommand, const std::function<void(CGUIStreamWriter&)>& kWrite)
    {
        ReadFromMemory(WriteToMemory(kWrite), [&](CGUIStreamReader&) { pkCommand->ReadFromStream(); });
    }
    CGUIObject* Find(int iID) { return Root().GetObjectByID(ID(iID), false); }

    CTempDir m_kDir;
    CApiRoot* m_pkApiRoot = nullptr;
    std::unique_ptr<CPlayingSndWrap> m_pkSnd;
};

#endif
