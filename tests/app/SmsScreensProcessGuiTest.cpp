// The SMS screens of the staged program as a new user meets them: a
// scripted modem plugged through the real discovery path (a fake sysfs
// tree and /dev in a private mount namespace, as root) holds stored
// messages; the toolbar's messages button opens the conversations, a
// click opens one, a reply goes with Enter. Checked on the screen's pixels
// (colours of the sample pack), the modem's record, the sent PDUs read back
// with python3-gammu and the device's own preferences file read with
// sqlite3; the user's hands are xdotool's.
#include "app/ModemProgramFixture.h"

#include "SmsTestSupport.h"

#include "support/GammuOracle.h"
#include "support/SqliteCli.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// The messages button of the toolbar (data/packs/make-sample-graphics.py):
// pushed while the messages are shown, and the unread overlay it blinks
// with.
const wxColour c_MessagesPressed(20, 66, 78);
const wxColour c_MessagesUnread(150, 80, 10);
// A conversation row's picture, read and unread, and its unread badge; a
// message row's marker, received and sent.
const wxColour c_ContactPicture(90, 120, 160);
const wxColour c_UnreadPicture(230, 140, 30);
const wxColour c_Badge(200, 30, 30);
const wxColour c_ReceivedMarker(60, 160, 90);
const wxColour c_SentMarker(70, 110, 200);
// The pack's buttons under the pointer.
const wxColour c_ButtonOver(70, 130, 70);

// Dashboard coordinates (sms.xml). The conversations: rows of 40 pixels
// from (4,28) of the screen, each with its picture at (4,4) (32 by 32) and
// its badge at (346,20) (22 by 16).
const int c_nRowTop = c_nScreenTop + 28;
const int c_nRowHeight = 40;
wxRect RowPicture(int row)
{
    return wxRect(4 + 4 + 8, c_nRowTop + c_nRowHeight * row + 4 + 8, 16, 16);
}
wxRect RowBadge(int row)
{
    return wxRect(4 + 346, c_nRowTop + c_nRowHeight * row + 20, 18, 14);
}
// Where a click opens a row: its latest text, clear of the sender's button.
wxPoint RowText(int row)
{
    return wxPoint(4 + 250, c_nRowTop + c_nRowHeight * row + 28);
}
// The conversation: its messages from (4,26) (rows of 44, each with its
// marker at (0,4), 6 by 30), the reply field at (10,170) of 284 by 48,
// Send at (300,170) and Back at (300,220), both 90 by 24, the counter at
// (10,222).
const wxRect c_MessageMarkers(4, c_nScreenTop + 26 + 4, 6, 136);
const wxRect c_ReplyField(10, c_nScreenTop + 170, 284, 48);
const wxPoint c_ReplyAt(40, c_nScreenTop + 170 + 10);
const wxPoint c_SendCorner(302, c_nScreenTop + 172);
const wxPoint c_BackButton(345, c_nScreenTop + 220 + 12);
const wxRect c_ReplyCounter(10, c_nScreenTop + 222, 200, 18);
// The new message screen: the list's New at (90,4), the recipients field
// at (70,28) (240 by 20) with Add beside it, the text at (10,54) (380 by
// 124), the counter at (10,182), OK at (200,214).
const wxPoint c_NewButton(90 + 40, c_nScreenTop + 4 + 10);
const wxPoint c_RecipientsAt(100, c_nScreenTop + 28 + 10);
const wxPoint c_ComposeTextAt(40, c_nScreenTop + 54 + 10);
const wxPoint c_ComposeOkCorner(202, c_nScreenTop + 216);
const wxPoint c_ComposeOk(245, c_nScreenTop + 214 + 12);
const wxRect c_ComposeCounter(10, c_nScreenTop + 182, 380, 18);
const wxRect c_RecipientsField(70, c_nScreenTop + 28, 240, 20);
const wxRect c_ComposeTextField(10, c_nScreenTop + 54, 380, 124);
const wxPoint c_AddContactButton(316 + 37, c_nScreenTop + 28 + 10);
// The picker: its first row at (4,26), OK at (200,214). The error
// screen's OK at (300,210).
const wxPoint c_FirstPickerRow(100, c_nScreenTop + 26 + 8);
const wxPoint c_PickerOk(245, c_nScreenTop + 214 + 12);
const wxPoint c_ErrorOk(345, c_nScreenTop + 210 + 12);

