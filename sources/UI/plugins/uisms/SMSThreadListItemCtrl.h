// UISMS::SMSThreadListItemCtrl: the painted message row of a conversation:
// a sent or received marker, the name line (the local user's label for a
// sent message, a mark for a message still missing parts), the time, and
// the text wrapped to the row's width with clickable web links, the row
// growing to fit it (up to c_nMaxRowHeight, the rest cut with "..."). An
// unread received message takes its own font; a delivery report shows as a
// tooltip. A link click first tests the Internet connection: reachable,
// the link opens in the desktop browser (http and https only, one
// argument); not, it goes to the connect screen, which brings a mobile
// connection up for it.
//
// Threads: everything on the GUI thread but the network test, which runs
// on a pool worker; its result comes back to the GUI thread through the
// notifier. One test at a time: a click while it runs only replaces the
// link the result will act on. Destroying the row first stops the test
// from calling back.
#pragma once

#include "UI/plugins/uisms/BASESMSThreadListItemCtrl.h"
#include "UI/toolkit/controls/LinkTestSupport.h"
#include "UI/toolkit/controls/LabelLinks.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "webclient/INetworkTestEvent.h"
#include "webclient/TestNetworkOperation.h"

namespace UISMS {

class SMSThreadListItemCtrl;

// Carries a row's network test result from the pool worker to the GUI
// thread; what it posted and has not run yet goes with it.
class TestNetworkNotifier : public WebClient::INetworkTestEvent
{
public:
    explicit TestNetworkNotifier(SMSThreadListItemCtrl* row);
    ~TestNetworkNotifier() override;
    void OnNetworkTestEnded(bool connected) override;

private:
    SMSThreadListItemCtrl* m_pRow;
    UIKit::GuiHop m_GuiHop;
};

class SMSThreadListItemCtrl : public BASESMSThreadListItemCtrl
{
public:
    SMSThreadListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~SMSThreadListItemCtrl() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void SetControlSize(int x, int y, int width, int height) override;
    using BASESMSThreadListItemCtrl::SetControlSize;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;
    void OnLeftUp(wxMouseEvent& event) override;
    TString<wchar_t> GetSortString() const override;
    void SetSms(const TString<wchar_t>& name, Messages::SmsPtr sms,
                Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime) override;

    // GUI thread.
    void OnNetworkTestEnded(bool connected);
    void OnDelete(wxCommandEvent& event);

    // What the row prepared (tests).
    const TString<wchar_t>& GetIdentityText() const { return m_strIdentity; }
    const TString<wchar_t>& GetDateText() const { return m_strDate; }
    const TString<wchar_t>& GetWrappedText() const { return m_strWrapped; }
    const TString<wchar_t>& GetClickedLink() const { return m_strClickedLink; }
    bool IsUnread() const { return m_bUnread; }
    bool IsTesting() const { return m_bTesting; }
    const UIKit::LabelLinks& GetLinks() const { return m_Links; }
    const Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy>& GetTest() const
    {
        return m_pTest;
    }

private:
    bool IsSent() const;

    Toolkit::smart_ptr<TestNetworkNotifier, Toolkit::smart_ptr_policy> m_pNotifier;
    Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy> m_pTest;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_pThumb;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pIdentity;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pDate;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pMessage;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pNotRead;
    UIKit::LabelLinks m_Links;
    TString<wchar_t> m_strIdentity;
    TString<wchar_t> m_strDate;
    TString<wchar_t> m_strWrapped;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pDeliveryTime;
    Messages::SmsPtr m_pSms;
    bool m_bUnread;
    TString<wchar_t> m_strSort;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_pIncomplete;
    TString<wchar_t> m_strClickedLink;
    // A test is queued or running (GUI thread).
    bool m_bTesting;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UISMS
