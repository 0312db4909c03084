// The connect screens and controls in the program's shell, over the real
// network choice with the test monitors: the main screen with its mobile
// and Wi-Fi panels as the sample pack lays them out, the signal bars, the
// connection status control and the toolbar button and thumbnail, each
// drawn in a real window and probed where colours tell the state.
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/plugins/wifi3gconnect/ConnectionStatusCtrl.h"
#include "UI/plugins/wifi3gconnect/StatisticsScreen.h"
#include "UI/plugins/wifi3gconnect/MainScreen.h"
#include "UI/plugins/wifi3gconnect/MobileNetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/MonitorScreen.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/Thumb.h"
#include "UI/plugins/wifi3gconnect/WIFINetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListItem.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListScreen.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionStatisticsManager.h"
#include "support/Gate.h"
#include "uitoolkit/ControlTestSupport.h"

#include <atomic>
#include <mutex>

namespace kxtest {
namespace {

using kxvoravtest::ConnectScript;
using kxvoravtest::TestNetworkPtr;

std::wstring Label(wxWindow* root, const wchar_t* name)
{
    auto* control = UIKit::Util::FindControl<UIKit::Control>(root, name, true);
    return control ? std::wstring(control->GetControlLabel()) : L"<missing " + std::wstring(name) + L">";
}

template <class T>
T* Child(wxWindow* root, const wchar_t* name)
{
    return UIKit::Util::FindControl<T>(root, name, true);
}

// A click as the button sends it: up from the button to its parents.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// A press and release over the button as the window system gives them
// (its repeat interval applies, unlike a click event sent by code).
void PressAndRelease(UIKit::ButtonCtrl* button)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(button);
        mouse.SetPosition(wxPoint(3, 3));
        button->GetEventHandler()->ProcessEvent(mouse);
    }
}

// The sample pack's toolbar button and status mark, built as the
// dashboard builds them.
const char* const c_szToolbarButton = R"(
<Control class="UIIConnect::ToolBarButton" name="ConnectButton" bounds="128,2,88,20" id="PIdIConnect" padding="0,22,8,0">
  <Label placement="MiddleLeft">LB_ICONNECT_TITLE</Label>
  <Font name="DejaVu Sans" ptsize="8" fore="255,255,255,255" disabled="200,200,200,255"/>
  <Enabled margin="0,20,2,0">toolbar/connect_enabled.png</Enabled>
  <Pressed margin="0,20,2,0">toolbar/connect_pressed.png</Pressed>
  <Disabled margin="0,20,2,0">toolbar/connect_disabled.png</Disabled>
  <Selected margin="0,0,6,0">toolbar/connect_connected.png</Selected>
</Control>)";
// Where the button's name is drawn: right of its icon.
const wxRect c_ToolbarLabel(22, 3, 58, 14);
const char* const c_szStatusCtrl = R"(
<Control class="UIGsmConnect::ConnectionStatusCtrl" name="ConnectionStatusCtrl" bounds="200,280,16,12" visible="no">
  <BackgroundImage>wifi3g/status.png</BackgroundImage>
</Control>)";

// Pack colours (data/packs/make-sample-graphics.py).
const wxColour c_ConnectGreen(40, 170, 60);
const wxColour c_DisconnectRed(200, 40, 40);
const wxColour c_ToolbarEnabled(70, 70, 140);
const wxColour c_ToolbarPressed(40, 40, 100);
const wxColour c_ToolbarDisabled(70, 70, 70);
const wxColour c_ConnectedMark(0, 255, 0);

// A modem connection's record from the first of this month (in the
// billing period that begins on the 1st).
// A stored connection of the modem begun at `start`.
Connection::ConnectionStatistic StoredAt(const Toolkit::DateTime& start, unsigned long long durationMs,
                                         unsigned long long bytesIn, unsigned long long bytesOut = 0)
{
    return Connection::ConnectionStatistic(1, L"Modem", 262011234567890ull, L"Internet", false,
                                           Devices::NetworkTypeWcdma, false, durationMs, bytesIn, bytesOut, 0, 0,
                                           start, durationMs, durationMs);
}

Connection::ConnectionStatistic StoredThisMonth(unsigned long long durationMs, unsigned long long bytesIn)
{
    const Toolkit::DateTime now;
    return StoredAt(Toolkit::DateTime(now.GetYear(), now.GetMonth(), 1, 0, 0, 1), durationMs, bytesIn);
}

class ConnectScreensGuiTest : public ConnectGuiTest
{
protected:
    TestNetworkPtr AddModem(const std::wstring& name, unsigned int quality, const ConnectScript& script = ConnectScript())
    {
        TestNetworkPtr modem(new kxvoravtest::TestNetwork(L"modem-1", VoravEzivazo::TechnologyModem | 0x801, quality,
                                                            false, false, name));
        modem->SetScript(script);
        Monitor(VoravEzivazo::TechnologyModem).Add(modem);
        return modem;
    }
    // The main screen slid in, as the toolbar's button brings it.
    Wifi3GConnect::MainScreen* ShowMain()
    {
        Main()->SetVisible(true);
        Main()->doMakeScreenAndDisplay(nullptr);
        Wifi3GConnect::MainScreen* screen = ShownScreen<Wifi3GConnect::MainScreen>(L"Wifi3GConnect::MainScreen");
        EXPECT_NE(nullptr, screen);
        return screen;
    }
    // The statistics screen from the main screen's Statistics button, once
    // `ready` holds of it; null when it does not within the bound.
    UIGsmConnect::StatisticsScreen* OpenStatistics(Wifi3GConnect::MainScreen* main,
                                                   const std::function<bool(UIGsmConnect::StatisticsScreen*)>& ready)
    {
        Click(Child<UIKit::ButtonCtrl>(main, L"Statistics"));
        return ShownScreen<UIGsmConnect::StatisticsScreen>(L"UIGsmConnect::Statistics", ready);
    }
    // The main screen's mobile panel once the screen slid in; null without.
    Wifi3GConnect::MobileNetworkPanelView* ShowMobilePanel()
    {
        Wifi3GConnect::MainScreen* screen = ShowMain();
        return screen ? dynamic_cast<Wifi3GConnect::MobileNetworkPanelView*>(screen->GetMobilePanel()) : nullptr;
    }
    static bool Shown(wxWindow* window) { return window && window->IsShown(); }
    // The colour at a window's point (its own coordinates).
    static bool ShowsColour(wxWindow* window, wxPoint at, const wxColour& colour, wxColour* seen = nullptr)
    {
        const wxPoint screen = window->ClientToScreen(at);
        return WaitForPixel(screen.x, screen.y, colour, seen);
    }
    // Light text somewhere in `area` of the window.
    static bool ShowsText(wxWindow* window, const wxRect& area)
    {
        const wxRect screen(window->ClientToScreen(area.GetPosition()), area.GetSize());
        return WaitForScreen(screen, [&](const ScreenShot& shot) {
            for (int y = screen.y; y < screen.GetBottom(); ++y)
                for (int x = screen.x; x < screen.GetRight(); ++x) {
                    const wxColour c = shot.At(x, y);
                    if (c.Red() > 180 && c.Green() > 180 && c.Blue() > 180)
                        return true;
                }
            return false;
        });
    }
};

