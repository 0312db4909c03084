// kx_packlint: checks an appearance pack (a "*.ar" folder or zip archive).
// Loads every description of the pack through the real readers, the real
// control factory and the template registry, and lists:
//   - string keys a culture lacks (keys other cultures define, and keys
//     the descriptions use),
//   - graphics that are missing or do not decode,
//   - control classes without a generator,
//   - written window identifiers that read as -1,
//   - graphics that decode to more than the appearance holds together,
//   - every error the readers log (a malformed description, a refused name,
//     entry or line), printed in the same narrow output as the report,
//   - screens of the common UI plug-in whose description lacks a child
//     the screen looks up by name (the screen tolerates it at run time,
//     but shows or asks less),
//   - events whose transition nothing registers (the program's own and
//     the shipped UI plug-ins' transitions are known; the event would do
//     nothing),
//   - text that reads poorly: a control's font colour against the
//     background it is drawn on (its own skin, else its "Color back", else
//     the nearest ancestor's), and against its skins under the pointer
//     ("Over", "Pressed"), below a contrast of 4.5:1; a skin counts by its
//     most frequent opaque colour,
//   - lists without a scroll area ("VScrollCtrl" holding a "VScrollBar"):
//     their rows past the box cannot be reached,
//   - controls of a screen that stand, wholly or in part, outside the
//     dashboard's body (the control of id "ID_CTRLPLACEHOLDER", where the
//     screens show): that part is never seen,
//   - French texts (culture "fr") with a plain space where French wants a
//     no-break one: before : ; ? ! and », after «,
//   - with --fit (a display is needed): label text that does not fit its
//     control in some culture of the pack, measured with the control's
//     own font at its size inside its padding (the text would be cut); a
//     button without a padding fits its label 2 pixels inside its edges,
//     and a list row its own label while it is still 0 pixels wide (the
//     label is drawn as "..."); a state box wraps its label in its own
//     width but draws it after its state image, and only what stays
//     inside the box (and off a right-hand image) is seen,
//   - with --program-texts: the keys the program's code asks for that a
//     culture lacks; a key added after packs were made has a stand-in
//     (the text the screen showed before, or the program's English), so
//     its absence is a warning that leaves the exit status alone,
//   - with --titles: screens and settings pages that show no title (a
//     text control named "TitleLabel", which the code fills, or "Title"
//     or "ListTitle" with a label of their own; the settings root screen
//     shows its pages, which carry it).
// The standard control classes and those of the shipped UI plug-ins (the
// common one, which every program loads, the connect and the SMS one) are
// mapped to their descriptor classes (the program's own generators are not
// linked here; --standard-classes and --common-classes list the first two
// groups); a pack's own classes are added with
// --class Name=Kind, its own transitions with --transition Name (a test
// pack names the test plug-ins' ones). Exit
// status: 0 clean, 1 problems found, 2 the pack could not be opened.
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/Padding.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

typedef std::function<UIKit::BaseCtrlDescriptorPtr(Toolkit::smart_ptr<UIKit::XMLNode>)> Maker;

template <class D>
Maker MakerOf()
{
    return [](Toolkit::smart_ptr<UIKit::XMLNode> node) { return UIKit::BaseCtrlDescriptorPtr(new D(node)); };
}

const std::map<std::string, Maker>& Kinds()
{
    static const std::map<std::string, Maker> kinds = {
        {"BaseCtrl", MakerOf<UIKit::BaseCtrlDescriptor>()},
        {"PanelCtrl", MakerOf<UIKit::PanelCtrlDescriptor>()},
        {"Screen", MakerOf<UIKit::ScreenDescriptor>()},
        {"FrameCtrl", MakerOf<UIKit::FrameCtrlDescriptor>()},
        {"ListCtrl", MakerOf<UIKit::ListCtrlDescriptor>()},
        {"ToolbarCtrl", MakerOf<UIKit::ToolbarCtrlDescriptor>()},
        {"VScrollBar", MakerOf<UIKit::VScrollBarDescriptor>()},
        {"VScrollCtrl", MakerOf<UIKit::VScrollCtrlDescriptor>()},
        {"StaticTextCtrl", MakerOf<UIKit::StaticTextCtrlDescriptor>()},
        {"EditTextCtrl", MakerOf<UIKit::EditTextCtrlDescriptor>()},
        {"ButtonCtrl", MakerOf<UIKit::ButtonCtrlDescriptor>()},
        // A button made as a list row: 0 pixels wide until its list sets
        // its width.
        {"ListItemCtrl", MakerOf<UIKit::ButtonCtrlDescriptor>()},
        {"StatesBoxCtrl", MakerOf<UIKit::StatesBoxCtrlDescriptor>()},
        {"WritableDataButtonCtrl", MakerOf<UIKit::WritableDataButtonCtrlDescriptor>()},
        {"ProgressBarCtrl", MakerOf<UIKit::ProgressBarCtrlDescriptor>()},
        {"AnimatedCtrl", MakerOf<UIKit::AnimatedCtrlDescriptor>()},
        {"SequencedImagesCtrl", MakerOf<UIKit::SequencedImagesCtrlDescriptor>()},
    };
    return kinds;
}

// The standard control classes (the names the application registers its
// generators under, and the frame class it reads the dashboard's frame
// from) and the descriptor each one reads.
const std::map<std::string, std::string>& StandardClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIKit::FrameCtrl", "FrameCtrl"},
        {"UIKit::AnimatedCtrl", "AnimatedCtrl"},
        {"UIKit::ButtonCtrl", "ButtonCtrl"},
        {"UIKit::EditTextCtrl", "EditTextCtrl"},
        {"UIKit::ListCtrl", "ListCtrl"},
        {"UIKit::ListItemCtrl", "ListItemCtrl"},
        {"UIKit::PanelCtrl", "PanelCtrl"},
        {"UIKit::ProgressBarCtrl", "ProgressBarCtrl"},
        {"UIKit::MonthPickerCtrl", "PanelCtrl"},
        {"UIKit::NumericUpDownCtrl", "PanelCtrl"},
        {"UIKit::StatesBoxCtrl", "StatesBoxCtrl"},
        {"UIKit::StaticTextCtrl", "StaticTextCtrl"},
        {"UIKit::ToolBar", "ToolbarCtrl"},
        {"UIKit::VScrollBar", "VScrollBar"},
        {"UIKit::VScrollCtrl", "VScrollCtrl"},
        {"UIKit::ListItemCtrl_", "ListItemCtrl"},
        {"UIKit::CheckedListItemCtrl_", "ListItemCtrl"},
        {"UIKit::LabeledListItemCtrl_", "ListItemCtrl"},
        {"UIKit::SettingPanel", "PanelCtrl"},
        {"UIKit::SettingRootScreen", "Screen"},
        {"UIKit::Screen", "Screen"},
    };
    return classes;
}

// The classes the common UI plug-in registers, and the descriptor each one
// reads.
const std::map<std::string, std::string>& CommonClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UICommonCtrls::BatteryCtrl", "AnimatedCtrl"},
        {"UICommonCtrls::ContainerListItemCtrl", "ListItemCtrl"},
        {"UICommonCtrls::DataListView", "PanelCtrl"},
        {"UICommonCtrls::DeviceCtrl", "PanelCtrl"},
        {"UICommonCtrls::DeviceNameCtrl", "StaticTextCtrl"},
        {"UICommonCtrls::NetworkCategoryCtrl", "ButtonCtrl"},
        {"UICommonCtrls::NetworkTypeCtrl", "ButtonCtrl"},
        {"UICommonCtrls::PinCodeSettings", "PanelCtrl"},
        {"UICommonCtrls::OperatorSettings", "PanelCtrl"},
        {"UICommonCtrls::RoamingCtrl", "ButtonCtrl"},
        {"UICommonCtrls::SignalCtrl", "AnimatedCtrl"},
        {"UICommonCtrls::StatesBoxCtrl", "StatesBoxCtrl"},
        {"UICommonCtrls::ToolBarButton", "ButtonCtrl"},
        {"UICommonCtrls::ErrorScreen", "Screen"},
        {"UICommonCtrls::NetworkTypeSelectScreen", "Screen"},
        {"UICommonCtrls::OperatorSelectScreen", "Screen"},
        {"UICommonCtrls::PINCodeScreen", "Screen"},
        {"UICommonCtrls::PINCodeScreen2", "Screen"},
        {"UICommonCtrls::PINCodeChangeScreen", "Screen"},
        {"UICommonCtrls::PUKCodeScreen", "Screen"},
        {"UICommonCtrls::QuestionScreen", "Screen"},
        {"UICommonCtrls::SimInitError", "Screen"},
        {"UICommonCtrls::InformationScreen", "Screen"},
        {"UICommonCtrls::FlightModeScreen", "Screen"},
    };
    return classes;
}

