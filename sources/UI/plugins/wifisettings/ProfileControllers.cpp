#include "UI/plugins/wifisettings/ProfileControllers.h"

#include "UI/plugins/wifisettings/WifiProfileEditScreen.h"
#include "UI/plugins/wifisettings/WifiSettingsText.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "wifi/ConnectionProfilesManager.h"

namespace WifiSettings {

namespace {

const wchar_t* const c_szEditScreen = L"WifiSettings::WifiProfileEditScreen";
const wchar_t* const c_szQuestionScreen = L"UICommonCtrls::QuestionScreen";
const UIKit::Animation c_nSlideIn = 3;
const UIKit::Animation c_nLeave = 4;

} // namespace

ProfileController::ProfileController(Wifi::ConnectionProfilePtr profile, const wchar_t* screenName)
    : m_pProfile(profile), m_szScreenName(screenName)
{
}

ProfileController::~ProfileController()
{
    UIKit::ScreenCtrl* screen = m_pScreen.get();
    if (screen && screen->GetDelegate() == this) {
        screen->SetDelegate(nullptr);
        screen->SetDataSource(nullptr);
    }
}

void ProfileController::PrepareScreen(UIKit::ScreenCtrl&) {}

void ProfileController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nLeave);
    if (Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>()) {
        m_pScreen = screens->Get(m_szScreenName);
        if (UIKit::ScreenCtrl* screen = m_pScreen.get())
            PrepareScreen(*screen);
    }
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->ModalStateEnter();
        dashboard->SlideToScreen(m_szScreenName, c_nSlideIn, this, nullptr);
    }
}

void ProfileController::Leave()
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
    UIKit::IDelegate::doFlush();
}

void ProfileController::doFlush()
{
    Leave();
}

void ProfileController::doRollback()
{
    Leave();
}

AddProfileController::AddProfileController() : ProfileController(Wifi::ConnectionProfilePtr(), c_szEditScreen) {}

AddProfileController::~AddProfileController() {}

void AddProfileController::PrepareScreen(UIKit::ScreenCtrl& screen)
{
    if (WifiProfileEditScreen* editor = dynamic_cast<WifiProfileEditScreen*>(&screen))
        editor->SetProfile(Wifi::ConnectionProfilePtr());
}

EditProfileController::EditProfileController(Wifi::ConnectionProfilePtr profile)
    : ProfileController(profile, c_szEditScreen)
{
}

EditProfileController::~EditProfileController() {}

void EditProfileController::PrepareScreen(UIKit::ScreenCtrl& screen)
{
    if (WifiProfileEditScreen* editor = dynamic_cast<WifiProfileEditScreen*>(&screen))
        editor->SetProfile(m_pProfile);
}

const TString<char> DeleteProfileController::c_strNetworkConnectionHive = "wifi3g.net.cnx.success";

DeleteProfileController::DeleteProfileController(Wifi::ConnectionProfilePtr profile)
    : ProfileController(profile, c_szQuestionScreen)
{
    SetTitleText(Text("LB_DELETE_TITLE"));
    // The network is named as it was received: an SSID is shown as text,
    // never read as a key or a placeholder.
    TString<wchar_t> question = Text(profile ? "LB_WIFI_DELETE_PROFILE_DESC" : "LB_DELETE_PROFILE_LABEL");
    const size_t at = question.find(L"{name}");
    if (profile && at != TString<wchar_t>::npos)
        question.replace(at, 6, profile->GetSSID());
    SetMessageText(question);
}

DeleteProfileController::~DeleteProfileController() {}

void DeleteProfileController::doFlush()
{
    if (m_pProfile) {
        const TString<wchar_t> ssid = m_pProfile->GetSSID();
        if (Toolkit::smart_ptr<Wifi::ConnectionProfilesManager> store =
                Toolkit::Instance<Wifi::ConnectionProfilesManager>())
            store->DeleteProfile(ssid);
        m_pProfile = Wifi::ConnectionProfilePtr();
        if (Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open(c_strNetworkConnectionHive))
            hive->Delete(ssid);
        if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
                Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>())
            manager->RefreshNetworks();
    }
    Leave();
}

} // namespace WifiSettings
