#include "UI/plugins/gsmsettings/CPSettingsControler.h"

#include "UI/plugins/gsmsettings/ProfileEvent.h"
#include "UI/plugins/gsmsettings/SettingItems.h"
#include "connection/ConnectionProfilesManager.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

Toolkit::smart_ptr<CPSettingsControler, Toolkit::smart_ptr_policy>* CPSettingsControler::s_pInstance = nullptr;
const wxEventType CPSettingsControler::EVT_PROFILE_HAS_HANGED = wxNewEventType();
const wxEventType CPSettingsControler::EVT_PROFILE_NEW = wxNewEventType();
const wxEventType CPSettingsControler::EVT_PROFILE_DELETE = wxNewEventType();

namespace {

Connection::ConnectionProfilesManagerPtr Store()
{
    return Toolkit::Instance<Connection::ConnectionProfilesManager>();
}

} // namespace

CPSettingsControler::CPSettingsControler()
    : m_pSettingsSink(new Connection::UserSettingsEventSink(*this))
{
    if (Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>())
        settings->AddListener(m_pSettingsSink.DynamicCast<Connection::UserSettingsEvent>());
}

CPSettingsControler::~CPSettingsControler()
{
    Stop();
    if (Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>())
        settings->RemoveListener(m_pSettingsSink.DynamicCast<Connection::UserSettingsEvent>());
}

void CPSettingsControler::Start()
{
    if (m_pListening)
        return;
    // The singleton's own count: the manager's list shares it.
    CPSettingsControlerPtr self = Toolkit::Instance<CPSettingsControler>();
    if (!self || self.get() != this)
        return;
    Toolkit::smart_ptr<Devices::DeviceManager> devices = Toolkit::Instance<Devices::DeviceManager>();
    if (!devices)
        return;
    m_pListening = self.DynamicCast<Devices::DeviceEvent>();
    devices->AddListener(m_pListening);
}

void CPSettingsControler::Stop()
{
    if (!m_pListening)
        return;
    Devices::DeviceEventPtr listening = m_pListening;
    m_pListening = Devices::DeviceEventPtr();
    if (Toolkit::smart_ptr<Devices::DeviceManager> devices = Toolkit::Instance<Devices::DeviceManager>())
        devices->RemoveListener(listening);
}

Connection::ConnectionProfilePtr CPSettingsControler::GetDefaultProfile(unsigned long long imei) const
{
    Toolkit::MutexLocker lock(m_mutex);
    const auto found = m_defaultProfiles.find(imei);
    return found == m_defaultProfiles.end() ? Connection::ConnectionProfilePtr() : found->second;
}

void CPSettingsControler::SetDefaultProfile(unsigned long long imei, unsigned long long imsi,
                                            Connection::ConnectionProfilePtr profile)
{
    Toolkit::MutexLocker lock(m_mutex);
    // The running connection's profile is not changed under it.
    if (SelectedModemConnected())
        return;
    if (!profile) {
        m_defaultProfiles[imei] = Connection::ConnectionProfilePtr();
        Post(EVT_PROFILE_HAS_HANGED, Connection::ConnectionProfilePtr());
        return;
    }
    Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>();
    if (settings) {
        Connection::ConnectionProfilePtr stored = settings->GetDefaultProfile(imei, imsi);
        if (stored && !(*stored != *profile))
            return;
        // Its listeners (this controller among them) hear of it before it returns.
        settings->SetDefaultProfile(imei, imsi, profile);
    }
    m_defaultProfiles[imei] = profile;
    Post(EVT_PROFILE_HAS_HANGED, profile);
}

void CPSettingsControler::GetUserProfiles(Connection::ConnectionProfileList& profiles) const
{
    if (Connection::ConnectionProfilesManagerPtr store = Store())
        store->GetUserProfiles(profiles);
}

void CPSettingsControler::GetProfiles(unsigned long long imsi, Connection::ConnectionProfileList& profiles) const
{
    if (Connection::ConnectionProfilesManagerPtr store = Store())
        store->GetProfiles(imsi, profiles);
}

void CPSettingsControler::GetProfiles(const TString<wchar_t>& operatorId,
                                      Connection::ConnectionProfileList& profiles) const
{
    if (Connection::ConnectionProfilesManagerPtr store = Store())
        store->GetProfiles(operatorId, profiles);
}

void CPSettingsControler::GetOperators(const TString<wchar_t>& country, OperatorList& operators) const
{
    if (Connection::ConnectionProfilesManagerPtr store = Store())
        store->GetOperators(country, operators);
}

void CPSettingsControler::GetCountries(std::vector<TString<wchar_t> >& countries) const
{
    if (Connection::ConnectionProfilesManagerPtr store = Store())
        store->GetCountries(countries);
}

bool CPSettingsControler::CreateUserProfile(Connection::ConnectionProfilePtr profile)
{
    Connection::ConnectionProfilesManagerPtr store = Store();
    if (!profile || !store || store->CreateUserProfile(profile) != 0)
        return false;
    Post(EVT_PROFILE_NEW, profile);
    return true;
}

bool CPSettingsControler::DeleteUserProfile(Connection::ConnectionProfilePtr profile)
{
    Connection::ConnectionProfilesManagerPtr store = Store();
    if (!profile || !store || store->DeleteUserProfile(profile) != 0)
        return false;
    Post(EVT_PROFILE_DELETE, profile);
    return true;
}

void CPSettingsControler::CreateDefaultConnectionProfileForDevice(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mutex);
    const unsigned long long imei = device.GetUid();
    Connection::ConnectionProfilePtr profile;
    if (Connection::UserSettingsPtr settings = Toolkit::Instance<Connection::UserSettings>())
        profile = settings->GetDefaultProfile(imei, device.GetImsi());
    if (!profile) {
        // The operator's best profile for now; nothing is stored.
        Connection::ConnectionProfileList profiles;
        GetProfiles(device.GetImsi(), profiles);
        if (!profiles.empty())
            profile = profiles.front();
    }
    m_defaultProfiles[imei] = profile;
    Post(EVT_PROFILE_HAS_HANGED, profile);
}

void CPSettingsControler::OnDeviceFound(Devices::Device& device)
{
    CreateDefaultConnectionProfileForDevice(device);
}

void CPSettingsControler::OnDeviceUpdated(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mutex);
    // A known default costs one look-up; an empty one is decided again
    // (the IMSI may have been read since).
    if (!m_defaultProfiles[device.GetUid()])
        CreateDefaultConnectionProfileForDevice(device);
}

void CPSettingsControler::OnDeviceLost(Devices::Device& device)
{
    SetDefaultProfile(device.GetUid(), device.GetImsi(), Connection::ConnectionProfilePtr());
}

void CPSettingsControler::OnDefaultProfileChanged(unsigned long long imei, unsigned long long,
                                                  Connection::ConnectionProfilePtr profile)
{
    Toolkit::MutexLocker lock(m_mutex);
    m_defaultProfiles[imei] = profile;
    Post(EVT_PROFILE_HAS_HANGED, profile);
}

void CPSettingsControler::Post(wxEventType type, const Connection::ConnectionProfilePtr& profile)
{
    ProfileEvent event(type, profile);
    DispatchEvent(event);
}

} // namespace UIGsmSettings
