// The GSM settings' profile work over the real store (SQLite files in a
// temporary folder, the sample operator database).
//
// The naming rule of a new profile among 1,000 stored ones (the store read
// and every name compared). A default change as a row click makes it: the
// profile controller stores it through the connection library (the user
// profile deleted and written again, the default's preference row) and
// both of its events are handled by a window's handler; beside it, the
// sqlite3 tool writing the same rows of the same files (process start
// included, as any caller of the tool pays it). Wall time per change.
#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"

#include "support/ConnectionTestSupport.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "support/WxInit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Connection::ConnectionProfile;
using Connection::ConnectionProfilePtr;
using UIGsmSettings::CPSettingsControler;

const unsigned long long c_uImei = 358000000000042ULL;
const unsigned long long c_uImsi = 262011234567890ULL;

// A window's handler of the controller's default-changed events.
class Listener : public wxEvtHandler
{
public:
    Listener() { Connect(CPSettingsControler::EVT_PROFILE_HAS_HANGED, wxCommandEventHandler(Listener::OnEvent)); }
    void Drain()
    {
        for (int n = 0; n < 8 && m_pendingEvents && !m_pendingEvents->IsEmpty(); ++n)
            ProcessPendingEvents();
    }
    int handled = 0;

private:
    void OnEvent(wxCommandEvent&) { ++handled; }
};

// The store, the user settings and the controller in their own folders.
class Store
{
public:
    Store()
    {
        m_Folders.BuildOperatorDatabase();
        m_pProfiles.reset(new kxtest::SingletonScope<Connection::ConnectionProfilesManager>(
            Connection::ConnectionProfilesManager::Create()));
        m_pSettings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        m_pController.reset(new kxtest::SingletonScope<CPSettingsControler>(new CPSettingsControler()));
        (*m_pController)->AddListener(&m_Listener);
    }
    ~Store() { (*m_pController)->RemoveListener(&m_Listener); }

    CPSettingsControler& Controller() { return **m_pController; }
    static ConnectionProfilePtr Profile(const std::wstring& name)
    {
        ConnectionProfilePtr profile(new ConnectionProfile(TString<wchar_t>(name)));
        profile->SetAPN(L"internet.kx.test");
        return profile;
    }

    kxtest::WxScope m_Wx;
    kxtest::ConnectionFolders m_Folders;
    Listener m_Listener;
    std::unique_ptr<kxtest::SingletonScope<Connection::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> m_pSettings;
    std::unique_ptr<kxtest::SingletonScope<CPSettingsControler>> m_pController;
};

void BM_NamingRuleAmong1000(benchmark::State& state)
{
    Store store;
    store.Controller().CreateUserProfile(Store::Profile(L"Internet"));
    for (int i = 1; i < 1000; ++i)
        store.Controller().CreateUserProfile(Store::Profile(L"Profile " + std::to_wstring(i)));
    for (auto _ : state) {
        UIGsmSettings::EditProfileController edit(Store::Profile(L"Internet"));
        edit.NormalizeProfile();
        benchmark::DoNotOptimize(edit.m_pProfile->GetName());
    }
}
BENCHMARK(BM_NamingRuleAmong1000)->Unit(benchmark::kMillisecond);

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Two profiles made the default in turn; then sqlite3 writing the same
// rows (the user profile deleted and inserted again, the preference row
// updated) in the same files, in the same run.
void BM_DefaultChangeBesideSqlite(benchmark::State& state)
{
    Store store;
    const ConnectionProfilePtr profiles[] = {Store::Profile(L"Home"), Store::Profile(L"Work")};
    for (const ConnectionProfilePtr& p : profiles)
        store.Controller().CreateUserProfile(p);
    const std::string userProfiles = store.m_Folders.UserFile("User Profiles.kxf");
    const std::string preferences = store.m_Folders.UserFile("configuration.kxf");
    store.Controller().SetDefaultProfile(c_uImei, c_uImsi, profiles[0]);
    store.m_Listener.Drain();
    const std::string rows = "BEGIN; CREATE TEMP TABLE t AS SELECT * FROM UserProfiles WHERE Name = 'Work'; "
                             "DELETE FROM UserProfiles WHERE Name = 'Work'; INSERT INTO UserProfiles SELECT * FROM t; "
                             "COMMIT;";
    const std::string preference =
        "UPDATE PreferencesPrefs SET Value = Value WHERE rowid = (SELECT max(rowid) FROM PreferencesPrefs);";
    double ours = 0, theirs = 0;
    int n = 0;
    for (auto _ : state) {
        const int before = store.m_Listener.handled;
        const Clock::time_point start = Clock::now();
        store.Controller().SetDefaultProfile(c_uImei, c_uImsi, profiles[(n + 1) % 2]);
        store.m_Listener.Drain();
        const Clock::time_point mid = Clock::now();
        kxtest::SqliteQuery(userProfiles, rows);
        kxtest::SqliteQuery(preferences, preference);
        const Clock::time_point end = Clock::now();
        if (store.m_Listener.handled - before != 2) {
            state.SkipWithError("a change is told twice");
            break;
        }
        ours += Ms(mid - start);
        theirs += Ms(end - mid);
        state.SetIterationTime(std::chrono::duration<double>(mid - start).count());
        ++n;
    }
    if (n) {
        state.counters["ours_ms"] = ours / n;
        state.counters["sqlite3_ms"] = theirs / n;
        state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    }
}
BENCHMARK(BM_DefaultChangeBesideSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
