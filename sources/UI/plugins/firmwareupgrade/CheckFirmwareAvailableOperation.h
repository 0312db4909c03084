// UIFirmwareUpgrade::CheckFirmwareAvailableOperation: the device job that
// tells whether a firmware file kept with the program suits a modem. It
// reads the modem's firmware identity (the model's command 105, every
// reply line), lists the program's "firmwares" folder and lets the Icera
// vendor library "icerafirmware.plugin" of the plug-in folder choose; the
// choice, or that there is none, goes out through the controller's
// availability events. The AT work is over before the vendor library runs;
// the library is loaded for this check only.
//
// Threads: DoOperation on the modem's channel thread, on the port that
// carries the firmware feature (0x200).
#pragma once

#include "device/Device.h"
#include "device/configuration/Parameters.h"
#include "liveupdate/FWCommon/FirmwareReadJob.h"

namespace UIFirmwareUpgrade {

class CheckFirmwareAvailableOperation : public FWCommon::FirmwareReadJob
{
public:
    // Empty when the modem's model settings are not known.
    static Devices::CommunicationJobPtr Create(const Devices::DevicePtr& device);

    void DoOperation() override;
    Detection::Features GetFeatures() const override { return c_uFirmwareFeature; }

    static constexpr Detection::Features c_uFirmwareFeature = Detection::FeatureFirmwareUpgrade;

private:
    explicit CheckFirmwareAvailableOperation(const Devices::ParametersPtr& parameters);

    // Kept for the job's life: the command table is read from it.
    Devices::ParametersPtr m_pParameters;
};

// The program's "firmwares" folder, ending with the path separator.
TString<wchar_t> FirmwareFolder();
// "icerafirmware.plugin" in the program's plug-in folder.
TString<wchar_t> VendorLibraryPath();

} // namespace UIFirmwareUpgrade
