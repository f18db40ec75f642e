// hello: the smallest application on an installed framework. Its root loads a dialog from a stream
// file, in which one control is of the application's own class (made by its extension factory) and
// a button calls the API call "Greet"; a click on the button, pushed into SDL's queue, reaches the
// root's DoCallAPI, which answers and quits. Exit code 0 only when every step happened.
//
//   hello <dialog.xml>                 runs on SDL's offscreen driver
//   hello --write-dialog <dialog.xml>  writes the dialog it expects (how the file was made)

#include "Command/GUICallAPICmd.h"
#include "Control/GUIButton.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIInputSDL2.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamWriterXML.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const int ciWidth = 320;
const int ciHeight = 240;
// Run looks the swatch up again by ceSwatchID after loading, so the dialog file must carry these
// same handles or the check fails.
const ObjectHandle_t ceDialogID = static_cast<ObjectHandle_t>(1);
const ObjectHandle_t ceSwatchID = static_cast<ObjectHandle_t>(2);
const ObjectHandle_t ceButtonID = static_cast<ObjectHandle_t>(3);
// WriteDialog stores this value in the file, and Run compares it with what ReadFromStream read
// back; a match shows that the colour went through the stream both ways.
const uB_UInt cuiSwatchColor = 0xFF3366CCu;

// The application's own control: a rectangle of a colour read from the dialog file.
class CSwatch : public CGUIObject
{
public:
    // WriteToStream puts this ID in the streaming header, and CHelloFactory::CreateControl matches
    // it, so a file holding this ID loads only when that factory is registered.
    static const ControlClassID_t ceClassID = static_cast<ControlClassID_t>(1001);

    // The factory uses this constructor; the colour stays 0 until ReadFromStream fills it from the
    // file.
    CSwatch() : m_uiColor(0), m_uiDraws(0) {}
    CSwatch(CGUICompositeObject* pkParent, const CGUIRect& kRect, uB_UInt uiColor, ObjectHandle_t eID)
        : CGUIObject(pkParent, kRect, eID), m_uiColor(uiColor), m_uiDraws(0)
    {
    }

    // Counts every draw so that Run can tell the control was painted during its RunOnce passes.
    uB_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsRect());
        ++m_uiDraws;
        return true;
    }

    // Reads in the order WriteToStream writes: header, base object fields, then the colour under
    // the same key "SwatchColor"; changing the order or key on one side breaks the other.
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIObject::ReadFromStream();
        m_uiColor = CGUIStreamReader::GetInstance().ReadColor("SwatchColor").uiColor;
    }

    void WriteToStream(uB_Bool bWriteClassID) override
    {
        // The base class is called with false, so only this outer call writes a class ID, and the
        // footer below closes what this header opened.
        WriteStreamingHeader(bWriteClassID, "ControlClassID", ceClassID, 1);
        CGUIObject::WriteToStream(false);
        ColorValue_t kColor;
        kColor.uiColor = m_uiColor;
        CGUIStreamWriter::GetInstance().WriteColor(kColor, "SwatchColor");
        WriteStreamingFooter(bWriteClassID);
    }

    uB_UInt m_uiColor;
    uB_UInt m_uiDraws;
};

// The extension factory: asked after the standard factory, it knows the application's classes.
class CHelloFactory : public CGUIFactory
{
public:
    // Returns an empty CSwatch for its one ID, which ReadFromStream then fills, and null for every
    // other ID.
    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override
    {
        return eControlID == CSwatch::ceClassID ? new CSwatch() : nullptr;
    }
};

class CHelloRoot : public CGUI
{
public:
    CHelloRoot()
        : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciWidth), static_cast<uB_Value>(ciHeight),
               static_cast<ObjectHandle_t>(100))
    {
    }

    // The button's CGUICallAPICmd leads here, and any other API name is ignored; for the written
    // dialog kParam is "outside", giving "Hello, outside!", which Run checks, and a non-empty
    // m_kAnswer ends Run's loop.
    void DoCallAPI(const uB_String& kAPI, const uB_String& kParam) override
    {
        if (kAPI == uB_String("Greet"))
        {
            m_kAnswer = std::string("Hello, ") + ToStd(kParam) + "!";
            std::printf("%s\n", m_kAnswer.c_str());
            Quit();
        }
    }

    // ToUTF8_Alloc returns a heap buffer that is copied into the std::string and then freed with
    // delete[].
    static std::string ToStd(const uB_String& k)
    {
        uB_UTF8* pc = k.ToUTF8_Alloc();
        std::string kOut(reinterpret_cast<const char*>(pc));
        delete[] pc;
        return kOut;
    }

    std::string m_kAnswer;
};

