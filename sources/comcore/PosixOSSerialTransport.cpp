#include "comcore/PosixOSSerialTransport.h"

#include "toolkit/core/Thread.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ComCore {

namespace {

// Time-outs count in steps of this many ms: a wait lasts the time-out
// rounded up to the next step (0 to 99 ms wait 100 ms, 1000 ms 1100 ms).
const unsigned int c_uStepMs = 100;

typedef std::chrono::steady_clock Clock;

Clock::time_point Deadline(unsigned int timeout)
{
    return Clock::now() + std::chrono::milliseconds((static_cast<unsigned long long>(timeout) / c_uStepMs + 1) * c_uStepMs);
}

// Whole milliseconds left until `deadline`, rounded up; 0 when it passed.
int MsLeft(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(left + std::chrono::milliseconds(1) -
                                                                               Clock::duration(1))
                             .count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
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
    : SerialTransport(portPath, config), fd(-1), devicePath(Toolkit::UTF8::ToUTF8(portPath)),
      cancelFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), readAheadStart(0), readAheadEnd(0)
{
    std::memset(&savedSettings, 0, sizeof savedSettings);
}

PosixOSSerialTransport::~PosixOSSerialTransport()
{
    if (cancelFd >= 0)
        close(cancelFd);
}

void PosixOSSerialTransport::OnCancelIO()
{
    if (cancelFd < 0)
        return;
    const uint64_t one = 1;
    ssize_t n = write(cancelFd, &one, sizeof one);
    (void)n;
}

PosixOSSerialTransport::Readiness PosixOSSerialTransport::WaitReady(short events, int ms)
{
    // Without a cancel descriptor a cancel is seen at the next step.
    if (cancelFd < 0 && ms > static_cast<int>(c_uStepMs))
        ms = static_cast<int>(c_uStepMs);
    pollfd p[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
    const int rc = poll(p, 2, ms);
    if (rc < 0)
        return errno == EINTR ? Readiness::Nothing : Readiness::Failed;
    if ((p[1].revents & POLLIN) != 0) {
        if (IsIOCanceled())
            return Readiness::Cancelled;
        // A cancel that an open from 0 has cleared since.
        uint64_t count = 0;
        ssize_t n = read(cancelFd, &count, sizeof count);
        (void)n;
    }
    return p[0].revents != 0 ? Readiness::Ready : Readiness::Nothing;
}

unsigned int PosixOSSerialTransport::TakeReadAhead(unsigned char* buffer, unsigned int length)
{
    const unsigned int n = std::min(length, readAheadEnd - readAheadStart);
    std::memcpy(buffer, readAhead + readAheadStart, n);
    readAheadStart += n;
    if (readAheadStart == readAheadEnd)
        readAheadStart = readAheadEnd = 0;
    return n;
}

bool PosixOSSerialTransport::DoOpen(SerialPortSpeed speed)
{
    if (fd >= 0) {
        error.SetError(ComErrorAlreadyOpen);
        return false;
    }
    readAheadStart = readAheadEnd = 0;
    if (cancelFd >= 0) {
        uint64_t count = 0;
        ssize_t n = read(cancelFd, &count, sizeof count);
        (void)n;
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
    // What was read ahead goes with the port's input, as the flush above.
    readAheadStart = readAheadEnd = 0;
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
    const Clock::time_point deadline = Deadline(timeout);
    // A port that keeps saying "ready" without data (end of file) wakes the
    // wait at most this often before the read gives up.
    unsigned int emptyReads = timeout / c_uStepMs + 1;
    for (;;) {
        if (IsIOCanceled()) {
            lastIoTick = Toolkit::GetTickCount();
            error.SetError(ComErrorCancelled);
            return false;
        }
        count += TakeReadAhead(buffer + count, length - count);
        if (count == length) {
            lastIoTick = Toolkit::GetTickCount();
            DumpStream(buffer, length, false);
            error.SetError(ComErrorNone);
            return true;
        }
        const int left = MsLeft(deadline);
        if (left == 0)
            break;
        const Readiness wait = WaitReady(POLLIN | POLLPRI, left);
        if (wait == Readiness::Failed) {
            error.SetError(ComErrorIO);
            return false;
        }
        if (wait != Readiness::Ready)
            continue;
        // What the port has, in one read; beyond what was asked for it
        // waits for the next read.
        const bool direct = length - count >= sizeof readAhead;
        ssize_t n = direct ? read(fd, buffer + count, length - count) : read(fd, readAhead, sizeof readAhead);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            // The device is gone or broken: waiting out the time-out would
            // only delay the same answer.
            lastIoTick = Toolkit::GetTickCount();
            error.SetError(ComErrorIO);
            return false;
        }
        if (n == 0) {
            if (--emptyReads == 0)
                break;
            continue;
        }
        if (direct)
            count += static_cast<unsigned int>(n);
        else
            readAheadEnd = static_cast<unsigned int>(n);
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
    const Clock::time_point deadline = Deadline(timeout);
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
        const int left = MsLeft(deadline);
        if (left == 0) {
            lastIoTick = Toolkit::GetTickCount();
            KX_LOG_WARNING("Write to " << devicePath << " timed out after " << done << " of " << length << " bytes");
            error.SetError(ComErrorTimeout);
            return false;
        }
        if (WaitReady(POLLOUT, left) == Readiness::Failed) {
            error.SetError(ComErrorIO);
            return false;
        }
    }
    lastIoTick = Toolkit::GetTickCount();
    error.SetError(ComErrorNone);
    return true;
}

} // namespace ComCore
