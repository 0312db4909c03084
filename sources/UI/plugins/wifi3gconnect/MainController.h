// Wifi3GConnect::MainController: the one controller behind the connect
// screens. It is their delegate (OK and Cancel come back to it and it
// decides which screen to return to, through a stack of numbered screen
// states), the data source of the Wi-Fi network list, a listener of the
// network choice (networks found and lost, connection progress, Wi-Fi
// profile requests) and the entry of every user request: connect,
// disconnect, the network list, the limit warnings, and a web address or a
// program to open once connected.
//
// Threads: the requests, the navigation answers and the list calls on the
// GUI thread; the listener operations on the network choice's threads;
// Connection3GFailed on the GUI thread (its pool operation hands it over),
// ConnectionWifiEnded on pool workers (its error screen is shown from the
// GUI thread: the delegates' texts are the GUI thread's); the network
// test's result on a pool worker. The state stack, the Wi-Fi list, the key
// request and the pending action each have their own lock; none is held
// while another is taken, except the list lock around a Wi-Fi request.
// The dashboard calls may come from any thread (it posts them).
//
// Owned by the state singleton (MainState) and, while they run, by the
// network choice's passes over its listeners.
#pragma once

#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/plugins/wifi3gconnect/ErrorController.h"
#include "UI/plugins/wifi3gconnect/ProfileRequest.h"
#include "UI/plugins/wifi3gconnect/TestNetworkNotifier.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "voravezivazo/Network.h"
#include "voravezivazo/VoravEzivazoEvents.h"
#include "webclient/TestNetworkOperation.h"
#include "wifi/ConnectionProfile.h"

#include <atomic>
#include <vector>

