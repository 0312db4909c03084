// The compose and conversation screens in real windows, made by the
// plug-in's generators from the sample pack, over a real device on the
// scripted modem: the recipients parsed and written back, the count line,
// OK and send following the form, the device and the part count, and the
// draft in the device's preferences file.
#include "SmsUiRoad.h"
#include "SendStall.h"

#include "UI/plugins/uisms/PickContactController.h"
#include "UI/plugins/uisms/SMSAddScreen.h"
#include "UI/plugins/uisms/SMSEditScreen.h"
#include "UI/plugins/uisms/SMSListScreen.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/plugins/uisms/SMSPlugin.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "device/Operator.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/DescriptorFixture.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

namespace {

using uismstest::SmsUiRoad;

const std::chrono::milliseconds c_Patience(20000);

class ComposeScreenGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new kxtest::NavigationFixture);
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UISMS::SMS(L"sms"));
        ASSERT_TRUE(plugin->Activate());
        // The common list view stands here as a plain panel (the common
        // plug-in is not loaded): its list is what the list screen fills.
        Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
            L"UICommonCtrls::DataListView", UIKit::CtrlFactoryGeneratorPtr(new UIKit::PanelCtrlGenerator));
        ASSERT_TRUE(plugin->LoadItems(L"sms"));
        dashboard = new kxtest::TestDashboard(wxRect(20, 20, 420, 320));
        m_Dashboard = dashboard;
        dashboard->Show(true);
        kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
        road.reset(new SmsUiRoad);
        devices.reset(new kxtest::SingletonScope<UIKit::DCControler>(new UIKit::DCControler));
        Toolkit::Instance<UIKit::DCControler>()->Start();
        ASSERT_TRUE(road->Plug(L"KX-SMSAT-NOLOOP"));
        // The SMS test models read no network: the device is told.
        road->device->ForceOperator(Devices::OperatorPtr(new Devices::Operator(
            "Telekom.de", "TDG", "26201", static_cast<Devices::OperatorStatus>(2), static_cast<Devices::PLMN>(0))));
        SetNetworkMode(Devices::NetworkModeFull);
        controller = road->Controller();
        ASSERT_TRUE(controller);
        ASSERT_TRUE(kxtest::PumpUntil([] { return UISMS::SelectedDeviceCanSend(); }, c_Patience)) << Why();
    }
    void TearDown() override
    {
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        controller = UISMS::SMSThreadAdapterControllerPtr();
        if (Toolkit::smart_ptr<UIKit::DCControler> dc = Toolkit::Instance<UIKit::DCControler>())
            dc->Stop();
        road.reset();
        devices.reset();
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        f.reset();
    }

    // The selected device's mode, as its network reading would set it,
    // and the device event that follows.
    void SetNetworkMode(Devices::NetworkMode mode)
    {
        road->device->ForceNetworkMode(mode);
        Toolkit::Instance<UIKit::DCControler>()->OnDeviceInformationUpdated(*road->device);
    }

    static std::string Why()
    {
        Devices::DevicePtr device = Toolkit::Instance<UIKit::DCControler>()->GetSelectedDevice();
        if (!device)
            return "no selected device";
        Toolkit::MutexLocker lock(device->GetInformationLock());
        Devices::OperatorPtr current = device->GetOperator();
        return "mode " + std::to_string(device->GetNetworkMode()) + " type " +
               std::to_string(device->GetNetworkType()) + " operator " +
               (current ? std::string(current->GetLongName()) : std::string("none"));
    }

    template <class Screen>
    Screen* Shown(const wchar_t* name)
    {
        Screen* screen = dynamic_cast<Screen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(name));
        kxtest::PumpUntil([&] { return screen && screen->IsShown(); }, c_Patience);
        kxtest::Settle();
        return screen;
    }
    static UIKit::EditTextCtrl* Field(wxWindow* screen, const wchar_t* name)
    {
        return UIKit::Util::FindControl<UIKit::EditTextCtrl>(screen, name, true);
    }
    static std::wstring Label(wxWindow* screen, const wchar_t* name)
    {
        TString<wchar_t> text;
        UIKit::Util::GetWindowLabel(screen, name, text);
        return text;
    }
    static bool Enabled(wxWindow* screen, int id)
    {
        wxWindow* button = screen->FindWindow(id);
        return button && button->IsEnabled();
    }
    // Types into the field as the user does: its text changes, the screen
    // handles the change.
    static void Type(UIKit::EditTextCtrl* field, const std::wstring& text)
    {
        field->SetControlLabel(text);
        kxtest::Settle();
    }
    static void Click(wxWindow* screen, int id)
    {
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, id);
        screen->GetEventHandler()->ProcessEvent(click);
        kxtest::Settle();
    }
    std::pair<std::wstring, std::wstring> Draft(const char* key)
    {
        TString<char> k(key);
        TString<wchar_t> number, message;
        controller->GetUICacheSMS(k, number, message);
        return {number, message};
    }

    std::unique_ptr<kxtest::NavigationFixture> f;
    std::unique_ptr<UISMS::SMS> plugin;
    kxtest::TestDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
    std::unique_ptr<SmsUiRoad> road;
    std::unique_ptr<kxtest::SingletonScope<UIKit::DCControler>> devices;
    UISMS::SMSThreadAdapterControllerPtr controller;
};

