// NameThisThread: gives the calling thread a short name, so that the
// process's threads can be told apart from outside (/proc/<pid>/task/*/comm,
// a debugger, top -H). Called once at the start of a thread's body, on that
// thread. Names longer than 15 bytes are cut (the kernel's limit); a refusal
// only leaves the inherited name.
#pragma once

#include <cstring>
#include <pthread.h>

namespace Toolkit {

inline void NameThisThread(const char* name)
{
    char cut[16] = {};
    std::memcpy(cut, name, strnlen(name, sizeof cut - 1));
    pthread_setname_np(pthread_self(), cut);
}

} // namespace Toolkit