// The classes the connect UI plug-in registers, and the descriptor each one
// reads.
const std::map<std::string, std::string>& ConnectClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIGsmConnect::ConnectionStatusCtrl", "ButtonCtrl"},
        {"Wifi3GConnect::3GNetworkPanelView", "PanelCtrl"},
        {"Wifi3GConnect::WIFINetworkPanelView", "PanelCtrl"},
        {"Wifi3GConnect::ConnectedNetworkPanelView", "PanelCtrl"},
        {"Wifi3GConnect::NetworkSignal", "AnimatedCtrl"},
        {"Wifi3GConnect::Thumb", "ButtonCtrl"},
        {"UIIConnect::ToolBarButton", "ButtonCtrl"},
        {"Wifi3GConnect::WifiNetworkListItem", "ListItemCtrl"},
        {"Wifi3GConnect::MainScreen", "Screen"},
        {"Wifi3GConnect::WifiNetworkListScreen", "Screen"},
        {"Wifi3GConnect::WifiProfileEditScreen", "Screen"},
        {"UIGsmConnect::Statistics", "Screen"},
        {"Wifi3GConnect::MonitorScreen", "Screen"},
    };
    return classes;
}

// The classes the GSM settings UI plug-in registers, and the descriptor each
// one reads.
const std::map<std::string, std::string>& GsmSettingsClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIGsmSettings::FavoriteListItemCtrl", "ListItemCtrl"},
        {"UIGsmSettings::ProfileCtrl", "StaticTextCtrl"},
        {"UIGsmSettings::ProfileEditScreen", "Screen"},
        {"UIGsmSettings::StatisticsInformation", "ListItemCtrl"},
        {"UIGsmSettings::VolumeItem", "ListItemCtrl"},
        {"UIGsmSettings::DurationItem", "ListItemCtrl"},
        {"UIGsmSettings::BillingItem", "ListItemCtrl"},
        {"UIGsmSettings::FavoriteListSettingPanel", "PanelCtrl"},
        {"UIGsmSettings::CountryListScreen", "Screen"},
        {"UIGsmSettings::NoProfileScreen", "Screen"},
        {"UIGsmSettings::OperatorListScreen", "Screen"},
        {"UIGsmSettings::ProfileListScreen", "Screen"},
    };
    return classes;
}

// The transitions the program registers and those of the shipped UI
// plug-ins (the common, the connect, the GSM settings and the SMS one).
const std::set<std::string>& ShippedTransitions()
{
    static const std::set<std::string> transitions = {
        "popup::popupstate",
        "UICommonCtrls::TActivateMainSettingState",
        "UICommonCtrls::TActivatePINCodeState",
        "UICommonCtrls::TActivatePUKCodeState",
        "UICommonCtrls::TActivateRequestPUKCodeState",
        "UICommonCtrls::TActivateSimInitErrorState",
        "UICommonCtrls::TActivateFlightModeState",
        "UIIConnect::TActivateMainState",
        "UIGsmSettings::TActivateNoProfileState",
        "UISMS::TActivateMainState",
        "UIIContact::TActivateMainState",
        "UIIContact::TActivateContactListState",
        "UILiveUpdate::TActivateMainState",
        "UIBrowser::TActivateMainState",
        "UIFirmwareUpgrade::TActivateMainState",
    };
    return transitions;
}

// The classes the SMS UI plug-in registers so far, and the descriptor each
// one reads.
const std::map<std::string, std::string>& SmsClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UISMS::SMSListItemCtrl", "ListItemCtrl"},
        {"UISMS::SMSListItemCtrl2", "ListItemCtrl"},
        {"UISMS::SMSThreadListItemCtrl", "ListItemCtrl"},
        {"UISMS::SMSThreadListItemCtrl2", "ListItemCtrl"},
        {"UISMS::ReceivedMessagePanelCtrl", "PanelCtrl"},
        {"UISMS::SentMessagePanelCtrl", "PanelCtrl"},
        {"UISMS::Thumb", "ButtonCtrl"},
        {"UISMS::ToolBarButton", "ButtonCtrl"},
        {"UISMS::PopupOnArrivalPanel", "PanelCtrl"},
        {"UISMS::SMSAddScreen", "Screen"},
        {"UISMS::SMSEditScreen", "Screen"},
        {"UISMS::SMSListScreen", "Screen"},
        {"UISMS::SMSThreadEditScreen", "Screen"},
        {"UISMS::SMSPickContactScreen", "Screen"},
    };
    return classes;
}

// The classes the contacts UI plug-in registers, and the descriptor each
// one reads.
const std::map<std::string, std::string>& ContactClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIIContact::MainScreen", "Screen"},
        {"UIIContact::ContactListScreen", "Screen"},
        {"UIIContact::ContactEditScreen", "Screen"},
        {"UIIContact::Thumb", "ButtonCtrl"},
        {"UIIContact::ToolBarButton", "ButtonCtrl"},
        {"UIIContact::ContactListItemCtrl", "ListItemCtrl"},
        {"UIIContact::ContactEditCommonItem", "ListItemCtrl"},
        {"UIIContact::ContactEditNoteItem", "ListItemCtrl"},
    };
    return classes;
}

// The classes both live update UI plug-ins register, and the descriptor
// each one reads ("UILiveUpdate::Thumb" is a plug-in browser's).
const std::map<std::string, std::string>& LiveUpdateClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UILiveUpdate::UpdateListItemCtrl", "ListItemCtrl"},
        {"UILiveUpdate::ToolBarButton", "ButtonCtrl"},
        {"UILiveUpdate::LiveUpdateScreen", "Screen"},
        {"UILiveUpdate::FrequencyItemCtrl", "ListItemCtrl"},
        {"UILiveUpdate::CheckUpdateItemCtrl", "ListItemCtrl"},
        {"UILiveUpdate::Thumb", "ButtonCtrl"},
        {"UILiveUpdate::DownloadScreen", "Screen"},
    };
    return classes;
}

// The classes the small UI plug-ins register (the Wi-Fi settings and the
// home screen), and the descriptor each one reads.
const std::map<std::string, std::string>& SmallPluginClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"WifiSettings::WifiProfileListItem", "ListItemCtrl"},
        {"WifiSettings::WifiProfileEditScreen", "Screen"},
        {"WifiSettings::FavoriteListSettingPanel", "PanelCtrl"},
        {"UIBrowser::ContainerListItemCtrl", "ListItemCtrl"},
        {"UIBrowser::ToolBarButton", "ButtonCtrl"},
        {"UIBrowser::MainScreen", "Screen"},
    };
    return classes;
}

// The classes the firmware UI plug-in registers, and the descriptor each
// one reads ("UIFirmwareUpgrade::Thumb" is a plug-in browser's).
const std::map<std::string, std::string>& FirmwareUpgradeClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"UIFirmwareUpgrade::ToolBarButton", "ButtonCtrl"},
        {"UIFirmwareUpgrade::MainScreen", "Screen"},
        {"UIFirmwareUpgrade::Thumb", "ButtonCtrl"},
    };
    return classes;
}