// The dialog the application reads, built from the classes it streams.
int WriteDialog(const char* pcPath)
{
    CGUIStreamWriterXML kWriter;
    // The swatch and button join this dialog by taking &kDialog as their parent; their pointers
    // are not kept here.
    CGUICompositeObject kDialog(nullptr, 0, 0, ciWidth, ciHeight, ceDialogID);
    new CSwatch(&kDialog, CGUIRect(20, 20, 100, 60), cuiSwatchColor, ceSwatchID);
    // Run clicks at (220,170), so that point has to stay inside this button's area; its command
    // calls "Greet" with "outside".
    new CGUIButton(&kDialog, 160, 140, 120, 60, uB_String(""),
                   CGUICommandPtr(new CGUICallAPICmd(uB_String("Greet"), uB_String("outside"))), ceButtonID);
    CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(uB_String(pcPath), &kDialog);
    return 0;
}

void PushMouse(Uint32 uiType, int x, int y)
{
    SDL_Event k;
    // Clears the whole event, so fields the switch below leaves unset are zero.
    SDL_zero(k);
    k.type = uiType;
    if (uiType == SDL_MOUSEMOTION)
    {
        k.motion.x = x;
        k.motion.y = y;
    }
    else
    {
        k.button.button = SDL_BUTTON_LEFT;
        k.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        k.button.x = x;
        k.button.y = y;
    }
    SDL_PushEvent(&k);
}

int Fail(const char* pcWhat)
{
    std::fprintf(stderr, "hello: %s\n", pcWhat);
    return 1;
}

int Run(const char* pcDialog)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The SDL environment has to exist before kGfx, which takes the manager's GfxEnv.
    if (!CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciWidth, ciHeight, 1,
                                     false))
        return Fail("no SDL window");
    // Remains 1 unless every check below passes.
    int iResult = 1;
    {
        CGfxWrapuDrw kGfx(&rkManager.GetGfxEnv());
        kGfx.CreateScreen();
        CGUIInputSDL2::CreateInstance();
        CGUIFactoryManager::CreateInstance();
        CGUIFactoryManager& rkFactories = rkManager.GetFactoryManager();
        // The standard factory is added first and the application's second, so the standard one is
        // asked first.
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        rkFactories.AddUserFactory(new CHelloFactory(), true);
        // XML, to match the CGUIStreamWriterXML that WriteDialog uses.
        rkFactories.SetDefaultStreamingMode(FILE_TYPE_XML);
        {
            // This scope ends the root and its loaded dialog before the factory manager and input
            // are deleted below.
            CHelloRoot kRoot;
            uB_Bool bSnapshot = false;
            GUIBitmapPlaneID_t ePlane = static_cast<GUIBitmapPlaneID_t>(0);
            CGUIObject* pkDialog = kRoot.LoadDialog(uB_String(pcDialog), bSnapshot, ePlane);
            CSwatch* pkSwatch = nullptr;
            if (pkDialog == nullptr)
                iResult = Fail("the dialog did not load");
            else
            {
                // Attaching the dialog to the root is what lets kRoot.GetObjectByID find the
                // swatch.
                pkDialog->SetParent(&kRoot);
                pkSwatch = dynamic_cast<CSwatch*>(kRoot.GetObjectByID(ceSwatchID, false));
            }
            if (pkSwatch == nullptr)
                iResult = Fail("the dialog holds no control of the application's class");
            else if (pkSwatch->m_uiColor != cuiSwatchColor)
                iResult = Fail("the application's control did not read its colour");
            else
            {
                // Invalidates the whole screen so the first RunOnce redraws, which calls the
                // swatch's DoDraw.
                kGfx.InvalidateRect(0, 0, ciWidth, ciHeight);
                // Motion, then press and release at the same point, so the button sees a full
                // click over itself.
                PushMouse(SDL_MOUSEMOTION, 220, 170);
                PushMouse(SDL_MOUSEBUTTONDOWN, 220, 170);
                PushMouse(SDL_MOUSEBUTTONUP, 220, 170);
                // At most 20 passes, stopping early once DoCallAPI has set the answer.
                for (int i = 0; i < 20 && kRoot.m_kAnswer.empty(); ++i)
                    kRoot.RunOnce();
                if (pkSwatch->m_uiDraws == 0)
                    iResult = Fail("the application's control was never drawn");
                else if (kRoot.m_kAnswer != "Hello, outside!")
                    iResult = Fail("the API call never arrived");
                else
                    iResult = 0;
            }
        }
        CGUIFactoryManager::DeleteInstance();
        rkManager.DeleteInputMedia();
    }
    // Comes after the inner scope, so kGfx, which was built on this environment, is already gone.
    rkManager.DeleteGfxEnv();
    return iResult;
}
}  // namespace

int main(int argc, char** argv)
{
    // Writing the dialog needs no SDL setup, so it returns before the environment variables are
    // set.
    if (argc == 3 && std::strcmp(argv[1], "--write-dialog") == 0)
        return WriteDialog(argv[2]);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: hello <dialog.xml> | hello --write-dialog <dialog.xml>\n");
        return 2;
    }
    // No display needed: SDL draws into memory.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // With the offscreen video driver, this keeps rendering in software.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    return Run(argv[1]);
}
