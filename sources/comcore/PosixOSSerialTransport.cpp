#include "comcore/PosixOSSerialTransport.h"

#include "toolkit/core/Thread.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ComCore {

namespace {

const int c_nSliceMs = 100;

// Waits one slice for the descriptor. 1 ready, 0 nothing, -1 failure.
int WaitSlice(int fd, short events)
{
    pollfd p;
    p.fd = fd;
    p.events = events;
    p.revents = 0;
    int rc = poll(&p, 1, c_nSliceMs);
    if (rc < 0)
        return errno == EINTR ? 0 : -1;
    return rc > 0 ? 1 : 0;
}

} // namespace

termios PosixOSSerialTransport::MakeLineSettings(const SerialTransportConfiguration& config, SerialPortSpeed speed)
{
    termios settings;
    std::memset(&settings, 0, sizeof settings);
    tcflag_t cflag = CREAD | CLOCAL;
    if (config.rtsControl >= 1 && config.rtsControl <= 3)
        cflag |= CRTSCTS;
    switch (config.byteSize) {
    case 5:
        cflag |= CS5;
        break;
    case 6:
        cflag |= CS6;
        break;
    case 7:
        cflag |= CS7;
        break;
    default:
        cflag |= CS8;
        break;
    }
    if (config.parity) {
        cflag |= PARENB;
        if (config.parityMode == 1)
            cflag |= PARODD;
    }
    if (config.stopBits == 2)
        cflag |= CSTOPB;
    cflag |= HUPCL;
    settings.c_cflag = cflag;
    settings.c_iflag = IGNBRK;
    settings.c_oflag = 0;
    settings.c_lflag = 0;
    settings.c_line = 0;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VTIME] = static_cast<cc_t>(config.readIntervalTimeout & 0xff);
    settings.c_cc[VMIN] = 0;
    cfsetispeed(&settings, static_cast<speed_t>(speed));
    cfsetospeed(&settings, static_cast<speed_t>(speed));
    return settings;
}

PosixOSSerialTransport::PosixOSSerialTransport(const TString<wchar_t>& portPath,
                                               const SerialTransportConfiguration& config)
    : SerialTransport(portPath, config), fd(-1), devicePath(Toolkit::UTF8::ToUTF8(portPath))
{
    std::memset(&savedSettings, 0, sizeof savedSettings);
}

bool PosixOSSerialTransport::DoOpen(SerialPortSpeed speed)
{
    if (fd >= 0) {
        error.SetError(ComErrorAlreadyOpen);
        return false;
    }
    // Close-on-exec: a program started from here may not keep the port.
    fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        KX_LOG_WARNING("Unable to open port : " << devicePath);
        error.SetError(ComErrorOpen);
        fd = -1;
        return false;
    }

    termios settings;
    std::memset(&settings, 0, sizeof settings);
    if (configuration.override) {
        if (tcgetattr(fd, &savedSettings) != 0) {
            KX_LOG_WARNING("Unable to get port attributes from " << devicePath);
            close(fd);
            fd = -1;
            error.SetError(ComErrorReadSettings);
            return false;
        }
        settings = MakeLineSettings(configuration, speed);
    }
    tcflush(fd, TCIFLUSH);
    if (configuration.override)
        tcsetattr(fd, TCSANOW, &settings);
    // An earlier close suspended output; on a port that stayed alive in
    // between (another holder, a pseudo-terminal) it would still be.
    tcflow(fd, TCOON);

    // Fails on ports without modem lines (pseudo-terminals): not fatal.
    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) == 0) {
        lines |= TIOCM_DTR | TIOCM_RTS;
        ioctl(fd, TIOCMSET, &lines);
    }
    error.SetError(ComErrorNone);
    return true;
}

bool PosixOSSerialTransport::DoClose()
{
    if (fd < 0) {
        error.SetError(ComErrorClose);
        return false;
    }
    // Traffic stopped while what is pending is discarded, then let flow
    // again: where the tty outlives this close (a pseudo-terminal, a port
    // another process holds), a suspended output would stop the next
    // opener's writes (chat's "ATZ" under pppd).
    tcflow(fd, TCOOFF);
    tcflow(fd, TCIOFF);
    tcflush(fd, TCIOFLUSH);
    tcflow(fd, TCOON);
    tcflow(fd, TCION);
    error.SetError(ComErrorNone);
    if (configuration.override && tcsetattr(fd, TCSANOW, &savedSettings) != 0)
        error.SetError(ComErrorRestoreSettings);
    close(fd);
    fd = -1;
    return true;
}

bool PosixOSSerialTransport::Read(unsigned char* buffer, unsigned int length, unsigned int& count,
                                  unsigned int timeout)
{
    count = 0;
    if (fd < 0) {
        lastIoTick = Toolkit::GetTickCount();
        error.SetError(ComErrorNotOpen);
        return false;
    }
    WaitBeforeCommand(false);
    if (timeout == 0)
        timeout = configuration.readTotalTimeoutConstant;
    const unsigned int slices = timeout / c_nSliceMs + 1;
    for (unsigned int slice = 0; slice < slices; ++slice) {
        if (IsIOCanceled()) {
            lastIoTick = Toolkit::GetTickCount();
            error.SetError(ComErrorCancelled);
            return false;
        }
        int ready = WaitSlice(fd, POLLIN | POLLPRI);
        if (ready < 0) {
            error.SetError(ComErrorIO);
            return false;
        }
        error.SetError(ComErrorTimeout);
        if (ready == 0)
            continue;
        ssize_t n = read(fd, buffer + count, length - count);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            // The device is gone or broken: waiting out the slices would
            // only delay the same answer.
            lastIoTick = Toolkit::GetTickCount();
            error.SetError(ComErrorIO);
            return false;
        }
        // 0 (end of file, a vanished device) lets the slice pass.
        count += static_cast<unsigned int>(n);
        if (count == length) {
            lastIoTick = Toolkit::GetTickCount();
            DumpStream(buffer, length, false);
            error.SetError(ComErrorNone);
            return true;
        }
    }
    lastIoTick = Toolkit::GetTickCount();
    error.SetError(ComErrorTimeout);
    return false;
}

bool PosixOSSerialTransport::Write(const unsigned char* data, unsigned int length, unsigned int timeout)
{
    if (fd < 0) {
        error.SetError(ComErrorNotOpen);
        return false;
    }
    DumpStream(data, length, true);
    WaitBeforeCommand(true);
    if (timeout == 0)
        timeout = configuration.writeTotalTimeoutConstant;
    unsigned int slicesLeft = timeout / c_nSliceMs + 1;
    unsigned int done = 0;
    while (done < length) {
        if (IsIOCanceled()) {
            lastIoTick = Toolkit::GetTickCount();
            error.SetError(ComErrorCancelled);
            return false;
        }
        ssize_t n = write(fd, data + done, length - done);
        if (n > 0) {
            done += static_cast<unsigned int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            error.SetError(ComErrorIO);
            return false;
        }
        // The port is full: wait for room, within the time-out. A partly
        // sent buffer is never reported as sent.
        if (slicesLeft == 0) {
            lastIoTick = Toolkit::GetTickCount();
            KX_LOG_WARNING("Write to " << devicePath << " timed out after " << done << " of " << length << " bytes");
            error.SetError(ComErrorTimeout);
            return false;
        }
        --slicesLeft;
        if (WaitSlice(fd, POLLOUT) < 0) {
            error.SetError(ComErrorIO);
            return false;
        }
    }
    lastIoTick = Toolkit::GetTickCount();
    error.SetError(ComErrorNone);
    return true;
}

} // namespace ComCore
