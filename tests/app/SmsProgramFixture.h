// The SMS screens of the staged program: the sample pack's look and
// coordinates of the conversations, a conversation, the compose screen
// and the picker, the stored messages a scripted modem holds, and the
// probes the SMS scenarios share.
#pragma once

#include "app/ModemProgramFixture.h"

#include "SmsTestSupport.h"

#include "support/SqliteCli.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kxtest {


// The messages button of the toolbar (data/packs/make-sample-graphics.py):
// pushed while the messages are shown, and the unread overlay it blinks
// with.
const wxColour c_MessagesPressed(20, 66, 78);
const wxColour c_MessagesUnread(150, 80, 10);
// A conversation row's picture unread (read, it is c_ContactPicture), and
// its unread badge; a message row's marker, received and sent.
const wxColour c_UnreadPicture(230, 140, 30);
const wxColour c_Badge(200, 30, 30);
const wxColour c_ReceivedMarker(60, 160, 90);
const wxColour c_SentMarker(70, 110, 200);

// Dashboard coordinates (sms.xml). The conversations: rows of 40 pixels
// from (4,28) of the screen, each with its picture at (4,4) (32 by 32) and
// its badge at (346,20) (22 by 16).
const int c_nRowTop = c_nScreenTop + 28;
const int c_nRowHeight = 40;
inline wxRect RowPicture(int row)
{
    return wxRect(4 + 4 + 8, c_nRowTop + c_nRowHeight * row + 4 + 8, 16, 16);
}
inline wxRect RowBadge(int row)
{
    return wxRect(4 + 346, c_nRowTop + c_nRowHeight * row + 20, 18, 14);
}
// Where a click opens a row: its latest text, clear of the sender's button.
inline wxPoint RowText(int row)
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
// The picker: its first row at (4,26), OK at (200,214).
const wxPoint c_FirstPickerRow(100, c_nScreenTop + 26 + 8);
const wxPoint c_PickerOk(245, c_nScreenTop + 214 + 12);

const std::wstring c_Friend = L"+33612345678";
const std::wstring c_Colleague = L"+33799999999";
const std::wstring c_Shop = L"+33155555555";
const std::wstring c_UnreadText = L"Call me back";

inline smstest::Stamp Minute(int minute)
{
    smstest::Stamp stamp;
    stamp.minute = minute;
    return stamp;
}

// Four stored messages from three numbers, the friend's latest unread.
inline void StoreMessages(ScriptedModem& modem)
{
    modem.WithState([](ModemState& st) {
        st.sms[1] = ModemState::Sms{1, smstest::DeliverPdu(c_Friend, L"Are you coming tonight", 0, 0, 0, Minute(10))};
        st.sms[2] = ModemState::Sms{1, smstest::DeliverPdu(c_Colleague, L"Meeting moved to 3", 0, 0, 0, Minute(20))};
        st.sms[3] = ModemState::Sms{1, smstest::DeliverPdu(c_Shop, L"Parcel delivered", 0, 0, 0, Minute(30))};
        st.sms[4] = ModemState::Sms{0, smstest::DeliverPdu(c_Friend, c_UnreadText, 0, 0, 0, Minute(40))};
    });
}

// Octets of the TPDU of a PDU whose service-centre field comes first, as
// +CMGS announces them.
inline int TpduOctets(const std::string& pdu)
{
    if (pdu.size() < 2)
        return -1;
    return static_cast<int>(pdu.size() / 2) - 1 - static_cast<int>(std::strtol(pdu.substr(0, 2).c_str(), nullptr, 16));
}

inline std::vector<std::string> SentPdus(ScriptedModem& modem)
{
    std::vector<std::string> sent;
    modem.WithState([&](ModemState& st) { sent = st.sentPdus; });
    return sent;
}

class SmsProgramGuiTest : public ModemProgramGuiTest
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
    // The SMS list opened from the messages button, found first where it
    // blinks; `button`, when given, is where.
    ::testing::AssertionResult OpenMessagesFromBlinkingButton(ProgramProcess& program, wxPoint* button = nullptr)
    {
        const wxPoint found = FindBlinkingButton();
        if (button)
            *button = found;
        if (found == wxPoint(-1, -1))
            return ::testing::AssertionFailure() << "no unread overlay on the messages button\n" << program.Log();
        return OpenMessages(program, found);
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

} // namespace kxtest
