#include "device/configuration/Parameters.h"

namespace Devices {

Parameters::Parameters()
    : m_pDeviceSettings(new DeviceSettings), m_pCommunicationSettings(new CommunicationSettings),
      m_pATCmdSettings(new ATCmdSettings), m_pInfoSettings(new InfoSettings),
      m_pConnectionSettings(new ConnectionSettings), m_pMessagesSettings(new MessagesSettings),
      m_pContactsSettings(new ContactsSettings), m_pEventsSettings(new EventsSettings),
      m_pTodosSettings(new TodosSettings), m_pFilesSettings(new FilesSettings),
      m_pVoiceCallsSettings(new VoiceCallsSettings)
{
    m_SettingsList.push_back(std::make_pair(c_iDeviceGroup, ISettingsPtr(m_pDeviceSettings)));
    m_SettingsList.push_back(std::make_pair(c_iATCmdGroup, ISettingsPtr(m_pATCmdSettings)));
    m_SettingsList.push_back(std::make_pair(c_iCommunicationGroup, ISettingsPtr(m_pCommunicationSettings)));
    m_SettingsList.push_back(std::make_pair(c_iMessagesGroup, ISettingsPtr(m_pMessagesSettings)));
    m_SettingsList.push_back(std::make_pair(c_iConnectionGroup, ISettingsPtr(m_pConnectionSettings)));
    m_SettingsList.push_back(std::make_pair(c_iContactsGroup, ISettingsPtr(m_pContactsSettings)));
    m_SettingsList.push_back(std::make_pair(c_iInfoGroup, ISettingsPtr(m_pInfoSettings)));
}

Parameters::~Parameters()
{
    m_pVoiceCallsSettings = nullptr;
    m_pFilesSettings = nullptr;
    m_pTodosSettings = nullptr;
    m_pEventsSettings = nullptr;
    m_pContactsSettings = nullptr;
    m_pMessagesSettings = nullptr;
    m_pConnectionSettings = nullptr;
    m_pInfoSettings = nullptr;
    m_pATCmdSettings = nullptr;
    m_pCommunicationSettings = nullptr;
    m_pDeviceSettings = nullptr;
    m_SettingsList.clear();
}

void Parameters::SetNames(const TString<wchar_t>& fullName, const TString<wchar_t>& manufacturerName,
                          const TString<wchar_t>& modelName)
{
    m_strFullName = fullName;
    m_strManufacturerName = manufacturerName;
    m_strModelName = modelName;
}

bool Parameters::CanSetNetworkSelection(NetworkSelectionMode mode) const
{
    const InfoSettings& info = GetInfoSettings();
    return info.m_bHasNetworkSelectionSupport && GetATCmdSettings().GetCommand(ATCmdId::SetNetworkSelectionMode) &&
           info.m_NetworkSelectionModes.count(mode) != 0 &&
           info.m_NetworkAcquisitionModes.count(NetworkAcquisitionModeAutomatic) != 0;
}

} // namespace Devices
