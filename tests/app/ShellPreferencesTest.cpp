// The application object's preferences: missing dictionaries and keys read
// as false, and the autostart entry written when asked for, never removed;
// the start's options that reach the program's services.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "app/App.h"
#include "comcore/ITransport.h"
#include "preferences/AppPreferences.h"
#include "support/ProgramFoldersScope.h"
#include "support/SettingScope.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/SystemStartUp.h"
#include "toolkit/system/UpdatePackageBound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace kxtest {
namespace {

// A failed ASSERT in this helper marks the test as failed but returns from the helper only, so the
// caller goes on with its next line. Callers keep a ProgramFoldersScope alive around it.
void SetBool(const char* dictionary, const char* key, bool value)
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(dictionary);
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(preferences->Set(key, value));
}

TEST(ShellPreferencesTest, ShowMinimizedAndStreamLogsAreFalseUnlessSet)
{
    struct Case
    {
        const char* dictionary;
        const char* key;
        // A captureless lambda per getter lets one loop put both preferences through the same
        // steps.
        std::function<bool(const UITandle::App&)> read;
    };
    const Case cases[] = {
        {"App", "ShowMinimized", [](const UITandle::App& app) { return app.IsShowMinimized(); }},
        {"Logs", "StreamLogs", [](const UITandle::App& app) { return app.GetStreamLogsValue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case gets its own folders, so the first read finds no dictionary written by the
        // case before. Declared ahead of the application object, they also outlive it.
        ProgramFoldersScope folders;
        SideApp<UITandle::App> app;
        EXPECT_FALSE(c.read(*app)) << "no dictionary";
        // Writing an unrelated key creates the dictionary without the key being read, which
        // separates this miss from the one above.
        SetBool(c.dictionary, "Other", true);
        EXPECT_FALSE(c.read(*app)) << "no key";
        // The same application object is read after each write, so a getter that kept its first
        // answer would fail here.
        SetBool(c.dictionary, c.key, true);
        EXPECT_TRUE(c.read(*app));
        // A stored false has to read as false too: the key's presence alone must not count as
        // true.
        SetBool(c.dictionary, c.key, false);
        EXPECT_FALSE(c.read(*app));
    }
}

TEST(ShellPreferencesTest, AutomaticRunWritesTheEntryAndNeverRemovesIt)
{
    ProgramFoldersScope folders;
    SideApp<UITandle::App> app;
    const std::string entry = Toolkit::UTF8::ToUTF8(Toolkit::SystemStartUp::GetEntryPath());
    app->CheckAutomaticRun();
    EXPECT_FALSE(Toolkit::SystemStartUp().IsAutoStart()) << "not asked for";

    SetBool("App", "LaunchAppWhenSystemStartUp", true);
    app->CheckAutomaticRun();
    EXPECT_TRUE(Toolkit::SystemStartUp().IsAutoStart());
    // An entry that exists is left as it is.
    WriteFile(entry, "[Desktop Entry]\nName=mine\n");
    // The text put in the file is not what the program would write, so a rewrite would show in the
    // comparison below.
    app->CheckAutomaticRun();
    EXPECT_EQ("[Desktop Entry]\nName=mine\n", ReadFile(entry));

    SetBool("App", "LaunchAppWhenSystemStartUp", false);
    app->CheckAutomaticRun();
    EXPECT_TRUE(Toolkit::SystemStartUp().IsAutoStart()) << "false removes nothing";
}

// The largest update package the process accepts comes from the
// preference, in MiB; without one, or with one not above 0, 512 MiB.
TEST(ShellPreferencesTest, TheUpdatePackageBoundFollowsThePreference)
{
    // The bound is shared by the whole process through static calls, so this scope encloses the
    // loop, in which each pass changes it.
    SettingScope<Toolkit::UpdatePackageBound> restored{Toolkit::UpdatePackageBound()};
    struct Case
    {
        const char* what;
        int preference; // -1: not written
        unsigned long long bytes;
    };
    // The negative case uses -5 because -1 already means "not written". 2048 MiB is 2147483648
    // bytes, one more than a signed 32-bit integer holds, hence the ULL factor.
    const Case cases[] = {
        {"no preference", -1, 512ULL * 1024 * 1024},
        {"1 MiB", 1, 1024 * 1024},
        {"2048 MiB", 2048, 2048ULL * 1024 * 1024},
        {"0", 0, 512ULL * 1024 * 1024},
        {"negative", -5, 512ULL * 1024 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFoldersScope folders;
        // 3 MiB is the expected result of no case: if applying the preference did nothing, the
        // check would read 3145728 and fail, even where the default is expected.
        Toolkit::UpdatePackageBound odd;
        odd.maxMiB = 3;
        Toolkit::UpdatePackageBound::Set(odd);
        if (c.preference != -1) {
            Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("LiveUpdate");
            ASSERT_TRUE(preferences);
            ASSERT_TRUE(preferences->Set("MaxPackageSize", c.preference));
        }
        SideApp<UITandle::App> app;
        app->ApplyUpdatePackageBound();
        EXPECT_EQ(c.bytes, Toolkit::UpdatePackageBound::MaxPackageSize());
    }
}

// The options of the start's second phase: "-stream" dumps the modems'
// traffic whatever the preference says (the preference alone does too),
// "-bundle" picks the common description file's bundle, "-mspath" and
// "-cdpath" the folders of the modem's storage and its drive.
TEST(ShellPreferencesTest, StartOptionsReachTheServices)
{
    struct Case
    {
        const char* what;
        std::vector<const wchar_t*> arguments;
        int preference; // -1: not written
        bool streamed;
    };
    const Case cases[] = {
        {"nothing", {}, -1, false},
        {"the option", {L"-stream"}, -1, true},
        {"the option against the preference", {L"-stream"}, 0, true},
        {"the preference", {}, 1, true},
        {"the preference off", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFoldersScope folders;
        SingletonScope<UIKit::ConfDataFile> conf(new UIKit::ConfDataFile);
        // Three states in one integer: -1 leaves the key out, 0 stores false, 1 stores true.
        if (c.preference >= 0)
            SetBool("Logs", "StreamLogs", c.preference == 1);
        // The flag starts as the opposite of the expected result, so the start has to set it in
        // both directions. With no option and no preference, it begins on and must end off.
        ComCore::ITransport::EnableStreamLogs(!c.streamed);
        std::vector<const wchar_t*> argv = {L"ArdentoneQuorrel"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SideApp<UITandle::App> app;
        app->m_pVersion = Toolkit::smart_ptr<Toolkit::Version>(new Toolkit::Version(UITandle::App::c_szVersion));
        // The parser is built after the insert, which may move the vector's storage and leave an
        // earlier data() pointer dangling.
        app->m_pCmdLineParser = Toolkit::smart_ptr<Toolkit::CmdLineParser>(
            new Toolkit::CmdLineParser(static_cast<int>(argv.size()), argv.data()));
        ASSERT_TRUE(app->ApplicationStartInit());
        EXPECT_EQ(c.streamed, ComCore::ITransport::s_evtEnableLogs.Wait(0));
    }
    // The flag is static and outlives the loop, so it is put off before the next start.
    ComCore::ITransport::EnableStreamLogs(false);

    ProgramFoldersScope folders;
    SingletonScope<UIKit::ConfDataFile> conf(new UIKit::ConfDataFile);
    const wchar_t* argv[] = {L"ArdentoneQuorrel", L"-bundle", L"lite", L"-mspath", L"/media/kx-storage",
                             L"-cdpath", L"/media/kx-cdrom"};
    SideApp<UITandle::App> app;
    app->m_pVersion = Toolkit::smart_ptr<Toolkit::Version>(new Toolkit::Version(UITandle::App::c_szVersion));
    // 7 is the program's name plus three pairs of option and value; it changes with the array.
    app->m_pCmdLineParser = Toolkit::smart_ptr<Toolkit::CmdLineParser>(new Toolkit::CmdLineParser(7, argv));
    ASSERT_TRUE(app->ApplicationStartInit());
    EXPECT_EQ(L"lite", std::wstring(conf->GetBundleSelector()));
    // The description is loaded after the start, when the selector is already set, so the list
    // below shows the bundle chosen by the option.
    conf->LoadFromFile(Toolkit::UTF8::ToUNICODE(KX_SAMPLE_CDF));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<TString<wchar_t>>{L"CommonCtrls.plugin", L"Wifi3GConnect.plugin", L"GsmConnect.plugin"}),
              conf->GetGipFilterList())
        << "the lite bundle";
    EXPECT_EQ(L"/media/kx-storage", std::wstring(folders.Paths().m_strMassStorageDataPath));
    EXPECT_EQ(L"/media/kx-cdrom", std::wstring(folders.Paths().m_strCdRomPath));
}

} // namespace
} // namespace kxtest
