// The serial settings of a port, filled by port detection from the device
// database. On this platform the transport reads override, speeds,
// readWriteDelay, parity, parityMode, rtsControl, byteSize, stopBits,
// readIntervalTimeout, readTotalTimeoutConstant and (for writes that the
// port cannot take at once) writeTotalTimeoutConstant; the other fields
// travel with the record.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>
#include <vector>

namespace ComCore {

// A termios speed code (B9600, B115200...), handed to cfsetispeed and
// cfsetospeed unchanged.
typedef uint32_t SerialPortSpeed;

struct KX_EXPORT SerialTransportConfiguration
{
    bool override = false;
    std::vector<SerialPortSpeed> speeds;
    uint32_t inputBufferSize = 0;
    uint32_t outputBufferSize = 0;
    uint32_t readWriteDelay = 0;
    bool parity = false;
    bool outxCtsFlow = false;
    bool outxDsrFlow = false;
    uint32_t dtrControl = 0;
    bool dsrSensitivity = false;
    bool txContinueOnXoff = false;
    bool outX = false;
    bool inX = false;
    int32_t rtsControl = 0;
    uint16_t xoffLim = 0;
    uint16_t xonLim = 0;
    uint8_t byteSize = 8;
    uint32_t parityMode = 0;
    uint32_t stopBits = 0;
    char xonChar = 0;
    char xoffChar = 0;
    uint32_t readIntervalTimeout = 0;
    uint32_t readTotalTimeoutMultiplier = 0;
    uint32_t readTotalTimeoutConstant = 0;
    uint32_t writeTotalTimeoutMultiplier = 0;
    uint32_t writeTotalTimeoutConstant = 0;
};

} // namespace ComCore
