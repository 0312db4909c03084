// The plug-in's indicator classes as the factory builds them from
// descriptions: each registered name gives its class, hidden when the
// description says so; the device panel's two layouts; and the toolbar
// button, which acts on the press and stays drawn pushed while its toolbar
// has it pushed.
#include "ComCtrlsGuiFixture.h"

#include "UI/plugins/comctrls/DataListView.h"
#include "UI/plugins/comctrls/indicators/BatteryCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceNameCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkCategoryCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"
#include "UI/plugins/comctrls/indicators/RoamingCtrl.h"
#include "UI/plugins/comctrls/indicators/SignalCtrl.h"
#include "UI/plugins/comctrls/indicators/ThumbTiny.h"
#include "UI/plugins/comctrls/messages/ErrorScreen.h"
#include "UI/plugins/comctrls/messages/InformationScreen.h"
#include "UI/plugins/comctrls/messages/QuestionScreen.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"

#include <wx/dcmemory.h>

#include <functional>

namespace {

using namespace UICommonCtrls;
using kxtest::ComCtrlsGuiTest;

class IndicatorControlsGuiTest : public ComCtrlsGuiTest
{
protected:
    // The control named `name` below the frame.
    template <class T>
    T* Named(const wchar_t* name)
    {
        return UIKit::Util::FindControl<T>(frame, name, true);
    }
};

std::string Element(const std::string& cls, const std::string& inner, bool visible)
{
    return "<Control class=\"UICommonCtrls::" + cls + "\" name=\"Made\" bounds=\"0,0,60,20\"" +
           (visible ? "" : " visible=\"no\"") + ">" + inner + "</Control>";
}

TEST_F(IndicatorControlsGuiTest, EachRegisteredNameBuildsItsClassHiddenWhenDescribedSo)
{
    const std::string strip = "<Images>comctrls/signal_strip.png</Images>";
    const std::string button = "<Enabled>comctrls/label_back.png</Enabled>";
    const struct
    {
        const char* cls;
        std::string inner;
        std::function<bool(wxWindow*)> is;
    } rows[] = {
        {"BatteryCtrl", strip, [](wxWindow* w) { return dynamic_cast<BatteryCtrl*>(w) != nullptr; }},
        {"SignalCtrl", strip, [](wxWindow* w) { return dynamic_cast<SignalCtrl*>(w) != nullptr; }},
        {"DeviceNameCtrl", "<Label>LB_NODEVICE</Label>",
         [](wxWindow* w) { return dynamic_cast<DeviceNameCtrl*>(w) != nullptr; }},
        {"NetworkCategoryCtrl", button, [](wxWindow* w) { return dynamic_cast<NetworkCategoryCtrl*>(w) != nullptr; }},
        {"NetworkTypeCtrl", button, [](wxWindow* w) { return dynamic_cast<NetworkTypeCtrl*>(w) != nullptr; }},
        {"RoamingCtrl", button, [](wxWindow* w) { return dynamic_cast<RoamingCtrl*>(w) != nullptr; }},
        {"DeviceCtrl", "", [](wxWindow* w) { return dynamic_cast<DeviceCtrl*>(w) != nullptr; }},
        {"ToolBarButton", button, [](wxWindow* w) { return dynamic_cast<ThumbTiny*>(w) != nullptr; }},
        {"DataListView", "", [](wxWindow* w) { return dynamic_cast<DataListView*>(w) != nullptr; }},
        {"ErrorScreen", "", [](wxWindow* w) { return dynamic_cast<ErrorScreen*>(w) != nullptr; }},
        {"InformationScreen", "", [](wxWindow* w) { return dynamic_cast<InformationScreen*>(w) != nullptr; }},
        {"QuestionScreen", "", [](wxWindow* w) { return dynamic_cast<QuestionScreen*>(w) != nullptr; }},
    };
    for (const auto& row : rows) {
        for (bool visible : {true, false}) {
            wxWindow* made = Make<UIKit::Control>(Element(row.cls, row.inner, visible));
            ASSERT_TRUE(made) << row.cls;
            EXPECT_TRUE(row.is(made)) << row.cls;
            const bool screen = std::string(row.cls).find("Screen") != std::string::npos;
            const bool startsHidden = screen || std::string(row.cls) == "RoamingCtrl";
            if (!startsHidden)
                EXPECT_EQ(visible, made->IsShown()) << row.cls << (visible ? " shown" : " hidden");
            else
                EXPECT_FALSE(made->IsShown()) << row.cls;
            made->Destroy();
        }
    }
}

TEST_F(IndicatorControlsGuiTest, DevicePanelSwitchesItsNamedChildren)
{
    auto* panel = Make<DeviceCtrl>(R"(<Control class="UICommonCtrls::DeviceCtrl" name="Area" bounds="0,0,300,30">
      <Control class="UIKit::StaticTextCtrl" name="Status" bounds="0,0,100,16"><Label>LB_NODEVICE</Label></Control>
      <Control class="UIKit::PanelCtrl" name="Busy" bounds="100,0,10,10"/>
      <Control class="UICommonCtrls::DeviceNameCtrl" name="DeviceNameCtrl" bounds="0,0,100,16"><Label></Label></Control>
      <Control class="UICommonCtrls::SignalCtrl" name="SignalCtrl" bounds="120,0,16,12">
        <Images>comctrls/signal_strip.png</Images></Control>
      <Control class="UIKit::PanelCtrl" name="Other" bounds="200,0,10,10"/>
    </Control>)");
    ASSERT_TRUE(panel);
    auto shown = [&](const wchar_t* name) { return Named<wxWindow>(name)->IsShown(); };
    // Loaded: the no-device layout; "ProfileCtrl" and "BatteryCtrl" are
    // missing and skipped.
    EXPECT_TRUE(shown(L"Status"));
    EXPECT_TRUE(shown(L"Busy"));
    EXPECT_FALSE(shown(L"DeviceNameCtrl"));
    EXPECT_FALSE(shown(L"SignalCtrl"));
    EXPECT_TRUE(shown(L"Other"));
    EXPECT_FALSE(panel->IsEnabled());

    panel->SetNoDeviceState(false);
    EXPECT_FALSE(shown(L"Status"));
    EXPECT_FALSE(shown(L"Busy"));
    EXPECT_TRUE(shown(L"DeviceNameCtrl"));
    EXPECT_TRUE(shown(L"SignalCtrl"));
    EXPECT_TRUE(shown(L"Other"));
    EXPECT_TRUE(panel->IsEnabled());

    // A device-lost event with no modem selected brings the first layout
    // back.
    UIKit::DeviceEvent lost(UIKit::DCControler::EVT_DEVICE_LOST, 7);
    Toolkit::Instance<UIKit::DCControler>()->DispatchEvent(lost);
    kxtest::Settle();
    EXPECT_TRUE(shown(L"Status"));
    EXPECT_FALSE(shown(L"SignalCtrl"));
    EXPECT_FALSE(panel->IsEnabled());
}

TEST_F(IndicatorControlsGuiTest, IndicatorsWithoutAModem)
{
    auto* name = Make<DeviceNameCtrl>(
        R"(<Control class="UICommonCtrls::DeviceNameCtrl" name="N" bounds="0,0,200,16"><Label>LB_HOME</Label></Control>)");
    auto* signal = Make<SignalCtrl>(R"(<Control class="UICommonCtrls::SignalCtrl" name="S" bounds="0,20,16,12">
      <Images>comctrls/signal_strip.png</Images></Control>)");
    auto* battery = Make<BatteryCtrl>(R"(<Control class="UICommonCtrls::BatteryCtrl" name="B" bounds="20,20,16,12">
      <Images>comctrls/battery_strip.png</Images></Control>)");
    auto* type = Make<NetworkTypeCtrl>(
        R"(<Control class="UICommonCtrls::NetworkTypeCtrl" name="T" bounds="0,40,40,14"><Label>LB_HOME</Label></Control>)");
    auto* roaming = Make<RoamingCtrl>(R"(<Control class="UICommonCtrls::RoamingCtrl" name="R" bounds="0,60,16,12"/>)");
    ASSERT_TRUE(name && signal && battery && type && roaming);
    EXPECT_FALSE(roaming->IsShown()) << "no modem roams";
    signal->SetLevel(3);
    battery->Update(2);

    UIKit::DeviceEvent lost(UIKit::DCControler::EVT_DEVICE_LOST, 7);
    Toolkit::Instance<UIKit::DCControler>()->DispatchEvent(lost);
    kxtest::Settle();
    EXPECT_EQ(L"No modem found", std::wstring(name->GetControlLabel()));
    EXPECT_EQ(0u, signal->GetCurrentFrame());
    EXPECT_EQ(2u, battery->GetCurrentFrame()) << "the battery keeps its frame; the panel hides it";
    EXPECT_EQ(L"", std::wstring(type->GetControlLabel()));
    EXPECT_FALSE(roaming->IsShown());
}

class ThumbTinyGuiTest : public IndicatorControlsGuiTest
{
protected:
    void SetUp() override
    {
        IndicatorControlsGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        toolbar = Make<UIKit::ToolBar>(R"(<Control class="UIKit::ToolBar" name="Toolbar" bounds="0,0,300,24" id="ID_TOOLBAR">
          <Control class="UIKit::ButtonCtrl" name="Home" bounds="2,2,40,20" id="ID_HOME">
            <Enabled>buttons/enabled.png</Enabled></Control>
          <Control class="UICommonCtrls::ToolBarButton" name="Thumb" bounds="50,2,20,12" id="PIdCommonCtrls">
            <Enabled>comctrls/thumb_enabled.png</Enabled>
            <Over>comctrls/thumb_over.png</Over>
            <Pressed>comctrls/thumb_pressed.png</Pressed>
          </Control>
        </Control>)");
        ASSERT_TRUE(toolbar);
        thumb = Named<ThumbTiny>(L"Thumb");
        ASSERT_TRUE(thumb);
        toolbar->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == thumb->GetId())
                ++clicks;
        });
    }
    // The colour DrawCustom paints at the button's middle.
    wxColour Drawn()
    {
        const wxSize size = thumb->GetSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        thumb->DrawCustom(dc);
        dc.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(size.x / 2, size.y / 2), image.GetGreen(size.x / 2, size.y / 2),
                        image.GetBlue(size.x / 2, size.y / 2));
    }

    UIKit::ToolBar* toolbar = nullptr;
    ThumbTiny* thumb = nullptr;
    int clicks = 0;
};

