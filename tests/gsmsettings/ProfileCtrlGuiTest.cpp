// The dashboard's operator label following scripted modems through the
// real device core and the device controller: the operator's name with
// "3G" on UTRAN, drawn in the roaming colour while roaming; empty once the
// modem goes; a modem plugged after another was pulled never shows the
// other's operator; an unchanged device state does not repaint.
#include "comctrls/ComCtrlsGuiFixture.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/ProfileCtrl.h"
#include "UI/plugins/gsmsettings/ProfileEvent.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "device/Device.h"
#include "device/Operator.h"
#include "support/DeviceFixture.h"
#include "support/Wait.h"

#include <thread>

namespace {

using UIGsmSettings::ProfileCtrl;

const unsigned long long c_uA = 353270040000021ULL;
const unsigned long long c_uB = 353270040000022ULL;

const char* const c_szLabel = R"(<Control class="UIGsmSettings::ProfileCtrl" name="ProfileCtrl" bounds="0,0,300,20">
  <Font name="DejaVu Sans" ptsize="11" weight="BOLD" style="NORMAL" fore="255,255,255,255" disabled="128,128,128,255"/>
</Control>)";

class ProfileCtrlGuiTest : public kxtest::ComCtrlsGuiTest
{
protected:
    void SetUp() override
    {
        kxtest::ComCtrlsGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Toolkit::CreateInstance<UIGsmSettings::CPSettingsControler>();
        Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
            L"UIGsmSettings::ProfileCtrl", UIKit::CtrlFactoryGeneratorPtr(new UIGsmSettings::ProfileCtrlGenerator));
        world.reset(new devtest::DeviceWorld);
        label = Make<ProfileCtrl>(c_szLabel);
        ASSERT_TRUE(label);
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
        if (label)
            label->Destroy();
        kxtest::PumpUntil([&] { return !label; });
        Toolkit::Instance<UIKit::CtrlFactory>()->RemoveGenerator(L"UIGsmSettings::ProfileCtrl");
        Toolkit::DropInstance<UIGsmSettings::CPSettingsControler>();
        kxtest::ComCtrlsGuiTest::TearDown();
    }
    void Plug(unsigned short port, kxtest::ScriptedModem& modem, unsigned long long serial, const std::wstring& root)
    {
        world->Plug(port, modem, serial, L"KX-100", root);
        threads.emplace_back([this, port] { world->Manager().OnPortFound(port); });
    }
    void Pull(unsigned short port)
    {
        for (std::thread& t : threads)
            t.join();
        threads.clear();
        world->Manager().OnPortLost(port);
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    std::wstring Label() const { return label->GetControlLabel(); }
    static std::wstring Text(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(key); }
    // The selected device's operator name, as the device read it.
    std::wstring OperatorName()
    {
        UIKit::DCControler::DevicePtr device = controller->GetSelectedDevice();
        Devices::OperatorPtr current = device ? device->GetOperator() : Devices::OperatorPtr();
        return current ? std::wstring(Toolkit::UTF8::ToUNICODE(current->GetName())) : std::wstring();
    }
    // Some pixel of the label in `colour`.
    bool Drawn(const wxColour& colour)
    {
        const wxRect area(label->GetScreenPosition(), label->GetSize());
        return kxtest::WaitForScreen(
            area,
            [&](const kxtest::ScreenShot& shot) {
                for (int y = area.y; y < area.GetBottom(); ++y)
                    for (int x = area.x; x < area.GetRight(); ++x)
                        if (kxtest::SameColour(shot.At(x, y), colour, 24))
                            return true;
                return false;
            },
            std::chrono::milliseconds(10000));
    }

    std::unique_ptr<devtest::DeviceWorld> world;
    UIKit::DCControlerPtr controller;
    std::vector<std::thread> threads;
    wxWeakRef<ProfileCtrl> label;
};

TEST_F(ProfileCtrlGuiTest, ShowsTheSelectedModemsOperatorAndGeneration)
{
    EXPECT_EQ(L"", Label()) << "nothing before a modem";
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.accessTechnology = 2;
        st.cregStatus = 5;
        st.cgregStatus = 5;
        st.ceregStatus = 5;
    });
    Plug(3, modem, c_uA, L"2-1");
    ASSERT_TRUE(Pump([&] { return !OperatorName().empty() && Label() == OperatorName() + L" " + Text("LB_NETWORK_TYPE_3G"); }))
        << "label '" << Toolkit::UTF8::ToUTF8(Label()) << "', operator '" << Toolkit::UTF8::ToUTF8(OperatorName()) << "'";
    EXPECT_TRUE(Drawn(ProfileCtrl::c_RoamingColour)) << "roaming: drawn in the roaming colour";
    // A profile event recomposes the same text: no refit, no repaint.
    const unsigned int fits = label->GetFitCount();
    UIGsmSettings::ProfileEvent changed(UIGsmSettings::CPSettingsControler::EVT_PROFILE_HAS_HANGED,
                                        Connection::ConnectionProfilePtr());
    Toolkit::Instance<UIGsmSettings::CPSettingsControler>()->DispatchEvent(changed);
    kxtest::Settle();
    EXPECT_EQ(fits, label->GetFitCount());

    Pull(3);
    ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice() && Label().empty(); })) << Toolkit::UTF8::ToUTF8(Label());
}

// Another modem, plugged after the first was pulled, without an operator
// when the label hears of it (its operator is set only once read; here it
// never is): the label must not bring back the first one's.
TEST_F(ProfileCtrlGuiTest, AModemWithoutOperatorNeverShowsThePreviousOne)
{
    kxtest::ScriptedModem first, second;
    second.On("AT+COPS?", kxtest::ModemReply().Error());
    Plug(3, first, c_uA, L"2-1");
    ASSERT_TRUE(Pump([&] { return !OperatorName().empty() && Label().find(OperatorName()) == 0; }))
        << Toolkit::UTF8::ToUTF8(Label());
    const std::wstring firstName = OperatorName();
    Pull(3);
    ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice(); }));

    // Found, and its operator taken away before this thread hands the
    // label its events.
    Plug(4, second, c_uB, L"2-2");
    ASSERT_TRUE(world->listener->WaitFor("found " + std::to_string(c_uB)));
    Devices::DevicePtr device = world->Manager().GetDevice(c_uB);
    ASSERT_TRUE(device);
    device->ForceOperator(Devices::OperatorPtr());
    ASSERT_TRUE(Pump([&] { return controller->IsSelectedDevice(c_uB); }));
    EXPECT_TRUE(second.WaitForCommand("AT+COPS?", 10000));
    kxtest::Settle();
    EXPECT_EQ(std::wstring::npos, Label().find(firstName)) << Toolkit::UTF8::ToUTF8(Label());
}

} // namespace