const std::wstring c_Friend = L"+33612345678";
const std::wstring c_Colleague = L"+33799999999";
const std::wstring c_Shop = L"+33155555555";
const std::wstring c_UnreadText = L"Call me back";

smstest::Stamp Minute(int minute)
{
    smstest::Stamp stamp;
    stamp.minute = minute;
    return stamp;
}

// Four stored messages from three numbers, the friend's latest unread.
void StoreMessages(ScriptedModem& modem)
{
    modem.WithState([](ModemState& st) {
        st.sms[1] = ModemState::Sms{1, smstest::DeliverPdu(c_Friend, L"Are you coming tonight", 0, 0, 0, Minute(10))};
        st.sms[2] = ModemState::Sms{1, smstest::DeliverPdu(c_Colleague, L"Meeting moved to 3", 0, 0, 0, Minute(20))};
        st.sms[3] = ModemState::Sms{1, smstest::DeliverPdu(c_Shop, L"Parcel delivered", 0, 0, 0, Minute(30))};
        st.sms[4] = ModemState::Sms{0, smstest::DeliverPdu(c_Friend, c_UnreadText, 0, 0, 0, Minute(40))};
    });
}

// The xdotool key names that type `text`.
std::vector<std::string> KeysOf(const std::string& text)
{
    static const std::map<char, std::string> named = {{' ', "space"},     {'"', "quotedbl"}, {';', "semicolon"},
                                                      {',', "comma"},     {'+', "plus"},     {'.', "period"},
                                                      {'\'', "apostrophe"}, {'-', "minus"}};
    std::vector<std::string> keys;
    for (char c : text) {
        auto it = named.find(c);
        keys.push_back(it != named.end() ? it->second : std::string(1, c));
    }
    return keys;
}

// Octets of the TPDU of a PDU whose service-centre field comes first, as
// +CMGS announces them.
int TpduOctets(const std::string& pdu)
{
    if (pdu.size() < 2)
        return -1;
    return static_cast<int>(pdu.size() / 2) - 1 - static_cast<int>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16));
}

std::vector<std::string> SentPdus(ScriptedModem& modem)
{
    std::vector<std::string> sent;
    modem.WithState([&](ModemState& st) { sent = st.sentPdus; });
    return sent;
}

class SmsScreensProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // The messages button found blinking: where its face shows the unread
    // overlay ((-1,-1) when it never does).
    wxPoint FindBlinkingButton() { return FindInToolbar(c_MessagesUnread, std::chrono::milliseconds(60000)); }
    // The face at `at` alternates: the unread overlay, another face, the
    // overlay again (the 500 ms blink), within a bound.
    bool Blinks(const wxPoint& at)
    {
        const wxPoint p = At(at.x, at.y);
        int changes = 0;
        bool unread = false;
        bool first = true;
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) {
                const bool now = SameColour(shot.At(p.x, p.y), c_MessagesUnread, 4);
                if (!first && now != unread)
                    ++changes;
                first = false;
                unread = now;
                return changes >= 3;
            },
            std::chrono::milliseconds(10000));
    }
    // The face at `at` never shows the unread overlay over three blink
    // periods, probed 100 ms apart.
    bool StaysUnlit(const wxPoint& at)
    {
        const wxPoint p = At(at.x, at.y);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        bool lit = false;
        while (std::chrono::steady_clock::now() < end && !lit) {
            lit = WaitForScreen(
                wxRect(p, wxSize(1, 1)),
                [&](const ScreenShot& shot) { return SameColour(shot.At(p.x, p.y), c_MessagesUnread, 4); },
                std::chrono::milliseconds(100));
        }
        return !lit;
    }
    // The SMS list opened from the toolbar's messages button at `button`.
    ::testing::AssertionResult OpenMessages(ProgramProcess& program, const wxPoint& button)
    {
        ::testing::AssertionResult opened = ClickUntil(wxPoint(button.x + 8, 12), [&] {
            return program.WaitForLog("Screen shown: UISMS::SMSListScreen", std::chrono::milliseconds(10000));
        });
        if (!opened)
            return opened << "\n" << program.Log();
        // The list read: its rows drawn (a click during the first reading
        // is the progress panel's).
        if (!WaitFor([&] { return RowsShown() > 0; }, std::chrono::milliseconds(20000)))
            return ::testing::AssertionFailure() << "no conversation shown\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
    // The row (0 to 3) whose picture shows `colour`; -1 when none does
    // within the bound.
    int RowShowing(const wxColour& colour, std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        int found = -1;
        WaitFor(
            [&] {
                for (int row = 0; row < 4; ++row) {
                    const wxRect r = RowPicture(row);
                    const std::vector<wxColour> p = Pixels(wxRect(r.x, r.y, 1, 1));
                    if (!p.empty() && SameColour(p[0], colour, 4)) {
                        found = row;
                        return true;
                    }
                }
                return false;
            },
            bound);
        return found;
    }
    // How many of the first four rows show a picture, read or unread.
    int RowsShown()
    {
        int rows = 0;
        for (int row = 0; row < 4; ++row) {
            const wxRect r = RowPicture(row);
            const std::vector<wxColour> p = Pixels(wxRect(r.x, r.y, 1, 1));
            if (!p.empty() && (SameColour(p[0], c_ContactPicture, 4) || SameColour(p[0], c_UnreadPicture, 4)))
                ++rows;
        }
        return rows;
    }
    bool AreaShows(const wxRect& area, const wxColour& colour, bool shown = true,
                   std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        const wxRect onScreen = Screen(area);
        return WaitForScreen(
            onScreen,
            [&](const ScreenShot& shot) {
                bool seen = false;
                for (int y = onScreen.y; y < onScreen.GetBottom() && !seen; ++y)
                    for (int x = onScreen.x; x < onScreen.GetRight() && !seen; ++x)
                        seen = SameColour(shot.At(x, y), colour, 4);
                return seen == shown;
            },
            bound);
    }
    // A white field shows text on its first line (a pixel other than
    // white, plain or selected), or, `typed` false, none; the caret at its
    // start is left out.
    bool FieldHoldsText(const wxRect& field, bool typed = true)
    {
        const wxRect firstLine(field.x + 8, field.y + 3, field.width - 12, 16);
        const wxRect onScreen = Screen(firstLine);
        return WaitForScreen(
            onScreen,
            [&](const ScreenShot& shot) {
                bool drawn = false;
                for (int y = onScreen.y; y < onScreen.GetBottom() && !drawn; ++y)
                    for (int x = onScreen.x; x < onScreen.GetRight() && !drawn; ++x)
                        drawn = !SameColour(shot.At(x, y), *wxWHITE, 24);
                return drawn == typed;
            },
            std::chrono::milliseconds(20000));
    }
    // The button whose corner is `corner` comes to be drawn enabled (or
    // lit as under the pointer: one clicked before its screen left may
    // come back so).
    ::testing::AssertionResult ButtonOn(const wxPoint& corner)
    {
        const wxPoint p = At(corner.x, corner.y);
        wxColour seen;
        if (WaitForScreen(
                wxRect(p, wxSize(1, 1)),
                [&](const ScreenShot& shot) {
                    seen = shot.At(p.x, p.y);
                    return SameColour(seen, c_ButtonEnabled, 4) || SameColour(seen, c_ButtonOver, 4);
                },
                std::chrono::milliseconds(20000)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "saw " << ColourText(seen);
    }
    // The conversation of row `row` opened by a click on it.
    ::testing::AssertionResult OpenConversation(ProgramProcess& program, int row)
    {
        const size_t before = Count(program.Log(), "Screen shown: UISMS::SMSThreadEditScreen");
        return ClickUntil(RowText(row), [&] {
            return WaitFor(
                [&] { return Count(program.Log(), "Screen shown: UISMS::SMSThreadEditScreen") > before; },
                std::chrono::milliseconds(10000));
        });
    }
    // The unread conversation (the friend's) found and opened; its row.
    int OpenUnread(ProgramProcess& program)
    {
        const int row = RowShowing(c_UnreadPicture);
        if (row < 0) {
            ADD_FAILURE() << "no row shows the unread picture\n" << program.Log();
            return -1;
        }
        ::testing::AssertionResult opened = OpenConversation(program, row);
        if (!opened) {
            ADD_FAILURE() << opened.message() << "\n" << program.Log();
            return -1;
        }
        return row;
    }
    // The device's own preferences file, "<uid>.kxf" in the user folder,
    // once the program has made it; empty until then.
    static std::string DeviceFile(const ProgramProcess& program)
    {
        for (const std::string& name : ListFolder(program.UserFolder())) {
            const size_t dot = name.find('.');
            if (dot == 0 || dot == std::string::npos || name.substr(dot) != ".kxf" ||
                name.find_first_not_of("0123456789") != dot)
                continue;
            const std::string path = program.UserFolder() + "/" + name;
            if (SqliteQuery(path, "SELECT name FROM sqlite_master;").find("PreferencesDictionary") != std::string::npos)
                return path;
        }
        return std::string();
    }
    // The status ("st") the messages' data gives the message of `text`;
    // empty when it has none.
    static std::string StatusOf(const std::string& file, const std::wstring& text)
    {
        const std::vector<std::string> lines = smstest::ExtendedDataLines(file);
        std::string entry;
        for (const std::string& line : lines) {
            const size_t at = line.find("/tx=" + Utf8(text));
            if (line.compare(0, 10, "SmsExt/DT/") == 0 && at != std::string::npos &&
                at + 4 + Utf8(text).size() == line.size())
                entry = line.substr(0, at);
        }
        if (entry.empty())
            return std::string();
        for (const std::string& line : lines)
            if (line.compare(0, entry.size() + 4, entry + "/st=") == 0)
                return line.substr(entry.size() + 4);
        return std::string();
    }
    // Every draft value kept for the device, one line each.
    static std::string Drafts(const std::string& file)
    {
        std::string text;
        for (const std::string& line : smstest::DictionaryLines(file, "SmsUIChache"))
            text += line + "\n";
        return text;
    }
    // The modem given the stored messages, the program started, then the
    // modem plugged.
    ::testing::AssertionResult PlugWithMessages(ProgramProcess& program, Sandbox& box, ScriptedModem& modem)
    {
        StoreMessages(modem);
        return StartThenPlug(program, box, modem);
    }
};

TEST_F(SmsScreensProcessGuiTest, StoredMessagesAreGroupedBadgedAndReadOnOpening)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));

    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << "no unread overlay on the messages button\n" << program.Log();
    EXPECT_TRUE(Blinks(button)) << "the messages button does not blink";
    ASSERT_TRUE(OpenMessages(program, button));

    // Three conversations, one a number; only the friend's has an unread
    // message: its picture and its badge.
    const int unread = RowShowing(c_UnreadPicture);
    ASSERT_GE(unread, 0) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 3; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    EXPECT_TRUE(AreaShows(RowBadge(unread), c_Badge)) << "no badge on the unread conversation";
    for (int row = 0; row < 3; ++row)
        if (row != unread) {
            EXPECT_TRUE(AreaShows(RowBadge(row), c_Badge, false)) << "a badge on row " << row;
        }
    EXPECT_TRUE(Blinks(button)) << "the button stops blinking with the list shown";

    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)))
        << ListFolder(program.UserFolder()).size() << " files in the user folder";
    ASSERT_TRUE(WaitFor([&] { return StatusOf(file, c_UnreadText) == "0"; }, std::chrono::milliseconds(20000)))
        << "the unread message's status: '" << StatusOf(file, c_UnreadText) << "'";

    // Opening the friend's conversation reads it: both messages shown, the
    // status stored, the blinking over.
    ASSERT_TRUE(OpenConversation(program, unread)) << program.Log();
    EXPECT_TRUE(AreaShows(wxRect(c_MessageMarkers.x, c_MessageMarkers.y + 44, c_MessageMarkers.width, 30),
                          c_ReceivedMarker))
        << "the conversation's second message";
    EXPECT_TRUE(WaitFor([&] { return StatusOf(file, c_UnreadText) == "1"; }, std::chrono::milliseconds(20000)))
        << "the read message's status: '" << StatusOf(file, c_UnreadText) << "'";
    EXPECT_TRUE(WaitFor([&] { return StaysUnlit(button); }, std::chrono::milliseconds(20000)))
        << "the messages button still blinks";

    ASSERT_TRUE(ClickAt(c_BackButton));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 3 && RowShowing(c_UnreadPicture, std::chrono::milliseconds(0)) < 0; },
                        std::chrono::milliseconds(20000)))
        << "a conversation still shown unread";
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(AreaShows(RowBadge(row), c_Badge, false)) << "a badge on row " << row;
    EXPECT_TRUE(StaysUnlit(button));
    EXPECT_TRUE(Shows(button, c_MessagesPressed)) << "the button, pushed, is not drawn";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

