// Parameters: everything the system knows about one modem model, as the
// model reader loaded it from the device parameters database. Built and
// loaded on one thread, then only read (from any thread, without a lock)
// for as long as a holder keeps it; the device keeps it for its lifetime.
#pragma once

#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/CommunicationSettings.h"
#include "device/configuration/DeviceSettings.h"
#include "device/configuration/ISettings.h"
#include "device/configuration/InfoSettings.h"
#include "device/configuration/MessagesSettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Devices {

// Groups that no model fills; they only exist in every bundle.
class KX_EXPORT EventsSettings
{
public:
    virtual ~EventsSettings() {}
};
class KX_EXPORT TodosSettings
{
public:
    virtual ~TodosSettings() {}
};
class KX_EXPORT FilesSettings
{
};
class KX_EXPORT VoiceCallsSettings
{
public:
    virtual ~VoiceCallsSettings() {}
};

typedef Toolkit::smart_ptr<ISettings, Toolkit::smart_ptr_policy> ISettingsPtr;
// (group index in the database, group): the loadable groups in load order.
typedef std::vector<std::pair<int32_t, ISettingsPtr>> SettingsList;

class KX_EXPORT Parameters
{
public:
    // Group indices of the settings keys table.
    static constexpr int32_t c_iDeviceGroup = 11;
    static constexpr int32_t c_iATCmdGroup = 1;
    static constexpr int32_t c_iCommunicationGroup = 6;
    static constexpr int32_t c_iMessagesGroup = 12;
    static constexpr int32_t c_iConnectionGroup = 2;
    static constexpr int32_t c_iContactsGroup = 5;
    static constexpr int32_t c_iInfoGroup = 11;

    // Every group with its defaults; the list holds, in this order, the
    // device (11), AT command (1), communication (6), messages (12),
    // connection (2), contacts (5) and information (11) groups.
    Parameters();
    ~Parameters();

    const TString<wchar_t>& GetFullName() const { return m_strFullName; }
    const TString<wchar_t>& GetManufacturerName() const { return m_strManufacturerName; }
    const TString<wchar_t>& GetModelName() const { return m_strModelName; }
    const SettingsList& GetSettingsList() const { return m_SettingsList; }

    const DeviceSettings& GetDeviceSettings() const { return *m_pDeviceSettings; }
    const CommunicationSettings& GetCommunicationSettings() const { return *m_pCommunicationSettings; }
    const ATCmdSettings& GetATCmdSettings() const { return *m_pATCmdSettings; }
    const InfoSettings& GetInfoSettings() const { return *m_pInfoSettings; }
    const ConnectionSettings& GetConnectionSettings() const { return *m_pConnectionSettings; }
    const MessagesSettings& GetMessagesSettings() const { return *m_pMessagesSettings; }
    const ContactsSettings& GetContactsSettings() const { return *m_pContactsSettings; }
    const EventsSettings& GetEventsSettings() const { return *m_pEventsSettings; }
    const TodosSettings& GetTodosSettings() const { return *m_pTodosSettings; }
    const FilesSettings& GetFilesSettings() const { return *m_pFilesSettings; }
    const VoiceCallsSettings& GetVoiceCallsSettings() const { return *m_pVoiceCallsSettings; }

    // Whether the network selection `mode`, with automatic acquisition, can
    // be set on this model: it says it has the selection, its command and
    // numbers for both modes.
    bool CanSetNetworkSelection(NetworkSelectionMode mode) const;

    // Set once by the model reader, right after construction.
    void SetNames(const TString<wchar_t>& fullName, const TString<wchar_t>& manufacturerName,
                  const TString<wchar_t>& modelName);

    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

private:
    TString<wchar_t> m_strFullName;
    TString<wchar_t> m_strManufacturerName;
    TString<wchar_t> m_strModelName;
    SettingsList m_SettingsList;
    Toolkit::smart_ptr<DeviceSettings, Toolkit::smart_ptr_policy> m_pDeviceSettings;
    Toolkit::smart_ptr<CommunicationSettings, Toolkit::smart_ptr_policy> m_pCommunicationSettings;
    Toolkit::smart_ptr<ATCmdSettings, Toolkit::smart_ptr_policy> m_pATCmdSettings;
    Toolkit::smart_ptr<InfoSettings, Toolkit::smart_ptr_policy> m_pInfoSettings;
    Toolkit::smart_ptr<ConnectionSettings, Toolkit::smart_ptr_policy> m_pConnectionSettings;
    Toolkit::smart_ptr<MessagesSettings, Toolkit::smart_ptr_policy> m_pMessagesSettings;
    Toolkit::smart_ptr<ContactsSettings, Toolkit::smart_ptr_policy> m_pContactsSettings;
    Toolkit::smart_ptr<EventsSettings, Toolkit::smart_ptr_policy> m_pEventsSettings;
    Toolkit::smart_ptr<TodosSettings, Toolkit::smart_ptr_policy> m_pTodosSettings;
    Toolkit::smart_ptr<FilesSettings, Toolkit::smart_ptr_policy> m_pFilesSettings;
    Toolkit::smart_ptr<VoiceCallsSettings, Toolkit::smart_ptr_policy> m_pVoiceCallsSettings;
};

typedef Toolkit::smart_ptr<Parameters, Toolkit::smart_ptr_policy> ParametersPtr;

} // namespace Devices
