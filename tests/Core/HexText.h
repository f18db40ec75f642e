// Test helper: a colour or other 32-bit word as eight upper-case hex digits, for readable failures.
#ifndef TESTS_HEXTEXT_H
#define TESTS_HEXTEXT_H

#include "uB_Types.h"

#include <cstdio>
#include <string>

inline std::string Hex(uB_UInt ui)
{
    char ac[16];
    std::snprintf(ac, sizeof(ac), "%08X", ui);
    return ac;
}

#endif