// Frames by link quality, an empty key shows frame 0, unchanged values do
// nothing, and the control follows its network's updates only.
TEST_F(ConnectScreensGuiTest, SignalBarsFollowTheLinkQuality)
{
    const struct
    {
        unsigned int quality, frame;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {79, 3}, {80, 4}, {100, 4}, {255, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.frame, Wifi3GConnect::NetworkSignal::FrameFor(c.quality)) << c.quality;

    Start();
    auto* signal = Build<Wifi3GConnect::NetworkSignal>(R"(
<Control class="Wifi3GConnect::NetworkSignal" name="Signal" bounds="4,4,16,12">
  <Images>wifi3g/signal_strip.png</Images>
  <FrameDelay>0</FrameDelay><Repeat>no</Repeat><RunAtStartup>no</RunAtStartup>
</Control>)", m_pDashboard);
    ASSERT_NE(nullptr, signal);
    EXPECT_EQ(5u, signal->GetFrameCount());
    signal->SetNetwork(L"", 90);
    EXPECT_EQ(0u, signal->GetCurrentFrame());
    signal->SetNetwork(L"modem-1", 45);
    EXPECT_EQ(2u, signal->GetCurrentFrame());

    TestNetworkPtr other(new kxvoravtest::TestNetwork(L"other", VoravEzivazo::TechnologyModem | 0x801, 10));
    Monitor(VoravEzivazo::TechnologyModem).Add(other);
    AddModem(L"Modem", 45);
    Settle();
    EXPECT_EQ(2u, signal->GetCurrentFrame()) << "a found network moves nothing";
    Monitor(VoravEzivazo::TechnologyModem).Update(L"other", 95);
    Monitor(VoravEzivazo::TechnologyModem).Update(L"modem-1", 85);
    EXPECT_TRUE(PumpUntil([&] { return signal->GetCurrentFrame() == 4; }));
    // The values given last are unchanged: no redraw back to 2.
    signal->SetNetwork(L"modem-1", 45);
    EXPECT_EQ(4u, signal->GetCurrentFrame());
    signal->Destroy();
}

// No modem: "No networks" and both buttons disabled. A named modem
// network: its name, its bars and Connect (green) enabled. Connect swaps
// to Disconnect (red) at once, a second click waits; Connected starts the
// running figures, the status mark shows; Disconnect brings Connect and the
// billing period's figures back.
TEST_F(ConnectScreensGuiTest, MobilePanelConnectsAndDisconnects)
{
    Start();
    auto* status = Build<Wifi3GConnect::ConnectionStatusCtrl>(c_szStatusCtrl, m_pDashboard);
    ASSERT_NE(nullptr, status);
    Wifi3GConnect::MainScreen* screen = ShowMain();
    ASSERT_NE(nullptr, screen);
    auto* panel = dynamic_cast<Wifi3GConnect::MobileNetworkPanelView*>(screen->GetMobilePanel());
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, dynamic_cast<Wifi3GConnect::WIFINetworkPanelView*>(screen->GetWifiPanel()));
    auto* connect = Child<UIKit::ButtonCtrl>(panel, L"Connect");
    auto* disconnect = Child<UIKit::ButtonCtrl>(panel, L"Disconnect");
    auto* signal = Child<Wifi3GConnect::NetworkSignal>(panel, L"Signal");
    ASSERT_TRUE(connect && disconnect && signal);

    EXPECT_EQ(std::wstring(Text("LB_MOBILE")), Label(panel, L"Title"));
    EXPECT_EQ(std::wstring(Text("LB_NO_NETWORKS")), Label(panel, L"NetworkLabel"));
    EXPECT_FALSE(connect->IsEnabled());
    EXPECT_FALSE(disconnect->IsEnabled());
    EXPECT_TRUE(Shown(connect));
    EXPECT_EQ(std::wstring(Text("LB_STATISTICS_MONTH")), Label(panel, L"ThisSession"));

    ConnectScript script;
    script.statuses = {VoravEzivazo::Init, VoravEzivazo::Dialing, VoravEzivazo::Connected};
    TestNetworkPtr modem = AddModem(L"Vardo 262-01", 65, script);
    ASSERT_TRUE(PumpUntil([&] { return Label(panel, L"NetworkLabel") == L"Vardo 262-01"; }));
    EXPECT_TRUE(connect->IsEnabled());
    EXPECT_EQ(3u, signal->GetCurrentFrame());
    EXPECT_TRUE(ShowsColour(connect, wxPoint(3, 3), c_ConnectGreen));
    Monitor(VoravEzivazo::TechnologyModem).Update(L"modem-1", 85);
    EXPECT_TRUE(PumpUntil([&] { return signal->GetCurrentFrame() == 4; }));

    ViewRecorder views(*Vorav());
    Click(connect);
    EXPECT_FALSE(Shown(connect));
    EXPECT_TRUE(Shown(disconnect));
    EXPECT_TRUE(panel->IsWaitingForConnectionStatus());
    Click(connect);
    ASSERT_TRUE(views.WaitFor("progress modem-1 8"));
    ASSERT_TRUE(PumpUntil([&] { return panel->IsTimerRunning(); }));
    EXPECT_EQ(1, modem->Connects()) << "a second click while waiting does nothing";
    EXPECT_FALSE(panel->IsWaitingForConnectionStatus());
    EXPECT_TRUE(panel->IsActive());
    EXPECT_TRUE(Shown(disconnect));
    EXPECT_EQ(std::wstring(Text("LB_CONNECT_CONNECTED")), Label(panel, L"ConnectionStatus"));
    EXPECT_EQ(std::wstring(Text("LB_IN_PROGRESS")), Label(panel, L"ThisSession"));
    EXPECT_FALSE(Label(panel, L"DurationText").empty());
    EXPECT_TRUE(ShowsColour(disconnect, wxPoint(3, 3), c_DisconnectRed));
    EXPECT_TRUE(PumpUntil([&] { return status->IsShown(); }));

    Click(disconnect);
    EXPECT_TRUE(Shown(connect));
    EXPECT_FALSE(Shown(disconnect));
    ASSERT_TRUE(views.WaitFor("progress modem-1 13"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsTimerRunning() && !panel->IsActive(); }));
    EXPECT_FALSE(panel->IsWaitingForConnectionStatus());
    EXPECT_TRUE(Shown(connect));
    EXPECT_EQ(std::wstring(Text("LB_STATISTICS_MONTH")), Label(panel, L"ThisSession"));
    EXPECT_EQ(L"", Label(panel, L"ConnectionStatus"));
    EXPECT_FALSE(status->IsShown());
    EXPECT_EQ("cd", modem->Calls());
    status->Destroy();
}

