#include "UI/plugins/wifi3gconnect/WifiProfileEditScreen.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/MainState.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(WifiProfileEditScreen, UIKit::ScreenCtrl)
    EVT_TEXT(wxID_ANY, WifiProfileEditScreen::OnTextChange)
wxEND_EVENT_TABLE()

WifiProfileEditScreen::WifiProfileEditScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_pOK(nullptr),
      m_pNameEdit(nullptr),
      m_pPasswordEdit(nullptr),
      m_bAnswered(true)
{
}

WifiProfileEditScreen::~WifiProfileEditScreen()
{
    m_strKey = TString<wchar_t>();
    m_pProfile = Wifi::ConnectionProfilePtr();
}

bool WifiProfileEditScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pOK = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"OK", true);
    m_pNameEdit = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"NameEdit", true);
    m_pPasswordEdit = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"PasswordEdit", true);
    return true;
}

void WifiProfileEditScreen::OnSetFocus(wxFocusEvent& event)
{
    if (m_pNameEdit && m_pNameEdit->IsEnabled())
        m_pNameEdit->SetFocus();
    else if (m_pPasswordEdit && m_pPasswordEdit->IsEnabled())
        m_pPasswordEdit->SetFocus();
    event.Skip();
}

void WifiProfileEditScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    m_bAnswered = false;
    if (m_pOK)
        m_pOK->Enable(false);
    MainControllerPtr controller = CurrentMainController();
    m_pProfile = controller ? controller->GetEditedProfile() : Wifi::ConnectionProfilePtr();
    if (m_pProfile) {
        if (m_pNameEdit) {
            m_pNameEdit->Enable(false);
            m_pNameEdit->SetControlLabel(m_pProfile->GetSSID());
        }
        if (m_pPasswordEdit) {
            m_pPasswordEdit->Enable(true);
            m_pPasswordEdit->SetControlLabel(m_pProfile->GetKey());
        }
    }
    else {
        if (m_pNameEdit)
            m_pNameEdit->SetControlLabel(TString<wchar_t>());
        if (m_pPasswordEdit)
            m_pPasswordEdit->SetControlLabel(TString<wchar_t>());
    }
    // A stored key makes OK usable at once, whether or not the field
    // reported the filling as a change.
    UpdateOk();
    if (m_pPasswordEdit)
        m_pPasswordEdit->SetFocus();
}

void WifiProfileEditScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

void WifiProfileEditScreen::UpdateOk()
{
    if (m_pPasswordEdit)
        m_strKey = m_pPasswordEdit->GetControlLabel();
    if (m_pOK)
        m_pOK->Enable(!m_strKey.empty());
}

void WifiProfileEditScreen::OnTextChange(wxCommandEvent&)
{
    UpdateOk();
}

bool WifiProfileEditScreen::TakeAnswer()
{
    if (m_bAnswered) {
        KX_LOG_INFO("WIFI3G WifiProfileEditScreen: second answer of one showing dropped");
        return false;
    }
    m_bAnswered = true;
    return true;
}

void WifiProfileEditScreen::OnOK(wxCommandEvent& event)
{
    if (!TakeAnswer())
        return;
    if (MainControllerPtr controller = CurrentMainController()) {
        m_pProfile = Wifi::ConnectionProfilePtr();
        controller->ProfileEditionEnded(m_strKey, TString<wchar_t>(), TString<wchar_t>(), true);
    }
    UIKit::ScreenCtrl::OnOK(event);
}

void WifiProfileEditScreen::OnCancel(wxCommandEvent& event)
{
    if (!TakeAnswer())
        return;
    if (MainControllerPtr controller = CurrentMainController()) {
        m_pProfile = Wifi::ConnectionProfilePtr();
        controller->ProfileEditionEnded(TString<wchar_t>(), TString<wchar_t>(), TString<wchar_t>(), false);
    }
    UIKit::ScreenCtrl::OnCancel(event);
}

} // namespace Wifi3GConnect
