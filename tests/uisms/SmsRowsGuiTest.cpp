// The SMS rows and the arrival pop-up's panel in real windows: made by the
// plug-in's own generators from the sample pack's looks (and the second
// looks of tests/data/uisms), filled as the screens fill them, read back
// from what they prepared and from the screen's pixels; links tested
// against a local server, opened through a recording xdg-open.
#include "SmsMessages.h"

#include "UI/plugins/uisms/EditSMSParameter.h"
#include "UI/plugins/uisms/PopupOnArrivalDelegate.h"
#include "UI/plugins/uisms/PopupOnArrivalPanel.h"
#include "UI/plugins/uisms/RowSupport.h"
#include "UI/plugins/uisms/SMSListItemCtrl.h"
#include "UI/plugins/uisms/SMSPlugin.h"
#include "UI/plugins/uisms/SMSThreadListItemCtrl.h"
#include "UI/plugins/uisms/SMSThreadListItemCtrl2.h"
#include "UI/plugins/uisms/Sticker.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "preferences/AppPreferences.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "support/XdgOpenStub.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/core/UTF8.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <atomic>

namespace {

using Messages::SmsPtr;
using UISMS::SMSThread;
using UISMS::SMSThreadPtr;
using uismstest::Outgoing;
using uismstest::Received;

// Colours looked for on the screen through Shows: the unread picture over the thumb, the
// placeholder that the first look paints once everything is read, and the background of the unread
// badge. They must agree with what the two looks paint.
const wxColour c_Unread(230, 140, 30);
const wxColour c_Placeholder(90, 120, 160);
const wxColour c_Badge(200, 30, 30);

// Adds the messages in the order given and then calls UpdateStatus, so the thread comes back with
// its unread count ready. A test that changes a message's status afterwards has to call
// UpdateStatus again itself.
SMSThreadPtr Conversation(const std::wstring& number, std::vector<SmsPtr> messages)
{
    SMSThreadPtr thread(new SMSThread(number));
    unsigned int index = 0;
    for (const SmsPtr& sms : messages)
        thread->AddMessage(sms, index);
    thread->UpdateStatus();
    return thread;
}

// A day as the English pack writes it (month first, two-digit year), and
// with the time of day after it.
std::wstring EnglishDay(const Toolkit::DateTime& date)
{
    // Eight characters and the terminator fit easily in 16. The year is cut to its last two
    // digits: 17 May 2024 gives "05/17/24".
    wchar_t day[16];
    std::swprintf(day, 16, L"%02u/%02u/%02d", date.GetMonth(), date.GetDay(), date.GetYear() % 100);
    return day;
}

// The time of day comes from GetTime, the same call the other expectations use, so the comparison
// does not depend on how the system writes a time.
std::wstring EnglishWhen(const Toolkit::DateTime& date)
{
    return EnglishDay(date) + L" " + std::wstring(date.GetTime());
}

// A window without a tooltip gives an empty string, so "no tooltip" can be compared like any other
// text; the second look's conversation row is checked that way.
std::wstring Tip(wxWindow* window)
{
    return window->GetToolTip() ? window->GetToolTip()->GetTip().ToStdWstring() : std::wstring();
}

// The navigation runtime over the sample pack, the plug-in object
// activated (its generators, its templates), the second looks loaded, a
// test dashboard shown, and the shared pool.
class SmsRowsGuiTest : public ::testing::Test
{
protected:
    // The assertions here leave SetUp early, and GoogleTest still runs TearDown afterwards. That
    // is why TearDown tests the dashboard and the plug-in before it uses them.
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new kxtest::NavigationFixture);
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UISMS::SMS(L"sms"));
        ASSERT_TRUE(plugin->Activate());
        ASSERT_TRUE(plugin->LoadItems(L"sms"));
        UIKit::XMLLoader looks;
        ASSERT_TRUE(looks.LoadFromFile(Toolkit::UTF8::ToUNICODE(std::string(KX_TEST_DATA_DIR) + "/uisms/second_looks.xml")));
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        // Each "Templates" node is added to the same template manager the factory's rows rely on,
        // after the plug-in has loaded its own items, so Make can build rows of both looks by
        // name.
        looks.GetNodes(nodes, "Templates");
        for (const auto& node : nodes)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
        dashboard = new kxtest::TestDashboard(wxRect(20, 20, 420, 320));
        m_Dashboard = dashboard;
        dashboard->Show(true);
        // The pixel checks read the real screen, so the tests start only when the window is really
        // shown there.
        kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // Destroying a top-level window in wxWidgets only schedules its deletion. The events are
        // pumped until the weak reference clears, so the rows inside are gone before the plug-in
        // that made them is deactivated and the navigation fixture is released.
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        f.reset();
    }

    // Builds a control by its class name inside the dashboard. The result is null if the factory
    // gives no control of type Row, so callers assert it before use. The parent window owns the
    // row; tests call Destroy on it when they are done and never delete it.
    template <class Row>
    Row* Make(const wchar_t* name, int id = -1)
    {
        Row* row = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<Row>(name, dashboard->GetControlPlaceholder(),
                                                                             id);
        if (row) {
            // Only the width is forced, to 380 pixels. The height stays the one the row was made
            // with, which the message row test later takes as its template height.
            row->SetSize(wxRect(0, 0, 380, row->GetSize().y));
            row->Show(true);
        }
        return row;
    }
    // The colour of the row's pixel (x, y), once it shows it.
    bool Shows(wxWindow* row, int x, int y, const wxColour& colour)
    {
        // Refresh only marks the row as dirty; Update paints it at once. The point is then turned
        // into screen coordinates, because the pixel is read from the screen and not from the
        // window, and it gets up to three seconds to take the colour.
        row->Refresh();
        row->Update();
        const wxPoint at = row->ClientToScreen(wxPoint(x, y));
        return kxtest::WaitForPixel(at.x, at.y, colour, nullptr, 8, std::chrono::milliseconds(3000));
    }