TEST_F(ComposeScreenGuiTest, TheFormCountsKeepsItsDraftAndSendsOnlyWhatItCan)
{
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    UIKit::EditTextCtrl* recipients = Field(screen, L"Recipients");
    UIKit::EditTextCtrl* message = Field(screen, L"Message");
    ASSERT_TRUE(recipients && message);
    EXPECT_FALSE(Enabled(screen, 8020)) << "an empty form";

    Type(recipients, L"0611;0622,,0633\n0644,0611");
    Type(message, L"  hello\r\n");
    EXPECT_EQ(L"5 characters (1 SMS)", Label(screen, L"Information"));
    EXPECT_TRUE(Enabled(screen, 8020));
    EXPECT_EQ(std::make_pair(std::wstring(L"0611;0622,,0633\n0644,0611"), std::wstring(L"hello")), Draft("newsms"));
    Type(message, L"h");
    EXPECT_EQ(L"1 character (1 SMS)", Label(screen, L"Information"));
    Type(message, L"");
    EXPECT_EQ(L"", Label(screen, L"Information"));
    EXPECT_FALSE(Enabled(screen, 8020));

    // More parts than a message can number: counted, never sent.
    Type(message, std::wstring(153 * UISMS::SMSAddScreen::c_uMaxParts + 1, L'a'));
    EXPECT_EQ(L"39016 characters (256 SMS)", Label(screen, L"Information"));
    EXPECT_FALSE(Enabled(screen, 8020));
    Click(screen, 8020);
    EXPECT_TRUE(UIKit::Util::FindControl<UIKit::PanelCtrl>(screen, L"MainPanel", true)->IsShown());
    Type(message, std::wstring(153 * UISMS::SMSAddScreen::c_uMaxParts, L'a'));
    EXPECT_TRUE(Enabled(screen, 8020)) << "255 parts still go";

    // Separators only: OK is on, but there is nobody to send to.
    Type(recipients, L"; , ;");
    Type(message, L"to nobody");
    EXPECT_TRUE(Enabled(screen, 8020));
    Click(screen, 8020);
    EXPECT_TRUE(UIKit::Util::FindControl<UIKit::PanelCtrl>(screen, L"MainPanel", true)->IsShown());
    EXPECT_EQ(L"to nobody", Draft("newsms").second) << "the draft stays";
    EXPECT_FALSE(controller->GetAddController()->IsSending());

    // The recipients are written back joined by "," once merged; OK sends
    // and, once sent, clears the draft.
    Type(recipients, L"0611;0622,,0633\n0644,0611");
    const UIKit::IDelegate* composition = screen->GetDelegate();
    Click(screen, 8020);
    EXPECT_FALSE(UIKit::Util::FindControl<UIKit::PanelCtrl>(screen, L"MainPanel", true)->IsShown());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return controller->GetAddController().IsNull(); }, c_Patience));
    EXPECT_EQ(std::make_pair(std::wstring(), std::wstring()), Draft("newsms"));
    // The composition ended on the export's thread; it goes on the GUI
    // thread, and the screen that still held it has its own back first.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return screen->GetDelegate() != composition; }, c_Patience));
    Type(message, L"after the end");
    std::vector<std::string> sent;
    road->modem.WithState([&](kxtest::ModemState& st) { sent = st.sentPdus; });
    EXPECT_EQ(4u, sent.size());
}

