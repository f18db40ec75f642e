// GUIRunTimeTypeName: the readable class name of a run-time type, for log lines and dumps.
#ifndef GUIRUNTIMETYPENAME_H
#define GUIRUNTIMETYPENAME_H

#include "uB_String.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

// Demangled ("CGUICompositeObject"); the "*" that marks a type of internal linkage is dropped.
inline uB_String GUIRunTimeTypeName(const std::type_info& rkType)
{
    const char* pcRaw = rkType.name();
    if (*pcRaw == '*')
        ++pcRaw;
    int iStatus = 0;
    char* pcDemangled = abi::__cxa_demangle(pcRaw, nullptr, nullptr, &iStatus);
    uB_String kName((iStatus == 0 && pcDemangled != nullptr) ? pcDemangled : pcRaw);
    std::free(pcDemangled);
    return kName;
}

#endif
