// CGUITrace: the log line, its lock and the three destinations.
#include "GUITrace.h"
#include "GUIRunTimeTypeName.h"

#include "GUICompositeObject.h"
#include "GUITimer.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uB_PlatformFile.h"

#include <cstdlib>
#include <typeinfo>

CGUITrace* CGUITrace::ms_pkInstance = nullptr;

void CGUITrace::CreateInstance()
{
    // Tests the trace's own pointer, not the component manager's slot: there is only ever one
    // trace. A slot that was cleared (SetInstances, SetTrace) gets the existing trace back, so
    // that GetTrace never hands out a null reference.
    if (ms_pkInstance == nullptr)
        ms_pkInstance = new CGUITrace();
    else if (!CGUIComponentManager::GetInstance().HasTrace())
        CGUIComponentManager::GetInstance().SetTrace(ms_pkInstance);
}

void CGUITrace::DeleteInstance()
{
    CGUITrace* pkTrace = ms_pkInstance;
    ms_pkInstance = nullptr;
    delete pkTrace;
}

CGUITrace::CGUITrace()
    : m_pkStdOutTrace(nullptr), m_pkFileTrace(nullptr), m_pkDebuggerTrace(nullptr), m_eTraceActive(GUITRACE_ACTIVE)
{
    CGUIComponentManager::GetInstance().SetTrace(this);
    m_kSem.Create("GUILOG");
}

CGUITrace::~CGUITrace()
{
    // Deleting a destination leaves this subject through the observer's destructor.
    delete m_pkStdOutTrace;
    m_pkStdOutTrace = nullptr;
    delete m_pkFileTrace;
    m_pkFileTrace = nullptr;
    delete m_pkDebuggerTrace;
    m_pkDebuggerTrace = nullptr;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTrace() && &rkManager.GetTrace() == this)
        rkManager.SetTrace(nullptr);
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

void CGUITrace::Log(const uB_String& rkLogStr, const uB_String& rkOutputStr, const uB_String& kFileName,
                    const uB_String& kLineNumber)
{
    // 0 ms: never wait. The lock is not recursive, so a destination that logs loses that line.
    if (!m_kSem.Enter(0))
        return;
    if (m_eTraceActive != GUITRACE_ACTIVE)
    {
        m_kSem.Leave();
        return;
    }
    uB_String kLine;
    if (!kFileName.IsEmpty() && !kLineNumber.IsEmpty())
    {
        kLine += kFileName;
        kLine += "(";
        kLine += kLineNumber;
        kLine += "): ";
    }
    kLine += rkLogStr;
    kLine += rkOutputStr;
    try
    {
        NotifyObservers(kLine);
    }
    catch (...)
    {
        // A failing destination must not leave the lock held, or the log would fall silent for good.
        m_kSem.Leave();
        throw;
    }
    m_kSem.Leave();
}

void CGUITrace::CreateStdOutTrace()
{
    if (m_pkStdOutTrace != nullptr)
        return;
    m_pkStdOutTrace = new CStdOutTrace();
    AddObserver(m_pkStdOutTrace);
}

void CGUITrace::CreateFileTrace(const uB_String& TraceFileName)
{
    if (m_pkFileTrace != nullptr)
        return;
    m_pkFileTrace = new CFileTrace(TraceFileName);
    AddObserver(m_pkFileTrace);
}

void CGUITrace::CreateDebuggerTrace()
{
    if (m_pkDebuggerTrace != nullptr)
        return;
    m_pkDebuggerTrace = new CDebuggerTrace();
    AddObserver(m_pkDebuggerTrace);
}

CGUITrace::CStdOutTrace::~CStdOutTrace() {}

void CGUITrace::CStdOutTrace::OnNotification(const uB_String& rkTraceString)
{
    uB_UTF8* pcText = rkTraceString.ToUTF8_Alloc();
    uB_PlatformStringOut(reinterpret_cast<const char*>(pcText));
    delete[] pcText;
}

CGUITrace::CFileTrace::CFileTrace(const uB_String& kFileName) : m_pkTraceFile(nullptr)
{
    uB_UTF8* pcName = kFileName.ToUTF8_Alloc();
    // A file that cannot be created stays a closed file object whose writes fail silently.
    m_pkTraceFile = new uB_PlatformFile(reinterpret_cast<const uB_Char*>(pcName), uB_File::FS_WRITEACCESS);
    delete[] pcName;
}

CGUITrace::CFileTrace::~CFileTrace()
{
    delete m_pkTraceFile;
    m_pkTraceFile = nullptr;
}

void CGUITrace::CFileTrace::OnNotification(const uB_String& rkTraceString)
{
    const uB_UInt uiBytes = rkTraceString.ToASCII(nullptr);
    if (uiBytes == 0)
        return;
    uB_Char* pcText = new uB_Char[static_cast<size_t>(uiBytes) + 1];
    rkTraceString.ToASCII(pcText);
    m_pkTraceFile->Write8(reinterpret_cast<uB_UByte*>(pcText), uiBytes);
    delete[] pcText;
}

CGUITrace::CDebuggerTrace::~CDebuggerTrace() {}

void CGUITrace::CDebuggerTrace::OnNotification(const uB_String&) {}

namespace
{
// The run-time class name, demangled so that the dump reads "CGUICompositeObject".
uB_String ClassNameOf(const CGUIObject& rkObject) { return GUIRunTimeTypeName(typeid(rkObject)); }

void DumpChildren(const CGUICompositeObject& rkComposite, uB_UInt uiDepth)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const uB_UInt uiIndent = uiDepth * 2 + 1 < 20 ? uiDepth * 2 + 1 : 20;
    for (uB_TIterator<CGUIObject*> kIter = rkComposite.GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild == nullptr)
            continue;
        uB_String kLine(' ', static_cast<uB_Int>(uiIndent));
        kLine += ClassNameOf(*pkChild);
        kLine += " ID=";
        kLine += uB_String(static_cast<uB_Int>(pkChild->GetID()));
        kLine += " ";
        uB_String kStatus;
        if (pkChild->IsCompositeObject())
            kStatus += " composite ";
        if (pkChild->IsFocussed())
            kStatus += " focussed ";
        if (pkChild->IsInvisible())
            kStatus += " invisible ";
        if (rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(pkChild))
            kStatus += " animated ";
        if (!kStatus.IsEmpty())
            kLine += uB_String("(") + kStatus + ")";
        kLine += "\n";
        rkManager.GetTrace().Log(uB_String("INFO: "), kLine);
        if (pkChild->IsCompositeObject())
            DumpChildren(static_cast<const CGUICompositeObject&>(*pkChild), uiDepth + 1);
    }
}
}  // namespace

void CGUITrace::PrintObjectTree(CGUIObject* pObj)
{
    if (pObj == nullptr)
        return;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        uB_String("INFO: "),
        uB_String("--------------------------------- DUMPING OBJECT TREE -------------------------------------\n"));
    const CGUICompositeObject* pkRoot = pObj->IsCompositeObject() ? static_cast<const CGUICompositeObject*>(pObj)
                                                                   : pObj->GetParent();
    if (pkRoot != nullptr)
        DumpChildren(*pkRoot, 0);
}