// Connect and Disconnect share one place: a double click's second half
// lands on the button its first half showed. A repeat there too: it does
// not stop the attempt just asked.
TEST_F(ConnectScreensGuiTest, ADoubleClickOnConnectDoesNotStopTheAttempt)
{
    Start();
    Wifi3GConnect::MobileNetworkPanelView* panel = ShowMobilePanel();
    ASSERT_NE(nullptr, panel);
    auto* connect = Child<UIKit::ButtonCtrl>(panel, L"Connect");
    auto* disconnect = Child<UIKit::ButtonCtrl>(panel, L"Disconnect");
    ASSERT_TRUE(connect && disconnect);
    TestNetworkPtr modem = AddModem(L"Vardo 262-01", 65);
    ASSERT_TRUE(PumpUntil([&] { return connect->IsEnabled(); }));
    ViewRecorder views(*Vorav());

    PressAndRelease(connect);
    PressAndRelease(disconnect);
    EXPECT_TRUE(Shown(disconnect)) << "the second half stopped the attempt";
    ASSERT_TRUE(views.WaitFor("progress modem-1 8"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsWaitingForConnectionStatus(); }));
    EXPECT_EQ(1, modem->Connects());
    EXPECT_EQ(0, modem->Disconnects());
    EXPECT_TRUE(Shown(disconnect));
}

// Nor, on Disconnect, does it start an attempt again once a quick stop
// has ended; a click past the repeat interval is taken.
TEST_F(ConnectScreensGuiTest, ADoubleClickOnDisconnectDoesNotConnectAgain)
{
    Start();
    Wifi3GConnect::MobileNetworkPanelView* panel = ShowMobilePanel();
    ASSERT_NE(nullptr, panel);
    auto* connect = Child<UIKit::ButtonCtrl>(panel, L"Connect");
    auto* disconnect = Child<UIKit::ButtonCtrl>(panel, L"Disconnect");
    ASSERT_TRUE(connect && disconnect);
    TestNetworkPtr modem = AddModem(L"Vardo 262-01", 65);
    ASSERT_TRUE(PumpUntil([&] { return connect->IsEnabled(); }));
    ViewRecorder views(*Vorav());
    Click(connect);
    ASSERT_TRUE(views.WaitFor("progress modem-1 8"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsWaitingForConnectionStatus(); }));

    // The end told at once, then the second half on Connect.
    // (Connect asked just now counts for Disconnect: pressed until taken.)
    ASSERT_TRUE(PumpUntil([&] {
        PressAndRelease(disconnect);
        return Shown(connect);
    }));
    const auto clicked = std::chrono::steady_clock::now();
    modem->Drop(VoravEzivazo::Disconnected);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsWaitingForConnectionStatus(); }));
    PressAndRelease(connect);
    // Judged only within the interval: a machine too slow to tell the end
    // that soon makes it a click of its own.
    if (std::chrono::steady_clock::now() - clicked <
        std::chrono::milliseconds(UIKit::ButtonCtrl::c_uClickInterval - 100)) {
        EXPECT_FALSE(panel->IsWaitingForConnectionStatus()) << "the second half started an attempt";
        EXPECT_TRUE(Shown(connect));
        EXPECT_EQ(1, modem->Connects());
    }

    // A click of its own, past the interval, is taken.
    ASSERT_TRUE(PumpUntil([&] {
        if (Shown(connect))
            PressAndRelease(connect);
        return panel->IsWaitingForConnectionStatus() || modem->Connects() == 2;
    }));
    EXPECT_TRUE(PumpUntil([&] { return modem->Connects() == 2; }));
}

// The modem network gone while connected: "No networks", buttons
// disabled, the figures back on the billing period.
TEST_F(ConnectScreensGuiTest, LostModemEmptiesThePanel)
{
    Start();
    Wifi3GConnect::MobileNetworkPanelView* panel = ShowMobilePanel();
    ASSERT_NE(nullptr, panel);
    TestNetworkPtr modem = AddModem(L"Modem", 50);
    ViewRecorder views(*Vorav());
    ASSERT_TRUE(PumpUntil([&] { return Label(panel, L"NetworkLabel") == L"Modem"; }));
    Click(Child<UIKit::ButtonCtrl>(panel, L"Connect"));
    ASSERT_TRUE(PumpUntil([&] { return panel->IsTimerRunning(); }, std::chrono::milliseconds(20000)));

    modem->Drop();
    Monitor(VoravEzivazo::TechnologyModem).Remove(L"modem-1");
    ASSERT_TRUE(PumpUntil([&] { return Label(panel, L"NetworkLabel") == std::wstring(Text("LB_NO_NETWORKS")); },
                          std::chrono::milliseconds(20000)))
        << Toolkit::UTF8::ToUTF8(Label(panel, L"NetworkLabel")) << " mobile " << (Vorav()->GetMobileNetwork() ? "kept" : "gone");
    EXPECT_TRUE(PumpUntil([&] { return !panel->IsTimerRunning(); }));
    EXPECT_FALSE(Child<UIKit::ButtonCtrl>(panel, L"Connect")->IsEnabled());
    EXPECT_TRUE(Shown(Child<UIKit::ButtonCtrl>(panel, L"Connect")));
}