// OK and Cancel clear the draft, and a text change the screen handles after
// them (its own recount, queued when it showed, runs after a quick click)
// writes none back: the sent or dropped text would come back in the next
// composition.
class ComposeScreenEndGuiTest : public ComposeScreenGuiTest,
                                public ::testing::WithParamInterface<int>
{
};

TEST_P(ComposeScreenEndGuiTest, ATextChangeHandledAfterTheEndWritesNoDraftBack)
{
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    Type(Field(screen, L"Recipients"), L"0611111111");
    Type(Field(screen, L"Message"), L"once only");
    ASSERT_EQ(L"once only", Draft("newsms").second);
    wxCommandEvent recount(wxEVT_COMMAND_TEXT_UPDATED, 0);
    screen->GetEventHandler()->AddPendingEvent(recount);
    Click(screen, GetParam());
    if (GetParam() == UIKit::ScreenCtrl::c_nOkId) {
        ASSERT_TRUE(kxtest::PumpUntil([&] { return controller->GetAddController().IsNull(); }, c_Patience));
    }
    EXPECT_EQ(std::make_pair(std::wstring(), std::wstring()), Draft("newsms"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ComposeScreenEndGuiTest,
                         ::testing::Values(static_cast<int>(UIKit::ScreenCtrl::c_nOkId),
                                           static_cast<int>(UIKit::ScreenCtrl::c_nCancelId)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == UIKit::ScreenCtrl::c_nOkId ? "Ok" : "Cancel");
                         });

// A composition replaced while its picker shows (a text handed over from
// elsewhere): the picker keeps the composition it was made for, so what it
// does to it (here its Cancel, which drops its picks) reaches no freed
// object; the new composition keeps its text.
TEST_F(ComposeScreenGuiTest, APickerKeepsItsCompositionWhenAnotherReplacesIt)
{
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    Type(Field(screen, L"Recipients"), L"0611111111");
    const UIKit::IDelegate* first = screen->GetDelegate();
    Click(screen, 8025);
    UIKit::ScreenCtrl* picker = Shown<UIKit::ScreenCtrl>(L"UISMS::SMSPickContactScreen");
    ASSERT_TRUE(picker && picker->IsShown());
    UISMS::PickContactController* pick = dynamic_cast<UISMS::PickContactController*>(picker->GetDataSource());
    ASSERT_TRUE(pick);

    controller->DoAddMessage(TString<wchar_t>(L"Handed over"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return screen->IsShown() && screen->GetDelegate() != first; }, c_Patience));
    // The replaced composition's release, queued on the GUI thread, runs.
    kxtest::Settle();
    pick->doRollback();
    kxtest::Settle();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return screen->IsShown(); }, c_Patience));
    EXPECT_EQ(L"Handed over", std::wstring(Field(screen, L"Message")->GetControlLabel()));
}