public:
    // Public, unlike the other helpers, because LinkRow is not derived from the fixture and calls
    // it through a reference. The limit of 20 seconds leaves room for a network test to finish.
    bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }

protected:
    // Declared first and therefore destroyed last: C++ destroys members in reverse order, so the
    // pool outlives the navigation fixture and the plug-in.
    kxtest::SingletonScope<Toolkit::ThreadPool> pool{new Toolkit::ThreadPool()};
    std::unique_ptr<kxtest::NavigationFixture> f;
    std::unique_ptr<UISMS::SMS> plugin;
    kxtest::TestDashboard* dashboard = nullptr;
    // Becomes null by itself when the window is deleted, which the raw pointer above cannot do;
    // TearDown waits on it.
    wxWeakRef<wxWindow> m_Dashboard;
};

// The sticker has a null descriptor here. Its text still follows SetCount, but there is no look to
// place the number by, so its text rectangle stays empty.
TEST(SmsStickerTest, CountsAndPlacesItsNumber)
{
    // The extra parentheses are needed: without them C++ would read this line as the declaration
    // of a function, not as an object.
    UISMS::Sticker bare((Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor>()));
    bare.SetCount(5);
    bare.SetCount(0);
    EXPECT_EQ(L"5", bare.GetText()) << "0 keeps the text shown before";
    bare.SetCount(100);
    EXPECT_EQ(L"100", bare.GetText()) << "no cap at 99";
    EXPECT_EQ(wxRect(), bare.TextRect());
}

TEST_F(SmsRowsGuiTest, EveryRowClassIsMadeByThePluginAndItsDeleteButtonTellsTheRowIndex)
{
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    for (const UIKit::GeneratorRow& row : UISMS::Generators())
        EXPECT_TRUE(factory->GetGenerator(row.name)) << Toolkit::UTF8::ToUTF8(row.name);
    // Both looks of the conversation row and both of the message row go through the same click,
    // handled as their common base, ListItemCtrl.
    const std::vector<const wchar_t*> rows = {L"UISMS::SMSListItemCtrl", L"UISMS::SMSListItemCtrl2",
                                              L"UISMS::SMSThreadListItemCtrl", L"UISMS::SMSThreadListItemCtrl2"};
    for (const wchar_t* name : rows) {
        UIKit::ListItemCtrl* row = Make<UIKit::ListItemCtrl>(name, 8065);
        ASSERT_TRUE(row) << Toolkit::UTF8::ToUTF8(name);
        // Starts at -1 so that an event that never arrives cannot pass for an index.
        int told = -1;
        auto seen = [&](wxCommandEvent& event) { told = event.GetInt(); };
        dashboard->GetControlPlaceholder()->Bind(wxEVT_BUTTON, seen, 8026);
        // The click is handed to the row as if its delete button had sent it. Command events
        // travel up to the parent, and a fresh one carries the integer 0, so reading 3 in the
        // placeholder shows that the row put its own index in, here for the row with id 8065.
        wxCommandEvent click(wxEVT_BUTTON, 8026);
        click.SetEventObject(row);
        row->GetEventHandler()->ProcessEvent(click);
        // The handler writes to a local variable of this turn of the loop, so it must be unbound
        // before that variable dies. wxWidgets finds a functor to unbind by its identity, which is
        // why the lambda has a name instead of being written twice.
        dashboard->GetControlPlaceholder()->Unbind(wxEVT_BUTTON, seen, 8026);
        EXPECT_EQ(3, told) << Toolkit::UTF8::ToUTF8(name);
        row->Destroy();
    }
}

