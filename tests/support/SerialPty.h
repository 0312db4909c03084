// A serial transport on the scripted modem's pseudo-terminal, for every test
// that talks to it through the real transport (link libKX_ComCore).
#pragma once

#include "comcore/PosixOSSerialTransport.h"
#include "comcore/SerialTransport.h"
#include "support/ScriptedModem.h"

#include <termios.h>

namespace kxtest {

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

} // namespace kxtest
