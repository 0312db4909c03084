// The software-only automatic check thread with short waits: a first run
// asks its first check once its first second has passed and, once the result is
// known, plans the next one a period later in "DateTimeCheck"; with the
// result known, a planned time that has passed asks a further check and
// plans the one after; Stop ends a long wait at once. The settings'
// defaults and server addresses.
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/lite/BackgroundProcess.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "preferences/AppPreferences.h"
#include "support/SettingScope.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "toolkit/core/UTF8.h"
#include "uitoolkit/NavigationFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using UILiveUpdate::BackgroundProcess;
using UILiveUpdate::ILiveUpdateSettings;
using UILiveUpdate::MainControler;

// Counts the thread's two events as the GUI loop handles them.
class Heard : public wxEvtHandler
{
public:
    Heard()
    {
        Bind(wxEventTypeTag<wxCommandEvent>(MainControler::EVT_AUTO_CHECK), [this](wxCommandEvent&) { ++checks; });
        Bind(wxEventTypeTag<wxCommandEvent>(MainControler::EVT_NEWUPDATE_DETECTED), [this](wxCommandEvent& e) {
            auto* notice = dynamic_cast<UILiveUpdate::UINewUpdateEvent*>(&e);
            ++reminders;
            lastAvailable = notice && notice->m_bUpdateAvailable;
        });
    }
    // Runs the GUI loop until `condition` holds.
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return kxtest::PumpUntil(condition, deadline);
    }
    std::atomic<int> checks{0};
    std::atomic<int> reminders{0};
    bool lastAvailable = false;
};

UILiveUpdate::ScreenDelays Short()
{
    UILiveUpdate::ScreenDelays d;
    d.checkFirstPass = 50;
    d.checkFirstAfter = 0;
    d.checkAfterRequest = 300000;
    d.checkIdlePass = 50;
    return d;
}

class CheckThreadTest : public ::testing::Test
{
protected:
    // The display first: the toolkit's objects look for it.
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        nav.reset(new kxtest::NavigationFixture);
    }
    Preferences::AppPreferencesPtr Prefs() { return Preferences::AppPreferences::Open("LiveUpdate"); }
    // Seconds from now to the stored next check.
    long long NextInSeconds()
    {
        ILiveUpdateSettings::DateTimePtr next;
        settings.GetNextDateTime(next);
        return next->GetTotalSecondes(ILiveUpdateSettings::DateTimePtr(new Toolkit::DateTime));
    }

    std::unique_ptr<kxtest::NavigationFixture> nav;
    kxtest::SettingScope<UILiveUpdate::ScreenDelays> delays{Short()};
    ILiveUpdateSettings settings;
    Heard heard;
};

TEST_F(CheckThreadTest, AFirstRunAsksOnceThenPlansTheNextCheckAPeriodLater)
{
    Prefs()->Set("UpdateChecking", true);
    BackgroundProcess thread(false, 24);
    thread.AddListener(&heard);
    thread.Start();
    ASSERT_TRUE(heard.Until([&] { return heard.checks == 1; }));
    EXPECT_EQ(0, heard.reminders.load());
    thread.SetUpdateAvailable(true);
    thread.SetUpdate(true);
    ASSERT_TRUE(heard.Until([&] { return heard.reminders >= 2; }));
    EXPECT_TRUE(heard.lastAvailable);
    EXPECT_NEAR(24 * 3600, NextInSeconds(), 10);
    EXPECT_EQ(1, heard.checks.load());
    thread.Stop();
    thread.RemoveListener(&heard);
}

TEST_F(CheckThreadTest, APlannedTimeThatHasPassedAsksAFurtherCheck)
{
    Prefs()->Set("UpdateChecking", true);
    // Planned two hours ago.
    const wxDateTime then = wxDateTime::Now() - wxTimeSpan::Hours(2);
    Prefs()->Set("DateTimeCheck", TString<char>(then.Format("%Y-%m-%d %H:%M:%S").utf8_str().data()));
    BackgroundProcess thread(true, 24);
    thread.AddListener(&heard);
    thread.Start();
    ASSERT_TRUE(heard.Until([&] { return heard.checks == 1; }));
    EXPECT_NEAR(24 * 3600, NextInSeconds(), 10);
    // Planned a period on: no further check while it has not come.
    ASSERT_TRUE(heard.Until([&] { return heard.reminders >= 5; }));
    EXPECT_EQ(1, heard.checks.load());
    thread.Stop();
    thread.RemoveListener(&heard);
}

TEST_F(CheckThreadTest, StopEndsALongWaitAtOnce)
{
    UILiveUpdate::ScreenDelays d = Short();
    d.checkIdlePass = 3600000;
    kxtest::SettingScope<UILiveUpdate::ScreenDelays> idle(d);
    Prefs()->Set("UpdateChecking", false);
    BackgroundProcess thread(false, 24);
    thread.Start();
    ASSERT_TRUE(kxtest::WaitFor([&] { return thread.IsRunning(); }));
    const auto start = std::chrono::steady_clock::now();
    thread.Stop();
    EXPECT_LT(kxtest::ElapsedMs(start), 2000);
    EXPECT_FALSE(thread.IsRunning());
}

TEST_F(CheckThreadTest, SettingsDefaultsAndServerAddresses)
{
    bool on = false, resume = false, pending = true;
    int hours = 0;
    ILiveUpdateSettings::LiveUpdateMode mode = ILiveUpdateSettings::TestWithChecking;
    TString<wchar_t> last = L"x", script, production, test;
    settings.GetUpdateCheckValue(on);
    settings.GetUpdateValues(hours, resume);
    settings.GetDownloadMode(mode);
    settings.GetLastVersion(last);
    settings.GetDownloadPending(pending);
    settings.GetServerScriptName(script);
    settings.GetUrlProduction(production);
    EXPECT_TRUE(on);
    EXPECT_EQ(24, hours);
    EXPECT_TRUE(resume);
    EXPECT_EQ(ILiveUpdateSettings::Production, mode);
    EXPECT_TRUE(last.empty());
    EXPECT_FALSE(pending);
    EXPECT_EQ(L"update.txt", script);
    EXPECT_EQ(0u, production.find(L"https://"));
    EXPECT_EQ(production.size() - 24, production.find(L"/quorrel/prod/vardo/win/"));
    // A missing "DateTimeCheck" reads as now.
    EXPECT_NEAR(0, NextInSeconds(), 2);

    struct Row
    {
        const wchar_t* stored;
        const wchar_t* read;
    };
    const Row rows[] = {
        {L"https://127.0.0.1:4443/q", L"https://127.0.0.1:4443/q/linux/"},
        {L"https://127.0.0.1:4443/q/", L"https://127.0.0.1:4443/q//linux/"},
    };
    for (const Row& row : rows) {
        Prefs()->Set("UrlTest", TString<wchar_t>(row.stored));
        settings.GetUrlTest(test);
        EXPECT_EQ(TString<wchar_t>(row.read), test);
    }
    settings.SetUpdateFrequencyValue(48);
    settings.SetDownloadMode(ILiveUpdateSettings::TestWithoutChecking);
    settings.GetUpdateFrequencyValue(hours);
    settings.GetDownloadMode(mode);
    EXPECT_EQ(48, hours);
    EXPECT_EQ(ILiveUpdateSettings::TestWithoutChecking, mode);
}

} // namespace
