// The main controller's answer to the Wi-Fi profile requests of the
// network choice: an open network gets its profile at once; for a
// protected one the key screen comes up and the worker waits for its
// answer. Keys go to the Wi-Fi profile store only and are never logged.
#include "UI/plugins/wifi3gconnect/MainController.h"

#include "UI/plugins/wifi3gconnect/MainState.h"
#include "UI/plugins/wifi3gconnect/Support.h"

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/Network.h"
#include "wifi/NetworkManager.h"

#include <wx/app.h>

namespace Wifi3GConnect {

namespace {

const wchar_t* const c_szProfileEditScreen = L"Wifi3GConnect::WifiProfileEditScreen";

Wifi::ConnectionProfilePtr NewProfile(const TString<wchar_t>& ssid, Wifi::AuthenticationMode authentication,
                                      Wifi::EncryptionMode encryption)
{
    return Wifi::ConnectionProfilePtr(new Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(), authentication,
                                                                  encryption, false, 0, TString<wchar_t>(),
                                                                  Wifi::NoSmartClient, TString<wchar_t>(),
                                                                  TString<wchar_t>(), false));
}

// `profile` with the key and login typed, not hidden.
Wifi::ConnectionProfile Edited(const Wifi::ConnectionProfile& profile, const ProfileAnswer& answer)
{
    return Wifi::ConnectionProfile(profile.IsBuiltIn(), profile.GetSSID(), profile.GetMacAddress(),
                                   profile.GetAuthenticationMode(), profile.GetEncryptionMode(), profile.Is8021x(),
                                   profile.GetKeyType(), answer.key, profile.GetSmartClientType(), answer.user,
                                   answer.password, false);
}

// On the GUI thread, where the screens are looked up: the key screen of
// the controller that asked, or the request ends cancelled at once.
void ShowKeyScreen(ProfileRequestPtr request, unsigned int serial)
{
    // A request that ended meanwhile (answered, cancelled, timed out)
    // shows nothing: a later request posts its own.
    if (!request->IsWaiting(serial))
        return;
    MainControllerPtr controller = CurrentMainController();
    Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
    UIKit::ScreenCtrl* screen = screens ? screens->Get(c_szProfileEditScreen) : nullptr;
    if (!controller || !controller->Owns(request) || !screen) {
        KX_LOG_WARNING("WIFI3G MainController no Wi-Fi key screen: the profile request ends cancelled");
        request->Cancel(serial);
        return;
    }
    // The dashboard ignores a slide to the screen it shows; the key screen
    // stays up after a request when there was no screen to go back to (or
    // when it ended unanswered), and must start afresh for this one, or it
    // shows the last network and drops the answer.
    UIKit::IDashboard* dashboard = Dashboard();
    const bool shown = dashboard && dashboard->GetCurrentRunningScreen() == screen;
    controller->SetScreenForState(MainController::ProfileEditState);
    if (shown) {
        screen->ScreenSlideEnter();
        screen->SetFocus();
    }
}

} // namespace

bool MainController::AskForProfile(Wifi::ConnectionProfilePtr profile, ProfileAnswer& answer)
{
    unsigned int serial = 0;
    if (!m_pProfileRequest->Begin(profile, serial)) {
        KX_LOG_INFO("WIFI3G MainController stopping: the profile request ends cancelled");
        return false;
    }
    if (wxAppConsole::GetInstance()) {
        ProfileRequestPtr request = m_pProfileRequest;
        wxAppConsole::GetInstance()->CallAfter([request, serial] {
            Toolkit::Guarded("the Wi-Fi key screen", [&] { ShowKeyScreen(request, serial); });
        });
    } else {
        KX_LOG_WARNING("WIFI3G MainController no user interface: the profile request ends cancelled");
        m_pProfileRequest->Cancel(serial);
    }
    const bool confirmed = m_pProfileRequest->Wait(c_uProfileAnswerWaitMs, answer);
    if (!confirmed)
        KX_LOG_INFO("WIFI3G MainController profile request not confirmed");
    return confirmed;
}

void MainController::OnConnectionProfileRequested(VoravEzivazo::Network& network, TString<wchar_t>& profileName)
{
    if (VoravEzivazo::IsModemNetwork(network.GetType()))
        return;
    const TString<wchar_t> name = network.GetName();
    {
        Toolkit::MutexLocker lock(m_profileLock);
        m_strRequestedNetworkName = name;
        m_strRequestedNetworkKey = network.GetKey();
    }
    Wifi::ConnectionProfilesManagerPtr profiles = Toolkit::Instance<Wifi::ConnectionProfilesManager>();
    if (!profiles)
        return;
    ProfileAnswer answer;
    if (!profileName.empty()) {
        // A stored profile that is not complete (a hotspot without login).
        Wifi::ConnectionProfilesManager::ProfileList list;
        profiles->GetProfiles(profileName, list);
        if (list.empty() || !list.front())
            return;
        if (AskForProfile(list.front(), answer)) {
            profiles->DeleteProfile(profileName);
            profiles->CreateProfile(Edited(*list.front(), answer));
        }
        return;
    }
    if (network.GetProtection() == VoravEzivazo::ProtectionNone) {
        profileName = name;
        profiles->CreateProfile(*NewProfile(name, Wifi::Open, Wifi::None));
        return;
    }
    Wifi::AuthenticationMode authentication = Wifi::Shared;
    Wifi::EncryptionMode encryption = Wifi::Wep40;
    if (Wifi::NetworkManagerPtr wifi = Toolkit::Instance<Wifi::NetworkManager>()) {
        if (Wifi::NetworkPtr known = wifi->GetNetwork(name)) {
            authentication = known->GetAuthenticationMode();
            encryption = known->GetEncryptionMode();
        }
    }
    Wifi::ConnectionProfilePtr proposed = NewProfile(name, authentication, encryption);
    if (AskForProfile(proposed, answer)) {
        profiles->CreateProfile(Edited(*proposed, answer));
        profileName = name;
    }
}

void MainController::ProfileEditionEnded(const TString<wchar_t>& key, const TString<wchar_t>& user,
                                         const TString<wchar_t>& password, bool confirmed)
{
    ProfileAnswer answer;
    answer.confirmed = confirmed;
    answer.key = key;
    answer.user = user;
    answer.password = password;
    if (!m_pProfileRequest->Answer(answer))
        KX_LOG_INFO("WIFI3G MainController no profile request waits: the answer is dropped");
}

Wifi::ConnectionProfilePtr MainController::GetEditedProfile() const
{
    return m_pProfileRequest->GetProfile();
}

bool MainController::IsProfileRequestWaiting() const
{
    return m_pProfileRequest->IsWaiting();
}

void MainController::CancelProfileRequest()
{
    m_pProfileRequest->CancelWaiting();
}

void MainController::Shutdown()
{
    m_pProfileRequest->Close();
    m_pNetworkTest->Cancel();
}

} // namespace Wifi3GConnect
