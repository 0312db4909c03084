/*
 * Shows the selected modem's network as one line of text and draws it. Found and information
 * events go through ReadOperator, which caches name, network type and device id together, and
 * ComposeLabel turns these fields into the label; a profile event only recomposes it. DrawCustom
 * paints the stored label and asks the device about roaming at each paint. The constructor and
 * destructor pair each listener registration with its removal.
 */
#include "UI/plugins/gsmsettings/ProfileCtrl.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/device/DCControler.h"
#include "device/Device.h"
#include "device/Operator.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <cwctype>
#include <string>

namespace UIGsmSettings {

const wxColour ProfileCtrl::c_RoamingColour(239, 103, 43);

namespace {

// The device core's network type for "no service"; the bits of its
// families: LTE, 3G, packet (GPRS, EDGE) and GSM.
const int c_nNoService = 1;
const int c_nLteBit = 0x1000;
const int c_n3GBit = 0x800;
const int c_nPacketBit = 0x400;
const int c_nGsmBit = 0x200;

// A dot counts as part of a word, so "3G" is not a word of its own in "3G.net".
bool IsWordCharacter(wchar_t c)
{
    return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'.';
}

} // namespace

// Tests from LTE downwards, so a type with several bits gets the highest generation: 0x1800 holds
// the LTE and 3G bits and gives the 4G key, 0x600 gives the 2G key, and 1, no service, gives
// nullptr.
const char* ProfileCtrl::GenerationKey(int networkType)
{
    if (networkType & c_nLteBit)
        return "LB_NETWORK_TYPE_4G";
    if (networkType & c_n3GBit)
        return "LB_NETWORK_TYPE_3G";
    if (networkType & (c_nPacketBit | c_nGsmBit))
        return "LB_NETWORK_TYPE_2G";
    return nullptr;
}

TString<wchar_t> ProfileCtrl::WithGeneration(const TString<wchar_t>& name, const TString<wchar_t>& generation)
{
    // An empty text would match at once in the search below, so it is dealt with first.
    if (generation.empty())
        return name;
    // Some operators name their network after it ("Net 3G"): told once.
    const std::wstring text(name.c_str());
    const std::wstring word(generation.c_str());
    // Goes on past a match inside a longer word, since a separate one may follow. For "3G", "Net
    // 3G" matches at 4 after a blank and is returned as it is; "Net3G" matches at 3 after a letter
    // and becomes "Net3G 3G".
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordCharacter(text[at - 1])) && (end == text.size() || !IsWordCharacter(text[end])))
            return name;
    }
    return name + TString<wchar_t>(L" ") + generation;
}

wxBEGIN_EVENT_TABLE(ProfileCtrl, UIKit::StaticTextCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(ProfileCtrl::OnDeviceLost))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(ProfileCtrl::OnDeviceFound))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_INFO, wxID_ANY,
                     wxCommandEventHandler(ProfileCtrl::OnDeviceInformationUpdated))
    wx__DECLARE_EVT1(CPSettingsControler::EVT_PROFILE_HAS_HANGED, wxID_ANY,
                     wxCommandEventHandler(ProfileCtrl::OnProfileChange))
wxEND_EVENT_TABLE()

ProfileCtrl::ProfileCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::StaticTextCtrl(parent, id, bounds), m_noService(false), m_networkType(0), m_uOperatorDevice(0)
{
    if (UIKit::DCControlerPtr devices = Toolkit::Instance<UIKit::DCControler>())
        devices->AddListener(this);
    if (CPSettingsControlerPtr profiles = Toolkit::Instance<CPSettingsControler>())
        profiles->AddListener(this);
    SetControlLabel(TString<wchar_t>());
}

ProfileCtrl::~ProfileCtrl()
{
    if (UIKit::DCControlerPtr devices = Toolkit::Instance<UIKit::DCControler>())
        devices->RemoveListener(this);
    if (CPSettingsControlerPtr profiles = Toolkit::Instance<CPSettingsControler>())
        profiles->RemoveListener(this);
}

void ProfileCtrl::ComposeLabel()
{
    TString<wchar_t> label;
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (m_noService) {
        label = AppearanceText("LB_NO_SERVICE");
    } else if (device && device->GetUid() == m_uOperatorDevice && !m_operatorName.empty()) {
        const char* key = GenerationKey(m_networkType);
        label = WithGeneration(m_operatorName, key ? AppearanceText(key) : TString<wchar_t>());
    }
    SetControlLabel(label);
}

// Without a current operator the fields keep their last values, id included. If they came from
// device 7 and device 9 is now selected, ComposeLabel sees the mismatch and leaves the name out.
void ProfileCtrl::ReadOperator()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (!device)
        return;
    if (Devices::OperatorPtr current = device->GetOperator()) {
        m_operatorName = Toolkit::UTF8::ToUNICODE(current->GetName());
        m_networkType = static_cast<int>(current->GetNetworkType());
        m_uOperatorDevice = device->GetUid();
    }
}

void ProfileCtrl::OnDeviceFound(wxCommandEvent&)
{
    if (!SelectedDevice())
        return;
    ReadOperator();
    ComposeLabel();
}

void ProfileCtrl::OnDeviceLost(wxCommandEvent&)
{
    // Another device still selected: its own found and information events
    // refresh the label.
    if (!SelectedDevice())
        SetControlLabel(TString<wchar_t>());
}

void ProfileCtrl::OnDeviceInformationUpdated(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (!device) {
        SetControlLabel(TString<wchar_t>());
        return;
    }
    // The no-service test uses the device's network type, while the generation comes from the
    // operator's. Without service the cached operator stays untouched.
    m_noService = static_cast<int>(device->GetNetworkType()) == c_nNoService;
    if (!m_noService)
        ReadOperator();
    ComposeLabel();
}

void ProfileCtrl::OnProfileChange(wxCommandEvent&)
{
    ComposeLabel();
}

void ProfileCtrl::DrawCustom(wxDC& dc)
{
    // Calls PanelCtrl directly, past StaticTextCtrl, because the text is drawn below.
    UIKit::PanelCtrl::DrawCustom(dc);
    if (m_strLabel.empty())
        return;
    UIKit::FontDescriptorPtr font = GetFont();
    if (!font.IsNull() && font->m_font) {
        UIKit::DCControler::DevicePtr device = SelectedDevice();
        wxColour colour = IsEnabled() ? font->m_fore : font->m_disabled;
        // Roaming overrides both the normal and the disabled colour.
        if (device && device->IsRoaming()) {
            UIKit::BaseCtrlDescriptorPtr descriptor = GetDescriptor();
            colour = descriptor && descriptor->m_foreSelectedColor.IsOk() ? descriptor->m_foreSelectedColor
                                                                            : c_RoamingColour;
        }
        dc.SetTextForeground(colour);
        dc.SetFont(*font->m_font);
    }
    // Reached without a font too; the text then takes the font and colour the dc already has. The
    // -1 means that no accelerator character is underlined.
    dc.DrawLabel(wxString(m_strLabel.c_str()), wxNullBitmap, GetTextRect(), GetAlignment(), -1, nullptr);
}

} // namespace UIGsmSettings
