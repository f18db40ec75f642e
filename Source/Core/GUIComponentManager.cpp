// CGUIComponentManager: slots, creating getters and the shut-down order of the framework services.
#include "GUIComponentManager.h"

#include "GUIAnimationHandler.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIConnectionHandler.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceManager.h"
#include "GUIImageLoader.h"
#include "GUIInputMedia.h"
#include "GUILocalisationHandler.h"
#include "GUIProfiler.h"
#include "FntWrap.h"
#include "GfxEnvNull.h"
#include "GfxWrap.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "SndWrap.h"

// Stays null until the first GetInstance call creates the manager; every later call returns that
// same object.
CGUIComponentManager* CGUIComponentManager::ms_pkInstance = nullptr;

// Creates the manager on first use and hands out the same instance on every later call, so all
// slots live in one shared object.
CGUIComponentManager& CGUIComponentManager::GetInstance()
{
    // Lives until the program ends; nothing deletes it.
    if (ms_pkInstance == nullptr)
        ms_pkInstance = new CGUIComponentManager();
    return *ms_pkInstance;
}

// Every slot starts empty, so the first getter call decides what happens: the graphics environment
// falls back to a null environment, the platform wrappers and stream stacks are reported as
// missing, and the framework services create themselves through their CreateInstance.
CGUIComponentManager::CGUIComponentManager()
    : m_pkGfxEnv(nullptr),
      m_pkGfxWrap(nullptr),
      m_pkFntWrap(nullptr),
      m_pkInputMedia(nullptr),
      m_pkSndWrap(nullptr),
      m_pkStreamReaderStack(nullptr),
      m_pkStreamWriterStack(nullptr),
      m_pkAnimationHandler(nullptr),
      m_pkClipboard(nullptr),
      m_pkCommandHandler(nullptr),
      m_pkConnectionHandler(nullptr),
      m_pkEventHandler(nullptr),
      m_pkFactoryManager(nullptr),
      m_pkFileSystem(nullptr),
      m_pkGeneralResourceManager(nullptr),
      m_pkImageLoader(nullptr),
      m_pkLocalisationHandler(nullptr),
      m_pkProfiler(nullptr),
      m_pkProperties(nullptr),
      m_pkResourceFileHandler(nullptr),
      m_pkResourceManager(nullptr),
      m_pkTimer(nullptr),
      m_pkTrace(nullptr)
{
}

// Logs which getter found which service missing and then throws, so it never returns normally and
// the dereference after each call to it is reached only with a filled slot. Example:
// ReportMissing("GetSndWrap", "sound wrapper") logs "CGUIComponentManager::GetSndWrap: No sound
// wrapper registered." before throwing CGUIException.
void CGUIComponentManager::ReportMissing(const char* pcGetter, const char* pcService) const
{
    GUI_LOG_ERROR(uB_String("CGUIComponentManager::") + pcGetter + ": No " + pcService + " registered.\n");
    throw CGUIException();
}

// The platform set-up registers these before anything uses them; asking earlier is a programming error.
CGfxEnv& CGUIComponentManager::GetGfxEnv()
{
    // Code that only asks about the display keeps working without one; the real environment
    // must therefore be created before anything asks.
    if (m_pkGfxEnv == nullptr)
        m_pkGfxEnv = new CGfxEnvNull();
    return *m_pkGfxEnv;
}

// The slot is emptied before the delete, so any GetGfxEnv call made afterwards, even from the
// destructor, creates a new null environment in the slot instead of returning the object being
// destroyed.
void CGUIComponentManager::DeleteGfxEnv()
{
    CGfxEnv* pk = m_pkGfxEnv;
    m_pkGfxEnv = nullptr;
    delete pk;
}

// Unlike the graphics environment there is no fallback here: an unregistered wrapper ends in the
// exception from ReportMissing.
CGfxWrap& CGUIComponentManager::GetGfxWrap()
{
    if (m_pkGfxWrap == nullptr)
        ReportMissing("GetGfxWrap", "graphics wrapper");
    return *m_pkGfxWrap;
}

void CGUIComponentManager::DeleteGfxWrap()
{
    // Cleared first: the wrapper's destructor looks at its own slot.
    CGfxWrap* pk = m_pkGfxWrap;
    m_pkGfxWrap = nullptr;
    // Deleting an empty slot does nothing, so calling this twice is harmless.
    delete pk;
}

