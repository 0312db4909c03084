// UIGsmSettings::CPSettingsControler: the GSM settings plug-in's one model
// of connection profiles. It knows the default profile of every plugged
// modem (decided when the modem is found, kept per IMEI), follows changes
// of the stored default, forwards profile storage and look-ups to the
// connection library, and tells the plug-in's windows of every change with
// ProfileEvent posted through the dispatcher (never delivered at once: a
// device thread never touches a window).
//
// A singleton made by the plug-in's module; a device listener between
// Start and Stop, a listener of the user settings (through a sink it owns)
// for its whole life. Device callbacks come on the device manager's event
// thread, the rest on the GUI thread; `m_mutex` (recursive) serialises
// every default-profile operation: the user settings call back into
// OnDefaultProfileChanged from within SetDefaultProfile on the same thread.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "connection/ConnectionProfile.h"
#include "connection/UserSettings.h"
#include "device/DeviceEvent.h"
#include "device/DeviceManager.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <utility>
#include <vector>

namespace UIGsmSettings {

class CPSettingsControler : public UIKit::EventDispatcher,
                            public Devices::DeviceEvent,
                            public Connection::UserSettingsEvent
{
public:
    typedef std::vector<std::pair<TString<wchar_t>, TString<wchar_t> > > OperatorList;

    CPSettingsControler();
    ~CPSettingsControler() override;

    // Device events from now on (devices already there are not replayed),
    // and no more.
    void Start();
    void Stop();

    // The cached default of the device; empty when there is none. Adds no
    // entry and asks nobody.
    Connection::ConnectionProfilePtr GetDefaultProfile(unsigned long long imei) const;
    // Makes `profile` the default of the device and SIM (stored), or
    // forgets the device's default when it is empty (nothing stored). Left
    // alone while the selected device has a data connection running.
    void SetDefaultProfile(unsigned long long imei, unsigned long long imsi, Connection::ConnectionProfilePtr profile);

    // The profile store, as the connection library's manager answers.
    void GetUserProfiles(Connection::ConnectionProfileList& profiles) const;
    void GetProfiles(unsigned long long imsi, Connection::ConnectionProfileList& profiles) const;
    void GetProfiles(const TString<wchar_t>& operatorId, Connection::ConnectionProfileList& profiles) const;
    void GetOperators(const TString<wchar_t>& country, OperatorList& operators) const;
    void GetCountries(std::vector<TString<wchar_t> >& countries) const;
    // False (and no event) when the store refuses.
    bool CreateUserProfile(Connection::ConnectionProfilePtr profile);
    bool DeleteUserProfile(Connection::ConnectionProfilePtr profile);

    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDefaultProfileChanged(unsigned long long imei, unsigned long long imsi,
                                 Connection::ConnectionProfilePtr profile) override;

    static Toolkit::smart_ptr<CPSettingsControler, Toolkit::smart_ptr_policy>* s_pInstance;
    static const wxEventType EVT_PROFILE_HAS_HANGED;
    static const wxEventType EVT_PROFILE_NEW;
    static const wxEventType EVT_PROFILE_DELETE;

private:
    void CreateDefaultConnectionProfileForDevice(Devices::Device& device);
    void Post(wxEventType type, const Connection::ConnectionProfilePtr& profile);

    mutable Toolkit::Mutex m_mutex;
    std::map<unsigned long long, Connection::ConnectionProfilePtr> m_defaultProfiles;
    Toolkit::smart_ptr<Connection::UserSettingsEventSink, Toolkit::smart_ptr_policy> m_pSettingsSink;
    // What Start gave the device manager (the singleton's own count), for Stop.
    Devices::DeviceEventPtr m_pListening;
};

typedef Toolkit::smart_ptr<CPSettingsControler, Toolkit::smart_ptr_policy> CPSettingsControlerPtr;

} // namespace UIGsmSettings
