// The GSM settings' profile controller over the real connection library:
// each modem's default decided when it is found (stored default, else the
// operator's best profile, else none), a user's choice stored and told
// twice, a repeat told not at all, a lost modem forgotten but its stored
// default kept, and the profile store's events. Events are read as a window
// gets them: queued copies processed on this thread.
#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/ProfileEvent.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

#include "support/ConnectionTestSupport.h"
#include "support/SingletonScope.h"
#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Connection::ConnectionProfile;
using Connection::ConnectionProfileList;
using Connection::ConnectionProfilePtr;
using UIGsmSettings::CPSettingsControler;

const unsigned long long c_uImei = 358000000000001ULL;
const unsigned long long c_uImsi = 262011234567890ULL;
// A SIM of a network without profiles in the operator database.
const unsigned long long c_uForeignImsi = 999991234567890ULL;

std::string NarrowText(const TString<wchar_t>& text)
{
    return std::string(text.begin(), text.end());
}

// The events a window gets, as "<kind> <profile name or ->".
class EventLog : public wxEvtHandler
{
public:
    explicit EventLog(CPSettingsControler& controller) : m_Controller(controller)
    {
        for (wxEventType type : {CPSettingsControler::EVT_PROFILE_HAS_HANGED, CPSettingsControler::EVT_PROFILE_NEW,
                                 CPSettingsControler::EVT_PROFILE_DELETE})
            Connect(type, wxCommandEventHandler(EventLog::OnEvent));
        m_Controller.AddListener(this);
    }
    ~EventLog() override { m_Controller.RemoveListener(this); }

    // The events queued since the last call.
    std::vector<std::string> Take()
    {
        // One queued event per call: as many calls as there are events.
        for (int n = 0; n < 100 && m_pendingEvents && !m_pendingEvents->IsEmpty(); ++n)
            ProcessPendingEvents();
        std::vector<std::string> taken;
        taken.swap(m_Lines);
        return taken;
    }
    ConnectionProfilePtr Last() const { return m_pLast; }

private:
    void OnEvent(wxCommandEvent& event)
    {
        // The queued copy must still carry the profile.
        UIGsmSettings::ProfileEvent* profileEvent = dynamic_cast<UIGsmSettings::ProfileEvent*>(&event);
        ASSERT_NE(nullptr, profileEvent);
        m_pLast = profileEvent->GetProfile();
        const wxEventType type = event.GetEventType();
        const char* kind = type == CPSettingsControler::EVT_PROFILE_HAS_HANGED ? "default"
                           : type == CPSettingsControler::EVT_PROFILE_NEW      ? "new"
                                                                               : "delete";
        m_Lines.push_back(std::string(kind) + " " + (m_pLast ? NarrowText(m_pLast->GetName()) : "-"));
    }

    CPSettingsControler& m_Controller;
    std::vector<std::string> m_Lines;
    ConnectionProfilePtr m_pLast;
};

class ProfileControllerTest : public ::testing::Test
{
protected:
    ProfileControllerTest()
    {
        m_Folders.BuildOperatorDatabase();
        m_pProfiles.reset(new kxtest::SingletonScope<Connection::ConnectionProfilesManager>(
            Connection::ConnectionProfilesManager::Create()));
        m_pSettings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        m_pController.reset(new CPSettingsControler());
        m_pEvents.reset(new EventLog(*m_pController));
    }
    ~ProfileControllerTest() override
    {
        m_pEvents.reset();
        m_pController.reset();
    }

    Connection::UserSettings& Settings() { return **m_pSettings; }
    ConnectionProfileList UserProfiles()
    {
        ConnectionProfileList list;
        m_pController->GetUserProfiles(list);
        return list;
    }
    ConnectionProfileList OperatorProfiles(unsigned long long imsi)
    {
        ConnectionProfileList list;
        m_pController->GetProfiles(imsi, list);
        return list;
    }
    static ConnectionProfilePtr Profile(const wchar_t* name, const wchar_t* apn)
    {
        ConnectionProfilePtr profile(new ConnectionProfile(name));
        profile->SetAPN(apn);
        return profile;
    }

    kxtest::WxScope m_Wx;
    kxtest::ConnectionFolders m_Folders;
    std::unique_ptr<kxtest::SingletonScope<Connection::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> m_pSettings;
    std::unique_ptr<CPSettingsControler> m_pController;
    std::unique_ptr<EventLog> m_pEvents;
};