// The children each screen and panel class of the common, the connect and
// the SMS UI plug-ins finds by name,
// wherever they sit below it.
const std::map<std::string, std::vector<std::string>>& RequiredChildren()
{
    static const std::vector<std::string> pin = {"TitleLabel", "DeviceLabel", "PIN", "InformationLabel", "PINLabel"};
    static const std::vector<std::string> message = {"TitleLabel", "Status"};
    static const std::map<std::string, std::vector<std::string>> required = {
        {"UICommonCtrls::PINCodeScreen", pin},
        {"UICommonCtrls::PINCodeScreen2", pin},
        {"UICommonCtrls::PUKCodeScreen",
         {"TitleLabel", "DeviceLabel", "PUK", "PIN1", "PIN2", "InformationLabel", "PUKLabel"}},
        {"UICommonCtrls::PINCodeChangeScreen", {"DeviceLabel", "InformationLabel", "PIN", "PIN1", "PIN2", "PINLabel"}},
        {"UICommonCtrls::SimInitError", {"DeviceName", "StaticTextCtrl"}},
        {"UICommonCtrls::FlightModeScreen", {"DeviceName"}},
        {"UICommonCtrls::OperatorSelectScreen", {"List", "ProgressPanel", "SearchProgressLabel", "CheckBox"}},
        {"UICommonCtrls::NetworkTypeSelectScreen", {"CheckBox"}},
        {"UICommonCtrls::ErrorScreen", message},
        {"UICommonCtrls::InformationScreen", message},
        {"UICommonCtrls::QuestionScreen", message},
        {"Wifi3GConnect::MainScreen", {"3GView", "WifiView"}},
        {"Wifi3GConnect::3GNetworkPanelView",
         {"Title", "NetworkLabel", "ConnectionStatus", "Connect", "Disconnect", "Signal", "ThisSession",
          "DurationText", "DurationBar", "VolumeText", "VolumeBar", "RoamingCtrl"}},
        {"Wifi3GConnect::WIFINetworkPanelView",
         {"Title", "NetworkLabel", "ConnectionStatus", "Limited", "NetworksList", "Connect", "Signal"}},
        {"Wifi3GConnect::ConnectedNetworkPanelView", {"NetworkLabel", "3GSignal", "WIFISignal"}},
        {"Wifi3GConnect::MonitorScreen", {"OK", "AnimatedCtrl", "MonitorLabel"}},
        {"Wifi3GConnect::WifiNetworkListScreen", {"List", "NoNetworkLabel"}},
        {"Wifi3GConnect::WifiNetworkListItem", {"Name", "Details", "WorkingProgress", "Wep", "Limited", "Signal"}},
        {"Wifi3GConnect::WifiProfileEditScreen", {"OK", "NameEdit", "PasswordEdit"}},
        {"UISMS::PopupOnArrivalPanel", {"Identity", "Text"}},
        {"UIIContact::MainScreen", {"LoadingAnim", "LabelInfo"}},
        {"UIIContact::ContactListScreen", {"List", "SearchText"}},
        {"UIIContact::ContactEditScreen", {"TitleLabel", "List"}},
        {"UIIContact::ContactEditCommonItem", {"Label", "Edit"}},
        {"UIIContact::ContactEditNoteItem", {"Label", "Edit"}},
        {"UIIContact::ContactListItemCtrl", {"WorkerAnim"}},
        {"UIGsmSettings::ProfileEditScreen",
         {"Title", "Name_Label", "Name", "APN", "USR", "PWD", "DNS", "SecondaryDNS", "FavoriteSticker"}},
        {"UIGsmSettings::FavoriteListItemCtrl",
         {"FavoriteName", "FavoriteInfo", "FavoriteStickerChecked", "FavoriteStickerUnchecked", "Delete", "Edit"}},
        {"UIGsmSettings::FavoriteListSettingPanel", {"List", "NoProfileLabel"}},
        {"UIGsmSettings::CountryListScreen", {"List"}},
        {"UIGsmSettings::OperatorListScreen", {"List"}},
        {"UIGsmSettings::ProfileListScreen", {"List"}},
        {"UIGsmSettings::DurationItem", {"DurationMax", "CheckBox", "StatesBox"}},
        {"UIGsmSettings::VolumeItem", {"VolumeMax", "CheckBox", "StatesBox"}},
        {"UIGsmSettings::BillingItem", {"BillingPeriod"}},
        {"UILiveUpdate::LiveUpdateScreen",
         {"Label No Update found", "List", "Description", "Update version", "Update filesize", "Time left",
          "Label Time left", "Update state", "DownloadBar"}},
        {"UILiveUpdate::DownloadScreen",
         {"Update size", "Time left", "Update state", "UpdateLabel", "Label State", "Label Update version",
          "Label Update size", "Label Time left", "DownloadBar", "Update version"}},
        {"UILiveUpdate::UpdateListItemCtrl",
         {"Update name", "Update version", "Update filesize", "Update Status", "StatesBox"}},
        {"UIFirmwareUpgrade::MainScreen",
         {"ButtonStart", "ButtonOk", "progressBar", "LabelInfo", "ProgressInfo", "InfoText", "LoadingAnim"}},
        {"UISMS::SMSListScreen", {"View", "List", "ProgressPanel"}},
        {"UISMS::SMSAddScreen", {"Recipients", "Message", "Information", "MainPanel", "ProgressPanel"}},
        {"UISMS::SMSEditScreen", {"TitleLabel", "Response", "Information", "List"}},
        {"UISMS::SMSThreadEditScreen", {"TitleLabel", "Response", "Information", "List"}},
        {"UISMS::SMSPickContactScreen", {"List"}},
        // A missing "HiddenCheck" saves every profile as a broadcast one.
        {"WifiSettings::WifiProfileEditScreen",
         {"OK", "NameEdit", "PasswordEdit", "HiddenCheck", "AuthenticationModeEdit", "EncryptionEdit", "BtnPrev",
          "BtnNext", "BtnPrev2", "BtnNext2"}},
        {"WifiSettings::FavoriteListSettingPanel", {"TitleLabel", "List", "NoProfileLabel"}},
        {"WifiSettings::WifiProfileListItem", {"Name", "Edit", "Delete"}},
        {"UIBrowser::MainScreen", {"List"}},
        {"UIGsmConnect::Statistics",
         {"DateTime", "Volume", "Duration", "ConnectionNumber", "DurationText", "VolumeText", "VolumeIn", "VolumeOut",
          "SpeedIn", "SpeedOut", "ActiveSpeedIn", "ActiveSpeedOut"}},
    };
    return required;
}

// The name attributes of every element below `node`.
void ChildNames(Toolkit::smart_ptr<UIKit::XMLNode> node, std::set<TString<wchar_t>>& names)
{
    UIKit::XMLLoader loader(node);
    std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
    loader.GetNodes(children, "");
    for (const auto& child : children) {
        if (child->m_elementName.empty())
            continue;
        if (!child->m_nameAttribute.empty())
            names.insert(child->m_nameAttribute);
        ChildNames(child, names);
    }
}

// The readers' log, on standard output among the problems. Written narrow:
// once a stream has had wide output, glibc drops its narrow writes, which
// silently emptied the report. The logger admits errors only; each line is
// a problem.
class LintLogger : public Toolkit::ILogger
{
public:
    LintLogger() : Toolkit::ILogger(Toolkit::LogError) {}
    void Write(const TString<wchar_t>& piece) override
    {
        const std::string text = Toolkit::UTF8::ToUTF8(piece);
        if (m_bLineStart)
            std::cout << "logged error: ";
        std::cout << text;
        m_bLineStart = !text.empty() && text.back() == '\n';
        if (m_bLineStart)
            ++m_nErrors;
        std::cout.flush();
    }
    size_t Errors() const { return m_nErrors; }

private:
    size_t m_nErrors = 0;
    bool m_bLineStart = true;
};