// The Wi-Fi panel without a featured network: "No networks" and no button;
// the monitor screen listens only while shown and says what it does.
TEST_F(ConnectScreensGuiTest, WifiPanelAndMonitorScreen)
{
    Start();
    Wifi3GConnect::MainScreen* screen = ShowMain();
    ASSERT_NE(nullptr, screen);
    wxWindow* wifi = screen->GetWifiPanel();
    EXPECT_EQ(std::wstring(Text("LB_WIFI")), Label(wifi, L"Title"));
    EXPECT_EQ(std::wstring(Text("LB_NO_NETWORKS")), Label(wifi, L"NetworkLabel"));
    EXPECT_FALSE(Shown(Child<UIKit::ButtonCtrl>(wifi, L"Connect")));
    EXPECT_TRUE(Child<UIKit::ButtonCtrl>(wifi, L"NetworksList")->IsEnabled());

    Main()->SetScreenForState(Wifi3GConnect::MainController::MonitorState);
    Wifi3GConnect::MonitorScreen* monitor =
        ShownScreen<Wifi3GConnect::MonitorScreen>(L"Wifi3GConnect::MonitorScreen");
    ASSERT_NE(nullptr, monitor);
    EXPECT_EQ(std::wstring(Text("LB_VORAVEZIVAZO_TRYNETWORK")), Label(monitor, L"MonitorLabel"));
    EXPECT_TRUE(Child<UIKit::AnimatedCtrl>(monitor, L"AnimatedCtrl")->IsRunning());
    Main()->doFlush();
    ASSERT_TRUE(PumpUntil([&] { return screen->IsShownOnScreen(); }));
    EXPECT_FALSE(Child<UIKit::AnimatedCtrl>(monitor, L"AnimatedCtrl")->IsRunning());
}

// The toolbar button: disabled without a modem or network, enabled by a
// network; drawn pressed when pushed, raised when another is pushed, its
// name over each skin; the connected overlay follows the last progress of
// any network.
TEST_F(ConnectScreensGuiTest, ToolbarButtonFollowsNetworksAndProgress)
{
    Start();
    auto* button = Build<Wifi3GConnect::ThumbTiny>(c_szToolbarButton, m_pDashboard);
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(PumpUntil([&] { return !button->IsEnabled(); }));
    EXPECT_FALSE(button->HasDeviceFeature());
    EXPECT_TRUE(ShowsColour(button, wxPoint(2, 8), c_ToolbarDisabled));

    TestNetworkPtr modem = AddModem(L"Modem", 50);
    ASSERT_TRUE(PumpUntil([&] { return button->IsEnabled(); }));
    EXPECT_TRUE(ShowsColour(button, wxPoint(2, 8), c_ToolbarEnabled));
    EXPECT_TRUE(ShowsText(button, c_ToolbarLabel)) << "its name";

    wxCommandEvent push(UIKit::ToolBar::EVT_PUSH_BUTTON, button->GetId());
    button->GetEventHandler()->ProcessEvent(push);
    EXPECT_TRUE(button->IsPushed());
    EXPECT_TRUE(ShowsColour(button, wxPoint(2, 8), c_ToolbarPressed));
    EXPECT_TRUE(ShowsText(button, c_ToolbarLabel)) << "its name, pushed";
    wxCommandEvent raise(UIKit::ToolBar::EVT_RAISE_BUTTON, button->GetId());
    button->GetEventHandler()->ProcessEvent(raise);
    EXPECT_FALSE(button->IsPushed());

    auto progress = [&](VoravEzivazo::NetworkType type, int status) {
        Wifi3GConnect::ConnectionProgressEvent event(L"k", static_cast<int>(type), VoravEzivazo::NetworkPtr(), status);
        button->GetEventHandler()->ProcessEvent(event);
    };
    progress(VoravEzivazo::TechnologyModem, VoravEzivazo::Connected);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(ShowsColour(button, wxPoint(85, 2), c_ConnectedMark)) << "right of the name";
    EXPECT_TRUE(ShowsColour(button, wxPoint(2, 8), c_ToolbarEnabled));
    progress(VoravEzivazo::TechnologyModem, VoravEzivazo::Connected);
    EXPECT_TRUE(button->IsSelected());
    progress(VoravEzivazo::TechnologyModem, VoravEzivazo::Disconnecting);
    EXPECT_FALSE(button->IsSelected());
    progress(VoravEzivazo::TechnologyWifi, VoravEzivazo::SmartClientLogin);
    EXPECT_TRUE(button->IsSelected());

    Monitor(VoravEzivazo::TechnologyModem).Remove(L"modem-1");
    ASSERT_TRUE(PumpUntil([&] { return !button->IsEnabled(); }));
    button->Destroy();
}

// The status mark shows only for a modem network at Connected.
TEST_F(ConnectScreensGuiTest, StatusControlShowsOnlyAMobileConnection)
{
    Start();
    auto* status = Build<Wifi3GConnect::ConnectionStatusCtrl>(c_szStatusCtrl, m_pDashboard);
    ASSERT_NE(nullptr, status);
    EXPECT_FALSE(status->IsShown());
    const struct
    {
        VoravEzivazo::NetworkType type;
        int status;
        bool shown;
    } cases[] = {{VoravEzivazo::TechnologyModem, VoravEzivazo::Connected, true},
                 {VoravEzivazo::TechnologyModem, VoravEzivazo::SmartClientLogin, false},
                 {VoravEzivazo::TechnologyModem | 0x801, VoravEzivazo::Connected, true},
                 {VoravEzivazo::TechnologyWifi, VoravEzivazo::Connected, false},
                 {VoravEzivazo::TechnologyModem, VoravEzivazo::Disconnecting, false}};
    for (const auto& c : cases) {
        Wifi3GConnect::ConnectionProgressEvent event(L"k", static_cast<int>(c.type), VoravEzivazo::NetworkPtr(),
                                                     c.status);
        status->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(c.shown, status->IsShown()) << std::hex << c.type << " " << std::dec << c.status;
    }
    status->Destroy();
}

