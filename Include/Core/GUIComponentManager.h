// CGUIComponentManager: the registry of every framework singleton (wrappers, stream stacks, services).
#ifndef GUICOMPONENTMANAGER_H
#define GUICOMPONENTMANAGER_H

#include "uB_TArrayStack.h"
#include "uB_Types.h"

class CGfxEnv;
class CGfxWrap;
class CFntWrap;
class CGUIInputMedia;
class CSndWrap;
class CGUIStreamReader;
class CGUIStreamWriter;
class CGUIAnimationHandler;
class CGUIClipboard;
class CGUICommandHandler;
class CGUIConnectionHandler;
class CGUIEventHandler;
class CGUIFactoryManager;
class CGUIFileSysWrap;
class CGUIGeneralResourceManager;
class CGUIImageLoader;
class CGUILocalisationHandler;
class CGUIProfiler;
class CGUIProperties;
class CGUIResourceFileHandler;
class CGUIResourceManager;
class CGUITimer;
class CGUITrace;

// Code never keeps its own pointer to a service: it asks here each time. Setters store without
// deleting; getters hand out a reference and create a missing service where it can be created on
// demand; delete operations delete the registered object and clear the slot. No lock: services
// are registered, created and deleted on the main thread.
class CGUIComponentManager
{
public:
    static CGUIComponentManager& GetInstance();
    // Every slot empty. The framework uses the one instance of GetInstance; further managers only
    // carry slots to or from it (SetInstances).
    CGUIComponentManager();

    // Registered by the platform set-up; a getter with nothing registered logs an error and throws
    // CGUIException. A missing graphics environment is replaced by a registered null environment.
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv& GetGfxEnv();
    uB_Bool HasGfxEnv() const { return m_pkGfxEnv != nullptr; }
    void DeleteGfxEnv();
    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap& GetGfxWrap();
    uB_Bool HasGfxWrap() const { return m_pkGfxWrap != nullptr; }
    void DeleteGfxWrap();
    void SetFntWrap(CFntWrap* pkFntWrap) { m_pkFntWrap = pkFntWrap; }
    CFntWrap& GetFntWrap();
    uB_Bool HasFntWrap() const { return m_pkFntWrap != nullptr; }
    void DeleteFntWrap();
    void SetInputMedia(CGUIInputMedia* pkInputMedia) { m_pkInputMedia = pkInputMedia; }
    CGUIInputMedia& GetInputMedia();
    uB_Bool HasInputMedia() const { return m_pkInputMedia != nullptr; }
    void DeleteInputMedia();
    void SetSndWrap(CSndWrap* pkSndWrap) { m_pkSndWrap = pkSndWrap; }
    CSndWrap& GetSndWrap();
    uB_Bool HasSndWrap() const { return m_pkSndWrap != nullptr; }
    void DeleteSndWrap();

    // The stacks of stream readers and writers; the active reader or writer is the top.
    void SetStreamReaderStack(uB_TArrayStack<CGUIStreamReader*>* pkStack) { m_pkStreamReaderStack = pkStack; }
    uB_TArrayStack<CGUIStreamReader*>* GetStreamReaderStack() const { return m_pkStreamReaderStack; }
    CGUIStreamReader& GetStreamReader();
    void SetStreamWriterStack(uB_TArrayStack<CGUIStreamWriter*>* pkStack) { m_pkStreamWriterStack = pkStack; }
    uB_TArrayStack<CGUIStreamWriter*>* GetStreamWriterStack() const { return m_pkStreamWriterStack; }
    CGUIStreamWriter& GetStreamWriter();

    void SetAnimationHandler(CGUIAnimationHandler* pk) { m_pkAnimationHandler = pk; }
    CGUIAnimationHandler& GetAnimationHandler();
    uB_Bool HasAnimationHandler() const { return m_pkAnimationHandler != nullptr; }
    void DeleteAnimationHandler();

    void SetClipboard(CGUIClipboard* pk) { m_pkClipboard = pk; }
    // Made on first use.
    CGUIClipboard& GetClipboard();
    void DeleteClipboard();
    uB_Bool HasClipboard() const { return m_pkClipboard != nullptr; }

    void SetCommandHandler(CGUICommandHandler* pk) { m_pkCommandHandler = pk; }
    // Created on first use.
    CGUICommandHandler& GetCommandHandler();
    uB_Bool HasCommandHandler() const { return m_pkCommandHandler != nullptr; }
    void DeleteCommandHandler();

    void SetConnectionHandler(CGUIConnectionHandler* pk) { m_pkConnectionHandler = pk; }
    CGUIConnectionHandler& GetConnectionHandler();
    uB_Bool HasConnectionHandler() const { return m_pkConnectionHandler != nullptr; }
    void DeleteConnectionHandler();

    void SetEventHandler(CGUIEventHandler* pk) { m_pkEventHandler = pk; }
    CGUIEventHandler& GetEventHandler();
    uB_Bool HasEventHandler() const { return m_pkEventHandler != nullptr; }
    void DeleteEventHandler();

