// The main controller's connect and disconnect requests, their reports
// and the limit warnings.
#include "UI/plugins/wifi3gconnect/MainController.h"

#include "UI/plugins/wifi3gconnect/ConnectionOperation.h"
#include "UI/plugins/wifi3gconnect/ErrorController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/Support.h"

#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "connection/UserSettings.h"
#include "device/Device.h"

namespace Wifi3GConnect {

namespace {

// Fetched anew for each question instead of being kept, so a setting changed between two requests
// counts at once. The result can be empty, and the callers here test it first.
Connection::UserSettingsPtr Settings()
{
    return Toolkit::Instance<Connection::UserSettings>();
}

// The selected modem is roaming and the user does not allow roaming
// connections.
bool IsRoamingRefused()
{
    // Without a device controller or a selected device nothing is known to be roaming, so the
    // request goes on.
    Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
    UIKit::DCControler::DevicePtr device = controller ? controller->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
    if (!device || !device->IsRoaming())
        return false;
    // From here the modem is known to roam, and unreadable settings count as a refusal: the
    // connection goes on only when the settings are there and allow it.
    Connection::UserSettingsPtr settings = Settings();
    return !settings || !settings->IsConnectionInRoamingEnabled();
}

// The id the appearance pack binds to the GSM settings' no-profile
// screen ("ID_NO_PROFILE_STATE").
constexpr int c_nNoProfileEvent = 8012;

// A SIM without a connection profile gains nothing from trying again: the
// no-profile screen offers to add one. True when it shows (a second failure
// while it shows adds nothing); false when no pack binds it.
bool OfferNewProfile()
{
    Toolkit::smart_ptr<UIKit::EventManager> events = Toolkit::Instance<UIKit::EventManager>();
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!events || !sequences)
        return false;
    UIKit::EventDescriptorPtr offer = events->Get(L"*", L"*", c_nNoProfileEvent);
    if (!offer)
        return false;
    UIKit::SequencePtr current = sequences->GetCurrentSequence();
    if (current && current->GetName() == offer->m_sequence)
        return true;
    return sequences->DoEvent(L"*", L"*", c_nNoProfileEvent, UIKit::IStateParameterPtr());
}

} // namespace

// False means nothing was queued and the roaming error is already on screen; the mobile panel then
// leaves its buttons and flags as they were. True means only that the operation was queued, not
// that a connection exists.
bool MainController::Request3GConnection()
{
    if (IsRoamingRefused()) {
        SetTitleText(Text("LB_ICONNECT_ERROR"));
        SetMessageText(Text("LB_AUTOCONNECTINROAMING_LABEL"));
        SetScreenForState(RoamingErrorState);
        return false;
    }
    QueueOnPool(Toolkit::BackgroundOperationPtr(new ConnectionOperation));
    // Each queued connection may warn again about either limit. The two "shown" flags are left
    // alone here.
    m_bDurationWarningDone = false;
    m_bVolumeWarningDone = false;
    return true;
}

// A status past Dissasociating means the network is at rest, and only then is an attempt queued.
// An empty or busy network ends at once with c_NoAttemptNeeded, which dispatches the cancel event
// and allows connections again but shows no error. True in both cases.
bool MainController::RequestWIFIConnection(VoravEzivazo::NetworkPtr network)
{
    // ConnectionWifiEnded takes this lock again on the same thread in the else branch, so the
    // mutex has to allow nested locking. Holding it also keeps an end reported from another thread
    // from setting the flag before it is cleared here.
    Toolkit::MutexLocker lock(m_listLock);
    if (network && network->GetCurrentConnectionStatus() > VoravEzivazo::Dissasociating) {
        m_bWifiConnectionAllowed = false;
        QueueOnPool(Toolkit::BackgroundOperationPtr(new NetworkConnectionOperation(network)));
    } else {
        ConnectionWifiEnded(network, c_NoAttemptNeeded);
    }
    return true;
}

bool MainController::RequestDisconnection()
{
    QueueOnPool(Toolkit::BackgroundOperationPtr(new DisconnectionOperation));
    return true;
}

