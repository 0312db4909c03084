// The application object's preferences: missing dictionaries and keys read
// as false, and the autostart entry written when asked for, never removed.
#include "app/App.h"
#include "preferences/AppPreferences.h"
#include "support/ProgramFoldersScope.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/SystemStartUp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace kxtest {
namespace {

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
        std::function<bool(const UITandle::App&)> read;
    };
    const Case cases[] = {
        {"App", "ShowMinimized", [](const UITandle::App& app) { return app.IsShowMinimized(); }},
        {"Logs", "StreamLogs", [](const UITandle::App& app) { return app.GetStreamLogsValue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ProgramFoldersScope folders;
        UITandle::App app;
        EXPECT_FALSE(c.read(app)) << "no dictionary";
        SetBool(c.dictionary, "Other", true);
        EXPECT_FALSE(c.read(app)) << "no key";
        SetBool(c.dictionary, c.key, true);
        EXPECT_TRUE(c.read(app));
        SetBool(c.dictionary, c.key, false);
        EXPECT_FALSE(c.read(app));
    }
}

TEST(ShellPreferencesTest, AutomaticRunWritesTheEntryAndNeverRemovesIt)
{
    ProgramFoldersScope folders;
    UITandle::App app;
    const std::string entry = Toolkit::UTF8::ToUTF8(Toolkit::SystemStartUp::GetEntryPath());
    app.CheckAutomaticRun();
    EXPECT_FALSE(Toolkit::SystemStartUp().IsAutoStart()) << "not asked for";

    SetBool("App", "LaunchAppWhenSystemStartUp", true);
    app.CheckAutomaticRun();
    EXPECT_TRUE(Toolkit::SystemStartUp().IsAutoStart());
    // An entry that exists is left as it is.
    WriteFile(entry, "[Desktop Entry]\nName=mine\n");
    app.CheckAutomaticRun();
    EXPECT_EQ("[Desktop Entry]\nName=mine\n", ReadFile(entry));

    SetBool("App", "LaunchAppWhenSystemStartUp", false);
    app.CheckAutomaticRun();
    EXPECT_TRUE(Toolkit::SystemStartUp().IsAutoStart()) << "false removes nothing";
}

} // namespace
} // namespace kxtest
