// Helpers of the communication core tests: a serial transport on the
// scripted modem's pseudo-terminal, and waits with deadlines.
#pragma once

#include "comcore/PosixOSSerialTransport.h"
#include "comcore/SerialTransport.h"
#include "support/ScriptedModem.h"

#include <chrono>
#include <termios.h>

namespace comcoretest {

inline ComCore::SerialTransportConfiguration RawConfiguration()
{
    ComCore::SerialTransportConfiguration c;
    c.override = true;
    c.speeds = {B115200};
    c.readTotalTimeoutConstant = 1000;
    c.writeTotalTimeoutConstant = 1000;
    return c;
}

inline Toolkit::smart_ptr<ComCore::SerialTransport> OpenTransport(
    kxtest::ScriptedModem& modem, const ComCore::SerialTransportConfiguration& c = RawConfiguration())
{
    Toolkit::smart_ptr<ComCore::SerialTransport> t = ComCore::SerialTransport::CreateInstance(modem.WPath(), c);
    t->Open();
    return t;
}

// Milliseconds since `start`.
inline long long ElapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Closes a transport down to open count 0 when the test ends.
struct CloseAll
{
    Toolkit::smart_ptr<ComCore::SerialTransport> t;
    ~CloseAll()
    {
        while (t && t->openCount > 0)
            t->Close();
    }
};

} // namespace comcoretest
