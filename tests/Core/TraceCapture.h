// Test helper: an observer of the trace that keeps every log line it receives.
#ifndef TRACECAPTURE_H
#define TRACECAPTURE_H

#include "GUIObserver.h"
#include "GUITrace.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

inline std::string ToStdString(const uB_String& k)
{
    uB_UTF8* pc = k.ToUTF8_Alloc();
    std::string s(reinterpret_cast<const char*>(pc));
    delete[] pc;
    return s;
}

class CTraceCapture : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;

    CTraceCapture() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }

    void OnNotification(const uB_String& kLine) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_akLines.push_back(ToStdString(kLine));
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_akLines;
    }

    // Lines that contain the text.
    size_t Count(const std::string& kText) const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return static_cast<size_t>(std::count_if(m_akLines.begin(), m_akLines.end(),
                                                 [&](const std::string& s) { return s.find(kText) != std::string::npos; }));
    }

    // The lines that contain the text, one after another: what a failed count shows.
    std::string Matching(const std::string& kText) const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::string kOut;
        for (const std::string& s : m_akLines)
            if (s.find(kText) != std::string::npos)
                kOut += s;
        return kOut;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_akLines.clear();
    }

private:
    mutable std::mutex m_kMutex;
    std::vector<std::string> m_akLines;
};

#endif