namespace Wifi3GConnect {

class MainController : public UIKit::ListCtrlDelegate,
                       public UIKit::ListCtrlDataSource,
                       public VoravEzivazo::VoravEzivazoEvents
{
public:
    // The screen states; the last one on the stack is the current one.
    enum Wifi3GState
    {
        CurrentState = 0,      // shows the current state again
        NoScreen = 1,
        MainScreenState = 2,
        WifiListState = 3,
        ProfileEditState = 4,
        MonitorState = 5,
        RoamingErrorState = 6,
        DurationWarningState = 7,
        VolumeWarningState = 8,
        ConnectionErrorState = 9
    };

    // Not a code of the network choice: a Wi-Fi request that needed no
    // attempt (the network is busy or connected already).
    static const VoravEzivazo::ConnectionError c_NoAttemptNeeded = VoravEzivazo::ConnectionError(10);

    MainController();
    ~MainController() override;

    // Navigation (GUI thread, SetScreenForState from any thread).
    void SetScreenForState(Wifi3GState state);
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    void SetVisible(bool visible);
    bool IsVisible() const;
    void RestoreMainScreen();
    void OnNetworkListNeeded();
    void doFlush() override;
    void doRollback() override;
    // A copy of the state stack, the current state last.
    std::vector<Wifi3GState> GetStateStack() const;

    // The Wi-Fi list's data source.
    bool shouldSortAtIndex(unsigned int& from, bool& ascending) override;
    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override;
    void doSelectedIndex(unsigned int row) override;
    // A copy of the list, in list order.
    VoravEzivazo::NetworkList GetWifiNetworks() const;
    bool IsWifiConnectionAllowed() const;

    // Network choice listener.
    void OnNetworkFound(VoravEzivazo::Network& network) override;
    void OnNetworkLost(VoravEzivazo::Network& network) override;
    void OnConnectionProgress(VoravEzivazo::Network& network, VoravEzivazo::ConnectionStatus status,
                              bool& cancel) override;
    void OnSmartClientParametersRequested(VoravEzivazo::Network& network, TString<wchar_t>& user,
                                          TString<wchar_t>& password) override;
    void OnConnectionProfileRequested(VoravEzivazo::Network& network, TString<wchar_t>& profileName) override;

    // Requests (GUI thread). Request3GConnection: false when refused at
    // once (roaming not allowed). The other two: true.
    bool Request3GConnection();
    bool RequestWIFIConnection(VoravEzivazo::NetworkPtr network);
    bool RequestDisconnection();
    // Reports of the pool operations.
    void Connection3GFailed(VoravEzivazo::ConnectionError error);
    void ConnectionWifiEnded(VoravEzivazo::NetworkPtr network, VoravEzivazo::ConnectionError error);

    // Limit warnings, once per connection request each: the volume limit
    // in megabytes, the duration limit in minutes. GUI thread.
    void MaximumVolumeExceeded(unsigned long long limit);
    void MaximumDurationExceeded(unsigned long long limit);
    bool IsDurationWarningShown() const { return m_bDurationWarningShown; }
    bool IsVolumeWarningShown() const { return m_bVolumeWarningShown; }

    // A web address or a program to open once a connection is up (after a
    // network test when `testNetworkFirst`); returns Request3GConnection.
    bool ConnectWithURL(const TString<wchar_t>& url, bool testNetworkFirst);
    bool ConnectWithProcess(const TString<wchar_t>& commandLine, bool testNetworkFirst);
    // Opens the address and starts the program whatever the result. Any
    // thread.
    void OnNetworkTestEnded(bool internetAvailable);
    Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy> GetNetworkTest() const
    {
        return m_pNetworkTest;
    }

    // The key screen's answer (GUI thread): ends the request waiting, if
    // any; an answer with no request waiting is dropped.
    void ProfileEditionEnded(const TString<wchar_t>& key, const TString<wchar_t>& user,
                             const TString<wchar_t>& password, bool confirmed);
    // The profile the key screen shows; empty outside a request.
    Wifi::ConnectionProfilePtr GetEditedProfile() const;
    // True while a worker waits for the key screen's answer.
    bool IsProfileRequestWaiting() const;
    // Answers a waiting request as cancelled. Any thread.
    void CancelProfileRequest();
    // From now on key requests end cancelled at once and the network test
    // is cut short; a waiting request is answered cancelled. Any thread.
    void Shutdown();

    Toolkit::smart_ptr<Wifi3G9Connect::ErrorController, Toolkit::smart_ptr_policy> GetErrorController() const
    {
        return m_pErrorController;
    }

    // True when `request` is this controller's key request.
    bool Owns(const ProfileRequestPtr& request) const { return request == m_pProfileRequest; }

    // The bound of a wait for the key screen's answer; the request then
    // ends cancelled.
    static const unsigned int c_uProfileAnswerWaitMs = 30u * 60u * 1000u;

private:
    void RestoreScreen();
    void ClearShownWarning();
    void ShowLimitWarning(Wifi3GState state, const char* unitKey, unsigned long long limit);
    // Shows the key screen for `profile` and waits for the answer; false
    // when cancelled, refused or shut down.
    bool AskForProfile(Wifi::ConnectionProfilePtr profile, ProfileAnswer& answer);

    bool m_bVisible;
    mutable Toolkit::Mutex m_stackLock;
    std::vector<Wifi3GState> m_vecStates;
    mutable Toolkit::Mutex m_listLock;
    VoravEzivazo::NetworkList m_vecWifiNetworks;
    bool m_bWifiConnectionAllowed;

    mutable Toolkit::Mutex m_profileLock;
    TString<wchar_t> m_strRequestedNetworkName;
    TString<wchar_t> m_strRequestedNetworkKey;
    ProfileRequestPtr m_pProfileRequest;

    bool m_bDurationWarningShown;
    bool m_bDurationWarningDone;
    bool m_bVolumeWarningShown;
    bool m_bVolumeWarningDone;

    Toolkit::Mutex m_actionLock;
    TString<wchar_t> m_strUrl;
    TString<wchar_t> m_strProcess;
    bool m_bTestNetworkFirst;
    Toolkit::smart_ptr<TestNetworkNotifier, Toolkit::smart_ptr_policy> m_pNetworkTestNotifier;
    Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy> m_pNetworkTest;
    std::atomic<bool> m_bActionRunning;

    Toolkit::smart_ptr<Wifi3G9Connect::ErrorController, Toolkit::smart_ptr_policy> m_pErrorController;
};

} // namespace Wifi3GConnect