// Full memories read on the device's thread, and warned of again there
// while the first warning's error screen shows (the dashboard does not
// slide to it again): the screen's OK still reaches a live delegate.
// The error screen stands as a plain screen (the common plug-in is not
// loaded); its OK calls its delegate as the common one does.
TEST_F(ComposeScreenGuiTest, AMemoryFullWarningRaisedAgainWhileItShowsLeavesItsScreenAnswerable)
{
    const std::wstring errorName = L"UICommonCtrls::ErrorScreen";
    Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
        errorName, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
    kxtest::Xml pack(R"(<Templates><Control class="UICommonCtrls::ErrorScreen" name="UICommonCtrls::ErrorScreen" )"
                     R"(bounds="0,0,400,300"/></Templates>)");
    Toolkit::Instance<UIKit::TemplateManager>()->Load(pack.Root());
    road->modem.WithState([](kxtest::ModemState& st) {
        st.SmsCapacity("SM") = 1;
        st.SmsCapacity("ME") = 0;
    });
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    bool synchronized = false;
    std::thread device([&] { synchronized = controller->Synchronize(); });
    device.join();
    ASSERT_TRUE(synchronized);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return dashboard->Current() == errorName; }, c_Patience));
    const std::vector<TString<wchar_t>> before = dashboard->AskedNames();
    const long shownBefore = std::count(before.begin(), before.end(), TString<wchar_t>(errorName));
    for (int again = 0; again < 2; ++again) {
        std::thread warn([&] { controller->CheckMemorySpace(true); });
        warn.join();
    }
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] {
            const std::vector<TString<wchar_t>> now = dashboard->AskedNames();
            return std::count(now.begin(), now.end(), TString<wchar_t>(errorName)) == shownBefore + 2;
        },
        c_Patience));
    kxtest::Settle();
    UIKit::ScreenCtrl* error = Toolkit::Instance<UIKit::ScreenManager>()->Get(errorName);
    ASSERT_TRUE(error);
    EXPECT_EQ(errorName, std::wstring(dashboard->Current()));
    wxCommandEvent ok(wxEVT_BUTTON, UIKit::ScreenCtrl::c_nOkId);
    error->GetEventHandler()->ProcessEvent(ok);
}

// Two replies on their way that the modem refuses: the second's error
// comes while the first's shows (the dashboard does not slide to it
// again), and that screen's OK still reaches a live delegate.
TEST_F(ComposeScreenGuiTest, ASecondFailedReplyWhileTheFirstsErrorShowsLeavesItsScreenAnswerable)
{
    const std::wstring errorName = L"UICommonCtrls::ErrorScreen";
    Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
        errorName, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
    kxtest::Xml pack(R"(<Templates><Control class="UICommonCtrls::ErrorScreen" name="UICommonCtrls::ErrorScreen" )"
                     R"(bounds="0,0,400,300"/></Templates>)");
    Toolkit::Instance<UIKit::TemplateManager>()->Load(pack.Root());
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    road->modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.insert("33612345678"); });
    ASSERT_TRUE(controller->Synchronize());
    const TString<wchar_t> number = controller->GetThreads()[0]->m_strNumber;
    const TString<char> key = Toolkit::UTF8::ToUTF8(number);
    for (const wchar_t* text : {L"first", L"second"})
        controller->SendReply(Messages::Sms::Create(number, text, static_cast<Messages::SmsMemory>(0), true,
                                                    static_cast<Encoding::MessageClass::Class>(4)),
                              key, text);
    const auto asked = [&] {
        const std::vector<TString<wchar_t>> now = dashboard->AskedNames();
        return std::count(now.begin(), now.end(), TString<wchar_t>(errorName));
    };
    ASSERT_TRUE(kxtest::PumpUntil([&] { return asked() == 2; }, c_Patience));
    kxtest::Settle();
    UIKit::ScreenCtrl* error = Toolkit::Instance<UIKit::ScreenManager>()->Get(errorName);
    ASSERT_TRUE(error);
    EXPECT_EQ(errorName, std::wstring(dashboard->Current()));
    wxCommandEvent ok(wxEVT_BUTTON, UIKit::ScreenCtrl::c_nOkId);
    error->GetEventHandler()->ProcessEvent(ok);
}

