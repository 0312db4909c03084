// FirmwareUpgradeOperation: one step of a Vardo-STE flash as a one-shot
// device job on the modem's firmware port (feature 0x200): the update
// drive mounted ("AT*EFOTAM=1") or released ("AT*EFOTAM=0"), the copied
// package verified ("AT*EFREQ=1"), the flash ("AT*EFLASH", then
// "AT*EFOTAT?" polls until the package is applied), the reboot
// ("AT*ESMODE=0"). The texts are the modem's own, fixed here.
//
// Threads: DoOperation on the device channel's job thread; m_bResult,
// m_nProgress and the port's node are read by the plug-in's threads while
// and after it runs (atomics).
#pragma once

#include "device/CommunicationJob.h"
#include "toolkit/core/TString.h"

#include <atomic>
#include <mutex>

namespace Devices {
class Device;
}

namespace FWVardoSTEUpgrader {

class FirmwareUpgradeOperation : public Devices::ATCommunicationJob
{
public:
    enum UpgradeOperation : int
    {
        OperationNone = 0,
        OperationMountPartition = 1,
        OperationUnMountPartition = 2,
        OperationRequestInit = 3,
        OperationStartUpdate = 4,
        OperationReboot = 5,
        OperationUpdating = 6,
        OperationFailed = 7,
        OperationRestartRequired = 8
    };

    FirmwareUpgradeOperation(Toolkit::smart_ptr<Devices::Device, Toolkit::smart_ptr_policy> device,
                             UpgradeOperation operation);
    virtual ~FirmwareUpgradeOperation() {}

    void DoOperation() override;
    Detection::Features GetFeatures() const override { return 0x200; }

    bool GetResult() const { return m_bResult; }
    unsigned int GetProgress() const { return m_nProgress; }
    // The device node of the port the job ran on; empty before it ran.
    TString<wchar_t> GetPortNode() const;

private:
    bool Send(const char* text);
    void Flash();

    UpgradeOperation m_eUpgradeOperation;
    std::atomic<bool> m_bResult;
    std::atomic<unsigned int> m_nProgress;
    mutable std::mutex m_NodeMutex;
    TString<wchar_t> m_strPortNode;
};

typedef Toolkit::smart_ptr<FirmwareUpgradeOperation, Toolkit::smart_ptr_policy> FirmwareUpgradeOperationPtr;

} // namespace FWVardoSTEUpgrader
