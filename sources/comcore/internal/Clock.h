// The millisecond tick and the sleep the transports and the engine use.
#pragma once

namespace ComCore {
namespace detail {

unsigned int Now();
void Sleep(unsigned int ms);

} // namespace detail
} // namespace ComCore
