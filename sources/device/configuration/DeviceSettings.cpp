#include "device/configuration/DeviceSettings.h"

#include "device/configuration/DeviceSettingsDataBag.h"

namespace Devices {

DeviceSettings::DeviceSettings()
    : m_bMultiplex(false), m_uFeatures(0), m_uMinPort(1), m_uReadyRetryCount(3), m_uReadyRetryDelay(500),
      m_strSimMem("SM"), m_strDeviceMem("ME"), m_bResetAutomaticOperatorAtInit(false), m_bDisableDeviceOnExit(false),
      m_uSetPinCodeDelay(0), m_uFirmwareUI(0), m_bUssdEncodeCommand(false)
{
}

void DeviceSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetBool("Multiplex", m_bMultiplex);
    bag.TrySetUint32("Features", m_uFeatures);
    bag.TrySetUint32("MinPort", m_uMinPort);
    bag.TrySetUint32("ReadyRetryCount", m_uReadyRetryCount);
    bag.TrySetUint32("ReadyRetryDelay", m_uReadyRetryDelay);
    bag.TrySetString("SimMem", m_strSimMem);
    bag.TrySetString("DeviceMem", m_strDeviceMem);
    bag.TrySetBool("ResetAutomaticOperatorAtInit", m_bResetAutomaticOperatorAtInit);
    bag.TrySetString("CellBroadcastToken", m_strCellBroadcastToken);
    bag.TrySetString("CellBroadcastCountries", m_strCellBroadcastCountries);
    bag.TrySetString("CommandDataAwaitingRetrievalToken", m_strCommandDataAwaitingRetrievalToken);
    bag.TrySetString("CommandDataAwaitingRetrieval_REP", m_strCommandDataAwaitingRetrieval_REP);
    bag.TrySetString("MenuDataAwaitingRetrievalToken", m_strMenuDataAwaitingRetrievalToken);
    bag.TrySetString("MenuDataAwaitingRetrieval_REP", m_strMenuDataAwaitingRetrieval_REP);
    bag.TrySetString("UnsolicitedDataToken", m_strUnsolicitedDataToken);
    bag.TrySetString("UnsolicitedData_REP", m_strUnsolicitedData_REP);
    bag.TrySetString("ProActiveCommand_REP", m_strProActiveCommand_REP);
    bag.TrySetString("GetDisplayText_REP", m_strGetDisplayText_REP);
    bag.TrySetString("GetInputText_REP", m_strGetInputText_REP);
    bag.TrySetString("SimCardsAllowedForSTK", m_strSimCardsAllowedForSTK);
    bag.TrySetString("MSISDNAlpha", m_strMSISDNAlpha);
    bag.TrySetBool("DisableDeviceOnExit", m_bDisableDeviceOnExit);
    bag.TrySetString("UnsolicitedResponseToken", m_strUnsolicitedResponseToken);
    bag.TrySetString("UnsolicitedResponse_REP", m_strUnsolicitedResponse_REP);
    bag.TrySetString("UnsolicitedQuery_REP", m_strUnsolicitedQuery_REP);
    bag.TrySetString("FirmwarePlugin", m_strFirmwarePlugin);
    bag.TrySetUint32("SetPinCodeDelay", m_uSetPinCodeDelay);
    bag.TrySetUint32("FirmwareUI", m_uFirmwareUI);
    bag.TrySetUString("ManufacturerAPIPlugin", m_strManufacturerAPIPlugin);
    bag.TrySetUString("ManufacturerAPIEntry", m_strManufacturerAPIEntry);
    bag.TrySetString("UnsolicitedFreqResponseToken", m_strUnsolicitedFreqResponseToken);
    bag.TrySetString("UnsolicitedFreqResponse_REP", m_strUnsolicitedFreqResponse_REP);
    bag.TrySetString("UnsolicitedMountResponseToken", m_strUnsolicitedMountResponseToken);
    bag.TrySetString("UnsolicitedMountResponse_REP", m_strUnsolicitedMountResponse_REP);
    bag.TrySetString("UnsolicitedFlashResponseToken", m_strUnsolicitedFlashResponseToken);
    bag.TrySetString("UnsolicitedFlashResponse_REP", m_strUnsolicitedFlashResponse_REP);
    bag.TrySetString("UssdCharset", m_strUssdCharset);
    bag.TrySetBool("UssdEncodeCommand", m_bUssdEncodeCommand);
}

} // namespace Devices