// Ends either on the no-profile screen or on the error screen with the text for the error. The
// no-profile screen is tried for NoProfile alone; if it can't be shown, that error goes the
// ordinary way.
void MainController::Connection3GFailed(VoravEzivazo::ConnectionError error)
{
    if (error == VoravEzivazo::NoProfile && OfferNewProfile())
        return;
    // Which text the user was given, beside the log's reason for it.
    KX_LOG_INFO("WIFI3G connection failed (" << static_cast<uint32_t>(error) << "), shown: "
                                             << MobileErrorMessageKey(error));
    SetTitleText(Text("LB_ICONNECT_ERROR"));
    SetMessageText(Text(MobileErrorMessageKey(error)));
    SetScreenForState(ConnectionErrorState);
}

// Three outcomes by error: NoError and Interrupted only allow connections again; c_NoAttemptNeeded
// and NoProfile also dispatch the cancel event; the rest dispatch it and show a message too.
void MainController::ConnectionWifiEnded(VoravEzivazo::NetworkPtr network, VoravEzivazo::ConnectionError error)
{
    Toolkit::MutexLocker lock(m_listLock);
    if (error != VoravEzivazo::NoError && error != VoravEzivazo::Interrupted) {
        CancelConnectionEvent event;
        DispatchEvent(event);
        if (error != c_NoAttemptNeeded && error != VoravEzivazo::NoProfile) {
            // Its texts are read by the error screen on the GUI thread.
            Toolkit::smart_ptr<Wifi3G9Connect::ErrorController, Toolkit::smart_ptr_policy> errors = m_pErrorController;
            // The lambda holds its own copies of the error controller and the network, so it needs
            // nothing of this object when it runs later.
            RunOnGuiThread("the Wi-Fi connection's failure",
                           [errors, network, error] { errors->DisplayErrorMessage(network, error); });
        }
    }
    m_bWifiConnectionAllowed = true;
}

// The limit is in the user's unit, megabytes or minutes, not the bytes or milliseconds the panel
// compares. A limit of 500 gives the warning text, "500" and the unit's text, parted by spaces.
void MainController::ShowLimitWarning(Wifi3GState state, const char* unitKey, unsigned long long limit)
{
    SetTitleText(Text("LB_SMS_ERROR_WARNING"));
    TString<wchar_t> message = Text("LB_STATISTICS_ON_WARNING_TEXT");
    message += L" ";
    message += TString<wchar_t>(limit);
    message += L" ";
    message += Text(unitKey);
    SetMessageText(message);
    SetScreenForState(state);
}

// The mobile panel calls this on every refresh above the limit, so the flags must drop the
// repeats. While the duration warning is shown, this returns without marking itself done, and a
// later refresh can still bring the volume warning.
void MainController::MaximumVolumeExceeded(unsigned long long limit)
{
    if (m_bVolumeWarningDone || m_bDurationWarningShown)
        return;
    // Marked before the setting is read: a warning the user has switched off is used up as well,
    // and switching it on later brings none until the flag is cleared.
    m_bVolumeWarningDone = true;
    Connection::UserSettingsPtr settings = Settings();
    if (!settings || !settings->GetWarningOnVolumeOverflow())
        return;
    m_bVolumeWarningShown = true;
    ShowLimitWarning(VolumeWarningState, "LB_VOLUME_MB", limit);
}

// Mirror of MaximumVolumeExceeded. When both limits are passed in one refresh the panel reports
// the duration first, so the volume warning is the one that waits.
void MainController::MaximumDurationExceeded(unsigned long long limit)
{
    if (m_bDurationWarningDone || m_bVolumeWarningShown)
        return;
    m_bDurationWarningDone = true;
    Connection::UserSettingsPtr settings = Settings();
    if (!settings || !settings->GetWarningOnDurationOverflow())
        return;
    m_bDurationWarningShown = true;
    ShowLimitWarning(DurationWarningState, "LB_MINUTES", limit);
}

} // namespace Wifi3GConnect
