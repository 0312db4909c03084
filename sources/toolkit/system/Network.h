// Toolkit::Network: a quick sign that an Internet connection works. Blocks
// the calling thread (name resolution, then at most the time-out).
// wxWidgets' sockets must have been initialised on the main thread (they
// are once wxWidgets runs) before a worker thread calls this.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {
namespace Network {

// The well-known web host QuickTestNetwork tries.
extern KX_EXPORT const TString<wchar_t> c_strTestHost;

// True when a TCP connection to port 80 of the test host was made within
// `timeout` seconds; the connection is closed at once, nothing is sent.
KX_EXPORT bool QuickTestNetwork(int timeout);
// The same against any host and port.
KX_EXPORT bool QuickTestNetwork(int timeout, const TString<wchar_t>& host, unsigned short port);

} // namespace Network
} // namespace Toolkit