class LintGenerator : public UIKit::ICtrlFactoryGenerator
{
public:
    explicit LintGenerator(Maker maker) : m_Maker(maker) {}
    UIKit::BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<UIKit::XMLNode> node) override
    {
        return m_Maker(node);
    }
    // The lint builds no windows.
    UIKit::Control* DoCreateControl(UIKit::BaseCtrlDescriptorPtr, wxWindow*, int) override { return nullptr; }

private:
    Maker m_Maker;
};

std::string Narrow(const TString<wchar_t>& text)
{
    return Toolkit::UTF8::ToUTF8(text);
}

bool LooksLikeKey(const TString<wchar_t>& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    return true;
}

// A "Template" inside a control is a control description; at the top of a
// description it is a group of templates.
bool IsControlElement(const TString<wchar_t>& name, bool parentIsControl)
{
    return name.compareNoCase(L"Control") == 0 || (parentIsControl && name.compareNoCase(L"Template") == 0);
}

const char* const c_ImageElements[] = {"BackgroundImage", "Disabled",     "Selected",     "Enabled",
                                       "Over",            "Pressed",      "Thumb",        "ImageInactive",
                                       "ImageActive",     "ImageUnknown", "ProgressImage", "ForegroundImage",
                                       "AnimatedImages",  "Images",       "Icon",         "IconDisabled"};