TEST_F(ComposeScreenGuiTest, TheReplyFollowsTheDeviceAndItsDraftFollowsTheConversation)
{
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    road->Store("SM", 2, smstest::DeliverPdu(L"+33799999999", L"other"));
    ASSERT_TRUE(controller->Synchronize());
    std::vector<UISMS::SMSThreadPtr> threads = controller->GetThreads();
    ASSERT_EQ(2u, threads.size());

    controller->doEditItemFromRowIndex(0);
    UISMS::SMSEditScreen* screen = Shown<UISMS::SMSEditScreen>(L"UISMS::SMSThreadEditScreen");
    ASSERT_TRUE(screen);
    UIKit::EditTextCtrl* reply = Field(screen, L"Response");
    ASSERT_TRUE(reply);
    Type(reply, L"see you");
    EXPECT_EQ(L"7 characters (1 SMS)", Label(screen, L"Information"));
    EXPECT_TRUE(Enabled(screen, UISMS::SMSEditScreen::c_nSendId));
    Type(reply, std::wstring(153 * UISMS::SMSAddScreen::c_uMaxParts + 1, L'b'));
    EXPECT_FALSE(Enabled(screen, UISMS::SMSEditScreen::c_nSendId));
    Type(reply, L"see you");

    // Flight mode: no send.
    SetNetworkMode(Devices::NetworkModeFlight);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !Enabled(screen, UISMS::SMSEditScreen::c_nSendId); }, c_Patience));
    SetNetworkMode(Devices::NetworkModeFull);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Enabled(screen, UISMS::SMSEditScreen::c_nSendId); }, c_Patience));

    // Leaving keeps the reply as this conversation's draft; another
    // conversation has its own.
    controller->doAddItem();
    ASSERT_TRUE(Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen"));
    controller->doEditItemFromRowIndex(1);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return screen->GetDelegate() == controller->GetEditController().get(); },
                                  c_Patience));
    kxtest::Settle();
    EXPECT_EQ(L"", std::wstring(reply->GetControlLabel()));
    controller->doAddItem();
    ASSERT_TRUE(Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen"));
    controller->doEditItemFromRowIndex(0);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return std::wstring(reply->GetControlLabel()) == L"see you"; }, c_Patience));

    // Enter sends; once sent, box and draft are clear.
    wxCommandEvent enter(UIKit::PanelCtrl::EVT_KEYPRESSED_ENTER, 0);
    screen->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !screen->IsReplySending(); }, c_Patience));
    EXPECT_EQ(L"", std::wstring(reply->GetControlLabel()));
    EXPECT_EQ(L"", Draft(std::string(Toolkit::UTF8::ToUTF8(threads[0]->m_strNumber)).c_str()).second);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return controller->SentWaiting() == 0; }, c_Patience));
    std::vector<std::string> sent;
    road->modem.WithState([&](kxtest::ModemState& st) { sent = st.sentPdus; });
    ASSERT_EQ(1u, sent.size());
}

// A send the modem fails: refused after the body, ERROR to the length, or
// no answer at all (the modem stalled: the length's time-out). The user's
// text must survive it.
struct FailedSend
{
    const char* name;
    std::function<void(kxtest::ScriptedModem&)> fail;
};

const FailedSend c_FailedSends[] = {
    {"Refused",
     [](kxtest::ScriptedModem& modem) {
         modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.insert("33612345678"); });
     }},
    {"Error", [](kxtest::ScriptedModem& modem) { modem.OnMatch("AT\\+CMGS=\\d+", kxtest::ModemReply().Error(), 1); }},
    {"Unanswered", [](kxtest::ScriptedModem& modem) { modem.OnMatch("AT\\+CMGS=\\d+", kxtest::ModemReply(), 1); }},
};

void PrintTo(const FailedSend& c, std::ostream* out)
{
    *out << c.name;
}

class FailedSendGuiTest : public ComposeScreenGuiTest, public ::testing::WithParamInterface<FailedSend>
{
protected:
    size_t ErrorsAsked() const
    {
        const std::vector<TString<wchar_t>> asked = dashboard->AskedNames();
        return std::count(asked.begin(), asked.end(), TString<wchar_t>(L"UICommonCtrls::ErrorScreen"));
    }
    void Heal()
    {
        road->modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.clear(); });
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        road->modem.WithState([&](kxtest::ModemState& st) { sent = st.sentPdus; });
        return sent;
    }
};