const wxColour c_Enabled(60, 60, 160);
const wxColour c_Pressed(220, 140, 40);

TEST_F(ThumbTinyGuiTest, PressPushesTheButtonInTheMainToolbarAndPostsTheClick)
{
    EXPECT_TRUE(kxtest::SameColour(c_Enabled, Drawn())) << kxtest::ColourText(Drawn());
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    thumb->OnLeftDown(down);
    EXPECT_TRUE(thumb->IsPushed());
    EXPECT_TRUE(kxtest::SameColour(c_Pressed, Drawn())) << kxtest::ColourText(Drawn());
    kxtest::Settle();
    EXPECT_EQ(thumb->GetId(), toolbar->GetPushedId());
    EXPECT_EQ(1, clicks);

    // The release does nothing; a second press clicks again though pushed.
    wxMouseEvent up(wxEVT_LEFT_UP);
    thumb->OnLeftUp(up);
    kxtest::Settle();
    EXPECT_EQ(1, clicks);
    thumb->OnLeftDown(down);
    kxtest::Settle();
    EXPECT_EQ(2, clicks);

    // Another button pushed raises this one: drawn raised again.
    toolbar->PushButton(8003, true);
    kxtest::Settle();
    EXPECT_FALSE(thumb->IsPushed());
    EXPECT_TRUE(kxtest::SameColour(c_Enabled, Drawn())) << kxtest::ColourText(Drawn());
}

TEST_F(ThumbTinyGuiTest, PressWithoutADashboardToolbarStillClicks)
{
    UIKit::IDashboard* saved = UIKit::App::m_pDashboard;
    UIKit::App::m_pDashboard = nullptr;
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    thumb->OnLeftDown(down);
    UIKit::App::m_pDashboard = saved;
    kxtest::Settle();
    EXPECT_EQ(1, clicks);
    EXPECT_NE(thumb->GetId(), toolbar->GetPushedId());
}

} // namespace
