// Guarded: calls code of others (a listener, a plug-in) at the edge of the
// thread that runs it, so that an exception it throws is logged with what
// was being done and goes no further: the other listeners are still told
// and the thread goes on.
#pragma once

#include "toolkit/core/ILogger.h"

#include <exception>

namespace Toolkit {

// False when `call` threw.
template <class Call>
bool Guarded(const char* what, Call call)
{
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        KX_LOG_ERROR("Failed in " << what << " : " << e.what());
    } catch (...) {
        KX_LOG_ERROR("Failed in " << what);
    }
    return false;
}

} // namespace Toolkit