// What a conversation row shows of a conversation without contact, in both
// looks: the number in the row's name area with the "Sender" button an
// icon beside it (the sample look), or on the "Sender" button itself (the
// second look, which has no name area); the button hidden in edit mode;
// the date (time of day or full), "LB_EMPTY" for an empty text, the unread count,
// the tooltip; the picture over the thumb follows the unread count.
TEST_F(SmsRowsGuiTest, ConversationRowsShowNumberDateTextCountAndPicture)
{
    // One entry per look. The thumb is a point in the row's own coordinates that lies inside the
    // picture; the two labels say where the number appears, and exactly one of them is empty.
    struct Case
    {
        const wchar_t* name;
        bool firstLook;
        wxPoint thumb;
        const wchar_t* senderLabel;
        const wchar_t* nameText;
    } cases[] = {{L"UISMS::SMSListItemCtrl", true, wxPoint(8, 8), L"", L"0611223344"},
                 {L"UISMS::SMSListItemCtrl2", false, wxPoint(14, 9), L"0611223344", L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(c.name));
        UISMS::ConversationRow* row = Make<UISMS::ConversationRow>(c.name);
        ASSERT_TRUE(row);
        // Three received messages are unread and the sent one does not count, which gives 3. The
        // sent one is also the only one without text, so "(empty)" in the row can only come from
        // it.
        SmsPtr latest = Outgoing(L"0611223344", L"");
        SMSThreadPtr thread = Conversation(L"0611223344", {Received(L"0611223344", L"one"),
                                                           Received(L"0611223344", L"two"),
                                                           Received(L"0611223344", L"three"), latest});
        ASSERT_EQ(3u, thread->m_uUnreadCount);
        row->SetInformation(thread);

        ASSERT_TRUE(row->GetSenderButton());
        EXPECT_TRUE(row->GetSenderButton()->IsShown());
        EXPECT_EQ(c.senderLabel, row->GetSenderButton()->GetControlLabel());
        EXPECT_EQ(c.nameText, row->GetNameText());
        // The expected texts are built from the thread's own display date. The first look shows
        // only the time for a message of today and keeps the full date for its tooltip; the second
        // shows the full date in the row and has no tooltip.
        const Toolkit::smart_ptr<Toolkit::DateTime> date = thread->GetDisplayDate();
        ASSERT_TRUE(date);
        EXPECT_EQ(c.firstLook ? std::wstring(date->GetTime()) : EnglishWhen(*date), std::wstring(row->GetDateText()))
            << "a message of today";
        EXPECT_EQ(date->GetSortableString(), row->GetSortString());
        EXPECT_EQ(L"(empty)", row->GetMessageText());
        EXPECT_EQ(L"3", row->GetBadge()->GetText());
        EXPECT_EQ(c.firstLook ? EnglishWhen(*date) : std::wstring(), Tip(row));

        EXPECT_TRUE(Shows(row, c.thumb.x, c.thumb.y, c_Unread)) << "the unread picture over the thumb";
        // One pixel inside the corner of the badge's text rectangle, to meet its background rather
        // than a digit.
        const wxRect badge = row->GetBadge()->TextRect();
        EXPECT_TRUE(Shows(row, badge.x + 1, badge.y + 1, c_Badge)) << "the badge";

        // Toggled twice, so the row is out of edit mode again for the checks that follow.
        row->ToggleEditMode();
        EXPECT_FALSE(row->GetSenderButton()->IsShown()) << "edit mode hides the button";
        row->ToggleEditMode();
        EXPECT_TRUE(row->GetSenderButton()->IsShown());

        // The statuses are written straight into the messages, the sent one included. UpdateStatus
        // then has to recount the thread, and a second SetInformation has to bring the result to
        // the row.
        for (const SmsPtr& sms : thread->m_vMessages)
            if (sms)
                sms->m_eStatus = Messages::ReceivedRead;
        thread->UpdateStatus();
        // With a delivery date set, both looks have the same tooltip, the report, even the second
        // look, which had none before. As there is no contact, the report names the number.
        thread->m_pAckDate = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(2026, 3, 4, 10, 20, 30));
        row->SetInformation(thread);
        EXPECT_EQ(L"Delivered on 0611223344, at 03/04/26 " + std::wstring(thread->m_pAckDate->GetTime()), Tip(row));
        if (c.firstLook)
            EXPECT_TRUE(Shows(row, c.thumb.x, c.thumb.y, c_Placeholder)) << "read: the placeholder";
        else
            EXPECT_FALSE(Shows(row, c.thumb.x, c.thumb.y, c_Placeholder)) << "no placeholder in the second look";
        row->Destroy();
    }
}

