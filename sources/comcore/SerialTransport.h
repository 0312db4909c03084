// The byte channel to a modem's tty: counted opens, the configured speeds
// tried in order, and a minimum pause whenever the traffic changes
// direction. The platform part (PosixOSSerialTransport) does the I/O.
// One thread at a time; CancelIO from any thread (ITransport).
#pragma once

#include "comcore/ITransport.h"
#include "comcore/SerialTransportConfiguration.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace ComCore {

class KX_EXPORT SerialTransport : public ITransport
{
public:
    // A new transport for the device node `portPath`; not opened.
    static Toolkit::smart_ptr<SerialTransport> CreateInstance(const TString<wchar_t>& portPath,
                                                              const SerialTransportConfiguration& configuration);

    SerialTransport(const TString<wchar_t>& portPath, const SerialTransportConfiguration& configuration);
    // Closes nothing: owners close down to open count 0 first.
    virtual ~SerialTransport() {}

    // The first Open clears a cancel and opens the device at the first
    // speed that works; later ones only count. False when no speed works.
    virtual bool Open();
    // Counts down; closes the device at 0. True on a closed transport.
    virtual bool Close();

    // Sleeps on the calling thread for what is left of readWriteDelay when
    // the direction of traffic changes.
    void WaitBeforeCommand(bool write);

    const SerialTransportConfiguration& GetConfiguration() const { return configuration; }

protected:
    virtual bool DoOpen(SerialPortSpeed speed) = 0;
    virtual bool DoClose() = 0;

    SerialTransportConfiguration configuration;
    unsigned int lastIoTick;
    bool lastWasWrite;
};

} // namespace ComCore
