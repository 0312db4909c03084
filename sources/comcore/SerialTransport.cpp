#include "comcore/SerialTransport.h"

#include "comcore/PosixOSSerialTransport.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/ILogger.h"

namespace ComCore {

Toolkit::smart_ptr<SerialTransport> SerialTransport::CreateInstance(const TString<wchar_t>& portPath,
                                                                    const SerialTransportConfiguration& configuration)
{
    return Toolkit::smart_ptr<SerialTransport>(new PosixOSSerialTransport(portPath, configuration));
}

SerialTransport::SerialTransport(const TString<wchar_t>& portPath, const SerialTransportConfiguration& config)
    : ITransport(portPath), configuration(config), lastIoTick(Toolkit::GetTickCount()), lastWasWrite(false)
{
}

bool SerialTransport::Open()
{
    if (openCount != 0) {
        ++openCount;
        return true;
    }
    ResetIO();
    for (SerialPortSpeed speed : configuration.speeds) {
        if (DoOpen(speed)) {
            openCount = 1;
            lastIoTick = Toolkit::GetTickCount();
            return true;
        }
    }
    KX_LOG_WARNING("open port failed: " << portPath << " error: " << static_cast<unsigned int>(error.code) << "("
                                        << error.systemError << ")");
    return false;
}

bool SerialTransport::Close()
{
    lastIoTick = Toolkit::GetTickCount();
    if (openCount == 0)
        return true;
    if (--openCount == 0)
        return DoClose();
    return true;
}

void SerialTransport::WaitBeforeCommand(bool write)
{
    if (write != lastWasWrite) {
        int elapsed = static_cast<int>(Toolkit::GetTickCount() - lastIoTick);
        if (elapsed >= 0 && static_cast<unsigned int>(elapsed) < configuration.readWriteDelay)
            Toolkit::Thread::Sleep(configuration.readWriteDelay - static_cast<unsigned int>(elapsed));
    }
    lastWasWrite = write;
}

} // namespace ComCore