// The dates of the conversation list and of a conversation's messages in
// the program's culture, whatever the system's locale: month first in
// English, day first in French; the time of day as the system writes it.
TEST_F(SmsRowsGuiTest, DatesFollowTheProgramsCulture)
{
    // The 17th cannot be mistaken for a month, so a swapped day and month would show. The date is
    // also long past, so the conversation list has to show a day and not a time of day.
    const Toolkit::smart_ptr<Toolkit::DateTime> may(new Toolkit::DateTime(2024, 5, 17, 9, 30, 0));
    const Toolkit::smart_ptr<Toolkit::DateTime> delivered(new Toolkit::DateTime(2026, 3, 4, 10, 20, 30));
    const struct
    {
        const wchar_t* culture;
        std::wstring day;       // 17 May 2024
        std::wstring tip;       // the delivery report's tooltip
    } cultures[] = {
        {L"en", L"05/17/24", L"Delivered on 0611223344, at 03/04/26 "},
        {L"fr", L"17/05/24", L"Remis le 0611223344, à 04/03/26 "},
    };
    UIKit::Appearance& appearance = *Toolkit::Instance<UIKit::Appearance>();
    for (const auto& c : cultures) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(c.culture));
        ASSERT_TRUE(appearance.FindCultureByName(c.culture));
        // The culture is switched before the rows of this turn are made and filled, so each of the
        // four is built wholly under it.
        appearance.UseCulture(appearance.FindCultureByName(c.culture));
        const std::wstring when = c.day + L" " + std::wstring(may->GetTime());

        SmsPtr sms = Received(L"0611223344", L"bonjour");
        // The time stamp is replaced before the thread is built around the message, so the thread
        // and all the rows below work from the same date in May.
        sms->m_pTimeStamp = may;
        SMSThreadPtr thread = Conversation(L"0611223344", {sms});
        UISMS::ConversationRow* row = Make<UISMS::ConversationRow>(L"UISMS::SMSListItemCtrl");
        ASSERT_TRUE(row);
        row->SetInformation(thread);
        EXPECT_EQ(c.day, std::wstring(row->GetDateText())) << "the conversation list's date";
        EXPECT_EQ(when, Tip(row));
        // The same row is filled again: the delivery report now takes the place of the message's
        // date in the tooltip.
        thread->m_pAckDate = delivered;
        row->SetInformation(thread);
        EXPECT_EQ(c.tip + std::wstring(delivered->GetTime()), Tip(row));
        row->Destroy();

        UISMS::ConversationRow* second = Make<UISMS::ConversationRow>(L"UISMS::SMSListItemCtrl2");
        ASSERT_TRUE(second);
        second->SetInformation(thread);
        EXPECT_EQ(when, std::wstring(second->GetDateText())) << "the second look's full date";
        second->Destroy();

        UISMS::SMSThreadListItemCtrl* message = Make<UISMS::SMSThreadListItemCtrl>(L"UISMS::SMSThreadListItemCtrl");
        ASSERT_TRUE(message);
        // The last argument is the delivery date; a null pointer means there is no report to show.
        message->SetSms(L"Alice", sms, Toolkit::smart_ptr<Toolkit::DateTime>());
        EXPECT_EQ(when, std::wstring(message->GetDateText())) << "a message of the conversation";
        message->Destroy();

        UISMS::SMSThreadListItemCtrl2* balloon = Make<UISMS::SMSThreadListItemCtrl2>(L"UISMS::SMSThreadListItemCtrl2");
        ASSERT_TRUE(balloon);
        balloon->SetSms(L"Alice", sms, Toolkit::smart_ptr<Toolkit::DateTime>());
        // The balloon's panel is asked for only after SetSms, since the message decides which
        // panel it is. The date is then read from the control named "Date" inside it.
        auto* date = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(balloon->GetMessagePanel(), L"Date", true);
        ASSERT_TRUE(date);
        EXPECT_EQ(when, std::wstring(date->GetControlLabel())) << "a balloon of the conversation";
        balloon->Destroy();
    }
}