// Relative luminance of a colour, and the contrast of two (1 to 21).
double Luminance(const wxColour& c)
{
    auto channel = [](unsigned char v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const double c_dMinContrast = 4.5;

// The colour most of a picture's opaque pixels have; invalid when none is.
wxColour MainColour(const wxImage& image)
{
    std::map<unsigned long, unsigned long> counts;
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; rgb && i < pixels; ++i)
        if (!alpha || alpha[i] >= 128)
            ++counts[(static_cast<unsigned long>(rgb[3 * i]) << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]];
    unsigned long best = 0, most = 0;
    for (const auto& c : counts)
        if (c.second > most) {
            most = c.second;
            best = c.first;
        }
    return most ? wxColour((best >> 16) & 0xFF, (best >> 8) & 0xFF, best & 0xFF) : wxColour();
}

std::string ColourText(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

class Lint
{
public:
    Lint(UIKit::Appearance& appearance, const std::map<std::string, std::string>& classes,
         const std::set<std::string>& transitions, bool fit, bool titles, bool programTexts)
        : m_Appearance(appearance), m_Classes(classes), m_Transitions(transitions), m_bFit(fit), m_bTitles(titles),
          m_bProgramTexts(programTexts)
    {
    }

    void Problem(const std::string& text)
    {
        if (m_Reported.insert(text).second)
            std::cout << text << "\n";
    }
    size_t Count() const { return m_Reported.size(); }

    // Walks one element and its children; `background` is the colour text
    // of this element is drawn on when it has none of its own.
    void Walk(Toolkit::smart_ptr<UIKit::XMLNode> node, bool parentIsControl, const std::string& description,
              wxColour background = wxColour())
    {
        UIKit::XMLLoader loader(node);
        const TString<wchar_t>& name = node->m_elementName;
        const bool isControl = IsControlElement(name, parentIsControl);
        if (isControl) {
            // An edit field is the toolkit's entry, drawn on the theme's own
            // colour unless the description gives one.
            background = node->m_classAttribute == L"UIKit::EditTextCtrl" ? Background(loader, wxColour())
                                                                           : Background(loader, background);
            CheckContrast(loader, node, background, description);
            if (m_bFit)
                KeepForFit(loader, node, description);
            UIKit::CtrlFactory& factory = **UIKit::CtrlFactory::s_pInstance;
            if (factory.GetGenerator(node->m_classAttribute).IsNull())
                Problem("control class without generator: \"" + Narrow(node->m_classAttribute) + "\" (" +
                        description + ", control \"" + Narrow(node->m_nameAttribute) + "\")");
            CheckRequiredChildren(node, description);
            CheckListScrolls(node, description);
            KeepForBody(loader, node, description);
            if (m_bTitles)
                CheckTitle(node, description);
        }
        if (name == L"Font")
            CheckFontWords(loader, description);
        const TString<wchar_t> id = loader.ReadString("", "id");
        if (!id.empty() && loader.ReadId("", "id") == -1)
            Problem("identifier reads -1: \"" + Narrow(id) + "\" (" + description + ", element " + Narrow(name) +
                    ")");

        bool image = false;
        for (const char* e : c_ImageElements)
            if (name.compareNoCase(Toolkit::UTF8::ToUNICODE(e)) == 0)
                image = true;
        const bool title = name.compareNoCase(L"Title") == 0;
        if (title && parentIsControl)
            image = true;
        const TString<wchar_t> text = loader.ReadString("", "");
        if (image && !text.empty() && m_Graphics.insert(Narrow(text)).second) {
            wxImage decoded;
            if (!m_Appearance.ReadGraphic(text, decoded))
                Problem("graphic missing or not decodable: \"" + Narrow(text) + "\" (" + description + ")");
            else
                m_uGraphicsBytes += static_cast<unsigned long long>(decoded.GetWidth()) * decoded.GetHeight() *
                                    (decoded.HasAlpha() ? 4 : 3);
        }
        const bool label = name.compareNoCase(L"Label") == 0 || name.compareNoCase(L"Tooltip") == 0 ||
                           ((title || name.compareNoCase(L"Description") == 0) && !parentIsControl);
        if (label && LooksLikeKey(text))
            m_UsedKeys[Narrow(text)].insert(description);

        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
        loader.GetNodes(children, "");
        for (size_t i = 0; i < children.size(); ++i)
            if (!children[i]->m_elementName.empty())
                Walk(children[i], isControl, description, background);
    }

    // What a control's text is drawn on: its skin, its own back colour or
    // what it stands on.
    wxColour Background(UIKit::XMLLoader& loader, const wxColour& inherited)
    {
        for (const char* element : {"Enabled", "BackgroundImage"}) {
            const TString<wchar_t> file = loader.ReadString(element, "");
            wxImage decoded;
            if (!file.empty() && m_Appearance.ReadGraphic(file, decoded)) {
                const wxColour main = MainColour(decoded);
                if (main.IsOk())
                    return main;
            }
        }
        const wxColour back = loader.ReadColor("Color", "back");
        return back.IsOk() && back.Alpha() > 0 ? back : inherited;
    }

    // The text against what it stands on, and against the skins of the
    // pointer's states (over, pressed), which the same text is drawn on.
    void CheckContrast(UIKit::XMLLoader& loader, Toolkit::smart_ptr<UIKit::XMLNode> node, const wxColour& background,
                       const std::string& description)
    {
        const wxColour fore = loader.ReadColor("Font", "fore");
        if (!fore.IsOk())
            return;
        const std::string control = Narrow(node->m_nameAttribute);
        CheckPair(fore, background, "", description, control);
        for (const char* state : {"Over", "Pressed"}) {
            const TString<wchar_t> file = loader.ReadString(state, "");
            wxImage decoded;
            if (!file.empty() && m_Appearance.ReadGraphic(file, decoded))
                CheckPair(fore, MainColour(decoded), std::string(" (") + state + ")", description, control);
        }
    }

    void CheckPair(const wxColour& fore, const wxColour& background, const std::string& state,
                   const std::string& description, const std::string& control)
    {
        if (!background.IsOk())
            return;
        const double contrast = Contrast(fore, background);
        if (contrast >= c_dMinContrast)
            return;
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", contrast);
        Problem("text contrast " + std::string(ratio) + ":1 below 4.5:1: " + ColourText(fore) + " on " +
                ColourText(background) + state + " (" + description + ", control \"" + control + "\")");
    }

    // A font's weight and style are read word for word, in capitals: any
    // other word (a "bold" in lower case) silently draws the normal face.
    // Unread: not NORMAL, yet the font's reader takes it for NORMAL.
    void CheckFontWords(UIKit::XMLLoader& loader, const std::string& description)
    {
        const TString<wchar_t> weight = loader.ReadString("", "weight");
        if (!weight.empty() && weight != L"NORMAL" &&
            UIKit::FontDescriptor::WeightFromText(weight) == wxFONTWEIGHT_NORMAL)
            Problem("font weight the program does not read: \"" + Narrow(weight) + "\" (" + description +
                    "; NORMAL, LIGHT or BOLD)");
        const TString<wchar_t> style = loader.ReadString("", "style");
        if (!style.empty() && style != L"NORMAL" && UIKit::FontDescriptor::StyleFromText(style) == wxFONTSTYLE_NORMAL)
            Problem("font style the program does not read: \"" + Narrow(style) + "\" (" + description +
                    "; NORMAL or ITALIC)");
    }

    // A screen of the common UI plug-in lacking a child it looks up.
    void CheckRequiredChildren(Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        const auto required = RequiredChildren().find(Narrow(node->m_classAttribute));
        if (required == RequiredChildren().end())
            return;
        std::set<TString<wchar_t>> names;
        ChildNames(node, names);
        for (const std::string& child : required->second)
            if (!names.count(Toolkit::UTF8::ToUNICODE(child)))
                Problem("required child missing: \"" + child + "\" in " + required->first + " (" + description +
                        ", control \"" + Narrow(node->m_nameAttribute) + "\")");
    }

    // A list scrolls only through its "VScrollCtrl" child holding a
    // "VScrollBar": without them the wheel and the scroll position do
    // nothing, and rows past the box are never seen.
    void CheckListScrolls(Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        if (KindOf(node) != "ListCtrl")
            return;
        Toolkit::smart_ptr<UIKit::XMLNode> area = NamedChild(node, L"VScrollCtrl", "VScrollCtrl");
        if (area && NamedChild(area, L"VScrollBar", "VScrollBar"))
            return;
        Problem("list without a way to scroll: no \"VScrollCtrl\" child holding a \"VScrollBar\" (" + description +
                ", control \"" + Narrow(node->m_nameAttribute) + "\")");
    }

    // The descriptor kind of a control's class; empty when unknown.
    std::string KindOf(Toolkit::smart_ptr<UIKit::XMLNode> node) const
    {
        const auto kind = m_Classes.find(Narrow(node->m_classAttribute));
        return kind == m_Classes.end() ? std::string() : kind->second;
    }

    // The first control below `node`, at any depth, with that name and a
    // class of that kind (the toolkit looks them up so); null when none.
    Toolkit::smart_ptr<UIKit::XMLNode> NamedChild(Toolkit::smart_ptr<UIKit::XMLNode> node, const wchar_t* name,
                                                  const std::string& kind) const
    {
        UIKit::XMLLoader loader(node);
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
        loader.GetNodes(children, "Control");
        for (const auto& child : children) {
            if (child->m_nameAttribute == TString<wchar_t>(name) && KindOf(child) == kind)
                return child;
            if (Toolkit::smart_ptr<UIKit::XMLNode> found = NamedChild(child, name, kind))
                return found;
        }
        return Toolkit::smart_ptr<UIKit::XMLNode>();
    }

    // A screen or settings page that shows no title.
    void CheckTitle(Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        const std::string cls = Narrow(node->m_classAttribute);
        const auto kind = m_Classes.find(cls);
        const bool screen = kind != m_Classes.end() && kind->second == "Screen" && cls != "UIKit::SettingRootScreen";
        if ((screen || cls == "UIKit::SettingPanel") && !HasTitle(node))
            Problem("screen without a title: " + cls + " (" + description + ", control \"" +
                    Narrow(node->m_nameAttribute) + "\")");
    }

    // A text control below `node` that shows a title: "TitleLabel" (filled
    // by the screen's code) or "Title"/"ListTitle" with a label.
    bool HasTitle(Toolkit::smart_ptr<UIKit::XMLNode> node)
    {
        UIKit::XMLLoader loader(node);
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
        loader.GetNodes(children, "");
        for (const auto& child : children) {
            if (!IsControlElement(child->m_elementName, true))
                continue;
            const auto kind = m_Classes.find(Narrow(child->m_classAttribute));
            if (kind != m_Classes.end() && kind->second == "StaticTextCtrl") {
                UIKit::XMLLoader text(child);
                const TString<wchar_t>& name = child->m_nameAttribute;
                if (name == L"TitleLabel" ||
                    ((name == L"Title" || name == L"ListTitle") && !text.ReadString("Label", "").empty()))
                    return true;
            }
            if (HasTitle(child))
                return true;
        }
        return false;
    }

    // Builds what the program builds from a description.
    void Build(UIKit::XMLLoader& loader, const std::string& description)
    {
        Toolkit::smart_ptr<UIKit::XMLNode> root(new UIKit::XMLNode(loader.m_pXmlNode));
        UIKit::CtrlFactory& factory = **UIKit::CtrlFactory::s_pInstance;
        UIKit::TemplateManager& templates = **UIKit::TemplateManager::s_pInstance;
        if (!loader.ReadString("", "namespace").empty() || !loader.ReadString("", "name").empty())
            UIKit::PluginDescriptor plugin(root);
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Control");
        for (size_t i = 0; i < nodes.size(); ++i)
            factory.CreateDescriptor(nodes[i]);
        for (const char* group : {"Template", "Templates"}) {
            loader.GetNodes(nodes, group);
            for (size_t i = 0; i < nodes.size(); ++i)
                templates.Load(nodes[i]);
        }
        for (const char* path : {"Events/Event", "Shortcuts/Shortcut"}) {
            loader.GetNodes(nodes, path);
            for (size_t i = 0; i < nodes.size(); ++i) {
                UIKit::EventDescriptor event(nodes[i]);
                // A shortcut's transition is a command of its plug-in.
                if (path[0] == 'E' && !m_Transitions.count(Narrow(event.m_transition)))
                    Problem("event transition nothing registers: \"" + Narrow(event.m_transition) + "\" (" +
                            description + ", sequence \"" + Narrow(event.m_sequence) + "\")");
            }
        }
    }

    // The graphics the descriptions name, decoded together.
    void CheckGraphicsTotal()
    {
        if (m_uGraphicsBytes > UIKit::Appearance::c_uMaxGraphicsBytes)
            Problem("graphics decode to " + std::to_string(m_uGraphicsBytes) + " bytes together, past the bound of " +
                    std::to_string(UIKit::Appearance::c_uMaxGraphicsBytes));
    }

    // Keys of every culture against the union of keys and the keys used.
    void CheckStrings()
    {
        std::vector<UIKit::Appearance::CulturePtr> cultures;
        m_Appearance.GetCultures(cultures);
        std::map<std::string, std::set<std::string>> keys;
        std::set<std::string> all;
        for (size_t i = 0; i < cultures.size(); ++i) {
            m_Appearance.UseCulture(cultures[i]);
            for (const auto& entry : m_Appearance.GetStringTable()) {
                keys[Narrow(cultures[i]->m_Name)].insert(entry.first);
                all.insert(entry.first);
            }
            CheckFrenchSpaces(Narrow(cultures[i]->m_Name), m_Appearance.GetStringTable());
        }
        for (const auto& used : m_UsedKeys)
            all.insert(used.first);
        for (size_t i = 0; i < cultures.size(); ++i) {
            const std::string culture = Narrow(cultures[i]->m_Name);
            if (m_bProgramTexts)
                CheckProgramTexts(culture, keys[culture]);
            for (const std::string& key : all)
                if (!keys[culture].count(key)) {
                    std::string where;
                    std::map<std::string, std::set<std::string>>::const_iterator used = m_UsedKeys.find(key);
                    if (used != m_UsedKeys.end())
                        where = " (used in " + *used->second.begin() + ")";
                    Problem("string key missing from culture " + culture + ": " + key + where);
                }
        }
    }

    // French puts a no-break space (U+00A0, or the narrow U+202F) before
    // : ; ? ! and inside « »: with a plain one, a wrapped label can start a
    // line with the mark alone. A mark with no space before it (a time, a
    // URL, a placeholder's brace) is no French punctuation and passes.
    void CheckFrenchSpaces(const std::string& culture, const UIKit::Appearance::StringTable& table)
    {
        if (culture != "fr" && culture.compare(0, 3, "fr_") != 0 && culture.compare(0, 3, "fr-") != 0)
            return;
        std::map<std::string, const TString<wchar_t>*> sorted;
        for (const auto& entry : table)
            sorted[entry.first.c_str()] = &entry.second;
        for (const auto& entry : sorted) {
            const TString<wchar_t>& text = *entry.second;
            for (size_t i = 0; i < text.size(); ++i) {
                const wchar_t mark = text[i];
                const bool spaceBefore = i > 0 && text[i - 1] == L' ';
                std::string side;
                if ((mark == L':' || mark == L';' || mark == L'?' || mark == L'!' || mark == L'\u00bb') && spaceBefore)
                    side = "before";
                else if (mark == L'\u00ab' && i + 1 < text.size() && text[i + 1] == L' ')
                    side = "after";
                if (side.empty())
                    continue;
                std::string shown = Narrow(text);
                for (size_t n = shown.find('\n'); n != std::string::npos; n = shown.find('\n', n + 2))
                    shown.replace(n, 1, "\\n");
                Problem("plain space " + side + " \"" + Narrow(TString<wchar_t>(1, mark)) + "\" in culture " + culture +
                        ": " + entry.first + " \"" + shown + "\" (French wants a no-break space, U+00A0)");
            }
        }
    }

    // The keys the program asks for that `culture` lacks: a problem, or a
    // warning for a key with a stand-in (the pack still works).
    void CheckProgramTexts(const std::string& culture, const std::set<std::string>& defined)
    {
        for (const TString<char>& key : UIKit::ProgramTextKeys()) {
            const std::string name(key.c_str());
            if (defined.count(name))
                continue;
            const std::string missing = "string key the program asks for missing from culture " + culture + ": " + name;
            if (!UIKit::HasTextFallback(key)) {
                Problem(missing);
                continue;
            }
            ++m_nWarnings;
            std::cout << "warning: " << missing << " (the program shows "
                      << Narrow(UIKit::TextFallbackDescription(key)) << " in its place; the pack still works)\n";
        }
    }
    size_t Warnings() const { return m_nWarnings; }

    // Every control of every screen inside the body's rectangle; a pack
    // without a body (a plug-in's own) has nothing to check.
    void CheckBody()
    {
        if (m_Body.IsEmpty())
            return;
        // Kept parents first: a control inside one already listed is not
        // listed again.
        std::string out;
        for (const BodyItem& item : m_ScreenControls) {
            if (!out.empty() && (item.description + item.path).compare(0, out.size(), out) == 0)
                continue;
            if (m_Body.Contains(item.bounds))
                continue;
            out = item.description + item.path + "/";
            Problem("control outside the body " + std::to_string(m_Body.width) + "x" + std::to_string(m_Body.height) +
                    ": \"" + item.path + "\" at " + std::to_string(item.bounds.x) + "," + std::to_string(item.bounds.y) +
                    " sized " + std::to_string(item.bounds.width) + "x" + std::to_string(item.bounds.height) + " (" +
                    item.description + ")");
        }
    }

    // Every kept label in every culture against its room.
    void CheckFit()
    {
        std::vector<UIKit::Appearance::CulturePtr> cultures;
        m_Appearance.GetCultures(cultures);
        wxBitmap canvas(8, 8);
        wxMemoryDC dc(canvas);
        for (size_t i = 0; i < cultures.size(); ++i) {
            m_Appearance.UseCulture(cultures[i]);
            const UIKit::Appearance::StringTable& table = m_Appearance.GetStringTable();
            for (const FitItem& item : m_FitItems) {
                const auto text = table.find(item.key.c_str());
                if (text == table.end())
                    continue;
                wxCoord width = 0, height = 0;
                bool whole = true;
                if (item.placed) {
                    // Wrapped in its text rectangle and placed there as the
                    // state box draws it; only the part inside `shown` is seen.
                    TString<wchar_t> fitted;
                    const wxSize size = UIKit::Util::FormatLabelMultiline(dc, item.layout.GetSize(), item.font,
                                                                          text->second, fitted);
                    width = size.x;
                    height = size.y;
                    const wxRect drawn = Placed(item.layout, size, item.align);
                    if (Words(fitted) == Words(text->second) && item.shown.Contains(drawn))
                        continue;
                    Problem("text does not fit in culture " + Narrow(cultures[i]->m_Name) + ": " + item.key + " \"" +
                            Narrow(text->second) + "\" needs " + std::to_string(width) + "x" +
                            std::to_string(height) + ", has " + std::to_string(item.shown.width) + "x" +
                            std::to_string(item.shown.height) + " beside its state image (" + item.description +
                            ", control \"" + item.control + "\")");
                    continue;
                }
                if (item.wraps) {
                    // Fitted as the text control fits it: wrapped at blanks;
                    // a word broken in two is a cut too.
                    TString<wchar_t> fitted;
                    const wxSize size = UIKit::Util::FormatLabelMultiline(dc, wxSize(item.room.x, item.room.y), item.font,
                                                                          text->second, fitted);
                    width = size.x;
                    height = size.y;
                    whole = Words(fitted) == Words(text->second);
                } else {
                    // Fitted as the button fits it: one line, cut with
                    // "..." at the first word past its width.
                    TString<wchar_t> fitted;
                    UIKit::Util::FormatLabel(dc, wxSize(item.fitWidth, item.room.y), item.font, text->second,
                                             UIKit::Util::FormatCut, fitted);
                    whole = Words(fitted) == Words(text->second);
                    wxString line(text->second.c_str());
                    line.Replace(wxT("\n"), wxT(" "));
                    line.Replace(wxT("\r"), wxT(" "));
                    dc.GetTextExtent(line, &width, &height);
                }
                if (whole && width <= (item.wraps ? item.room.x : item.fitWidth) && height <= item.room.y)
                    continue;
                Problem("text does not fit in culture " + Narrow(cultures[i]->m_Name) + ": " + item.key + " \"" +
                        Narrow(text->second) + "\" needs " + std::to_string(width) + "x" + std::to_string(height) +
                        ", has " + std::to_string(item.wraps ? item.room.x : item.fitWidth) + "x" +
                        std::to_string(item.room.y) + " (" + item.description + ", control \"" + item.control +
                        "\"" +
                        (item.unsizedRow ? "; a list row's own label is fitted before the row has a width: give "
                                           "the row a padding, or a text control of its own"
                                         : "") +
                        ")");
            }
        }
    }

private:
    struct FitItem
    {
        std::string key;
        std::string description;
        std::string control;
        wxSize room;
        int fitWidth;
        UIKit::FontDescriptorPtr font;
        bool wraps;
        bool unsizedRow;
        // A state box's label: wrapped in `layout`, aligned by `align`,
        // seen only inside `shown` (all in the box's coordinates).
        bool placed;
        wxRect layout;
        wxRect shown;
        int align;
    };

    // Where DrawLabel puts a block of `size` in `rect` for an alignment.
    static wxRect Placed(const wxRect& rect, const wxSize& size, int align)
    {
        wxPoint at = rect.GetPosition();
        if (align & wxALIGN_RIGHT)
            at.x = rect.GetRight() + 1 - size.x;
        else if (align & wxALIGN_CENTER_HORIZONTAL)
            at.x = rect.x + (rect.width - size.x) / 2;
        if (align & wxALIGN_BOTTOM)
            at.y = rect.GetBottom() + 1 - size.y;
        else if (align & wxALIGN_CENTER_VERTICAL)
            at.y = rect.y + (rect.height - size.y) / 2;
        return wxRect(at, size);
    }

    struct BodyItem
    {
        std::string path;
        wxRect bounds; // in the body
        std::string description;
    };

    // The body's size, and the screens shown in it.
    void KeepForBody(UIKit::XMLLoader& loader, Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        if (loader.ReadString("", "id") == L"ID_CTRLPLACEHOLDER") {
            const wxRect bounds = loader.ReadRect("", "bounds");
            m_Body = wxRect(wxPoint(0, 0), bounds.GetSize());
        }
        const auto kind = m_Classes.find(Narrow(node->m_classAttribute));
        if (kind != m_Classes.end() && kind->second == "Screen")
            KeepInBody(node, description, wxPoint(0, 0), Narrow(node->m_nameAttribute));
    }

    // `node` at `origin` (body coordinates of its parent's corner) and its
    // fixed children ("Control" elements; a "Template" is laid out by the
    // code, a list row by its list), kept until the body is known.
    void KeepInBody(Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description, const wxPoint& origin,
                    const std::string& path)
    {
        UIKit::XMLLoader loader(node);
        wxRect bounds = loader.ReadRect("", "bounds");
        bounds.Offset(origin);
        // A control without a size of its own is sized by its code.
        if (!bounds.IsEmpty())
            m_ScreenControls.push_back({path, bounds, description});
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> children;
        loader.GetNodes(children, "Control");
        for (const auto& child : children)
            KeepInBody(child, description, bounds.GetPosition(), path + "/" + Narrow(child->m_nameAttribute));
    }

    static std::vector<TString<wchar_t>> Words(const TString<wchar_t>& text)
    {
        std::vector<TString<wchar_t>> words;
        TString<wchar_t> word;
        for (wchar_t c : text) {
            if (c == L' ' || c == L'\n' || c == L'\r' || c == L'\t') {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty())
            words.push_back(word);
        return words;
    }

    // A control that shows a label of the string table in a font of its
    // own, with its room: its size less its padding.
    void KeepForFit(UIKit::XMLLoader& loader, Toolkit::smart_ptr<UIKit::XMLNode> node, const std::string& description)
    {
        const TString<wchar_t> key = loader.ReadString("Label", "");
        if (!LooksLikeKey(key))
            return;
        const wxRect bounds = loader.ReadRect("", "bounds");
        const TString<wchar_t> paddingText = loader.ReadString("", "padding");
        const wxRect padding = loader.ReadRect("", "padding"); // top, left, right, bottom
        if (bounds.width <= 0 || bounds.height <= 0)
            return;
        // A text control wraps to its text rectangle's width and draws from
        // its top down to its own bottom edge; a button draws one line
        // inside its padding, cut with "..." at the width it fits it to.
        const bool wraps = node->m_classAttribute == L"UIKit::StaticTextCtrl";
        const wxRect text = UIKit::StaticTextCtrl::TextRect(bounds.GetSize(), !paddingText.empty(), padding);
        const wxSize room = wraps ? wxSize(text.width, bounds.height - text.y)
                                  : wxSize(bounds.width - padding.y - padding.width,
                                           bounds.height - padding.x - padding.height);
        // Without a padding a button fits its label to its window's width
        // less 2 pixels a side, when it loads its description; a list row
        // is 0 pixels wide then (its list gives it a width later and the
        // label is not fitted again), so its own label is cut whole.
        const std::string kind = KindOf(node);
        const bool row = kind == "ListItemCtrl";
        const bool button = row || kind == "ButtonCtrl";
        const int fitWidth = !button || !paddingText.empty() ? room.x : (row ? 0 : bounds.width) - 4;
        UIKit::FontDescriptorPtr font(new UIKit::FontDescriptor(node));
        if (!font->m_font || !font->m_font->IsOk())
            return;
        FitItem item{Narrow(key), description, Narrow(node->m_nameAttribute), room, fitWidth, font, wraps,
                     row && paddingText.empty(), false, wxRect(), wxRect(), 0};
        if (kind == "StatesBoxCtrl")
            PlaceStatesBoxText(node, item);
        m_FitItems.push_back(item);
    }

    // A state box wraps its text in a rectangle that starts after a left
    // state image and its margins but keeps the box's whole width: what
    // runs past the box's right edge, or under a right-hand state image,
    // is cut.
    static void PlaceStatesBoxText(Toolkit::smart_ptr<UIKit::XMLNode> node, FitItem& item)
    {
        const UIKit::StatesBoxCtrlDescriptor d(node);
        const UIKit::Padding margin = d.m_pStateImageMargin ? *d.m_pStateImageMargin : UIKit::Padding();
        const bool right = d.m_stateImagePlacement == UIKit::Drawing::ContentAlignment::MiddleRight;
        const int imageWidth = d.m_stateImageSize.GetWidth();
        wxRect rect(0, 0, d.m_bounds.width, d.m_bounds.height);
        if (!right)
            rect.x = margin.m_left + margin.m_right + imageWidth;
        if (d.m_hasPadding) {
            // Padding is written top, left, right, bottom.
            rect.x += d.m_padding.y;
            rect.y += d.m_padding.x;
            rect.width -= d.m_padding.y + d.m_padding.width;
            rect.height -= d.m_padding.x + d.m_padding.height;
        }
        const int edge = right ? d.m_bounds.width - imageWidth - (margin.m_left + margin.m_right) : d.m_bounds.width;
        const int bottom = std::min(rect.GetBottom() + 1, d.m_bounds.height);
        item.placed = true;
        item.layout = rect;
        item.shown = wxRect(rect.x, rect.y, std::min(rect.GetRight() + 1, edge) - rect.x, bottom - rect.y);
        item.align = d.m_placement;
    }

    UIKit::Appearance& m_Appearance;
    const std::map<std::string, std::string>& m_Classes;
    const std::set<std::string>& m_Transitions;
    const bool m_bFit;
    const bool m_bTitles;
    const bool m_bProgramTexts;
    size_t m_nWarnings = 0;
    std::vector<FitItem> m_FitItems;
    wxRect m_Body;
    std::vector<BodyItem> m_ScreenControls;
    std::set<std::string> m_Reported;
    std::map<std::string, std::set<std::string>> m_UsedKeys;
    std::set<std::string> m_Graphics;
    unsigned long long m_uGraphicsBytes = 0;
};

// Top-level "*.xml" names of the pack, without the extension.
std::vector<TString<wchar_t>> Descriptions(const UIKit::Appearance& appearance)
{
    std::vector<TString<wchar_t>> names;
    std::vector<TString<wchar_t>> files;
    if (appearance.IsPackArchive()) {
        Toolkit::ArchiveZip zip;
        zip.Open(appearance.GetPackPath(), true);
        Toolkit::ArchiveZip::EntryList entries;
        zip.EntriesList(entries, L"", Toolkit::ArchiveEntriesFlags::Files);
        for (const auto& e : entries)
            if (e.first.find(L'/') == TString<wchar_t>::npos)
                files.push_back(e.first);
        zip.Close();
    } else {
        Toolkit::Directory(appearance.GetPackPath()).GetFiles(L"*.xml", files, 0);
    }
    for (const TString<wchar_t>& f : files)
        if (f.size() > 4 && TString<wchar_t>(f.substr(f.size() - 4)).compareNoCase(L".xml") == 0)
            names.push_back(f.substr(0, f.size() - 4));
    return names;
}

int Usage()
{
    std::cerr << "usage: kx_packlint [--fit] [--titles] [--program-texts] [--class Name=Kind]... [--transition Name]...\n"
                 "                   <pack.ar folder or zip>\n"
                 "       kx_packlint --standard-classes\n"
                 "       kx_packlint --common-classes\n  kinds:";
    for (const auto& k : Kinds())
        std::cerr << " " << k.first;
    std::cerr << "\n";
    return 2;
}

// The pack, the classes and the transitions from the command line; false
// on a usage error.
bool ParseArguments(int argc, char** argv, std::map<std::string, std::string>& classes,
                    std::set<std::string>& transitions, std::string& pack, bool& fit, bool& titles,
                    bool& programTexts)
{
    fit = false;
    titles = false;
    programTexts = false;
    classes = StandardClasses();
    classes.insert(CommonClasses().begin(), CommonClasses().end());
    classes.insert(ConnectClasses().begin(), ConnectClasses().end());
    classes.insert(SmsClasses().begin(), SmsClasses().end());
    classes.insert(ContactClasses().begin(), ContactClasses().end());
    classes.insert(GsmSettingsClasses().begin(), GsmSettingsClasses().end());
    classes.insert(LiveUpdateClasses().begin(), LiveUpdateClasses().end());
    classes.insert(SmallPluginClasses().begin(), SmallPluginClasses().end());
    classes.insert(FirmwareUpgradeClasses().begin(), FirmwareUpgradeClasses().end());
    transitions = ShippedTransitions();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fit") {
            fit = true;
        } else if (arg == "--titles") {
            titles = true;
        } else if (arg == "--program-texts") {
            programTexts = true;
        } else if (arg == "--transition" && i + 1 < argc) {
            transitions.insert(argv[++i]);
        } else if (arg == "--class" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const size_t eq = spec.find('=');
            if (eq == std::string::npos || !Kinds().count(spec.substr(eq + 1)))
                return false;
            classes[spec.substr(0, eq)] = spec.substr(eq + 1);
        } else if (pack.empty() && !arg.empty() && arg[0] != '-') {
            pack = arg;
        } else {
            return false;
        }
    }
    while (pack.size() > 1 && pack.back() == '/')
        pack.pop_back();
    return !pack.empty();
}

// Every description of the opened pack, then the graphics and the strings;
// the exit status.
int LintPack(UIKit::Appearance& appearance, const std::string& pack, const std::map<std::string, std::string>& classes,
             const std::set<std::string>& transitions, bool fit, bool titles, bool programTexts,
             const LintLogger& logger)
{
    Lint lint(appearance, classes, transitions, fit, titles, programTexts);
    const std::vector<TString<wchar_t>> names = Descriptions(appearance);
    for (const TString<wchar_t>& name : names) {
        UIKit::XMLLoader loader;
        if (!loader.LoadFromAppearance(name)) {
            lint.Problem("description cannot be read: " + Narrow(name));
            continue;
        }
        Toolkit::smart_ptr<UIKit::XMLNode> root(new UIKit::XMLNode(loader.m_pXmlNode));
        lint.Walk(root, false, Narrow(name) + ".xml");
        lint.Build(loader, Narrow(name) + ".xml");
    }
    lint.CheckGraphicsTotal();
    lint.CheckStrings();
    lint.CheckBody();
    if (fit)
        lint.CheckFit();
    const size_t problems = lint.Count() + logger.Errors();
    std::cout << names.size() << " description(s), " << problems << " problem(s) in " << pack << "\n";
    if (lint.Warnings())
        std::cout << lint.Warnings() << " warning(s): texts the pack lacks have stand-ins\n";
    return problems ? 1 : 0;
}

// Opens the pack with the program's singletons made for the lint (program
// folders on `scratch`, the appearance, the factory with a generator per
// class, the templates), lints it and releases them; the exit status.
int LintWithSingletons(const std::string& pack, const std::string& folder, const std::string& file,
                       const std::string& scratch, const std::map<std::string, std::string>& classes,
                       const std::set<std::string>& transitions, bool fit, bool titles, bool programTexts,
                       const LintLogger& logger)
{
    Toolkit::PathManager::s_pInstance = new Toolkit::smart_ptr<Toolkit::PathManager>(new Toolkit::PathManager);
    Toolkit::PathManager& paths = **Toolkit::PathManager::s_pInstance;
    paths.m_strAppearancesPath = Toolkit::UTF8::ToUNICODE(folder);
    paths.m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(scratch);
    paths.m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(scratch);
    UIKit::Appearance::s_pInstance = new Toolkit::smart_ptr<UIKit::Appearance>(new UIKit::Appearance);
    UIKit::CtrlFactory::s_pInstance = new Toolkit::smart_ptr<UIKit::CtrlFactory>(new UIKit::CtrlFactory);
    UIKit::TemplateManager::s_pInstance = new Toolkit::smart_ptr<UIKit::TemplateManager>(new UIKit::TemplateManager);
    for (const auto& c : classes)
        (*UIKit::CtrlFactory::s_pInstance)
            ->AddGenerator(Toolkit::UTF8::ToUNICODE(c.first),
                           UIKit::CtrlFactoryGeneratorPtr(new LintGenerator(Kinds().at(c.second))));

    UIKit::Appearance& appearance = **UIKit::Appearance::s_pInstance;
    UIKit::Appearance::CmdLine_OptionAppearance = Toolkit::UTF8::ToUNICODE(file.substr(0, file.size() - 3));
    const bool opened = appearance.Init() && appearance.GetPackIndex() >= 0 &&
                        Narrow(appearance.GetPacks()[appearance.GetPackIndex()]) == file;
    int status = 2;
    if (opened)
        status = LintPack(appearance, pack, classes, transitions, fit, titles, programTexts, logger);
    else
        std::cerr << "kx_packlint: cannot open the pack " << pack << " (or it has no culture)\n";

    delete UIKit::TemplateManager::s_pInstance;
    UIKit::TemplateManager::s_pInstance = nullptr;
    delete UIKit::CtrlFactory::s_pInstance;
    UIKit::CtrlFactory::s_pInstance = nullptr;
    delete UIKit::Appearance::s_pInstance;
    UIKit::Appearance::s_pInstance = nullptr;
    delete Toolkit::PathManager::s_pInstance;
    Toolkit::PathManager::s_pInstance = nullptr;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--standard-classes") {
        for (const auto& c : StandardClasses())
            std::cout << c.first << " " << c.second << "\n";
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--common-classes") {
        for (const auto& c : CommonClasses())
            std::cout << c.first << " " << c.second << "\n";
        return 0;
    }
    std::map<std::string, std::string> classes;
    std::set<std::string> transitions;
    std::string pack;
    bool fit = false;
    bool titles = false;
    bool programTexts = false;
    if (!ParseArguments(argc, argv, classes, transitions, pack, fit, titles, programTexts))
        return Usage();

    // Text is measured by the windowing toolkit, which needs a display;
    // the other checks run without one.
    if (fit)
        wxApp::SetInstance(new wxApp);
    // Only the program's name: the toolkit keeps copies of the arguments
    // it does not take for itself.
    int wxArgc = 1;
    wxInitializer wx(wxArgc, argv);
    if (!wx.IsOk()) {
        std::cerr << "kx_packlint: wxWidgets did not initialise" << (fit ? " (--fit needs a display)" : "") << "\n";
        return 2;
    }
    // Errors of the readers (refused names, bad text) go to the output too.
    LintLogger* lintLogger = new LintLogger;
    Toolkit::smart_ptr<Toolkit::ILogger> logger(lintLogger);
    if (Toolkit::ILogger::s_pInstance)
        Toolkit::ILogger::SetLogger(logger);
    else
        Toolkit::ILogger::s_pInstance = new Toolkit::smart_ptr<Toolkit::ILogger>(logger);

    const size_t slash = pack.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : pack.substr(0, slash));
    const std::string file = slash == std::string::npos ? pack : pack.substr(slash + 1);
    if (file.size() < 4 || file.compare(file.size() - 3, 3, ".ar") != 0) {
        std::cerr << "kx_packlint: a pack's name ends in \".ar\": " << pack << "\n";
        return 2;
    }

    // The culture choice reads the user's preferences: give it a scratch
    // folder, so the lint never touches the user's own.
    char scratch[] = "/tmp/kx_packlint.XXXXXX";
    if (!::mkdtemp(scratch)) {
        std::cerr << "kx_packlint: no temporary folder\n";
        return 2;
    }
    const int status =
        LintWithSingletons(pack, folder, file, scratch, classes, transitions, fit, titles, programTexts, *lintLogger);
    wxFileName::Rmdir(wxString(scratch, wxConvUTF8), wxPATH_RMDIR_RECURSIVE);
    return status;
}
