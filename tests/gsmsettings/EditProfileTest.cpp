// The edit controller's OK over the real profile store (SQLite file): the
// naming rule that keeps a new profile from taking a stored one's place,
// and a refused save that must not lose the stored profile (the store made
// to refuse by a trigger of the file's own).
#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/Instance.h"

#include "support/ConnectionTestSupport.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Connection::ConnectionProfile;
using Connection::ConnectionProfileList;
using Connection::ConnectionProfilePtr;
using UIGsmSettings::CPSettingsControler;
using UIGsmSettings::EditProfileController;

class EditProfileTest : public ::testing::Test
{
protected:
    EditProfileTest()
    {
        m_Folders.BuildOperatorDatabase();
        m_pProfiles.reset(new kxtest::SingletonScope<Connection::ConnectionProfilesManager>(
            Connection::ConnectionProfilesManager::Create()));
        m_pSettings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        m_pController.reset(new kxtest::SingletonScope<CPSettingsControler>(new CPSettingsControler()));
    }

    static ConnectionProfilePtr Profile(const std::wstring& name, const wchar_t* apn)
    {
        ConnectionProfilePtr profile(new ConnectionProfile(TString<wchar_t>(name)));
        profile->SetAPN(apn);
        return profile;
    }
    ConnectionProfileList Stored()
    {
        ConnectionProfileList list;
        (*m_pController)->GetUserProfiles(list);
        return list;
    }
    std::vector<std::wstring> StoredNames()
    {
        std::vector<std::wstring> names;
        for (const ConnectionProfilePtr& p : Stored())
            names.push_back(std::wstring(p->GetName()));
        return names;
    }
    std::wstring StoredApn(const std::wstring& name)
    {
        for (const ConnectionProfilePtr& p : Stored())
            if (std::wstring(p->GetName()) == name)
                return std::wstring(p->GetAPN());
        return L"<none>";
    }
    // OK on the edit screen of a new profile named `name`.
    void SaveNew(const std::wstring& name, const wchar_t* apn)
    {
        EditProfileController edit(Profile(L"", L""));
        edit.m_mode = EditProfileController::EDIT_NEW;
        edit.m_pEditedProfile->SetName(TString<wchar_t>(name));
        edit.m_pEditedProfile->SetAPN(apn);
        edit.doFlush();
    }

    kxtest::WxScope m_Wx;
    kxtest::ConnectionFolders m_Folders;
    std::unique_ptr<kxtest::SingletonScope<Connection::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> m_pSettings;
    std::unique_ptr<kxtest::SingletonScope<CPSettingsControler>> m_pController;
};

// A new profile is numbered when stored names contain its name (case
// ignored), the number raised past every stored name: it never replaces a
// stored profile.
TEST_F(EditProfileTest, ANewProfileTakesAFreeName)
{
    struct Case
    {
        std::vector<std::wstring> stored;
        std::wstring name;
        std::wstring expected;
    };
    const Case cases[] = {
        {{}, L"Internet", L"Internet"},
        {{L"Internet"}, L"Internet", L"Internet (1)"},
        {{L"Internet", L"Internet (1)"}, L"Internet", L"Internet (2)"},
        {{L"My internet"}, L"Internet", L"Internet (1)"},
        {{L"My internet"}, L"NET", L"NET (1)"},
        {{L"Internet (2)"}, L"Internet", L"Internet (1)"},
        // The count gives "Internet (1)", which is stored: the next number.
        {{L"Internet (1)"}, L"Internet", L"Internet (2)"},
        {{L"Other"}, L"Internet", L"Internet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected.begin(), c.expected.end()));
        for (const ConnectionProfilePtr& p : Stored())
            ASSERT_TRUE((*m_pController)->DeleteUserProfile(p));
        for (const std::wstring& name : c.stored)
            ASSERT_TRUE((*m_pController)->CreateUserProfile(Profile(name, L"stored.apn")));
        SaveNew(c.name, L"new.apn");
        EXPECT_EQ(c.stored.size() + 1, Stored().size()) << "a stored profile was replaced";
        EXPECT_EQ(L"new.apn", StoredApn(c.expected));
        for (const std::wstring& name : c.stored)
            EXPECT_EQ(L"stored.apn", StoredApn(name)) << std::string(name.begin(), name.end());
    }
}

// The store refuses the edited profile after the stored one of its name
// was deleted: the stored one is put back, and the log says so.
TEST_F(EditProfileTest, ARefusedSaveKeepsTheStoredProfile)
{
    ASSERT_TRUE((*m_pController)->CreateUserProfile(Profile(L"Internet", L"old.apn")));
    kxtest::RunSql(m_Folders.UserFile("User Profiles.kxf"),
                   "CREATE TRIGGER refuse BEFORE INSERT ON UserProfiles WHEN NEW.Apn = 'refused.apn' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EditProfileController edit(Stored().front());
    edit.m_pEditedProfile->SetAPN(L"refused.apn");
    edit.doFlush();
    ASSERT_EQ(std::vector<std::wstring>{L"Internet"}, StoredNames());
    EXPECT_EQ(L"old.apn", StoredApn(L"Internet"));
    EXPECT_TRUE(kxtest::Log().Contains(L"put back"));

    // Accepted values replace it.
    EditProfileController again(Stored().front());
    again.m_pEditedProfile->SetAPN(L"new.apn");
    again.doFlush();
    EXPECT_EQ(L"new.apn", StoredApn(L"Internet"));
}

} // namespace