TEST_F(SmsRowsGuiTest, APhotoIsScaledIntoTheThumbWithItsRatio)
{
    // Both results fit a box of 40 by 40 pixels whose corner is at (10, 5). A picture of 60 by 120
    // is divided by 3 to 20 by 40 and centred across: 10 + (40 - 20) / 2 = 20. One of 120 by 60
    // becomes 40 by 20 and is centred down: 5 + (40 - 20) / 2 = 15.
    struct Case
    {
        int width, height;
        wxSize scaled;
        wxPoint at;
    } cases[] = {{60, 120, wxSize(20, 40), wxPoint(20, 5)}, {120, 60, wxSize(40, 20), wxPoint(10, 15)}};
    for (const Case& c : cases) {
        UISMS::ConversationRow* row = Make<UISMS::ConversationRow>(L"UISMS::SMSListItemCtrl2");
        ASSERT_TRUE(row);
        SMSThreadPtr thread = Conversation(L"0611223344", {Received(L"0611223344", L"hello")});
        thread->m_imgPhoto = wxImage(c.width, c.height);
        row->SetInformation(thread);
        ASSERT_TRUE(row->GetPhoto().IsOk());
        EXPECT_EQ(c.scaled, row->GetPhoto().GetSize()) << c.width << "x" << c.height;
        EXPECT_EQ(c.at, row->GetPhotoPosition()) << c.width << "x" << c.height;
        EXPECT_EQ(c.width, thread->m_imgPhoto.GetWidth()) << "the conversation's own picture is not changed";
        row->Destroy();
    }
}

TEST_F(SmsRowsGuiTest, ArrivalPanelShowsSenderAndTextStartAndItsOkOpensTheMessage)
{
    // Registered under the transition's name, this state counts its activations and keeps the last
    // parameter, so the test can see whether OK opened a screen and with which message.
    kxtest::RecordingStatePtr opened = f->AddState(L"UISMS::TActivateMainState", L"SMS", L"UISMS::MainState");
    // The limit is 100 characters. A text of exactly 100 is shown whole; one of 101 is cut to 100
    // and gets three dots, which makes 103, longer than the text itself.
    struct Case
    {
        size_t length;
        size_t shown;
    } cases[] = {{100, 100}, {101, 103}, {5, 5}};
    for (const Case& c : cases) {
        UISMS::PopupOnArrivalPanel* panel =
            Make<UISMS::PopupOnArrivalPanel>(L"UISMS::PopupOnArrivalPanel");
        ASSERT_TRUE(panel);
        const std::wstring text(c.length, L'x');
        SmsPtr sms = Received(L"+33612345678", text);
        // Held in a local pointer because SetDelegate is given a raw one, and the last case hands
        // the same delegate to the panel a second time.
        Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> delegate(new UISMS::PopupOnArrivalDelegate(sms));
        panel->SetDelegate(delegate.get());
        auto* identity = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(panel, L"Identity", true);
        auto* shown = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(panel, L"Text", true);
        ASSERT_TRUE(identity && shown);
        EXPECT_EQ(L"+33612345678", identity->GetControlLabel());
        std::wstring expected = text.substr(0, 100);
        if (c.length > 100)
            expected += L"...";
        // The label wraps what it is given: compare it without its breaks.
        auto unwrapped = [&] {
            // The label is read anew at each call. The text holds nothing but the letter x, so any
            // line break found in it comes from the wrapping and can be dropped.
            std::wstring label = shown->GetControlLabel();
            label.erase(std::remove(label.begin(), label.end(), L'\n'), label.end());
            return label;
        };
        EXPECT_EQ(expected, unwrapped()) << c.length;
        EXPECT_EQ(c.shown, unwrapped().size());

        // Another delegate changes nothing and opens nothing.
        Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> other(new UIKit::IDelegate);
        panel->SetDelegate(other.get());
        EXPECT_EQ(expected, unwrapped());
        wxCommandEvent ok(wxEVT_BUTTON, 8020);
        panel->GetEventHandler()->ProcessEvent(ok);
        // The count runs across all the cases, because the recording state is made once before the
        // loop. It is still 0 here each time only because the case that really opens the message
        // is the last one; a case added after it would fail at this line.
        EXPECT_EQ(0, opened->activations);
        if (c.length == 5) {
            panel->SetDelegate(delegate.get());
            panel->GetEventHandler()->ProcessEvent(ok);
            EXPECT_EQ(1, opened->activations);
            EXPECT_EQ(L"SMS/UISMS::MainState", f->Current());
            // The pointers are compared, not the texts: the screen must receive the very message
            // that arrived.
            auto parameter = opened->lastParameter.DynamicCast<UISMS::EditSMSParameter>();
            ASSERT_TRUE(parameter);
            EXPECT_EQ(sms.get(), parameter->m_pSms.get());
        }
        panel->Destroy();
    }
}