// Found: the operator's best profile becomes the default (stored by the
// library as a user profile); a SIM without profiles, or none read yet,
// has none, and is decided again at each update until one is found.
TEST_F(ProfileControllerTest, AFoundModemGetsItsDefault)
{
    const ConnectionProfileList best = OperatorProfiles(c_uImsi);
    ASSERT_FALSE(best.empty()) << "the operator database has no profile for 262-01";

    Devices::Device modem(c_uImei);
    modem.SetImsi(c_uImsi);
    m_pController->OnDeviceFound(modem);
    EXPECT_EQ(std::vector<std::string>{"default " + NarrowText(best.front()->GetName())}, m_pEvents->Take());
    ASSERT_TRUE(m_pController->GetDefaultProfile(c_uImei));
    EXPECT_EQ(best.front()->GetAPN(), m_pController->GetDefaultProfile(c_uImei)->GetAPN());
    // A known default costs an update nothing.
    m_pController->OnDeviceUpdated(modem);
    EXPECT_TRUE(m_pEvents->Take().empty());

    struct Case
    {
        const char* name;
        unsigned long long imsi;
    };
    const Case without[] = {{"SIM not read yet", 0}, {"network without profiles", c_uForeignImsi}};
    unsigned long long imei = c_uImei + 1;
    for (const Case& c : without) {
        SCOPED_TRACE(c.name);
        Devices::Device other(imei++);
        other.SetImsi(c.imsi);
        m_pController->OnDeviceFound(other);
        EXPECT_EQ(std::vector<std::string>{"default -"}, m_pEvents->Take());
        EXPECT_FALSE(m_pController->GetDefaultProfile(other.GetUid()));
        m_pController->OnDeviceUpdated(other);
        EXPECT_EQ(std::vector<std::string>{"default -"}, m_pEvents->Take()) << "decided again at the update";
        // The IMSI read: the next update finds the operator's profile.
        other.SetImsi(c_uImsi);
        m_pController->OnDeviceUpdated(other);
        EXPECT_EQ(std::vector<std::string>{"default " + NarrowText(best.front()->GetName())}, m_pEvents->Take());
    }
    EXPECT_FALSE(m_pController->GetDefaultProfile(c_uImei + 100)) << "an IMEI never seen";
}

// A user's choice is stored and told twice (the store's own notice and the
// controller's); the same profile again changes and tells nothing; a lost
// modem empties the entry but keeps the stored default, found again it has
// it back.
TEST_F(ProfileControllerTest, AChosenDefaultIsStoredAndSurvivesTheModemsLoss)
{
    Devices::Device modem(c_uImei);
    modem.SetImsi(c_uImsi);
    m_pController->OnDeviceFound(modem);
    m_pEvents->Take();

    const ConnectionProfilePtr mine = Profile(L"Mine", L"mine.apn");
    m_pController->SetDefaultProfile(c_uImei, c_uImsi, mine);
    EXPECT_EQ((std::vector<std::string>{"default Mine", "default Mine"}), m_pEvents->Take());
    ASSERT_TRUE(Settings().GetStoredDefaultProfile(c_uImei, c_uImsi));
    EXPECT_EQ(L"Mine", Settings().GetStoredDefaultProfile(c_uImei, c_uImsi)->GetName());

    m_pController->SetDefaultProfile(c_uImei, c_uImsi, Profile(L"Mine", L"mine.apn"));
    EXPECT_TRUE(m_pEvents->Take().empty()) << "an unchanged default is told";

    m_pController->OnDeviceLost(modem);
    EXPECT_EQ(std::vector<std::string>{"default -"}, m_pEvents->Take());
    EXPECT_FALSE(m_pController->GetDefaultProfile(c_uImei));
    ASSERT_TRUE(Settings().GetStoredDefaultProfile(c_uImei, c_uImsi)) << "the loss removed the stored default";

    m_pController->OnDeviceFound(modem);
    EXPECT_EQ(std::vector<std::string>{"default Mine"}, m_pEvents->Take());
    ASSERT_TRUE(m_pController->GetDefaultProfile(c_uImei));
    EXPECT_EQ(L"mine.apn", m_pController->GetDefaultProfile(c_uImei)->GetAPN());
}

// The profile store: a created and a deleted user profile are told; what
// the store refuses returns false and tells nothing.
TEST_F(ProfileControllerTest, TheStoreTellsWhatItDid)
{
    const ConnectionProfilePtr mine = Profile(L"Mine", L"mine.apn");
    EXPECT_TRUE(m_pController->CreateUserProfile(mine));
    EXPECT_EQ(std::vector<std::string>{"new Mine"}, m_pEvents->Take());
    EXPECT_EQ(1u, UserProfiles().size());

    EXPECT_FALSE(m_pController->CreateUserProfile(ConnectionProfilePtr()));
    EXPECT_TRUE(m_pEvents->Take().empty());

    EXPECT_TRUE(m_pController->DeleteUserProfile(mine));
    EXPECT_EQ(std::vector<std::string>{"delete Mine"}, m_pEvents->Take());
    EXPECT_TRUE(UserProfiles().empty());
    EXPECT_FALSE(m_pController->DeleteUserProfile(ConnectionProfilePtr()));
    EXPECT_TRUE(m_pEvents->Take().empty());

    std::vector<TString<wchar_t>> countries;
    m_pController->GetCountries(countries);
    EXPECT_NE(countries.end(), std::find(countries.begin(), countries.end(), TString<wchar_t>(L"262")));
}

// A handler registered twice gets each event once.
TEST_F(ProfileControllerTest, AHandlerRegisteredTwiceHearsOnce)
{
    m_pController->AddListener(m_pEvents.get());
    m_pController->SetDefaultProfile(c_uImei, c_uImsi, ConnectionProfilePtr());
    EXPECT_EQ(std::vector<std::string>{"default -"}, m_pEvents->Take());
}

} // namespace
