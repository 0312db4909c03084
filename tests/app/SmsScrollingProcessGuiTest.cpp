// The SMS lists of the staged program hold more rows than their boxes:
// eight conversations (rows of 40 pixels in a box of 188) and a
// conversation of twelve messages (rows of 44 in 140). The last row of each
// is reached with the wheel and with the keys, as a user reaches it; the
// scroll bar's thumb at the bottom of its track says the list shows its
// end. Checked on the screen's pixels (colours of the sample pack); the
// user's hands are xdotool's.
#include "app/SmsProgramFixture.h"

#include <string>
#include <vector>

namespace kxtest {
namespace {

// The thumb of the sample pack's scroll bars (make-sample-graphics.py).
const wxColour c_ScrollThumb(180, 180, 190);

// A list's scroll bar in dashboard coordinates: the column the thumb is
// drawn in, and the first and last rows of its track.
struct ScrollTrack
{
    int x;
    int top;
    int bottom;
};

// The conversations (sms.xml): the list at (4,28) of the screen inside its
// container at (4,28) of the view, 392 by 188, its bar at (380,12), 164
// high. The conversation: the list at (4,26), 392 by 140, its bar at
// (380,12), 116 high.
const ScrollTrack c_ConversationsTrack{4 + 380 + 6, c_nScreenTop + 28 + 12, c_nScreenTop + 28 + 12 + 164 - 1};
const ScrollTrack c_MessagesTrack{4 + 380 + 6, c_nScreenTop + 26 + 12, c_nScreenTop + 26 + 12 + 116 - 1};
// A point on the messages, clear of their delete buttons.
const wxPoint c_OnMessages(150, c_nScreenTop + 26 + 60);
// The last conversation row's picture once the list shows its end: the
// row's bottom on the box's bottom, its picture from 4 to 36 of it.
const wxPoint c_LastConversationPicture(4 + 4 + 16, c_nScreenTop + 28 + 188 - 40 + 20);

const int c_nManyConversations = 8;
const int c_nLongConversation = 12;

class SmsScrollingProcessGuiTest : public SmsProgramGuiTest
{
protected:
    // The friend's conversation of twelve messages, the newest unread (so
    // it is the first row and the messages button blinks), and seven
    // conversations of one message each from other numbers, all older.
    static void StoreManyMessages(ScriptedModem& modem)
    {
        modem.WithState([](ModemState& st) {
            int index = 1;
            for (int m = 0; m < c_nLongConversation; ++m)
                st.sms[index++] = ModemState::Sms{
                    m == c_nLongConversation - 1 ? 0 : 1,
                    smstest::DeliverPdu(c_Friend, L"Message " + std::to_wstring(m + 1), 0, 0, 0, Minute(30 + m))};
            for (int c = 1; c < c_nManyConversations; ++c)
                st.sms[index++] = ModemState::Sms{
                    1, smstest::DeliverPdu(L"+3361000000" + std::to_wstring(c), L"Hello", 0, 0, 0, Minute(20 - c))};
        });
    }
    // The thumb shows at the top of the track (not at its bottom), or at
    // its bottom (not at its top).
    bool ThumbAt(const ScrollTrack& track, bool bottom, std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        const wxPoint top = At(track.x, track.top + 3);
        const wxPoint end = At(track.x, track.bottom - 3);
        return WaitForScreen(
            wxRect(top, wxPoint(end.x, end.y)),
            [&](const ScreenShot& shot) {
                const bool atTop = SameColour(shot.At(top.x, top.y), c_ScrollThumb, 4);
                const bool atEnd = SameColour(shot.At(end.x, end.y), c_ScrollThumb, 4);
                return bottom ? atEnd && !atTop : atTop && !atEnd;
            },
            bound);
    }
    // Wheel turns towards the user over `over` until the thumb reaches the
    // bottom, at most `turns`.
    ::testing::AssertionResult WheelToBottom(const wxPoint& over, const ScrollTrack& track, int turns)
    {
        const wxPoint p = At(over.x, over.y);
        if (!xdo::MouseMove(p.x, p.y))
            return ::testing::AssertionFailure() << "xdotool failed";
        for (int turn = 0; turn < turns; ++turn) {
            if (!xdo::Click(5))
                return ::testing::AssertionFailure() << "xdotool failed";
            if (ThumbAt(track, true, std::chrono::milliseconds(500)))
                return PointerAway();
        }
        if (ThumbAt(track, true, std::chrono::milliseconds(5000)))
            return PointerAway();
        return ::testing::AssertionFailure() << "the thumb is not at the bottom after " << turns << " wheel turns";
    }
    // Each key pressed once, in order.
    static bool Press(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            if (!xdo::Key(key))
                return false;
        return true;
    }
    static std::vector<std::string> PressedTimes(const std::string& key, int times)
    {
        return std::vector<std::string>(static_cast<size_t>(times), key);
    }
};

TEST_F(SmsScrollingProcessGuiTest, TheLastRowOfEachListIsReachedByWheelAndKeys)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    StoreManyMessages(modem);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));

    // The conversations: the newest first, the scroll bar shown at the top.
    ASSERT_EQ(0, RowShowing(c_UnreadPicture)) << program.Log();
    ASSERT_TRUE(ThumbAt(c_ConversationsTrack, false)) << "no scroll bar on the conversations\n" << program.Log();
    // The wheel: four turns of a row each reach the eighth row.
    ASSERT_TRUE(WheelToBottom(RowText(1), c_ConversationsTrack, 8)) << program.Log();
    EXPECT_TRUE(Shows(c_LastConversationPicture, c_ContactPicture)) << "the last conversation is not shown whole";
    // The keys the list took when the screen was entered: Home back to
    // the first row, End to the last, then Down row by row, then Page Down.
    ASSERT_TRUE(Press({"Home"}));
    EXPECT_TRUE(ThumbAt(c_ConversationsTrack, false)) << "Home does not show the first conversation";
    ASSERT_TRUE(Press({"End"}));
    EXPECT_TRUE(ThumbAt(c_ConversationsTrack, true)) << "End does not show the last conversation";
    ASSERT_TRUE(Press({"Home"}));
    ASSERT_TRUE(ThumbAt(c_ConversationsTrack, false));
    ASSERT_TRUE(Press(PressedTimes("Down", c_nManyConversations - 1)));
    EXPECT_TRUE(ThumbAt(c_ConversationsTrack, true)) << "Down does not reach the last conversation";
    EXPECT_TRUE(Shows(c_LastConversationPicture, c_ContactPicture));
    ASSERT_TRUE(Press({"Home", "Page_Down", "Page_Down"}));
    EXPECT_TRUE(ThumbAt(c_ConversationsTrack, true)) << "Page Down does not reach the last conversation";

    // The conversation of twelve messages, its newest first.
    ASSERT_TRUE(Press({"Home"}));
    ASSERT_TRUE(ThumbAt(c_ConversationsTrack, false));
    ASSERT_TRUE(OpenConversation(program, 0)) << program.Log();
    ASSERT_TRUE(ThumbAt(c_MessagesTrack, false)) << "no scroll bar on the messages\n" << program.Log();
    // The list ends above the reply box.
    EXPECT_TRUE(FieldShown(wxPoint(c_ReplyField.x, c_ReplyField.y + 10))) << "the reply box is covered";
    ASSERT_TRUE(WheelToBottom(c_OnMessages, c_MessagesTrack, 16)) << program.Log();
    EXPECT_TRUE(AreaShows(wxRect(c_MessageMarkers.x, c_MessageMarkers.GetBottom() - 40, c_MessageMarkers.width, 30),
                          c_ReceivedMarker))
        << "the oldest message is not shown";
    // A click on a message gives the list the keys (the reply box had
    // them).
    ASSERT_TRUE(ClickAt(c_OnMessages));
    ASSERT_TRUE(Press({"Home"}));
    EXPECT_TRUE(ThumbAt(c_MessagesTrack, false)) << "Home does not show the newest message";
    ASSERT_TRUE(Press({"End"}));
    EXPECT_TRUE(ThumbAt(c_MessagesTrack, true)) << "End does not show the oldest message";
    ASSERT_TRUE(Press({"Home"}));
    ASSERT_TRUE(ThumbAt(c_MessagesTrack, false));
    ASSERT_TRUE(Press(PressedTimes("Down", c_nLongConversation - 1)));
    EXPECT_TRUE(ThumbAt(c_MessagesTrack, true)) << "Down does not reach the oldest message";
    EXPECT_TRUE(FieldHoldsText(c_ReplyField, false)) << "the keys went into the reply box";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