// A reply that fails is told, stays in the box and as the conversation's
// draft, and is sent again from there; while it is on its way the box
// holds it and says so, also after leaving and coming back. Only the send
// that succeeded clears it.
TEST_P(FailedSendGuiTest, AFailedReplyIsToldAndStaysToBeSentAgain)
{
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    ASSERT_TRUE(controller->Synchronize());
    controller->doEditItemFromRowIndex(0);
    UISMS::SMSEditScreen* screen = Shown<UISMS::SMSEditScreen>(L"UISMS::SMSThreadEditScreen");
    ASSERT_TRUE(screen);
    UIKit::EditTextCtrl* reply = Field(screen, L"Response");
    ASSERT_TRUE(reply);
    const std::string key = std::string(Toolkit::UTF8::ToUTF8(controller->GetThreads()[0]->m_strNumber));
    const std::wstring text = L"call me back";

    GetParam().fail(road->modem);
    Type(reply, text);
    Click(screen, UISMS::SMSEditScreen::c_nSendId);
    if (std::string(GetParam().name) == "Unanswered") {
        // On its way (the length waits for its time-out): the box holds
        // the reply and takes no keys, the count line says it is sending,
        // and so it is found again after leaving.
        EXPECT_TRUE(screen->IsReplySending());
        EXPECT_EQ(text, std::wstring(reply->GetControlLabel()));
        EXPECT_FALSE(reply->IsEnabled());
        EXPECT_FALSE(Enabled(screen, UISMS::SMSEditScreen::c_nSendId));
        EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_SENDING")), Label(screen, L"Information"));
        EXPECT_EQ(text, Draft(key.c_str()).second);
        controller->doAddItem();
        ASSERT_TRUE(Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen"));
        controller->doEditItemFromRowIndex(0);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return dashboard->GetCurrentRunningScreen() == screen; }, c_Patience));
        EXPECT_EQ(text, std::wstring(reply->GetControlLabel()));
        EXPECT_TRUE(screen->IsReplySending());
    }
    ASSERT_TRUE(kxtest::PumpUntil([&] { return ErrorsAsked() == 1; }, c_Patience)) << "the failure is not told";
    EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_SEND_ERROR_DESC")),
              std::wstring(dashboard->m_vecAsked.back().delegate->GetMessageText()));
    EXPECT_FALSE(screen->IsReplySending());
    EXPECT_EQ(text, std::wstring(reply->GetControlLabel())) << "the reply left the box";
    EXPECT_TRUE(reply->IsEnabled());
    EXPECT_TRUE(Enabled(screen, UISMS::SMSEditScreen::c_nSendId));
    EXPECT_EQ(text, Draft(key.c_str()).second) << "the reply is not the draft";
    EXPECT_TRUE(Sent().empty());

    // Sent again from the box, the modem well: gone from box and draft.
    Heal();
    Click(screen, UISMS::SMSEditScreen::c_nSendId);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !screen->IsReplySending() && controller->SentWaiting() == 0; },
                                  c_Patience));
    EXPECT_EQ(L"", std::wstring(reply->GetControlLabel()));
    EXPECT_EQ(L"", Draft(key.c_str()).second);
    EXPECT_EQ(1u, Sent().size());
    EXPECT_EQ(1u, ErrorsAsked()) << "a sent reply is told failed";
}

// A new message that fails keeps its draft (not only the form, which a
// re-entry would write back); the send that succeeds clears it.
TEST_P(FailedSendGuiTest, ANewMessagesDraftStaysUntilItsSendSucceeded)
{
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    Type(Field(screen, L"Recipients"), L"+33612345678");
    Type(Field(screen, L"Message"), L"see you at 8");
    ASSERT_EQ(L"see you at 8", Draft("newsms").second);

    GetParam().fail(road->modem);
    Click(screen, UIKit::ScreenCtrl::c_nOkId);
    EXPECT_EQ(std::make_pair(std::wstring(L"+33612345678"), std::wstring(L"see you at 8")), Draft("newsms"))
        << "cleared before the outcome";
    ASSERT_TRUE(kxtest::PumpUntil([&] { return ErrorsAsked() == 1; }, c_Patience)) << "the failure is not told";
    kxtest::Settle();
    EXPECT_EQ(std::make_pair(std::wstring(L"+33612345678"), std::wstring(L"see you at 8")), Draft("newsms"))
        << "the failed message's draft is gone";
    EXPECT_TRUE(Sent().empty());

    Heal();
    UISMS::AddNewSMSControllerPtr composition = controller->GetAddController();
    ASSERT_TRUE(composition);
    composition->doFlush();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return controller->GetAddController().IsNull(); }, c_Patience));
    EXPECT_EQ(std::make_pair(std::wstring(), std::wstring()), Draft("newsms"));
    EXPECT_EQ(1u, Sent().size());
}

