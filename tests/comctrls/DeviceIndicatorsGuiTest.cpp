// The device area following scripted modems through the real device core
// (the sample database's KX-100 with the shipped AT plug-in) and the device
// controller: the no-device layout, then the modem's name, signal frame,
// network labels and roaming mark when it is plugged, then no device again
// when it goes; a modem asking for its PIN named from its question on,
// before it is found; and a second modem's loss changing nothing while the
// first stays selected.
#include "ComCtrlsGuiFixture.h"

#include "UI/plugins/comctrls/indicators/BatteryCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceNameCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkCategoryCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"
#include "UI/plugins/comctrls/indicators/RoamingCtrl.h"
#include "UI/plugins/comctrls/indicators/SignalCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "support/DeviceFixture.h"
#include "support/Wait.h"

#include <functional>
#include <thread>

namespace {

using namespace UICommonCtrls;

const unsigned long long c_uA = 353270040000011ULL;
const unsigned long long c_uB = 353270040000012ULL;

const char* const c_szArea = R"(<Control class="UICommonCtrls::DeviceCtrl" name="DeviceArea" bounds="0,0,400,26">
  <Control class="UIKit::StaticTextCtrl" name="Status" bounds="4,5,180,16"><Label>LB_NODEVICE</Label></Control>
  <Control class="UICommonCtrls::DeviceNameCtrl" name="DeviceNameCtrl" bounds="4,5,180,16"><Label>LB_NODEVICE</Label></Control>
  <Control class="UICommonCtrls::NetworkTypeCtrl" name="NetworkTypeCtrl" bounds="190,6,50,14"><Label></Label></Control>
  <Control class="UICommonCtrls::NetworkCategoryCtrl" name="NetworkCategoryCtrl" bounds="244,6,40,14"><Label></Label></Control>
  <Control class="UICommonCtrls::RoamingCtrl" name="RoamingCtrl" bounds="290,7,16,12"/>
  <Control class="UICommonCtrls::BatteryCtrl" name="BatteryCtrl" bounds="312,7,16,12">
    <Images>comctrls/battery_strip.png</Images></Control>
  <Control class="UICommonCtrls::SignalCtrl" name="SignalCtrl" bounds="340,7,16,12">
    <Images>comctrls/signal_strip.png</Images></Control>
</Control>)";

class DeviceIndicatorsGuiTest : public kxtest::ComCtrlsGuiTest
{
protected:
    void SetUp() override
    {
        kxtest::ComCtrlsGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        world.reset(new devtest::DeviceWorld);
        area = Make<DeviceCtrl>(c_szArea);
        ASSERT_TRUE(area);
        name = Named<DeviceNameCtrl>(L"DeviceNameCtrl");
        signal = Named<SignalCtrl>(L"SignalCtrl");
        type = Named<NetworkTypeCtrl>(L"NetworkTypeCtrl");
        category = Named<NetworkCategoryCtrl>(L"NetworkCategoryCtrl");
        roaming = Named<RoamingCtrl>(L"RoamingCtrl");
        ASSERT_TRUE(name && signal && type && category && roaming);
        controller = Toolkit::Instance<UIKit::DCControler>();
        ASSERT_TRUE(controller);
        controller->Start();
    }
    void TearDown() override
    {
        if (controller) {
            EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); }));
        }
        for (std::thread& t : threads)
            t.join();
        world.reset();
        kxtest::ComCtrlsGuiTest::TearDown();
    }
    template <class T>
    T* Named(const wchar_t* control)
    {
        return UIKit::Util::FindControl<T>(area, control, true);
    }
    void Plug(unsigned short port, kxtest::ScriptedModem& modem, unsigned long long serial, const std::wstring& root)
    {
        world->Plug(port, modem, serial, L"KX-100", root);
        threads.emplace_back([this, port] { world->Manager().OnPortFound(port); });
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    std::wstring Label(UIKit::Control* control) { return control->GetControlLabel(); }
    TString<wchar_t> FullName()
    {
        UIKit::DCControler::DevicePtr device = controller->GetSelectedDevice();
        return device && device->GetParameters() ? device->GetParameters()->GetFullName() : TString<wchar_t>();
    }

    std::unique_ptr<devtest::DeviceWorld> world;
    UIKit::DCControlerPtr controller;
    std::vector<std::thread> threads;
    DeviceCtrl* area = nullptr;
    DeviceNameCtrl* name = nullptr;
    SignalCtrl* signal = nullptr;
    NetworkTypeCtrl* type = nullptr;
    NetworkCategoryCtrl* category = nullptr;
    RoamingCtrl* roaming = nullptr;
};

