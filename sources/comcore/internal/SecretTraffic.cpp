/*
 * Counts the active scopes open on each thread; traffic is secret while that count is above zero.
 */
#include "comcore/internal/SecretTraffic.h"

namespace ComCore {
namespace detail {

namespace {
// A count rather than a flag: the end of a nested scope leaves the outer one in force.
thread_local int t_depth = 0;
}

SecretTrafficScope::SecretTrafficScope(bool active) : m_bActive(active)
{
    if (m_bActive)
        ++t_depth;
}

SecretTrafficScope::~SecretTrafficScope()
{
    if (m_bActive)
        --t_depth;
}

bool SecretTrafficScope::IsActive()
{
    return t_depth > 0;
}

} // namespace detail
} // namespace ComCore