CFntWrap& CGUIComponentManager::GetFntWrap()
{
    // Same rule as the graphics wrapper: no registration means a logged error and a CGUIException.
    if (m_pkFntWrap == nullptr)
        ReportMissing("GetFntWrap", "font wrapper");
    return *m_pkFntWrap;
}

void CGUIComponentManager::DeleteFntWrap()
{
    CFntWrap* pk = m_pkFntWrap;
    m_pkFntWrap = nullptr;
    delete pk;
}

CGUIInputMedia& CGUIComponentManager::GetInputMedia()
{
    if (m_pkInputMedia == nullptr)
        ReportMissing("GetInputMedia", "input media");
    return *m_pkInputMedia;
}

void CGUIComponentManager::DeleteInputMedia()
{
    CGUIInputMedia* pk = m_pkInputMedia;
    m_pkInputMedia = nullptr;
    delete pk;
}

CSndWrap& CGUIComponentManager::GetSndWrap()
{
    if (m_pkSndWrap == nullptr)
        ReportMissing("GetSndWrap", "sound wrapper");
    return *m_pkSndWrap;
}

void CGUIComponentManager::DeleteSndWrap()
{
    CSndWrap* pk = m_pkSndWrap;
    m_pkSndWrap = nullptr;
    delete pk;
}

// The reader in use is the top of a stack; a missing stack and an empty stack are both reported as
// no reader, and only the topmost entry is ever returned.
CGUIStreamReader& CGUIComponentManager::GetStreamReader()
{
    if (m_pkStreamReaderStack == nullptr || m_pkStreamReaderStack->IsEmpty())
        ReportMissing("GetStreamReader", "stream reader");
    return *m_pkStreamReaderStack->Top();
}

// Mirrors GetStreamReader: only the top of the writer stack is handed out, and an absent or empty
// stack throws.
CGUIStreamWriter& CGUIComponentManager::GetStreamWriter()
{
    if (m_pkStreamWriterStack == nullptr || m_pkStreamWriterStack->IsEmpty())
        ReportMissing("GetStreamWriter", "stream writer");
    return *m_pkStreamWriterStack->Top();
}

// Services whose classes register themselves through their own CreateInstance: until then the
// getters hand out only what is registered.
CGUIAnimationHandler& CGUIComponentManager::GetAnimationHandler()
{
    if (m_pkAnimationHandler == nullptr)
        CGUIAnimationHandler::CreateInstance();
    // The reference comes from the slot, so it relies on CreateInstance having filled
    // m_pkAnimationHandler.
    return *m_pkAnimationHandler;
}

void CGUIComponentManager::DeleteAnimationHandler()
{
    // The animations and chains are deleted while the handler is still reachable: their
    // destructors report to it, and a chain deletes its animations through it.
    if (m_pkAnimationHandler != nullptr)
        m_pkAnimationHandler->DeInit();
    // Taken out of the slot only after DeInit, and before the delete, so the destructor no longer
    // finds itself through the manager.
    CGUIAnimationHandler* pk = m_pkAnimationHandler;
    m_pkAnimationHandler = nullptr;
    delete pk;
}

CGUIClipboard& CGUIComponentManager::GetClipboard()
{
    // Created on first request; the same instance is returned until it is deleted.
    if (m_pkClipboard == nullptr)
        CGUIClipboard::CreateInstance();
    return *m_pkClipboard;
}

void CGUIComponentManager::DeleteClipboard()
{
    CGUIClipboard* pk = m_pkClipboard;
    m_pkClipboard = nullptr;
    delete pk;
}

CGUICommandHandler& CGUIComponentManager::GetCommandHandler()
{
    if (m_pkCommandHandler == nullptr)
        CGUICommandHandler::CreateInstance();
    return *m_pkCommandHandler;
}

void CGUIComponentManager::DeleteCommandHandler()
{
    CGUICommandHandler* pk = m_pkCommandHandler;
    m_pkCommandHandler = nullptr;
    delete pk;
}

CGUIEventHandler& CGUIComponentManager::GetEventHandler()
{
    if (m_pkEventHandler == nullptr)
        CGUIEventHandler::CreateInstance();
    return *m_pkEventHandler;
}

void CGUIComponentManager::DeleteEventHandler()
{
    CGUIEventHandler* pk = m_pkEventHandler;
    m_pkEventHandler = nullptr;
    delete pk;
}

