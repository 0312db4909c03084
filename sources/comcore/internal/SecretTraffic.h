// Marks the traffic of the calling thread as secret (a command carrying a
// PIN, PUK or password, a contact or a message) while a scope is alive, so that the stream dump
// shows those bytes masked. Thread-local: the AT engine and its transport
// run on the caller's thread.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"

namespace ComCore {
namespace detail {

class KX_EXPORT SecretTrafficScope
{
public:
    explicit SecretTrafficScope(bool active);
    ~SecretTrafficScope();
    static bool IsActive();

    SecretTrafficScope(const SecretTrafficScope&) = delete;
    SecretTrafficScope& operator=(const SecretTrafficScope&) = delete;

private:
    bool m_bActive;
};

} // namespace detail
} // namespace ComCore
