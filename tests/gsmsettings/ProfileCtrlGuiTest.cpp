// The dashboard's operator label following scripted modems through the
// real device core and the device controller: the operator's name with
// its network's generation once (2G, 3G or 4G, whatever access technology
// the modem tells), drawn in the roaming colour while roaming; empty once the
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

// Every network type the device core knows has its generation, or none
// where there is no network to tell.
TEST(ProfileCtrlLabelTest, EveryNetworkTypeHasItsGeneration)
{
    struct Case
    {
        Devices::NetworkType type;
        const char* key;
    } cases[] = {
        {Devices::NetworkTypeUnknown, nullptr},
        {Devices::NetworkTypeNoService, nullptr},
        {Devices::NetworkTypeGsmGroup, "LB_NETWORK_TYPE_2G"},
        {Devices::NetworkTypeGsm, "LB_NETWORK_TYPE_2G"},
        {Devices::NetworkTypePacketGroup, "LB_NETWORK_TYPE_2G"},
        {Devices::NetworkTypeGprs, "LB_NETWORK_TYPE_2G"},
        {Devices::NetworkTypeEdge, "LB_NETWORK_TYPE_2G"},
        {Devices::NetworkType3G, "LB_NETWORK_TYPE_3G"},
        {Devices::NetworkTypeWcdma, "LB_NETWORK_TYPE_3G"},
        {Devices::NetworkTypeHsupa, "LB_NETWORK_TYPE_3G"},
        {Devices::NetworkTypeHsdpa, "LB_NETWORK_TYPE_3G"},
        {Devices::NetworkTypeUmts, "LB_NETWORK_TYPE_3G"},
        {Devices::NetworkTypeLte, "LB_NETWORK_TYPE_4G"},
    };
    for (const Case& c : cases) {
        const char* key = ProfileCtrl::GenerationKey(c.type);
        EXPECT_EQ(std::string(c.key ? c.key : "(none)"), std::string(key ? key : "(none)")) << std::hex << c.type;
    }
}

TEST(ProfileCtrlLabelTest, TheGenerationIsToldOnceAfterTheOperatorsName)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* generation;
        const wchar_t* label;
    } cases[] = {
        {L"KX Network", L"3G", L"KX Network 3G"},
        {L"KX Network", L"", L"KX Network"},
        {L"KX 3G", L"3G", L"KX 3G"},
        {L"3G Net", L"3G", L"3G Net"},
        {L"Net (3G)", L"3G", L"Net (3G)"},
        {L"KX 3G", L"2G", L"KX 3G 2G"},
        // Only a word of its own: these names do not hold it.
        {L"KX3G", L"3G", L"KX3G 3G"},
        {L"Net 3.3G", L"3G", L"Net 3.3G 3G"},
        {L"4Gnet", L"4G", L"4Gnet 4G"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.label),
                  std::wstring(ProfileCtrl::WithGeneration(TString<wchar_t>(c.name), TString<wchar_t>(c.generation)).c_str()))
            << Toolkit::UTF8::ToUTF8(TString<wchar_t>(c.name));
}

// Each access technology the modem gives in +COPS? (27.007: GSM, GSM
// compact, UTRAN, GSM with EGPRS, UTRAN with HSDPA, HSUPA, both, E-UTRAN)
// shows its generation on the band, once.
TEST_F(ProfileCtrlGuiTest, EachAccessTechnologyOfTheModemShowsItsGenerationOnce)
{
    struct Case
    {
        int accessTechnology;
        const char* operatorName;
        const char* key;
    } cases[] = {
        {0, "KX Network", "LB_NETWORK_TYPE_2G"},
        {1, "KX Network", "LB_NETWORK_TYPE_2G"},
        {2, "KX Network", "LB_NETWORK_TYPE_3G"},
        {3, "KX Network", "LB_NETWORK_TYPE_2G"},
        {4, "KX Network", "LB_NETWORK_TYPE_3G"},
        {5, "KX Network", "LB_NETWORK_TYPE_3G"},
        {6, "KX Network", "LB_NETWORK_TYPE_3G"},
        {7, "KX Network", "LB_NETWORK_TYPE_4G"},
        {2, "KX 3G", nullptr},  // the operator's name tells it already
    };
    unsigned short port = 3;
    unsigned long long serial = c_uA;
    for (const Case& c : cases) {
        SCOPED_TRACE("AcT " + std::to_string(c.accessTechnology) + ", " + c.operatorName);
        kxtest::ScriptedModem modem;
        modem.WithState([&](kxtest::ModemState& st) {
            st.accessTechnology = c.accessTechnology;
            st.operatorName = c.operatorName;
        });
        Plug(port, modem, serial, L"2-" + std::to_wstring(port));
        const std::wstring name = Toolkit::UTF8::ToUNICODE(TString<char>(c.operatorName)).c_str();
        const std::wstring expected = c.key ? name + L" " + Text(c.key) : name;
        // Once the modem's network type is read and the label names the
        // operator, the label is composed from it: the rest of the wait
        // is short, so that a wrong label fails every case in time.
        ASSERT_TRUE(Pump([&] {
            UIKit::DCControler::DevicePtr device = controller->GetSelectedDevice();
            return device && device->GetUid() == serial && device->GetNetworkType() != Devices::NetworkTypeUnknown &&
                   Label().compare(0, name.size(), name) == 0;
        })) << "label '" << Toolkit::UTF8::ToUTF8(Label()) << "'";
        EXPECT_TRUE(kxtest::PumpUntil([&] { return Label() == expected; }, std::chrono::milliseconds(5000)))
            << "label '" << Toolkit::UTF8::ToUTF8(Label()) << "', expected '" << Toolkit::UTF8::ToUTF8(expected) << "'";
        kxtest::Settle();
        EXPECT_EQ(expected, Label()) << "and it stays so";
        Pull(port);
        ASSERT_TRUE(Pump([&] { return !controller->GetSelectedDevice() && Label().empty(); }));
        ++port;
        ++serial;
    }
}

} // namespace
