// CGUITrace: the log; builds each line once and hands it to its destinations (observers).
#ifndef GUITRACE_H
#define GUITRACE_H

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUISubject.h"
#include "uB_Semaphore.h"
#include "uB_String.h"

class uB_File;
class CGUIObject;

enum GUITraceActivation_t
{
    GUITRACE_NOT_ACTIVE = 0,
    GUITRACE_ACTIVE = 1
};

class CGUITrace : public CGUISubject
{
public:
    // Creates the trace unless one exists; the constructor registers it with the component manager.
    static void CreateInstance();
    static void DeleteInstance();
    ~CGUITrace() override;

    // One line: "file(line): " only when both are given, then the prefix, then the message.
    // Never blocks: a line that meets the held lock (another thread writing, or a destination
    // logging from inside its own notification) is dropped.
    void Log(const uB_String& rkLogStr, const uB_String& rkOutputStr, const uB_String& kFileName = uB_String(),
             const uB_String& kLineNumber = uB_String());

    // Each destination is created once; lines reach the destinations in the order of creation.
    void CreateStdOutTrace();
    void CreateFileTrace(const uB_String& TraceFileName);
    void CreateDebuggerTrace();

    // Writes the tree below pObj (or below its parent when pObj is no composite) as INFO lines,
    // one per object, depth first, indented by depth.
    static void PrintObjectTree(CGUIObject* pObj);

    void SetTraceActive(GUITraceActivation_t eTraceActive) { m_eTraceActive = eTraceActive; }
    GUITraceActivation_t GetTraceActive() const { return m_eTraceActive; }

    // Writes standard output as UTF-8.
    class CStdOutTrace : public CGUIObserver
    {
    public:
        using CGUIObserver::OnNotification;
        ~CStdOutTrace() override;
        void OnNotification(const uB_String& rkTraceString) override;
    };

    // Writes a file, created anew, as ASCII (Latin-1 bytes; other characters are dropped).
    class CFileTrace : public CGUIObserver
    {
    public:
        using CGUIObserver::OnNotification;
        explicit CFileTrace(const uB_String& kFileName);
        ~CFileTrace() override;
        void OnNotification(const uB_String& rkTraceString) override;

    private:
        CFileTrace(const CFileTrace&);
        CFileTrace& operator=(const CFileTrace&);
        uB_File* m_pkTraceFile;
    };

    // The debugger channel; this platform has none, so it writes nothing.
    class CDebuggerTrace : public CGUIObserver
    {
    public:
        using CGUIObserver::OnNotification;
        ~CDebuggerTrace() override;
        void OnNotification(const uB_String& rkTraceString) override;
    };

private:
    CGUITrace();
    CGUITrace(const CGUITrace&);
    CGUITrace& operator=(const CGUITrace&);

    CStdOutTrace* m_pkStdOutTrace;
    CFileTrace* m_pkFileTrace;
    CDebuggerTrace* m_pkDebuggerTrace;
    uB_Semaphore m_kSem;
    GUITraceActivation_t m_eTraceActive;

    static CGUITrace* ms_pkInstance;
};

// Call-site helpers: errors carry the source file and line, the other levels do not.
#define GUI_LOG_ERROR(kMessage)                                                                                   \
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("ERROR: "), (kMessage), uB_String(__FILE__),     \
                                                       uB_String(static_cast<uB_Int>(__LINE__)))
#define GUI_LOG_WARNING(kMessage) \
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("WARNING: "), (kMessage), uB_String(), uB_String())
#define GUI_LOG_INFO(kMessage) \
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("INFO: "), (kMessage), uB_String(), uB_String())
#define GUI_LOG_DEBUG(kMessage) \
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("DEBUG: "), (kMessage), uB_String(), uB_String())

#endif
