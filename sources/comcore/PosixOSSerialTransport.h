// The serial transport over the POSIX terminal interface: a non-blocking
// descriptor, termios settings applied on open and restored on close. Reads
// and writes sleep in poll until the port is ready, the time-out has passed
// or another thread cancels (CancelIO wakes them through an eventfd); a read
// takes what the port has in one go and keeps what the caller did not ask
// for yet (the AT engine reads byte by byte) until the next read or the
// close. The owner's thread does the I/O; CancelIO from any thread.
#pragma once

#include "comcore/SerialTransport.h"
#include "toolkit/core/Export.h"

#include <termios.h>

namespace ComCore {

class KX_EXPORT PosixOSSerialTransport : public SerialTransport
{
public:
    PosixOSSerialTransport(const TString<wchar_t>& portPath, const SerialTransportConfiguration& configuration);
    virtual ~PosixOSSerialTransport();

    // Writes the whole buffer. When the port cannot take it at once, waits
    // for room up to `timeout` ms (0: writeTotalTimeoutConstant) rounded up
    // to the next 100 ms; what was not sent by then fails the write with
    // code 2.
    virtual bool Write(const unsigned char* data, unsigned int length, unsigned int timeout);
    // Succeeds only when exactly `length` bytes arrived within `timeout` ms
    // (0: readTotalTimeoutConstant) rounded up to the next 100 ms.
    virtual bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int timeout);

    int GetDescriptor() const { return fd; }

    // The line settings applied on open when `override` is set: data bits,
    // parity, stop bits, RTS/CTS flow control, raw input and output, the
    // read interval and `speed`. Pure; a pseudo-terminal forces 8 data bits
    // and no parity, so the mapping is checked here rather than on a port.
    static termios MakeLineSettings(const SerialTransportConfiguration& configuration, SerialPortSpeed speed);

protected:
    virtual bool DoOpen(SerialPortSpeed speed);
    virtual bool DoClose();
    virtual void OnCancelIO();

    int fd;
    termios savedSettings;
    TString<char> devicePath;

private:
    // What poll saw: the port ready, the cancel descriptor signalled,
    // nothing within the time, or a failure.
    enum class Readiness
    {
        Ready,
        Cancelled,
        Nothing,
        Failed
    };
    Readiness WaitReady(short events, int ms);
    // Moves up to `length` bytes of what was read ahead to `buffer`.
    unsigned int TakeReadAhead(unsigned char* buffer, unsigned int length);

    // Signalled by CancelIO; lives as long as the transport, so a cancel
    // from another thread never writes to a closed descriptor.
    int cancelFd;
    // Bytes read from the port and not yet asked for: [readAheadStart,
    // readAheadEnd) of readAhead.
    unsigned char readAhead[256];
    unsigned int readAheadStart;
    unsigned int readAheadEnd;
};

} // namespace ComCore