// The painted message row: the name line (the user's label for a sent
// message, a mark while parts are missing), the unread font, and a text
// of thousands of lines bounded.
TEST_F(SmsRowsGuiTest, MessageRowShowsWhoWhenAndHowAndStaysBounded)
{
    UISMS::SMSThreadListItemCtrl* row = Make<UISMS::SMSThreadListItemCtrl>(L"UISMS::SMSThreadListItemCtrl");
    ASSERT_TRUE(row);
    // Read before the first SetSms, since filling the row may make it taller.
    const int templateHeight = row->GetSize().y;
    SmsPtr received = Received(L"0611223344", L"see www.example.org/a now");
    row->SetSms(L"Alice", received, Toolkit::smart_ptr<Toolkit::DateTime>());
    EXPECT_EQ(L"Alice", row->GetIdentityText());
    EXPECT_TRUE(row->IsUnread());
    EXPECT_EQ(EnglishWhen(*received->m_pTimeStamp), std::wstring(row->GetDateText()));
    EXPECT_EQ(received->m_pTimeStamp->GetSortableString(), row->GetSortString());
    // The address is kept as written, without a scheme and without the words around it.
    EXPECT_EQ(std::vector<TString<wchar_t>>{L"www.example.org/a"}, row->GetLinks().GetAddresses());
    EXPECT_EQ(templateHeight, row->GetSize().y) << "a text that fits";
    received->m_eStatus = Messages::ReceivedRead;
    row->SetSms(L"Alice", received, Toolkit::smart_ptr<Toolkit::DateTime>());
    EXPECT_FALSE(row->IsUnread());

    // Part 1 of 3 with reference 7 and minute 30. The other two parts never come, so the name gets
    // its mark.
    SmsPtr part = Received(L"0611223344", L"first half", 30, 7, 3, 1);
    row->SetSms(L"Alice", part, Toolkit::smart_ptr<Toolkit::DateTime>());
    EXPECT_EQ(L"Alice (incomplete)", row->GetIdentityText());

    Toolkit::smart_ptr<Toolkit::DateTime> delivered(new Toolkit::DateTime(2026, 3, 4, 10, 20, 30));
    // The row names the user as the sender, while the report in the tooltip names the contact that
    // was passed in.
    row->SetSms(L"Alice", Outgoing(L"0611223344", L"hi"), delivered);
    EXPECT_EQ(L"Me", row->GetIdentityText());
    EXPECT_EQ(L"Delivered on Alice, at 03/04/26 " + std::wstring(delivered->GetTime()), Tip(row));

    // 3000 short lines would need far more height than a row may have. The row must stop at
    // c_nMaxRowHeight yet still pass 10000 pixels, so a row that simply refused to grow would fail
    // too, and the cut text must end in three dots.
    std::wstring lines;
    for (int i = 0; i < 3000; ++i)
        lines += L"line\n";
    row->SetSms(L"Alice", Outgoing(L"0611223344", lines), Toolkit::smart_ptr<Toolkit::DateTime>());
    EXPECT_LE(row->GetSize().y, UISMS::c_nMaxRowHeight);
    EXPECT_GT(row->GetSize().y, 10000) << "grown as far as the bound allows";
    EXPECT_EQ(L"...", row->GetWrappedText().substr(row->GetWrappedText().size() - 3));
    row->Destroy();
}

// Connect UI's transition: records each link it is given.
class ConnectTransition : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override
    {
        // Every run returns the same state, so its last parameter is the one from the latest run.
        ++runs;
        return UIKit::IStatePtr(state);
    }
    std::atomic<int> runs{0};
    kxtest::RecordingStatePtr state{new kxtest::RecordingState(L"IConnect", L"UIIConnect::MainState")};
};

