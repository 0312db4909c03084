// UIGsmSettings::EditProfileController: the delegate of the profile edit
// screen. It holds the profile edited and a working copy the screen
// changes; OK names a new profile so that it takes no stored profile's
// place, copies the edited values over, stores the profile (the stored
// one of its name replaced), makes it the selected modem's default when it
// is new or is that default already, and closes the screen; Cancel closes
// it storing nothing. GUI thread only; held by whoever started the edit
// until the next one.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "connection/ConnectionProfile.h"

namespace UIGsmSettings {

// Stores `profile` in place of the stored user profile of its name. When
// the store refuses the new one after the old one was deleted, the old one
// is put back (logged): a failed save must not lose the user's profile.
// False when `profile` was not stored.
bool ReplaceUserProfile(const Connection::ConnectionProfilePtr& profile);

class EditProfileController : public UIKit::IDelegate
{
public:
    enum EditMode
    {
        EDIT_NEW_IN_SEQUENCE = 2,
        EDIT_NEW = 3,
        EDIT_EXISTING = 4,
    };

    explicit EditProfileController(Connection::ConnectionProfilePtr profile);
    ~EditProfileController() override;

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    virtual bool AllowCancel() const { return true; }

    // A new profile's name, numbered when stored profiles contain it
    // (ignoring case): "Internet" with "Internet" stored becomes
    // "Internet (1)". The number is raised until no stored profile has the
    // name, so a new profile never replaces a stored one.
    void NormalizeProfile();

    Connection::ConnectionProfilePtr m_pProfile;
    Connection::ConnectionProfilePtr m_pEditedProfile;
    int m_mode;

    static const wchar_t* const c_szScreenName;
    static const wchar_t* const c_szSettingsScreen;
};

} // namespace UIGsmSettings