// The thumbnail's texts sit in their templates' bounds less the padding
// (top, left, right, bottom as every text's), the icon takes its disabled
// image with the button.
TEST_F(ConnectScreensGuiTest, ThumbnailDrawsItsTemplates)
{
    Start();
    UIKit::BaseCtrlDescriptorPtr thumbDescriptor;
    for (const UIKit::BaseCtrlDescriptorPtr& d : m_pPlugin->GetThumbDescriptor())
        thumbDescriptor = d;
    ASSERT_TRUE(thumbDescriptor);
    auto title = thumbDescriptor->GetTemplate(L"Title", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    ASSERT_TRUE(title);
    EXPECT_EQ(wxRect(48, 6, 122, 15), Wifi3GConnect::Thumb::TextRect(*title));

    auto* thumb = dynamic_cast<Wifi3GConnect::Thumb*>(
        Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl(thumbDescriptor, m_pDashboard, -1));
    ASSERT_NE(nullptr, thumb);
    thumb->Move(10, 60);
    ASSERT_TRUE(PumpUntil([&] { return !thumb->IsEnabled(); }));
    EXPECT_TRUE(ShowsColour(thumb, wxPoint(10, 10), wxColour(52, 54, 62)));
    AddModem(L"Modem", 50);
    ASSERT_TRUE(PumpUntil([&] { return thumb->IsEnabled(); }));
    EXPECT_TRUE(ShowsColour(thumb, wxPoint(10, 10), wxColour(90, 90, 170)));
    thumb->Destroy();
}

// The Wi-Fi list: rows by name, the protected ones marked, the label when
// none is left; a row's details follow its network's progress, and a
// cancelled attempt stops every row's animation.
TEST_F(ConnectScreensGuiTest, WifiListRowsFollowTheirNetworks)
{
    Start();
    for (const auto& net : std::vector<std::pair<std::wstring, VoravEzivazo::NetworkProtection>>{
             {L"beta", VoravEzivazo::ProtectionNone}, {L"Alpha", 5}, {L"gamma", VoravEzivazo::ProtectionNone}}) {
        TestNetworkPtr wifi(new kxvoravtest::TestNetwork(L"wifi-" + net.first, VoravEzivazo::TechnologyWifi | 0x8000,
                                                           50, false, false, net.first, net.second));
        Monitor(VoravEzivazo::TechnologyWifi).Add(wifi);
    }
    ASSERT_TRUE(PumpUntil([&] { return Main()->getRowCount() == 3; }, std::chrono::milliseconds(20000)));
    ShowMain();
    Click(Child<UIKit::ButtonCtrl>(m_pDashboard, L"NetworksList"));
    Wifi3GConnect::WifiNetworkListScreen* screen = ShownScreen<Wifi3GConnect::WifiNetworkListScreen>(
        L"Wifi3GConnect::WifiNetworkListScreen",
        [](Wifi3GConnect::WifiNetworkListScreen* shown) {
            return shown->GetList() && shown->GetList()->GetItems().size() == 3;
        });
    ASSERT_NE(nullptr, screen);
    std::vector<std::wstring> names;
    std::vector<bool> marked;
    for (UIKit::ListItemCtrl* item : screen->GetList()->GetItems()) {
        auto* row = dynamic_cast<Wifi3GConnect::WifiNetworkListItem*>(item);
        ASSERT_NE(nullptr, row);
        names.push_back(std::wstring(row->GetNameText()));
        marked.push_back(Child<UIKit::PanelCtrl>(row, L"Wep")->IsShown());
        EXPECT_EQ(L"", std::wstring(row->GetDetails()));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}), names);
    EXPECT_EQ((std::vector<bool>{true, false, false}), marked);

    Wifi3GConnect::WifiNetworkListItem* row = dynamic_cast<Wifi3GConnect::WifiNetworkListItem*>(screen->GetList()->GetItems()[1]);
    Child<UIKit::AnimatedCtrl>(row, L"WorkingProgress")->Show(true);
    Wifi3GConnect::CancelConnectionEvent cancel;
    screen->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(Child<UIKit::AnimatedCtrl>(row, L"WorkingProgress")->IsShown());

    for (const wchar_t* key : {L"wifi-beta", L"wifi-Alpha", L"wifi-gamma"})
        Monitor(VoravEzivazo::TechnologyWifi).Remove(key);
    ASSERT_TRUE(PumpUntil([&] { return Shown(Child<UIKit::StaticTextCtrl>(screen, L"NoNetworkLabel")); },
                          std::chrono::milliseconds(20000)));
    EXPECT_FALSE(screen->GetList()->IsShown());
}

// Row layout from the right edge and the details by status.
TEST_F(ConnectScreensGuiTest, WifiRowLayoutAndDetails)
{
    Start();
    auto* row = Build<Wifi3GConnect::WifiNetworkListItem>(R"(
<Control class="Wifi3GConnect::WifiNetworkListItem" name="Row" bounds="0,0,300,30">
  <Template class="UIKit::StaticTextCtrl" name="Name" bounds="4,2,200,14"><Label placement="LEFT"></Label><Font ptsize="9"/></Template>
  <Template class="UIKit::StaticTextCtrl" name="Details" bounds="4,16,200,14"><Label placement="LEFT"></Label><Font ptsize="8"/></Template>
  <Control class="UIKit::AnimatedCtrl" name="WorkingProgress" bounds="0,7,16,16"><Images>busy_strip.png</Images></Control>
  <Control class="UIKit::PanelCtrl" name="Wep" bounds="0,9,12,12"/>
  <Control class="Wifi3GConnect::NetworkSignal" name="Signal" bounds="0,9,30,12"/>
</Control>)", m_pDashboard);
    ASSERT_NE(nullptr, row);
    row->LayOut(300);
    EXPECT_EQ(260, Child<wxWindow>(row, L"Signal")->GetPosition().x);
    EXPECT_EQ(245, Child<wxWindow>(row, L"Wep")->GetPosition().x);
    EXPECT_EQ(226, Child<wxWindow>(row, L"WorkingProgress")->GetPosition().x);
    EXPECT_EQ(nullptr, Build<Wifi3GConnect::WifiNetworkListItem>(
                           R"(<Control class="Wifi3GConnect::WifiNetworkListItem" name="Bare" bounds="0,0,300,30"/>)",
                           m_pDashboard))
        << "a row without its templates does not load";

    const struct
    {
        unsigned int status;
        const char* key;
        bool hides;
    } cases[] = {{1, "LB_CONNECT_INIT", false},         {3, "LB_CONNECT_INIT", false},
                 {4, "LB_CHECK_CONNECTIVITY", false},   {7, "LB_CONNECT_AUTHENT", false},
                 {8, "LB_CONNECT_CONNECTED", true},     {9, "LB_CONNECT_AUTHENT", false},
                 {10, nullptr, true},                   {11, "LB_CONNECT_DISCONNECTING", false},
                 {12, "LB_CONNECT_DISCONNECTING", false}, {13, nullptr, true},
                 {0, nullptr, true},                    {20, nullptr, true}};
    for (const auto& c : cases) {
        bool hides = false;
        const char* key = Wifi3GConnect::WifiNetworkListItem::DetailsKey(c.status, hides);
        EXPECT_EQ(std::string(c.key ? c.key : ""), std::string(key ? key : "")) << c.status;
        EXPECT_EQ(c.hides, hides) << c.status;
    }
    row->Destroy();
}

