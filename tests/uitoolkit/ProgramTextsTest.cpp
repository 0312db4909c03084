// The program's text keys and the stand-ins of the newer ones: the list
// against the keys the sources ask for, and what a pack without a key
// shows.
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "support/WxInit.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

// The quoted "LB_..." keys of every source file but the list's own; the
// month picker's "LB_MONTH_F" + number stands for its twelve keys, and the
// country names ("LB_COUNTRY_" + a code of the operator database) are
// asked for only when the database lists the country.
std::set<std::string> KeysInSources()
{
    std::set<std::string> keys;
    const std::regex quoted("\"(LB_[A-Za-z0-9_]*)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kxtest::SourceTreeFile("sources"))) {
        const std::string path = entry.path().string();
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") ||
            entry.path().filename() == "ProgramTexts.cpp")
            continue;
        const std::string text = kxtest::ReadFile(path);
        for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
            const std::string key = (*m)[1];
            if (key == "LB_COUNTRY_")
                continue;
            if (key == "LB_MONTH_F") {
                for (int month = 1; month <= 12; ++month)
                    keys.insert(key + std::to_string(month));
                continue;
            }
            keys.insert(key);
        }
    }
    return keys;
}

TEST(ProgramTextsTest, TheListHoldsExactlyTheKeysTheSourcesAskFor)
{
    std::set<std::string> listed;
    for (const TString<char>& key : UIKit::ProgramTextKeys())
        EXPECT_TRUE(listed.insert(key.c_str()).second) << "listed twice: " << key.c_str();
    EXPECT_TRUE(std::is_sorted(UIKit::ProgramTextKeys().begin(), UIKit::ProgramTextKeys().end()));
    const std::set<std::string> asked = KeysInSources();
    ASSERT_GT(asked.size(), 100u) << "the sources were not read";
    for (const std::string& key : asked)
        EXPECT_TRUE(listed.count(key)) << "asked for in the sources, missing from the list: " << key;
    for (const std::string& key : listed)
        EXPECT_TRUE(asked.count(key)) << "listed, asked for nowhere: " << key;
    // Every key with a stand-in is one the program asks for.
    for (const char* key : {"LB_CODE_REFUSED", "LB_ICONTACT_DELETE_ONE_DESC", "LB_ICONTACT_DELETE_ONE_TITLE",
                            "LB_LIVEUPDATE_NO_SERVER", "LB_OPEN_FAILED", "LB_OPEN_NO_OPENER",
                            "LB_WIFI_DELETE_PROFILE_DESC", "LB_ICONNECT_ERROR_SUDO_RULE", "LB_SMS_DELETE_ERROR_DESC",
                            "LB_DECIMAL_SEPARATOR", "LB_MONTH_YEAR_SEPARATOR", "LB_SMS_SEND_UNCONFIRMED_DESC",
                            "LB_SMS_WAITING_MODEM", "LB_DATE_FORMAT"}) {
        EXPECT_TRUE(UIKit::HasTextFallback(TString<char>(key))) << key;
        EXPECT_TRUE(listed.count(key)) << key;
    }
}

// A pack with a newer key shows its own text; one without it the text its
// screen had before or the program's English; a key every pack has had
// stays "Missing Label key" when absent, so a broken pack is still seen.
TEST(ProgramTextsTest, APackWithoutANewerKeyGetsItsStandIn)
{
    kxtest::WxScope wx;
    struct Case
    {
        const char* key;
        const wchar_t* own;      // the pack's text; nullptr: the pack lacks the key
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"LB_ICONTACT_DELETE_ONE_DESC", L"Effacer {name} ?", L"Effacer {name} ?"},
        {"LB_ICONTACT_DELETE_ONE_DESC", nullptr, L"Effacer les contacts choisis ?"},
        {"LB_ICONTACT_DELETE_ONE_TITLE", nullptr, L"Effacer des contacts"},
        {"LB_WIFI_DELETE_PROFILE_DESC", nullptr, L"Effacer ce profil ?"},
        {"LB_CODE_REFUSED", nullptr, L""},
        {"LB_LIVEUPDATE_NO_SERVER", nullptr, L"No update server is configured: nothing was asked."},
        {"LB_OPEN_NO_OPENER", nullptr,
         L"The page could not be opened: the program xdg-open (package xdg-utils) is missing."},
        {"LB_OPEN_FAILED", nullptr,
         L"The page could not be opened: the desktop's opener (xdg-open) reported an error."},
        {"LB_OPEN_FAILED", L"Échec", L"Échec"},
        {"LB_SMS_DELETE_ERROR_DESC", nullptr,
         L"The messages could not be deleted: the modem kept them, and so does the list. Try again once the modem "
         L"answers."},
        // Never the dialling's text, which sent the user to the access point name.
        {"LB_ICONNECT_ERROR_SUDO_RULE", nullptr,
         L"sudo refused to start the dial-up program: the connection needs a sudo rule that lets your user start it "
         L"without a password. Help gives the rule in section 2, What you need, under The rights a data "
         L"connection needs."},
        // Numbers, dates and month titles as every culture showed them
        // before (nothing for the date's order: the system locale's date).
        {"LB_DATE_FORMAT", nullptr, L""},
        {"LB_DATE_FORMAT", L"{dd}/{mm}/{yy}", L"{dd}/{mm}/{yy}"},
        {"LB_DECIMAL_SEPARATOR", nullptr, L"."},
        {"LB_DECIMAL_SEPARATOR", L",", L","},
        {"LB_MONTH_YEAR_SEPARATOR", nullptr, L", "},
        {"LB_MONTH_YEAR_SEPARATOR", L" ", L" "},
        {"LB_ICONTACT_DELETE_DESC", nullptr, L"Missing Label key"},
        {"LB_ERROR", nullptr, L"Missing Label key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        UIKit::Appearance a;
        for (const wchar_t* line : {L"LB_ICONTACT_DELETE_DESC \"Effacer les contacts choisis ?\"",
                                    L"LB_ICONTACT_DELETE_TITLE \"Effacer des contacts\"",
                                    L"LB_DELETE_PROFILE_LABEL \"Effacer ce profil ?\""})
            if (std::wstring(line).compare(0, std::strlen(c.key) + 1, Toolkit::UTF8::ToUNICODE(c.key) + L" ") != 0)
                a.ParseStringsDefinitions(line);
        if (c.own)
            a.ParseStringsDefinitions(Toolkit::UTF8::ToUNICODE(c.key) + L" \"" + c.own + L"\"");
        EXPECT_EQ(std::wstring(c.expected), std::wstring(UIKit::TextWithFallback(a, TString<char>(c.key))));
        EXPECT_EQ(c.own != nullptr, a.IsStrExist(TString<char>(c.key))) << "nothing is added to the table";
    }
}

} // namespace
