// CGUINativePathPOSIX: the UTF-8 form of a path for the system calls of the POSIX platform sources.
#ifndef GUINATIVEPATHPOSIX_H
#define GUINATIVEPATHPOSIX_H

#include "uB_String.h"

#include <cstring>

// Lives for one system call or one function; the text is freed with it.
class CGUINativePathPOSIX
{
public:
    explicit CGUINativePathPOSIX(const uB_String& kPath) : m_pc(kPath.ToUTF8_Alloc()) {}
    ~CGUINativePathPOSIX() { delete[] m_pc; }
    const char* c_str() const { return reinterpret_cast<const char*>(m_pc); }
    size_t Length() const { return std::strlen(c_str()); }

private:
    CGUINativePathPOSIX(const CGUINativePathPOSIX&);
    CGUINativePathPOSIX& operator=(const CGUINativePathPOSIX&);
    uB_UTF8* m_pc;
};

#endif