// The statistics screen's month title and figures as its texts read them:
// the picker's month name and year, then the nine figures in the
// screen's order.
std::vector<std::wstring> StatisticsTexts(wxWindow* screen)
{
    std::vector<std::wstring> texts{Label(screen, L"DateTimeLbl")};
    for (const wchar_t* name : {L"ConnectionNumber", L"DurationText", L"VolumeText", L"VolumeIn", L"VolumeOut",
                                L"SpeedIn", L"SpeedOut", L"ActiveSpeedIn", L"ActiveSpeedOut"})
        texts.push_back(Label(screen, name));
    return texts;
}

std::wstring MonthTitle(const Toolkit::DateTime& month)
{
    return std::wstring(Text(UIKit::MonthPickerCtrl::MonthKey(month.GetMonth()).c_str())) + L", " +
           std::to_wstring(month.GetYear());
}

// Records in this billing period and the one before, the billing day
// after today: the screen opens on the period begun last month, the
// arrows move between months and stop at the ends, figures in the pack's
// units. Connection and volume figures are sums of the stored rows. The
// process test StatisticsScreenProcessGuiTest walks the same road in the
// staged program.
TEST_F(ConnectScreensGuiTest, StatisticsOpenOnTheRunningPeriodAndStepThroughMonths)
{
    Start();
    const Toolkit::DateTime now;
    if (now.GetDay() >= 28)
        GTEST_SKIP() << "no billing day after today that every month has";
    Settings().SetBillingDay(now.GetDay() + 1);
    SingletonScope<Connection::ConnectionStatisticsManager> store(Connection::ConnectionStatisticsManager::Create());
    Toolkit::DateTime current(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 1);
    Toolkit::DateTime previous(current);
    previous.Remove(0, 1, 0, 1);
    ASSERT_EQ(0u, (*store).RegisterStatistic(StoredAt(current, 3723000, 3072, 1024)));
    ASSERT_EQ(0u, (*store).RegisterStatistic(StoredAt(previous, 1000, 1500)));

    Wifi3GConnect::MainScreen* main = ShowMain();
    ASSERT_NE(nullptr, main);
    UIGsmConnect::StatisticsScreen* screen = OpenStatistics(
        main, [](UIGsmConnect::StatisticsScreen* shown) { return shown->GetFigures().connections == 1; });
    ASSERT_NE(nullptr, screen);
    Toolkit::DateTime opened(now);
    opened.Remove(0, 1, 0, 0);
    Toolkit::DateTime before(opened);
    before.Remove(0, 1, 0, 0);
    EXPECT_EQ(opened.GetMonth(), screen->GetSelectedMonth().GetMonth());
    const std::wstring kb = L" " + std::wstring(Text("LB_VOLUME_KB"));
    const std::wstring b = L" " + std::wstring(Text("LB_VOLUME_B"));
    const std::wstring kbs = L" " + std::wstring(Text("LB_SPEED_KB"));
    const std::wstring bs = L" " + std::wstring(Text("LB_SPEED_B"));
    // 3072 bytes in and 1024 out in 3723 s: under a byte a second.
    const std::vector<std::wstring> running{MonthTitle(opened), L"1", L"01:02:03", L"4" + kb, L"3" + kb, L"1" + kb,
                                            L"0" + bs, L"0" + bs, L"0" + bs, L"0" + bs};
    // 1500 bytes in in 1 s.
    const std::vector<std::wstring> earlier{MonthTitle(before), L"1", L"00:00:01", L"1" + kb, L"1" + kb, L"0" + b,
                                            L"1" + kbs, L"0" + bs, L"1" + kbs, L"0" + bs};
    EXPECT_EQ(running, StatisticsTexts(screen));
    auto* down = Child<UIKit::ButtonCtrl>(screen, L"Previous");
    auto* up = Child<UIKit::ButtonCtrl>(screen, L"Next");
    ASSERT_TRUE(down && up);
    EXPECT_TRUE(down->IsEnabled());
    EXPECT_FALSE(up->IsEnabled());

    Click(down);
    ASSERT_TRUE(PumpUntil([&] {
        return screen->GetFigures().connections == 1 && screen->GetFigures().duration == 1000;
    }));
    EXPECT_EQ(1500u, screen->GetFigures().speedIn);
    EXPECT_EQ(earlier, StatisticsTexts(screen));
    EXPECT_FALSE(down->IsEnabled()) << "nothing stored before this period";
    EXPECT_TRUE(up->IsEnabled());
    Click(up);
    ASSERT_TRUE(PumpUntil([&] { return screen->GetFigures().duration == 3723000; }));
    EXPECT_EQ(running, StatisticsTexts(screen));
    EXPECT_TRUE(down->IsEnabled());
    EXPECT_FALSE(up->IsEnabled());
}

