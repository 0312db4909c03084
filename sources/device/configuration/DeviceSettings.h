// A model's general settings (group 11): port grouping, usable features,
// readiness retries, memory names, start-up options and model-specific
// plug-ins. Every key is optional. Fields are named after their keys.
#pragma once

#include "device/configuration/ISettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Devices {

class KX_EXPORT DeviceSettings : public ISettings
{
public:
    DeviceSettings();
    virtual ~DeviceSettings() {}
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    // One channel per multiplex group of the ports (else one channel).
    bool m_bMultiplex;
    // Mask of the port features the model may use.
    unsigned int m_uFeatures;
    // Ports that make a complete device.
    unsigned int m_uMinPort;
    unsigned int m_uReadyRetryCount;
    unsigned int m_uReadyRetryDelay;
    TString<char> m_strSimMem;
    TString<char> m_strDeviceMem;
    bool m_bResetAutomaticOperatorAtInit;
    TString<char> m_strCellBroadcastToken;
    TString<char> m_strCellBroadcastCountries;
    TString<char> m_strCommandDataAwaitingRetrievalToken;
    TString<char> m_strCommandDataAwaitingRetrieval_REP;
    TString<char> m_strMenuDataAwaitingRetrievalToken;
    TString<char> m_strMenuDataAwaitingRetrieval_REP;
    TString<char> m_strUnsolicitedDataToken;
    TString<char> m_strUnsolicitedData_REP;
    TString<char> m_strProActiveCommand_REP;
    TString<char> m_strGetDisplayText_REP;
    TString<char> m_strGetInputText_REP;
    TString<char> m_strSimCardsAllowedForSTK;
    // Alpha tags of the subscriber number, separated by ";".
    TString<char> m_strMSISDNAlpha;
    bool m_bDisableDeviceOnExit;
    TString<char> m_strUnsolicitedResponseToken;
    TString<char> m_strUnsolicitedResponse_REP;
    TString<char> m_strUnsolicitedQuery_REP;
    TString<char> m_strFirmwarePlugin;
    // Pause after a successful PIN entry or change (ms).
    unsigned int m_uSetPinCodeDelay;
    unsigned int m_uFirmwareUI;
    TString<wchar_t> m_strManufacturerAPIPlugin;
    TString<wchar_t> m_strManufacturerAPIEntry;
    TString<char> m_strUnsolicitedFreqResponseToken;
    TString<char> m_strUnsolicitedFreqResponse_REP;
    TString<char> m_strUnsolicitedMountResponseToken;
    TString<char> m_strUnsolicitedMountResponse_REP;
    TString<char> m_strUnsolicitedFlashResponseToken;
    TString<char> m_strUnsolicitedFlashResponse_REP;
    TString<char> m_strUssdCharset;
    bool m_bUssdEncodeCommand;

    DeviceSettings(const DeviceSettings&) = delete;
    DeviceSettings& operator=(const DeviceSettings&) = delete;
};

} // namespace Devices