class LinkRow
{
public:
    LinkRow(SmsRowsGuiTest& test, UISMS::SMSThreadListItemCtrl* row) : m_pRow(row)
    {
        // The row is filled and painted, then events are pumped until both links are known,
        // because Click needs their rectangles. The outcome of the wait is not reported here; the
        // first use below asserts the count itself.
        row->SetSms(L"Alice", Received(L"0611223344", L"go www.one.example now or www.two.example later"),
                    Toolkit::smart_ptr<Toolkit::DateTime>());
        row->Refresh();
        row->Update();
        test.Pump([&] { return row->GetLinks().GetLinks().size() == 2; });
    }
    // A click released over link `n`.
    void Click(size_t n)
    {
        // The index is not checked, so n must be below the number of links found. The event is
        // aimed at the middle of the link and passed straight to the handler, with no button press
        // before it and no real pointer involved.
        const wxRect rect = m_pRow->GetLinks().GetLinks()[n]->GetRect();
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        m_pRow->OnLeftUp(up);
    }

private:
    // Not owned: the test destroys the row, and this object must not click after that.
    UISMS::SMSThreadListItemCtrl* m_pRow;
};

void TestAddress(int port)
{
    // Points the network test that precedes opening a link at this port of the local machine. It
    // has to be set before the click.
    Preferences::AppPreferences::Open("App")->Set("LinksTestAddress",
                                                  TString<wchar_t>(L"127.0.0.1:" + std::to_wstring(port)));
}

// Server up: the link opens through xdg-open as one argument. Server down:
// it goes to the connect screen; a second click while the test runs only
// replaces the link: one result, acting on the link clicked last (the same
// operation was queued twice and could run on two workers at once).
TEST_F(SmsRowsGuiTest, ALinkOpensAfterTheNetworkTestOrGoesToTheConnectScreen)
{
    // Lives through both halves of the test, so its list of calls covers the two together.
    kxtest::XdgOpenStub xdg;
    {
        kxtest::HttpServer server("webclient/routes.py");
        ASSERT_TRUE(server.Running()) << server.Output();
        TestAddress(server.HttpPort());
        UISMS::SMSThreadListItemCtrl* row = Make<UISMS::SMSThreadListItemCtrl>(L"UISMS::SMSThreadListItemCtrl");
        ASSERT_TRUE(row);
        LinkRow links(*this, row);
        ASSERT_EQ(2u, row->GetLinks().GetLinks().size());
        links.Click(1);
        ASSERT_TRUE(Pump([&] { return !xdg.Calls().empty(); }));
        EXPECT_EQ((std::vector<std::string>{"http://www.two.example"}), xdg.Calls()[0]);
        row->Destroy();
    }
    // The server gone, its port refuses.
    Toolkit::smart_ptr<ConnectTransition> connect(new ConnectTransition);
    // The address of the test is left as it was, so the next click probes a port where nobody
    // answers any more, and this transition is what the row must then run.
    f->Transitions().Add(L"UIIConnect::TActivateMainState", UIKit::ITransitionPtr(connect));
    UISMS::SMSThreadListItemCtrl* row = Make<UISMS::SMSThreadListItemCtrl>(L"UISMS::SMSThreadListItemCtrl");
    ASSERT_TRUE(row);
    LinkRow links(*this, row);
    links.Click(0);
    // The test runs in the background, so the row is still busy when Click returns. No events are
    // pumped between the two clicks.
    ASSERT_TRUE(row->IsTesting());
    links.Click(1);
    ASSERT_TRUE(Pump([&] { return connect->runs >= 1 && !row->IsTesting(); }));
    auto results = [] {
        // Counts the results through the log, one line for each; changing the wording of that
        // message would break this check.
        int n = 0;
        for (const std::wstring& line : kxtest::Log().Lines())
            n += line.find(L"OnNetworkTestEnded: Starting Connection") != std::wstring::npos;
        return n;
    };
    // Waits for a second result that must not come. In a good run the condition stays false and
    // the full 2.5 seconds pass, which gives a doubled test the time to show itself.
    kxtest::PumpUntil([&] { return results() > 1; }, std::chrono::milliseconds(2500));
    EXPECT_EQ(1, results()) << "one test, one result";
    EXPECT_EQ(1, connect->runs);
    auto parameter = connect->state->lastParameter.DynamicCast<UIKit::ConnectUrlParameter>();
    ASSERT_TRUE(parameter);
    EXPECT_EQ(L"http://www.two.example", parameter->m_strUrl);
    // Still the single call from the first half: a link that failed its network test is not
    // opened.
    EXPECT_EQ(1u, xdg.Calls().size());
    row->Destroy();
}