// Volume limit 1 MiB with its warning on, the period already above it:
// one warning during the connection, none after OK however often the
// figures refresh, one again after the next Connect.
TEST_F(ConnectScreensGuiTest, VolumeLimitWarnsOncePerConnection)
{
    Start();
    Settings().SetBillingDay(1);
    Settings().SetStatisticsMaximums(1, 100000);
    Settings().SetWarningOnVolumeOverflow(true);
    Settings().SetWarningOnDurationOverflow(true);
    SingletonScope<Connection::ConnectionStatisticsManager> store(Connection::ConnectionStatisticsManager::Create());
    ASSERT_EQ(0u, (*store).RegisterStatistic(StoredThisMonth(1000, 2u << 20)));

    Wifi3GConnect::MobileNetworkPanelView* panel = ShowMobilePanel();
    ASSERT_NE(nullptr, panel);
    AddModem(L"Modem", 50);
    ASSERT_TRUE(PumpUntil([&] { return Label(panel, L"NetworkLabel") == L"Modem"; }));
    auto current = [&] {
        std::vector<Wifi3GConnect::MainController::Wifi3GState> stack = Main()->GetStateStack();
        return stack.empty() ? Wifi3GConnect::MainController::NoScreen : stack.back();
    };
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, current()) << "no warning without a connection";

    Click(Child<UIKit::ButtonCtrl>(panel, L"Connect"));
    ASSERT_TRUE(PumpUntil([&] { return current() == Wifi3GConnect::MainController::VolumeWarningState; },
                          std::chrono::milliseconds(20000)));
    Main()->doFlush();
    ASSERT_TRUE(PumpUntil([&] { return current() == Wifi3GConnect::MainController::MainScreenState; }));
    wxTimer timer;
    wxTimerEvent tick(timer);
    for (int i = 0; i < 5; ++i)
        panel->OnTimer(tick);
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, current()) << "no second warning";

    Click(Child<UIKit::ButtonCtrl>(panel, L"Disconnect"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsTimerRunning(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(PumpUntil([&] { return Shown(Child<UIKit::ButtonCtrl>(panel, L"Connect")); }));
    Click(Child<UIKit::ButtonCtrl>(panel, L"Connect"));
    ASSERT_TRUE(PumpUntil([&] { return current() == Wifi3GConnect::MainController::VolumeWarningState; },
                          std::chrono::milliseconds(20000)));
    Main()->doFlush();
}

// The real store, with its period sums counted: what the mobile panel's
// ticks read from it.
class CountingStatisticsStore : public Connection::ConnectionStatisticsManager
{
public:
    CountingStatisticsStore() : m_pStore(Connection::ConnectionStatisticsManager::Create()) {}

    int Sums() const { return m_nSums; }

    uint32_t RegisterStatistic(const Connection::ConnectionStatistic& statistic) override
    {
        return m_pStore->RegisterStatistic(statistic);
    }
    uint32_t DeleteStatistics(const Connection::ConnectionStatisticList& statistics) override
    {
        return m_pStore->DeleteStatistics(statistics);
    }
    uint32_t DeleteStatistics(unsigned long long imsi) override { return m_pStore->DeleteStatistics(imsi); }
    uint32_t GetDevices(DeviceMap& devices) const override { return m_pStore->GetDevices(devices); }
    uint32_t GetProfiles(ProfileKeyList& profiles) const override { return m_pStore->GetProfiles(profiles); }
    uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const override
    {
        return m_pStore->GetDateRange(first, last);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics) const override
    {
        return m_pStore->GetStatistics(statistics);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, unsigned long long deviceId) const override
    {
        return m_pStore->GetStatistics(statistics, deviceId);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, unsigned long long imsi,
                           bool all) const override
    {
        return m_pStore->GetStatistics(statistics, imsi, all);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                           const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistics(statistics, from, to);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, unsigned long long deviceId,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistics(statistics, deviceId, from, to);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, const ProfileKey& profile) const override
    {
        return m_pStore->GetStatistics(statistics, profile);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics,
                           const TString<wchar_t>& profile) const override
    {
        return m_pStore->GetStatistics(statistics, profile);
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, const TString<wchar_t>& profile,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistics(statistics, profile, from, to);
    }
    uint32_t GetStatistic(Connection::ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                          const Toolkit::DateTime& to) const override
    {
        ++m_nSums;
        return m_pStore->GetStatistic(statistic, from, to);
    }
    uint32_t GetStatistic(Connection::ConnectionStatisticPtr& statistic, unsigned long long imsi,
                          const Toolkit::DateTime& from, const Toolkit::DateTime& to, bool roaming) const override
    {
        ++m_nSums;
        return m_pStore->GetStatistic(statistic, imsi, from, to, roaming);
    }

private:
    Connection::ConnectionStatisticsManagerPtr m_pStore;
    mutable std::atomic<int> m_nSums{0};
};

// While connected the figures follow the running connection every tick;
// the period's stored sums are read once for it, not on every tick, and
// read again once the connection has ended (its record stored by then).
TEST_F(ConnectScreensGuiTest, TicksReadTheStoredPeriodOnceAndAgainAfterTheConnection)
{
    Start();
    Settings().SetBillingDay(1);
    auto* counting = new CountingStatisticsStore;
    SingletonScope<Connection::ConnectionStatisticsManager> store(counting);
    Wifi3GConnect::MobileNetworkPanelView* panel = ShowMobilePanel();
    ASSERT_NE(nullptr, panel);
    AddModem(L"Modem", 50);
    ASSERT_TRUE(PumpUntil([&] { return Label(panel, L"NetworkLabel") == L"Modem"; }));
    Click(Child<UIKit::ButtonCtrl>(panel, L"Connect"));
    ASSERT_TRUE(PumpUntil([&] { return panel->IsTimerRunning(); }, std::chrono::milliseconds(20000)));

    const int before = counting->Sums();
    EXPECT_LE(1, before);
    wxTimer timer;
    wxTimerEvent tick(timer);
    for (int i = 0; i < 20; ++i)
        panel->OnTimer(tick);
    EXPECT_EQ(before, counting->Sums()) << "the ticks read the store again";

    // The connection's record, as its end stores it before telling.
    ASSERT_EQ(0u, counting->RegisterStatistic(StoredThisMonth(3723000, 1000)));
    Click(Child<UIKit::ButtonCtrl>(panel, L"Disconnect"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsTimerRunning(); }, std::chrono::milliseconds(20000)));
    TString<wchar_t> hour;
    UIKit::Util::FormatDuration(hour, 3723000);
    EXPECT_TRUE(PumpUntil([&] { return Label(panel, L"DurationText") == std::wstring(hour); }))
        << Toolkit::UTF8::ToUTF8(Label(panel, L"DurationText"));
}

// The real store whose period queries wait at gates, so that a test knows
// where the statistics screen's worker stands: those of chosen months, or
// the next one whatever its period.
class GatedStatisticsStore : public CountingStatisticsStore
{
public:
    // Queries of the period beginning in `month`'s month wait at the gate.
    devtest::Gate& Hold(const Toolkit::DateTime& month)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Gates.emplace_back(static_cast<int>(month.GetYear() * 12 + month.GetMonth()),
                             std::unique_ptr<devtest::Gate>(new devtest::Gate));
        m_Gates.back().second->Close();
        return *m_Gates.back().second;
    }
    // The next query waits at the gate.
    devtest::Gate& HoldNext()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Gates.emplace_back(c_nNext, std::unique_ptr<devtest::Gate>(new devtest::Gate));
        m_Gates.back().second->Close();
        return *m_Gates.back().second;
    }
    uint32_t GetStatistics(Connection::ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                           const Toolkit::DateTime& to) const override
    {
        std::vector<devtest::Gate*> gates;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (auto& gate : m_Gates)
                if (gate.first == static_cast<int>(from.GetYear() * 12 + from.GetMonth()))
                    gates.push_back(gate.second.get());
                else if (gate.first == c_nNext) {
                    gates.push_back(gate.second.get());
                    gate.first = c_nPassed;
                }
        }
        for (devtest::Gate* gate : gates)
            gate->Pass();
        return CountingStatisticsStore::GetStatistics(statistics, from, to);
    }