TEST_F(SmsScreensProcessGuiTest, AReplyKeptAsDraftThenSentWithEnterReachesTheModemAsAPdu)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(OpenMessages(program, button));
    const int row = OpenUnread(program);
    ASSERT_GE(row, 0);

    // The reply typed, then the screen left: it is kept as the
    // conversation's draft and comes back with it.
    const std::string reply = "On my way, 10 min";
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf(reply))) << program.Log();
    EXPECT_TRUE(HasText(c_ReplyCounter)) << "no count";
    EXPECT_TRUE(ButtonOn(c_SendCorner)) << "Send stays off";
    ASSERT_TRUE(ClickAt(c_BackButton));
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(WaitFor([&] { return Drafts(file).find(reply) != std::string::npos; },
                        std::chrono::milliseconds(20000)))
        << "the draft is not stored: " << Drafts(file);
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    ASSERT_TRUE(OpenConversation(program, row)) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_ReplyField)) << "the draft is not shown";

    modem.ClearRecord();
    ASSERT_TRUE(ClickAt(c_ReplyAt));
    ASSERT_TRUE(xdo::Key("End") && xdo::Key("Return"));
    ASSERT_TRUE(Received(modem, "AT+CMGS=")) << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return SentPdus(modem).size() == 1; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText();
    const std::string pdu = SentPdus(modem)[0];
    EXPECT_TRUE(Received(modem, "AT+CMGS=" + std::to_string(TpduOctets(pdu)) + "\r")) << modem.ReceivedText();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + pdu});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(c_Friend, FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(reply), FromHexUtf8(decoded[0].at("text")));

    // The bubble of the sent message, an empty field, no draft left.
    EXPECT_TRUE(AreaShows(c_MessageMarkers, c_SentMarker)) << "no sent message shown\n" << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_ReplyField, false)) << "the field keeps the text";
    EXPECT_TRUE(WaitFor([&] { return Drafts(file).find(reply) == std::string::npos; },
                        std::chrono::milliseconds(20000)))
        << "the draft stays: " << Drafts(file);
    EXPECT_EQ(1u, SentPdus(modem).size());

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A device that cannot send keeps Send off whatever is typed, and Enter
// sends nothing. Each modem in a namespace of its own.
struct UnreadyCase
{
    const char* name;
    void (*change)(ModemState&);
};