INSTANTIATE_TEST_SUITE_P(Modem, FailedSendGuiTest, ::testing::ValuesIn(c_FailedSends),
                         [](const ::testing::TestParamInfo<FailedSend>& info) { return info.param.name; });

// A send the modem read and then left unanswered past its wait (sending it
// once it woke): while it waits the screen says that it waits for the
// modem, then it tells that the message may have gone, never that it
// could not be sent, and keeps what was typed; the modem sent it once.
class UnconfirmedSendGuiTest : public FailedSendGuiTest
{
protected:
    // Long enough a wait for the notice to show while the send still runs.
    static constexpr unsigned int c_uSendWaitS = 8;
    static constexpr unsigned int c_uStallMs = c_uSendWaitS * 1000 + 1500;

    void StallTheSend()
    {
        smstest::SetSendWait(*road->device, c_uSendWaitS);
        smstest::StallNextDirectSend(road->modem, c_uStallMs);
    }
    void ExpectToldItMayHaveGone()
    {
        ASSERT_TRUE(kxtest::PumpUntil([&] { return ErrorsAsked() == 1; }, c_Patience)) << "the outcome is not told";
        const UIKit::IDelegate* told = dashboard->m_vecAsked.back().delegate;
        EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_SEND_UNCONFIRMED_DESC")), std::wstring(told->GetMessageText()));
        EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_ERROR_WARNING")), std::wstring(told->GetTitleText()));
        ASSERT_TRUE(kxtest::PumpUntil([&] { return Sent().size() == 1; }, c_Patience)) << "the modem did not wake";
        EXPECT_TRUE(road->modem.WaitIdle(30000));
        EXPECT_EQ(1u, Sent().size());
    }
};

TEST_F(UnconfirmedSendGuiTest, ANewMessageTheModemNeverConfirmedMayHaveGone)
{
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    Type(Field(screen, L"Recipients"), L"+33612345678");
    Type(Field(screen, L"Message"), L"only once");
    StallTheSend();
    Click(screen, UIKit::ScreenCtrl::c_nOkId);
    EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_SENDING")), Label(screen, L"ProgressLabel"));
    EXPECT_TRUE(kxtest::PumpUntil(
        [&] { return Label(screen, L"ProgressLabel") == std::wstring(UISMS::Text("LB_SMS_WAITING_MODEM")); },
        c_Patience))
        << "the long wait is not said";
    EXPECT_EQ(0u, ErrorsAsked()) << "told before the send's wait ended";
    ExpectToldItMayHaveGone();
    EXPECT_EQ(std::make_pair(std::wstring(L"+33612345678"), std::wstring(L"only once")), Draft("newsms"));
}

TEST_F(UnconfirmedSendGuiTest, AReplyTheModemNeverConfirmedMayHaveGone)
{
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    ASSERT_TRUE(controller->Synchronize());
    controller->doEditItemFromRowIndex(0);
    UISMS::SMSEditScreen* screen = Shown<UISMS::SMSEditScreen>(L"UISMS::SMSThreadEditScreen");
    ASSERT_TRUE(screen);
    UIKit::EditTextCtrl* reply = Field(screen, L"Response");
    ASSERT_TRUE(reply);
    const std::string key = std::string(Toolkit::UTF8::ToUTF8(controller->GetThreads()[0]->m_strNumber));
    StallTheSend();
    Type(reply, L"only once");
    Click(screen, UISMS::SMSEditScreen::c_nSendId);
    EXPECT_EQ(std::wstring(UISMS::Text("LB_SMS_SENDING")), Label(screen, L"Information"));
    EXPECT_TRUE(kxtest::PumpUntil(
        [&] { return Label(screen, L"Information") == std::wstring(UISMS::Text("LB_SMS_WAITING_MODEM")); },
        c_Patience))
        << "the long wait is not said";
    EXPECT_TRUE(screen->IsReplySending());
    ExpectToldItMayHaveGone();
    EXPECT_FALSE(screen->IsReplySending());
    EXPECT_EQ(L"only once", std::wstring(reply->GetControlLabel()));
    EXPECT_EQ(L"only once", Draft(key.c_str()).second);
}