// The balloon row: the first message decides the balloon; the time sized
// to its text with the forward button after it (received) or ending at its
// template's right edge (sent); the text wrapped 8 pixels narrower than
// its control, which grows with the row; forward hands the text over.
TEST_F(SmsRowsGuiTest, BalloonRowPlacesTimeAndForwardAndGrowsWithTheText)
{
    for (bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent" : "received");
        UISMS::SMSThreadListItemCtrl2* row = Make<UISMS::SMSThreadListItemCtrl2>(L"UISMS::SMSThreadListItemCtrl2");
        ASSERT_TRUE(row);
        // Taken from the descriptor, so it stays the template's height however much the row grows.
        const int templateHeight = row->GetDescriptor()->m_bounds.height;
        SmsPtr sms = sent ? Outgoing(L"0611223344", L"short") : Received(L"0611223344", L"short");
        row->SetSms(L"Alice", sms, Toolkit::smart_ptr<Toolkit::DateTime>());
        ASSERT_TRUE(row->GetMessagePanel());
        auto* panel = row->GetMessagePanel();
        EXPECT_EQ(sent ? L"SentMessagePanelCtrl" : L"ReceivedMessagePanelCtrl", panel->GetName().ToStdWstring());
        auto* date = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(panel, L"Date", true);
        auto* forward = UIKit::Util::FindControl<UIKit::ButtonCtrl>(panel, L"Forward", true);
        auto* sender = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(panel, L"Sender", true);
        auto* text = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(panel, L"MessageText", true);
        ASSERT_TRUE(date && forward && sender && text);
        EXPECT_EQ(sent ? L"Me" : L"Alice", sender->GetControlLabel());
        const TString<wchar_t> when = EnglishWhen(*sms->m_pTimeStamp);
        EXPECT_EQ(when, date->GetControlLabel());
        wxClientDC dc(row);
        auto dateTemplate = date->GetDescriptor().DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        // Measured with the font of the date's template; another font would give another width.
        // The control is expected to be the width of the text plus 16 pixels.
        dc.SetFont(*dateTemplate->m_pFont->m_font);
        const int width = dc.GetTextExtent(wxString(when.c_str())).x + 16;
        EXPECT_EQ(width, date->GetSize().x);
        if (sent) {
            // GetRight gives the last pixel inside a wxRect, so 1 is added to get the edge: a
            // template at x 100 and 50 wide has its right at 149 and its edge at 150, and a time
            // 120 wide must then start at 30.
            EXPECT_EQ(dateTemplate->m_bounds.GetRight() + 1, date->GetPosition().x + width);
            auto forwardTemplate = forward->GetDescriptor();
            EXPECT_EQ(forwardTemplate->m_bounds.x, forward->GetPosition().x);
        } else {
            EXPECT_EQ(date->GetPosition().x + width, forward->GetPosition().x);
        }
        EXPECT_EQ(templateHeight, row->GetSize().y) << "a text that fits";

        // The other kind keeps the first balloon.
        row->SetSms(L"Alice", sent ? Received(L"0611223344", L"x") : Outgoing(L"0611223344", L"x"),
                    Toolkit::smart_ptr<Toolkit::DateTime>());
        EXPECT_EQ(panel, row->GetMessagePanel());

        auto textTemplate = text->GetDescriptor().DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        // Seven lines, expected to be taller than the template's text area; the assertion below
        // makes sure of it, since otherwise the growth would not be tested. The expected size and
        // breaks come from the toolkit's own wrapping at the narrower width.
        const std::wstring tall = L"a\nb\nc\nd\ne\nf\ng";
        TString<wchar_t> wrapped;
        const wxSize size = UIKit::Util::FormatLabelMultiline(
            dc, wxSize(textTemplate->m_bounds.width - 8, textTemplate->m_bounds.height), textTemplate->m_pFont,
            tall, wrapped);
        ASSERT_GT(size.y, textTemplate->m_bounds.height);
        row->SetSms(L"Alice", Outgoing(L"0611223344", tall), Toolkit::smart_ptr<Toolkit::DateTime>());
        // The row grows by just what the text exceeds its template: with a row of 90, a text area
        // of 40 and a wrapped text of 105, it becomes 90 + 105 - 40 = 155. The panel must follow
        // to the same height.
        EXPECT_EQ(templateHeight + size.y - textTemplate->m_bounds.height, row->GetSize().y);
        EXPECT_EQ(row->GetSize().y, panel->GetSize().y);
        EXPECT_EQ(size.y, text->GetSize().y);
        EXPECT_EQ(wrapped, text->GetControlLabel());
        row->Destroy();
    }
}

} // namespace