    void SetFactoryManager(CGUIFactoryManager* pk) { m_pkFactoryManager = pk; }
    CGUIFactoryManager& GetFactoryManager();
    uB_Bool HasFactoryManager() const { return m_pkFactoryManager != nullptr; }
    void DeleteFactoryManager();

    void SetFileSystem(CGUIFileSysWrap* pk) { m_pkFileSystem = pk; }
    CGUIFileSysWrap& GetFileSystem();
    uB_Bool HasFileSystem() const { return m_pkFileSystem != nullptr; }
    // Deletes only a file system registered by the application; the wrapper's own instance lives on.
    void DeleteFileSystem();

    void SetGeneralResourceManager(CGUIGeneralResourceManager* pk) { m_pkGeneralResourceManager = pk; }
    CGUIGeneralResourceManager& GetGeneralResourceManager();
    uB_Bool HasGeneralResourceManager() const { return m_pkGeneralResourceManager != nullptr; }
    void DeleteGeneralResourceManager();

    void SetImageLoader(CGUIImageLoader* pk) { m_pkImageLoader = pk; }
    // Created on first use.
    CGUIImageLoader& GetImageLoader();
    void DeleteImageLoader();
    uB_Bool HasImageLoader() const { return m_pkImageLoader != nullptr; }

    void SetLocalisationHandler(CGUILocalisationHandler* pk) { m_pkLocalisationHandler = pk; }
    // Created on first use.
    CGUILocalisationHandler& GetLocalisationHandler();
    uB_Bool HasLocalisationHandler() const { return m_pkLocalisationHandler != nullptr; }
    void DeleteLocalisationHandler();

    void SetProfiler(CGUIProfiler* pk) { m_pkProfiler = pk; }
    // Created on first use (it needs the graphics wrapper).
    CGUIProfiler& GetProfiler();
    uB_Bool HasProfiler() const { return m_pkProfiler != nullptr; }
    void DeleteProfiler();

    void SetProperties(CGUIProperties* pk) { m_pkProperties = pk; }
    CGUIProperties& GetProperties();
    uB_Bool HasProperties() const { return m_pkProperties != nullptr; }
    void DeleteProperties();

    void SetResourceFileHandler(CGUIResourceFileHandler* pk) { m_pkResourceFileHandler = pk; }
    CGUIResourceFileHandler& GetResourceFileHandler();
    uB_Bool HasResourceFileHandler() const { return m_pkResourceFileHandler != nullptr; }
    void DeleteResourceFileHandler();

    void SetResourceManager(CGUIResourceManager* pk) { m_pkResourceManager = pk; }
    CGUIResourceManager& GetResourceManager();
    uB_Bool HasResourceManager() const { return m_pkResourceManager != nullptr; }
    void DeleteResourceManager();

    void SetTimer(CGUITimer* pk) { m_pkTimer = pk; }
    CGUITimer& GetTimer();
    uB_Bool HasTimer() const { return m_pkTimer != nullptr; }
    void DeleteTimer();

    void SetTrace(CGUITrace* pk) { m_pkTrace = pk; }
    CGUITrace& GetTrace();
    uB_Bool HasTrace() const { return m_pkTrace != nullptr; }
    void DeleteTrace();

    // Copies every slot from pkSource, overwriting (never deleting) what is registered here.
    void SetInstances(CGUIComponentManager* pkSource);
    // Shut-down of the remaining services in their fixed order; wrappers, environment, input
    // media, stream stacks, general resource manager, image loader, profiler, resource file
    // handler and trace are left alone.
    void DeleteInstances();

private:
    CGUIComponentManager(const CGUIComponentManager&);
    CGUIComponentManager& operator=(const CGUIComponentManager&);

    // Logs the missing service as an error and throws CGUIException.
    [[noreturn]] void ReportMissing(const char* pcGetter, const char* pcService) const;

    CGfxEnv* m_pkGfxEnv;
    CGfxWrap* m_pkGfxWrap;
    CFntWrap* m_pkFntWrap;
    CGUIInputMedia* m_pkInputMedia;
    CSndWrap* m_pkSndWrap;
    uB_TArrayStack<CGUIStreamReader*>* m_pkStreamReaderStack;
    uB_TArrayStack<CGUIStreamWriter*>* m_pkStreamWriterStack;
    CGUIAnimationHandler* m_pkAnimationHandler;
    CGUIClipboard* m_pkClipboard;
    CGUICommandHandler* m_pkCommandHandler;
    CGUIConnectionHandler* m_pkConnectionHandler;
    CGUIEventHandler* m_pkEventHandler;
    CGUIFactoryManager* m_pkFactoryManager;
    CGUIFileSysWrap* m_pkFileSystem;
    CGUIGeneralResourceManager* m_pkGeneralResourceManager;
    CGUIImageLoader* m_pkImageLoader;
    CGUILocalisationHandler* m_pkLocalisationHandler;
    CGUIProfiler* m_pkProfiler;
    CGUIProperties* m_pkProperties;
    CGUIResourceFileHandler* m_pkResourceFileHandler;
    CGUIResourceManager* m_pkResourceManager;
    CGUITimer* m_pkTimer;
    CGUITrace* m_pkTrace;

    static CGUIComponentManager* ms_pkInstance;
};

#endif