const UnreadyCase c_UnreadyCases[] = {
    {"FlightMode",
     [](ModemState& st) {
         st.functionality = 4;
         st.statusBeforeRadioOff = 1;
         st.cregStatus = st.cgregStatus = st.ceregStatus = 0;
     }},
    // Registered, but naming no operator in any format.
    {"NoOperatorName", nullptr},
};

void PrintTo(const UnreadyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmsUnreadyDeviceProcessGuiTest : public SmsScreensProcessGuiTest,
                                       public ::testing::WithParamInterface<UnreadyCase>
{
};

TEST_P(SmsUnreadyDeviceProcessGuiTest, SendStaysOff)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    if (GetParam().change)
        modem.WithState(GetParam().change);
    else
        modem.On("AT+COPS?", ModemReply().Line("+COPS: 0").Ok());
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(OpenMessages(program, button));
    ASSERT_GE(OpenUnread(program), 0);
    ASSERT_TRUE(Shows(c_SendCorner, c_ButtonDisabled));

    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf("not now")));
    ASSERT_TRUE(HasText(c_ReplyCounter)) << "the keys were not taken";
    ASSERT_TRUE(xdo::Key("Return"));
    EXPECT_FALSE(Received(modem, "AT+CMGS", std::chrono::milliseconds(2000))) << modem.ReceivedText();
    EXPECT_TRUE(Shows(c_SendCorner, c_ButtonDisabled));
    EXPECT_TRUE(SentPdus(modem).empty());
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Devices, SmsUnreadyDeviceProcessGuiTest, ::testing::ValuesIn(c_UnreadyCases),
                         [](const ::testing::TestParamInfo<UnreadyCase>& info) { return info.param.name; });

