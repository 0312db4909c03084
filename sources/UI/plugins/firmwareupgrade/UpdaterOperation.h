// UIFirmwareUpgrade::UpdaterOperation: the device job that flashes one
// firmware file through the Icera vendor library. It takes the modem's
// port away from the AT channel (its dial-up protocol closes the job's AT
// protocol), runs the vendor's updater on the port with the vendor's log
// on, sends the end or the failure code through the controller, and keeps
// the port away from the AT channel until the controller releases it
// (the screen was left, or the plug-in stops), its channel goes (an
// unplug, a close) or a generous bound passes; then the port goes back.
// The vendor library is loaded with the job and unloaded with it.
//
// Threads: DoOperation on the modem's channel thread, which it holds for
// the whole flash and until the release; GetProgress from the GUI thread
// while the updater runs (the vendor allows it); ReleasePort from any
// thread. Owned by the controller (its last flash) and the queue.
#pragma once

#include "comcore/ATProtocol.h"
#include "comcore/DialupProtocol.h"
#include "device/CommunicationJob.h"
#include "device/Device.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <atomic>

namespace UIFirmwareUpgrade {

class UpdaterOperation : public Devices::CommunicationJob
{
public:
    // Empty when the modem's model settings are not known.
    static Toolkit::smart_ptr<UpdaterOperation, Toolkit::smart_ptr_policy> Create(const Devices::DevicePtr& device,
                                                                                    const TString<char>& file);
    ~UpdaterOperation() override;

    void DoOperation() override;
    // A cancel (its channel goes) releases the port as ReleasePort does.
    void OnOperationCanceledRequested() override;
    Detection::Features GetFeatures() const override { return c_uFirmwareFeature; }

    void EnableLog();
    // The vendor's step and percentage; untouched without its Progress.
    // Without the library: error 100 sent at every call.
    void GetProgress(int& step, int& percent);
    // The port goes back to the AT channel once the flash has ended. A
    // release that comes before the job took the port (a stop while the
    // job waits in the queue) holds too: the job then keeps nothing.
    void ReleasePort();

    // True while the job keeps the port from the AT channel.
    bool IsHoldingPort() const { return m_nPort == PortHeld; }

    // How long a flash's outcome may stay unacknowledged before the port
    // goes back all the same (c_uPortHoldMs; tests shorten it).
    static void SetPortHoldBound(unsigned int ms);
    static constexpr unsigned int c_uPortHoldMs = 10 * 60 * 1000;

    static constexpr Detection::Features c_uFirmwareFeature = Detection::FeatureFirmwareUpgrade;
    // What a vendor updater returns once the firmware is flashed.
    static constexpr int c_nFlashed = 1;

private:
    enum PortState
    {
        PortWithChannel,
        PortHeld,
        PortReleased,
    };

    UpdaterOperation(const Devices::ParametersPtr& parameters, const TString<char>& file);
    // Until the release, a cancel or the bound, which is logged.
    void WaitForPortRelease();

    static std::atomic<unsigned int> s_uPortHoldMs;

    TString<char> m_strFirmwareFile;
    // Taken by the job once its flash starts, released once: one atomic,
    // so that a release racing the start is never lost.
    std::atomic<int> m_nPort;
    // Signalled by ReleasePort; the job waits on it, not on a timer.
    Toolkit::EventObject m_PortReleased;
    Devices::ParametersPtr m_pParameters;
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
    Toolkit::smart_ptr<ComCore::DialupProtocol> m_pDialupProtocol;
    Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy> m_pLibrary;
};

typedef Toolkit::smart_ptr<UpdaterOperation, Toolkit::smart_ptr_policy> UpdaterOperationPtr;

} // namespace UIFirmwareUpgrade
