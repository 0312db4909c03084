// UICommonCtrls::ShortcutSettingItem: one web shortcut of a group. Choosing
// it opens its link in the desktop's browser (one argument of the opener's
// argument vector), after a network test unless the check is off or the
// modem's data connection is up. When the Internet cannot be reached the
// link goes to the connect screen of the connect UI, when one is loaded.
//
// Threads: selection on the GUI thread; the test runs on a pool worker and
// its result is applied on the GUI thread (the notifier hops there).
// Destroying the item first stops the test from calling back: a late
// result reaches nobody.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "webclient/TestNetworkOperation.h"

namespace UICommonCtrls {

class TestNetworkNotifier;

class ShortcutSettingItem : public UIKit::SettingItem
{
public:
    ShortcutSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& link);
    ~ShortcutSettingItem() override;

    // True in every case: no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;
    // GUI thread.
    void OnNetworkTestEnded(bool available);

    const TString<wchar_t>& GetTitle() const { return m_strTitle; }
    const TString<wchar_t>& GetLink() const { return m_strLink; }
    const Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy>& GetTest() const
    {
        return m_pTest;
    }

    // "App" / "LinksTestAddress": the "host" or "host:port" the network
    // test tries in place of its own.
    static const char* const c_szTestAddressKey;

private:
    // The modem's data connection is up: no test needed.
    static bool IsConnected();
    void AskForConnection();

    TString<wchar_t> m_strTitle;
    TString<wchar_t> m_strLink;
    Toolkit::smart_ptr<TestNetworkNotifier, Toolkit::smart_ptr_policy> m_pNotifier;
    Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy> m_pTest;
};

} // namespace UICommonCtrls