private:
    static constexpr int c_nNext = -1;
    static constexpr int c_nPassed = -2;
    mutable std::mutex m_Mutex;
    // The gates live as long as the store: a test may still wait on one.
    mutable std::vector<std::pair<int, std::unique_ptr<devtest::Gate>>> m_Gates;
};

// A month without records chosen, and another chosen while the worker
// still reads the first: the first's figures (zeros) never show under the
// second, the texts stay as they were until the second's figures come.
TEST_F(ConnectScreensGuiTest, StatisticsOfAMonthLeftWhileReadNeverShow)
{
    Start();
    Settings().SetBillingDay(1);
    auto* gated = new GatedStatisticsStore;
    SingletonScope<Connection::ConnectionStatisticsManager> store(gated);
    const Toolkit::DateTime now;
    Toolkit::DateTime empty(now.GetYear(), now.GetMonth(), 1, 0, 0, 1);
    empty.Remove(0, 1, 0, 0);
    Toolkit::DateTime older(empty);
    older.Remove(0, 1, 0, 0);
    ASSERT_EQ(0u, gated->RegisterStatistic(StoredThisMonth(3723000, 3072)));
    ASSERT_EQ(0u, gated->RegisterStatistic(StoredAt(older, 1000, 1500)));
    devtest::Gate& emptyRead = gated->Hold(empty);
    devtest::Gate& olderRead = gated->Hold(older);

    Wifi3GConnect::MainScreen* main = ShowMain();
    ASSERT_NE(nullptr, main);
    UIGsmConnect::StatisticsScreen* screen = OpenStatistics(
        main, [](UIGsmConnect::StatisticsScreen* shown) { return shown->GetFigures().duration == 3723000; });
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(PumpUntil([&] { return Label(screen, L"DurationText") == L"01:02:03"; }));
    auto* down = Child<UIKit::ButtonCtrl>(screen, L"Previous");
    ASSERT_TRUE(down);

    Click(down);
    ASSERT_TRUE(PumpUntil([&] { return screen->GetSelectedMonth().GetMonth() == empty.GetMonth(); }));
    ASSERT_TRUE(emptyRead.WaitSomeoneWaits()) << "the month without records was not read";
    Click(down);
    ASSERT_TRUE(PumpUntil([&] { return screen->GetSelectedMonth().GetMonth() == older.GetMonth(); }));
    emptyRead.Open();
    ASSERT_TRUE(olderRead.WaitSomeoneWaits()) << "the month chosen next was not read";
    // Whatever the first read posted was posted before the second began.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(L"1", Label(screen, L"ConnectionNumber")) << "the left month's figures shown";
    EXPECT_EQ(L"01:02:03", Label(screen, L"DurationText"));
    EXPECT_TRUE(screen->GetCursor().IsOk()) << "the busy cursor went while the chosen month is read";

    olderRead.Open();
    ASSERT_TRUE(PumpUntil([&] { return Label(screen, L"DurationText") == L"00:00:01"; }));
    EXPECT_EQ(L"1", Label(screen, L"ConnectionNumber"));
    EXPECT_FALSE(screen->GetCursor().IsOk()) << "the busy cursor stayed";
}

// Shown again after another month was left on it, the screen's first
// figures are those of the month it now shows: its worker may finish
// before the picker's change of month arrives (the test holds the event
// loop, as a busy one does, and enters the screen as the dashboard does).
TEST_F(ConnectScreensGuiTest, StatisticsShownAgainReadTheMonthShownNotTheOneLeft)
{
    Start();
    Settings().SetBillingDay(1);
    auto* gated = new GatedStatisticsStore;
    SingletonScope<Connection::ConnectionStatisticsManager> store(gated);
    const Toolkit::DateTime now;
    Toolkit::DateTime last(now.GetYear(), now.GetMonth(), 1, 0, 0, 1);
    last.Remove(0, 1, 0, 0);
    ASSERT_EQ(0u, gated->RegisterStatistic(StoredThisMonth(3723000, 3072)));
    ASSERT_EQ(0u, gated->RegisterStatistic(StoredAt(last, 1000, 1500)));

    Wifi3GConnect::MainScreen* main = ShowMain();
    ASSERT_NE(nullptr, main);
    UIGsmConnect::StatisticsScreen* screen = OpenStatistics(main, [](UIGsmConnect::StatisticsScreen* shown) {
        return Label(shown, L"DurationText") == L"01:02:03" && !shown->IsWorkerBusy();
    });
    ASSERT_NE(nullptr, screen);
    Click(Child<UIKit::ButtonCtrl>(screen, L"Previous"));
    ASSERT_TRUE(PumpUntil([&] { return Label(screen, L"DurationText") == L"00:00:01" && !screen->IsWorkerBusy(); }));

    devtest::Gate& first = gated->HoldNext();
    screen->ScreenSlideEnter();
    ASSERT_TRUE(first.WaitSomeoneWaits()) << "no read requested";
    first.Open();
    ASSERT_TRUE(WaitFor([&] { return !screen->IsWorkerBusy(); })) << "the read did not end";
    devtest::Gate& second = gated->HoldNext();
    // The picker's change arrives and asks for another read; what the
    // first read posted is handled by then.
    ASSERT_TRUE(PumpUntil([&] { return screen->IsWorkerBusy(); }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(MonthTitle(now), Label(screen, L"DateTimeLbl"));
    EXPECT_EQ(L"01:02:03", Label(screen, L"DurationText")) << "the month left's figures under this month's name";
    second.Open();
    ASSERT_TRUE(PumpUntil([&] { return !screen->IsWorkerBusy(); }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(L"01:02:03", Label(screen, L"DurationText"));
}

} // namespace
} // namespace kxtest