CGUIFactoryManager& CGUIComponentManager::GetFactoryManager()
{
    if (m_pkFactoryManager == nullptr)
        CGUIFactoryManager::CreateInstance();
    return *m_pkFactoryManager;
}

void CGUIComponentManager::DeleteFactoryManager()
{
    CGUIFactoryManager* pk = m_pkFactoryManager;
    m_pkFactoryManager = nullptr;
    delete pk;
}

CGUIFileSysWrap& CGUIComponentManager::GetFileSystem()
{
    // The wrapper's own instance: owned by the wrapper, never deleted here.
    if (m_pkFileSystem == nullptr)
        m_pkFileSystem = &CGUIFileSysWrap::GetInstance();
    return *m_pkFileSystem;
}

// Only a pointer other than the wrapper's own instance is deleted, for example one copied in from
// another manager by SetInstances; the wrapper's instance only loses its slot here.
void CGUIComponentManager::DeleteFileSystem()
{
    CGUIFileSysWrap* pk = m_pkFileSystem;
    m_pkFileSystem = nullptr;
    if (pk != nullptr && pk != &CGUIFileSysWrap::GetInstance())
        delete pk;
}

CGUIGeneralResourceManager& CGUIComponentManager::GetGeneralResourceManager()
{
    if (m_pkGeneralResourceManager == nullptr)
        CGUIGeneralResourceManager::CreateInstance();
    return *m_pkGeneralResourceManager;
}

void CGUIComponentManager::DeleteGeneralResourceManager()
{
    CGUIGeneralResourceManager* pk = m_pkGeneralResourceManager;
    m_pkGeneralResourceManager = nullptr;
    delete pk;
}

CGUIImageLoader& CGUIComponentManager::GetImageLoader()
{
    if (m_pkImageLoader == nullptr)
        CGUIImageLoader::CreateInstance();
    return *m_pkImageLoader;
}

void CGUIComponentManager::DeleteImageLoader()
{
    CGUIImageLoader* pk = m_pkImageLoader;
    m_pkImageLoader = nullptr;
    delete pk;
}

CGUILocalisationHandler& CGUIComponentManager::GetLocalisationHandler()
{
    if (m_pkLocalisationHandler == nullptr)
        CGUILocalisationHandler::CreateInstance();
    return *m_pkLocalisationHandler;
}

void CGUIComponentManager::DeleteLocalisationHandler()
{
    CGUILocalisationHandler* pk = m_pkLocalisationHandler;
    m_pkLocalisationHandler = nullptr;
    delete pk;
}

CGUIProfiler& CGUIComponentManager::GetProfiler()
{
    if (m_pkProfiler == nullptr)
        CGUIProfiler::CreateInstance();
    return *m_pkProfiler;
}

void CGUIComponentManager::DeleteProfiler()
{
    CGUIProfiler* pk = m_pkProfiler;
    m_pkProfiler = nullptr;
    delete pk;
}

CGUIProperties& CGUIComponentManager::GetProperties()
{
    if (m_pkProperties == nullptr)
        CGUIProperties::CreateInstance();
    return *m_pkProperties;
}

void CGUIComponentManager::DeleteProperties()
{
    CGUIProperties* pk = m_pkProperties;
    m_pkProperties = nullptr;
    delete pk;
}

CGUIResourceFileHandler& CGUIComponentManager::GetResourceFileHandler()
{
    if (m_pkResourceFileHandler == nullptr)
        CGUIResourceFileHandler::CreateInstance();
    return *m_pkResourceFileHandler;
}

void CGUIComponentManager::DeleteResourceFileHandler()
{
    CGUIResourceFileHandler* pk = m_pkResourceFileHandler;
    m_pkResourceFileHandler = nullptr;
    delete pk;
}

CGUIResourceManager& CGUIComponentManager::GetResourceManager()
{
    if (m_pkResourceManager == nullptr)
        CGUIResourceManager::CreateInstance();
    return *m_pkResourceManager;
}

void CGUIComponentManager::DeleteResourceManager()
{
    CGUIResourceManager* pk = m_pkResourceManager;
    m_pkResourceManager = nullptr;
    delete pk;
}

CGUIConnectionHandler& CGUIComponentManager::GetConnectionHandler()
{
    if (m_pkConnectionHandler == nullptr)
        CGUIConnectionHandler::CreateInstance();
    return *m_pkConnectionHandler;
}

