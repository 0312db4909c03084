// The three dialogues of the saved Wi-Fi profiles, each the delegate of the
// screen it opens: adding and editing on the profile editor, deleting on
// the shared question screen. Each makes the dashboard modal while its
// screen shows and returns to the settings page when it closes. Deleting
// removes the profile from the store, forgets that its network was ever
// connected ("wifi3g.net.cnx.success") and has the network choice refresh.
//
// GUI thread. The favourites item keeps the last controller of each kind
// alive; a controller going takes itself off the screen that still names
// it as delegate.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "wifi/ConnectionProfile.h"

#include <wx/weakref.h>

namespace WifiSettings {

// What the three share: the held profile and the screen they drive.
class ProfileController : public UIKit::IDelegate
{
public:
    ~ProfileController() override;

    // Leaves the modal state, then goes back.
    void doFlush() override;
    void doRollback() override;
    // Modal, then slides to the controller's screen.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    const Wifi::ConnectionProfilePtr& GetProfile() const { return m_pProfile; }

protected:
    ProfileController(Wifi::ConnectionProfilePtr profile, const wchar_t* screenName);
    // Called with the screen before the slide.
    virtual void PrepareScreen(UIKit::ScreenCtrl& screen);
    void Leave();

    Wifi::ConnectionProfilePtr m_pProfile;

private:
    const wchar_t* m_szScreenName;
    wxWeakRef<UIKit::ScreenCtrl> m_pScreen;
};

// A new profile on the editor.
class AddProfileController : public ProfileController
{
public:
    AddProfileController();
    ~AddProfileController() override;

protected:
    void PrepareScreen(UIKit::ScreenCtrl& screen) override;
};

// The row's profile on the editor.
class EditProfileController : public ProfileController
{
public:
    explicit EditProfileController(Wifi::ConnectionProfilePtr profile);
    ~EditProfileController() override;

protected:
    void PrepareScreen(UIKit::ScreenCtrl& screen) override;
};

// The question, then the deletion on OK; a second OK deletes nothing.
class DeleteProfileController : public ProfileController
{
public:
    explicit DeleteProfileController(Wifi::ConnectionProfilePtr profile);
    ~DeleteProfileController() override;

    void doFlush() override;

    // Where the connect screen records each network connected once.
    static const TString<char> c_strNetworkConnectionHive;
};

} // namespace WifiSettings
