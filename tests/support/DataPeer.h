// The other end of the scripted modem's data calls: one end of a socket
// pair is given to the modem as its data peer (so ATD answers CONNECT, and
// after CONNECT the port's bytes reach this end and back); the test reads
// and writes the other end. The modem lets go of its end before the pair
// is closed, when the peer's scope ends.
//
// Threads: the test's thread; the modem's own threads use the modem's end.
#pragma once

#include "support/ScriptedModem.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace kxtest {

class DataPeer
{
public:
    // A pair that cannot be made fails the test; Ok() tells.
    explicit DataPeer(ScriptedModem& modem);
    ~DataPeer();

    DataPeer(const DataPeer&) = delete;
    DataPeer& operator=(const DataPeer&) = delete;

    bool Ok() const { return m_Fds[0] >= 0; }

    // What the modem passed on until `expected` has come, or `deadline`
    // passed (what came by then).
    std::string ReadUntil(const std::string& expected,
                          std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
    // The bytes written (write's result).
    ssize_t Write(const std::string& bytes);
    // Closes the test's end: the modem reads end of file and the call ends
    // with NO CARRIER.
    void Close();

private:
    ScriptedModem& m_Modem;
    int m_Fds[2] = {-1, -1};
};

} // namespace kxtest
