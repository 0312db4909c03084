#include "UI/plugins/comctrls/settings/ShortcutSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/plugins/comctrls/settings/TestNetworkNotifier.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/LinkTestSupport.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"

#include <wx/socket.h>
#include <wx/string.h>

namespace UICommonCtrls {

const char* const ShortcutSettingItem::c_szTestAddressKey = UIKit::c_szLinksTestAddressKey;

ShortcutSettingItem::ShortcutSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& link)
    : UIKit::SettingItem(label, L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel"), m_strTitle(label), m_strLink(link),
      m_pNotifier(new TestNetworkNotifier(this)),
      m_pTest(new WebClient::TestNetworkOperation(WebClient::Network::c_uMaxRetry, WebClient::Network::c_uRetryDelay))
{
    m_pTest->AddListener(m_pNotifier.get());
}

ShortcutSettingItem::~ShortcutSettingItem()
{
    // Waits for a notification already running; the notifier then drops
    // what it had posted to the GUI thread.
    m_pTest->RemoveListener(m_pNotifier.get());
    m_pTest->Cancel();
}

bool ShortcutSettingItem::IsConnected()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    return device && IsDataConnectionUp(*device);
}

bool ShortcutSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    if (!UIKit::App::m_identity.m_bLinksCheckConnectivity || IsConnected()) {
        OnNetworkTestEnded(true);
        return true;
    }
    UIKit::PrepareLinkTest(*m_pTest);
    QueueOnPool(m_pTest);
    return true;
}

void ShortcutSettingItem::OnNetworkTestEnded(bool available)
{
    if (available) {
        UIKit::Util::OpenBrowserUrl(m_strLink);
        return;
    }
    AskForConnection();
}

void ShortcutSettingItem::AskForConnection()
{
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!sequences)
        return;
    UIKit::SequencePtr current = sequences->GetCurrentSequence();
    if (current && wxString(current->GetName().c_str()).IsSameAs(L"IConnect", false))
        sequences->DoTransition(L"UIShortcut", L"UIShortcut::MainState", UIKit::IStateParameterPtr());
    UIKit::IStateParameterPtr parameter(new UIKit::ConnectUrlParameter(m_strLink, true));
    if (!sequences->DoTransition(L"IConnect", L"UIIConnect::TActivateMainState", parameter))
        KX_LOG_INFO("The Internet cannot be reached and no connect screen is loaded: the shortcut '"
                    << m_strTitle << "' is not opened.");
}

} // namespace UICommonCtrls
