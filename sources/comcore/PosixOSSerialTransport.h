// The serial transport over the POSIX terminal interface: a non-blocking
// descriptor, termios settings applied on open and restored on close,
// reads waiting in 100 ms slices so that a cancel or a time-out is honoured
// within about 100 ms.
#pragma once

#include "comcore/SerialTransport.h"
#include "toolkit/core/Export.h"

#include <termios.h>

namespace ComCore {

class KX_EXPORT PosixOSSerialTransport : public SerialTransport
{
public:
    PosixOSSerialTransport(const TString<wchar_t>& portPath, const SerialTransportConfiguration& configuration);
    virtual ~PosixOSSerialTransport() {}

    // Writes the whole buffer. When the port cannot take it at once, waits
    // for room up to `timeout` ms (0: writeTotalTimeoutConstant) in 100 ms
    // slices; what was not sent by then fails the write with code 2.
    virtual bool Write(const unsigned char* data, unsigned int length, unsigned int timeout);
    // Succeeds only when exactly `length` bytes arrived within `timeout` ms
    // (0: readTotalTimeoutConstant).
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

    int fd;
    termios savedSettings;
    TString<char> devicePath;
};

} // namespace ComCore