// A kept recipients draft and no text: the screen opens on the text field;
// Tab leads to the recipients and the next key adds to them, as it does in
// a field whose text is being written (selected whole, the key would
// replace the kept number, and that is what the draft would keep).
TEST_F(ComposeScreenGuiTest, AKeptRecipientTakesTheNextKeyAfterItsText)
{
    TString<char> key(UISMS::AddNewSMSController::c_szDraftKey);
    TString<wchar_t> kept(L"0611111111"), none;
    controller->SetUICacheSMS(key, kept, none);
    controller->doAddItem();
    UISMS::SMSAddScreen* screen = Shown<UISMS::SMSAddScreen>(L"UISMS::SMSAddScreen");
    ASSERT_TRUE(screen);
    UIKit::EditTextCtrl* recipients = Field(screen, L"Recipients");
    UIKit::EditTextCtrl* message = Field(screen, L"Message");
    ASSERT_TRUE(recipients && message);
    ASSERT_EQ(L"0611111111", std::wstring(recipients->GetControlLabel()));
    const wxPoint middle = screen->ClientToScreen(wxPoint(200, 200));
    ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return message->HasFocus(); }, c_Patience)) << "the text field has no focus";

    ASSERT_TRUE(kxtest::xdo::Key("Tab"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return recipients->HasFocus(); }, c_Patience)) << "Tab did not lead there";
    ASSERT_TRUE(kxtest::xdo::Key("2"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return std::wstring(recipients->GetControlLabel()) != L"0611111111"; },
                                  c_Patience));
    EXPECT_EQ(L"06111111112", std::wstring(recipients->GetControlLabel()));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return Draft("newsms").first == L"06111111112"; }, c_Patience))
        << "kept as " << wxString(Draft("newsms").first);
}

// The list screen loads in the background the first time, then shows one
// row per conversation; once loaded, a waiting number opens the compose
// screen with it.
TEST_F(ComposeScreenGuiTest, TheListLoadsOnceThenHandsAWaitingNumberToCompose)
{
    road->Store("SM", 1, smstest::DeliverPdu(L"+33612345678", L"hello"));
    road->Store("SM", 2, smstest::DeliverPdu(L"0612345678", L"again"));
    road->Store("SM", 3, smstest::DeliverPdu(L"+33799999999", L"other"));
    ASSERT_FALSE(controller->IsSynchronized());

    dashboard->SlideToScreen(L"UISMS::SMSListScreen", 1, controller.get(), controller.get());
    UISMS::SMSListScreen* screen = Shown<UISMS::SMSListScreen>(L"UISMS::SMSListScreen");
    ASSERT_TRUE(screen);
    UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true);
    ASSERT_TRUE(list);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return controller->IsSynchronized() && list->GetItems().size() == 2; },
                                  c_Patience))
        << controller->IsSynchronized() << " " << list->GetItems().size() << " " << controller->getRowCount() << " "
        << (list->GetListDataSource() == static_cast<UIKit::IDataSource*>(controller.get()));
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] { return !UIKit::Util::FindControl<UIKit::PanelCtrl>(screen, L"ProgressPanel", true)->IsShown(); },
        c_Patience));

    // Two numbers wait: the newest goes first, the other stays. (Called as
    // the slide-in calls it: the test dashboard, unlike the program's,
    // does not hold back a slide asked for during another.)
    TString<wchar_t> first(L"0688888888"), number(L"0699999999");
    road->Main()->AddPendingSMSWrite(first);
    road->Main()->AddPendingSMSWrite(number);
    screen->CheckPendingAdd();
    UISMS::SMSAddScreen* compose = nullptr;
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] {
            compose = dynamic_cast<UISMS::SMSAddScreen*>(dashboard->GetCurrentRunningScreen());
            return compose && std::wstring(Field(compose, L"Recipients")->GetControlLabel()) == L"0699999999";
        },
        c_Patience));
    TString<wchar_t> left;
    EXPECT_TRUE(road->Main()->GetAndRemoveLastPendingSMSWrite(left));
    EXPECT_EQ(L"0688888888", std::wstring(left));
}

} // namespace