// Recipients the user typed with a quote and a command after it reach the
// modem only inside PDUs, each after its computed length: "0611" gets the
// text, "ATH" names no number and is refused by the network.
TEST_F(SmsScreensProcessGuiTest, TypedRecipientsSendNoTextOfTheUserAsACommand)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(OpenMessages(program, button));
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog("Screen shown: UISMS::SMSAddScreen"); }))
        << program.Log();

    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf("0611\";ATH"))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf("\";ATD123;"))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ComposeOk));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen"))
        << modem.ReceivedText() << "\n" << program.Log();

    const std::vector<std::string> sent = SentPdus(modem);
    ASSERT_EQ(1u, sent.size()) << modem.ReceivedText();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + sent[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0611", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(L"\";ATD123;", FromHexUtf8(decoded[0].at("text")));
    std::vector<std::string> sends;
    for (const std::string& command : modem.Commands()) {
        EXPECT_EQ(std::string::npos, command.find("ATH")) << command;
        EXPECT_EQ(std::string::npos, command.find("ATD")) << command;
        if (command.compare(0, 7, "AT+CMGS") == 0)
            sends.push_back(command);
    }
    const std::vector<ModemBody> bodies = modem.Bodies();
    ASSERT_EQ(2u, sends.size()) << modem.ReceivedText();
    ASSERT_EQ(sends.size(), bodies.size());
    for (size_t i = 0; i < sends.size(); ++i)
        EXPECT_EQ("AT+CMGS=" + std::to_string(TpduOctets(bodies[i].text)), sends[i]);
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A new message to a typed number and to a contact picked from the SIM,
// the network refusing the contact's: the error screen, then the compose
// screen again with that recipient and the text; OK sends to it alone.
TEST_F(SmsScreensProcessGuiTest, ARefusedRecipientIsKeptForTheRetryAlone)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0622222222", 129, "Anna Martin"};
        st.phonebook[2] = ModemState::Contact{"0633333333", 129, "Bruno Petit"};
        st.smsSendRefused.insert("0622222222");
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(OpenMessages(program, button));
    const char* const compose = "Screen shown: UISMS::SMSAddScreen";
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog(compose); })) << program.Log();

    const std::string text = "See you at 8";
    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf("0611111111"))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf(text))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    // The picker lists the SIM's contacts by name: Anna's first.
    ASSERT_TRUE(ClickAt(c_AddContactButton));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSPickContactScreen")) << program.Log();
    ASSERT_TRUE(HasText(wxRect(c_FirstPickerRow.x - 90, c_FirstPickerRow.y - 6, 300, 12))) << "no contact listed";
    ASSERT_TRUE(ClickAt(c_FirstPickerRow));
    ASSERT_TRUE(ClickAt(c_PickerOk));
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), compose) == 2; }, std::chrono::milliseconds(20000)))
        << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField));
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField)) << "the text is lost on the way to the picker";

    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ComposeOk));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen"))
        << modem.ReceivedText() << "\n" << program.Log();
    std::vector<std::string> sent = SentPdus(modem);
    ASSERT_EQ(1u, sent.size()) << modem.ReceivedText();
    EXPECT_TRUE(Received(modem, "AT+CMGS=" + std::to_string(TpduOctets(sent[0])) + "\r"));
    std::vector<GammuAnswer> decoded = AskGammu({"decode " + sent[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0611111111", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(text), FromHexUtf8(decoded[0].at("text")));

    // The error leaves for the compose screen with the refused recipient
    // and the text; the network takes it now.
    modem.WithState([](ModemState& st) { st.smsSendRefused.clear(); });
    ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
        return WaitFor([&] { return Count(program.Log(), compose) == 3; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField));
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField));
    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    const size_t listShown = Count(program.Log(), "Screen shown: UISMS::SMSListScreen");
    // A button takes no second click within half a second of its last:
    // one more when the first came too soon.
    ASSERT_TRUE(ClickUntil(c_ComposeOk, [&] {
        return WaitFor([&] { return SentPdus(modem).size() == 2; }, std::chrono::milliseconds(5000));
    })) << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") > listShown; },
                        std::chrono::milliseconds(20000)))
        << "the composition does not end\n" << program.Log();
    sent = SentPdus(modem);
    ASSERT_EQ(2u, sent.size()) << modem.ReceivedText();
    decoded = AskGammu({"decode " + sent[1]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0622222222", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(text), FromHexUtf8(decoded[0].at("text")));
    EXPECT_EQ(3u, Count(modem.ReceivedText(), "AT+CMGS=")) << "both recipients, then the refused one alone";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
