// The dialog targets' run: a loaded dialog is attached to a root over a small memory screen and
// goes through a few main-loop passes on a stepped clock, with scripted pointer and key events,
// so that what the stream set reaches drawing, animation and the controls' event handling.
#ifndef DIALOGRUNSUPPORT_H
#define DIALOGRUNSUPPORT_H

#include "FntWrapFreeType.h"
#include "FuzzGfxSupport.h"
#include "GUI.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIException.h"
#include "GUIInputMedia.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "StreamFuzzSupport.h"

#include <cstddef>

namespace DialogRun
{
// Small, so that a full redraw stays cheap; a dialog is clipped to it.
const int ciScreenWidth = 64;
const int ciScreenHeight = 48;
const uB_UInt cuiStepMs = 40;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class CRoot : public CGUI
{
public:
    CRoot()
        : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciScreenWidth), static_cast<uB_Value>(ciScreenHeight),
               static_cast<ObjectHandle_t>(1))
    {
    }
};

// One event per pass, the same for every input: a press, a drag across the screen, a release
// (a click where press and release meet one control), keys for focus, selection and editing.
class CScriptedMedia : public CGUIInputMedia
{
public:
    CScriptedMedia() : CGUIInputMedia(true, Polling) {}
    void Restart() { m_uiPass = 0; }
    static constexpr uB_UInt cuiPasses = 7;

    void PollEvent() override
    {
        CGUIEvent* pkEvent = nullptr;
        switch (m_uiPass++)
        {
        case 1:
            pkEvent = new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 16, true, false, 0, 0.0f);
            break;
        case 2:
            pkEvent = new CGUIMouseEvent(ET_MOUSEMOVE, 44, 30, true, false, 0, 0.0f);
            break;
        case 3:
            pkEvent = new CGUIMouseEvent(ET_LBUTTONUP, 20, 16, false, false, 0, 0.0f);
            break;
        case 4:
            pkEvent = new CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_DOWN, 0);
            break;
        case 5:
            pkEvent = new CGUIKeyboardEvent(ET_CHAR, 'a', GK_A, 0);
            break;
        default:
            break;
        }
        if (pkEvent != nullptr)
            AddEvent(pkEvent);
        else
            StopIdle();
    }

private:
    uB_UInt m_uiPass = 0;
};

// The screen and the fonts, made on the first call and kept: the seed writer measures its
// labels with them too. Fonts 1 and 2 are text in two sizes and styles.
inline void MakeScreenAndFonts()
{
    if (!MakeFrameBufferGfx(ciScreenWidth, ciScreenHeight))
        return;
    CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RegisterFontResource(uB_String(cpcFont), static_cast<FontResource_t>(1), 10, CFntWrap::FNT_NORMAL,
                                     true);
    rkResources.RegisterFontResource(uB_String(cpcFont), static_cast<FontResource_t>(2), 16, CFntWrap::FNT_BOLD,
                                     true);
    // Requested and measured with now, never freed: the faces and their files stay open from
    // here to the end, so that an input finds as many files open as the one before.
    CFntWrap& rkFont = CGUIComponentManager::GetInstance().GetFntWrap();
    const uB_String kSample("A");
    for (int i = 1; i <= 2; ++i)
    {
        const FontResource_t eFont = static_cast<FontResource_t>(i);
        rkResources.RequestFontResource(eFont);
        rkFont.SetFont(eFont);
        uB_Value vWidth = 0.0f;
        uB_Value vHeight = 0.0f;
        rkFont.RequiredSpace(&kSample, vWidth, vHeight);
    }
    rkFont.SetFont(DUMMY_FONT);
}

// Made on the first call and kept for the run, as an application keeps its own.
struct Services
{
    Services()
    {
        MakeScreenAndFonts();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkMedia = new CScriptedMedia();
        rkManager.SetInputMedia(m_pkMedia);
        rkManager.GetTimer().SetStepMode(true);
        rkManager.GetTimer().SetStepDuration(cuiStepMs);
        m_pkRoot = new CRoot();
        FilesKeptOpen() = CFuzzMemoryFile::Files().GetNumberOfOpenFiles();
    }
    CScriptedMedia* m_pkMedia;
    CRoot* m_pkRoot;
};

inline Services& GetServices()
{
    static Services* s_pkServices = new Services();
    return *s_pkServices;
}

// One input's life: the services are there before anything is read (controls look at them
// while they are built), and the data pool starts full and empty and is emptied at the end, as
// the root's destruction would empty it.
class CInput
{
public:
    CInput()
    {
        GetServices();
        CGUIDataPool::Init();
    }
    ~CInput() { CGUIDataPool::DeInit(); }
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;
};

// Takes the dialog (null is nothing), runs the passes and leaves no trace of it: queued
// commands and the tree go, so that the next input starts alike.
inline void Run(CGUIObject* pkDialog)
{
    if (pkDialog == nullptr)
        return;
    Services& rk = GetServices();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rk.m_pkRoot->AddObject(pkDialog))
    {
        delete pkDialog;
        return;
    }
    rk.m_pkRoot->InvalidateArea();
    rk.m_pkMedia->Restart();
    for (uB_UInt u = 0; u < CScriptedMedia::cuiPasses; ++u)
    {
        rkManager.GetTimer().NextTick();
        try
        {
            rk.m_pkRoot->RunOnce();
        }
        catch (const CGUIException&)
        {
            // a pass may end by the framework's exception; the loop goes on with the next
        }
    }
    rkManager.GetCommandHandler().DeInit();
    rk.m_pkRoot->RemoveAllChildren();
}
}  // namespace DialogRun

#endif