TEST_F(DeviceIndicatorsGuiTest, PluggedThenUnpluggedModem)
{
    EXPECT_FALSE(name->IsShown()) << "no-device layout";
    EXPECT_TRUE(Named<wxWindow>(L"Status")->IsShown());
    EXPECT_FALSE(area->IsEnabled());
    EXPECT_FALSE(roaming->IsShown());

    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.rssi = 31;
        st.accessTechnology = 7;
        st.cregStatus = 5;
        st.cgregStatus = 5;
        st.ceregStatus = 5;
    });
    Plug(3, modem, c_uA, L"2-1");
    // Signal, type and roaming come in reports of their own.
    ASSERT_TRUE(Pump([&] {
        return controller->GetSelectedDevice() && !Label(type).empty() && roaming->IsShown() &&
               signal->GetCurrentFrame() == 4;
    })) << "type '" << Toolkit::UTF8::ToUTF8(Label(type)) << "', signal frame " << signal->GetCurrentFrame();
    EXPECT_TRUE(name->IsShown());
    EXPECT_FALSE(Named<wxWindow>(L"Status")->IsShown());
    EXPECT_TRUE(area->IsEnabled());
    EXPECT_FALSE(FullName().empty());
    EXPECT_EQ(std::wstring(FullName()), Label(name));
    EXPECT_EQ(4u, signal->GetCurrentFrame());
    EXPECT_EQ(L"LTE", Label(type));
    EXPECT_EQ(L"4G", Label(category));

    threads.back().join();
    threads.pop_back();
    world->Manager().OnPortLost(3);
    ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice() && !name->IsShown(); }));
    ASSERT_TRUE(Pump([&] { return Label(type).empty() && !roaming->IsShown() && signal->GetCurrentFrame() == 0; }));
    EXPECT_EQ(L"No modem found", Label(name));
    EXPECT_EQ(0u, signal->GetCurrentFrame());
    EXPECT_EQ(L"", Label(category));
    EXPECT_TRUE(Named<wxWindow>(L"Status")->IsShown());
    EXPECT_FALSE(area->IsEnabled());
}

// A modem that cannot tell its battery (ERROR to +CBC) shows no battery,
// not an empty one; one that tells shows its level.
TEST_F(DeviceIndicatorsGuiTest, BatteryShowsOnlyALevelTheModemTells)
{
    BatteryCtrl* battery = Named<BatteryCtrl>(L"BatteryCtrl");
    ASSERT_TRUE(battery);
    kxtest::ScriptedModem silent, telling;
    silent.On("AT+CBC", kxtest::ModemReply().Error());
    telling.On("AT+CBC", kxtest::ModemReply().Line("+CBC: 0,80").Ok());

    Plug(3, silent, c_uA, L"2-1");
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uA) && !Label(type).empty(); }));
    // The labels come with the first information, which asked +CBC.
    kxtest::Settle();
    EXPECT_TRUE(silent.WaitForCommand("AT+CBC", 1000));
    EXPECT_FALSE(battery->IsLevelKnown()) << "shown as frame " << battery->GetCurrentFrame();

    threads.back().join();
    threads.pop_back();
    world->Manager().OnPortLost(3);
    ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice(); }));
    Plug(4, telling, c_uB, L"2-2");
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uB) && battery->IsLevelKnown(); }));
    EXPECT_TRUE(Pump([&] { return battery->GetCurrentFrame() == 3; })) << battery->GetCurrentFrame();
}

// A modem asks for its PIN while it initialises, before it is found and
// selected: the band names it from the question on (the code screen does
// too), not "No modem found"; once the question ends (the PIN given, or
// the SIM unlocked elsewhere) the modem is found and has its own layout,
// and when it goes the band says again that there is none.
TEST_F(DeviceIndicatorsGuiTest, ModemAskingForItsPinIsNamedBeforeItIsFound)
{
    UIKit::StaticTextCtrl* status = Named<UIKit::StaticTextCtrl>(L"Status");
    ASSERT_TRUE(status);
    const struct
    {
        const char* name;
        std::function<void(kxtest::ScriptedModem&, unsigned long long)> answer;
    } cases[] = {
        {"PIN given", [&](kxtest::ScriptedModem&, unsigned long long id) { controller->ProvidePINCode(id, "8642"); }},
        {"SIM unlocked elsewhere",
         [](kxtest::ScriptedModem& modem, unsigned long long) {
             modem.WithState([](kxtest::ModemState& st) { st.pinState = "READY"; });
         }},
    };
    unsigned short port = 3;
    unsigned long long id = c_uA;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScriptedModem modem;
        modem.WithState([](kxtest::ModemState& st) {
            st.pinState = "SIM PIN";
            st.pin = "8642";
        });
        Plug(port, modem, id, L"2-" + std::to_wstring(port));
        ASSERT_TRUE(Pump([&] { return Label(status) == L"KXTEST KX-100"; })) << Toolkit::UTF8::ToUTF8(Label(status));
        EXPECT_FALSE(controller->GetSelectedDevice()) << "asked before it is found";
        EXPECT_TRUE(status->IsShown());
        EXPECT_FALSE(name->IsShown());

        c.answer(modem, id);
        ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(id) && name->IsShown(); }));
        EXPECT_FALSE(status->IsShown());
        EXPECT_EQ(L"KXTEST KX-100", Label(name));

        threads.back().join();
        threads.pop_back();
        world->Manager().OnPortLost(port);
        ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice() && status->IsShown(); }));
        EXPECT_EQ(L"No modem found", Label(status));
        ++port;
        ++id;
    }
}

TEST_F(DeviceIndicatorsGuiTest, LosingAnotherModemKeepsTheLabelsOfTheSelectedOne)
{
    kxtest::ScriptedModem a, b;
    a.WithState([](kxtest::ModemState& st) { st.accessTechnology = 2; });
    b.WithState([](kxtest::ModemState& st) { st.accessTechnology = 0; });
    Plug(3, a, c_uA, L"2-1");
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uA) && !Label(type).empty(); }));
    const std::wstring first = Label(type);
    Plug(4, b, c_uB, L"2-2");
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uB) && !Label(type).empty() && Label(type) != first; }))
        << Toolkit::UTF8::ToUTF8(Label(type));
    world->Manager().OnPortLost(4);
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uA) && Label(type) == first; }));
    EXPECT_TRUE(name->IsShown());
    EXPECT_EQ(std::wstring(FullName()), Label(name));
}

} // namespace