void CGUIComponentManager::DeleteConnectionHandler()
{
    CGUIConnectionHandler* pk = m_pkConnectionHandler;
    m_pkConnectionHandler = nullptr;
    delete pk;
}

CGUITimer& CGUIComponentManager::GetTimer()
{
    if (m_pkTimer == nullptr)
        CGUITimer::CreateInstance();
    return *m_pkTimer;
}

void CGUIComponentManager::DeleteTimer()
{
    // Deleting an empty slot does nothing, so repeated calls are harmless.
    CGUITimer* pk = m_pkTimer;
    delete pk;
    m_pkTimer = nullptr;
}

CGUITrace& CGUIComponentManager::GetTrace()
{
    if (m_pkTrace == nullptr)
        CGUITrace::CreateInstance();
    return *m_pkTrace;
}

void CGUIComponentManager::DeleteTrace()
{
    // Through the trace's own DeleteInstance, so that its instance pointer is cleared as well.
    if (m_pkTrace != nullptr)
        CGUITrace::DeleteInstance();
    m_pkTrace = nullptr;
}

// Copies every one of the slot pointers from pkSource, so both managers then share the same
// service objects without any transfer of ownership; deleting them through both managers would
// delete each object twice. A null source or the manager itself leaves all slots unchanged.
void CGUIComponentManager::SetInstances(CGUIComponentManager* pkSource)
{
    // Guards against a null source and against copying the manager onto itself.
    if (pkSource == nullptr || pkSource == this)
        return;
    m_pkGfxEnv = pkSource->m_pkGfxEnv;
    m_pkGfxWrap = pkSource->m_pkGfxWrap;
    m_pkFntWrap = pkSource->m_pkFntWrap;
    m_pkInputMedia = pkSource->m_pkInputMedia;
    m_pkSndWrap = pkSource->m_pkSndWrap;
    m_pkStreamReaderStack = pkSource->m_pkStreamReaderStack;
    m_pkStreamWriterStack = pkSource->m_pkStreamWriterStack;
    m_pkAnimationHandler = pkSource->m_pkAnimationHandler;
    m_pkClipboard = pkSource->m_pkClipboard;
    m_pkCommandHandler = pkSource->m_pkCommandHandler;
    m_pkConnectionHandler = pkSource->m_pkConnectionHandler;
    m_pkEventHandler = pkSource->m_pkEventHandler;
    m_pkFactoryManager = pkSource->m_pkFactoryManager;
    m_pkFileSystem = pkSource->m_pkFileSystem;
    m_pkGeneralResourceManager = pkSource->m_pkGeneralResourceManager;
    m_pkImageLoader = pkSource->m_pkImageLoader;
    m_pkLocalisationHandler = pkSource->m_pkLocalisationHandler;
    m_pkProfiler = pkSource->m_pkProfiler;
    m_pkProperties = pkSource->m_pkProperties;
    m_pkResourceFileHandler = pkSource->m_pkResourceFileHandler;
    m_pkResourceManager = pkSource->m_pkResourceManager;
    m_pkTimer = pkSource->m_pkTimer;
    m_pkTrace = pkSource->m_pkTrace;
}

// Only the listed services are released; the graphics environment, the platform wrappers, the
// stream stacks, the trace, the profiler, the image loader, the general resource manager and the
// resource file handler are left in their slots and need their own Delete calls.
void CGUIComponentManager::DeleteInstances()
{
    // Fixed order: animation handler, clipboard, command handler, connection handler, event
    // handler, factory manager, file system, localisation handler, properties, resource manager,
    // timer. The services of this list whose classes are not yet part of the framework are
    // added here with their classes.
    DeleteAnimationHandler();
    // The clipboard, command handler, connection handler and timer go through their own class's
    // DeleteInstance rather than this manager's Delete methods.
    CGUIClipboard::DeleteInstance();
    CGUICommandHandler::DeleteInstance();
    CGUIConnectionHandler::DeleteInstance();
    DeleteEventHandler();
    DeleteFactoryManager();
    // The wrapper's own file system instance survives this step; only the slot is emptied.
    DeleteFileSystem();
    DeleteLocalisationHandler();
    DeleteProperties();
    DeleteResourceManager();
    CGUITimer::DeleteInstance();
}
