// The GSM settings plug-in's scenarios in the staged program, the scripted
// modem plugged through the real discovery path. The dashboard's operator
// label follows the modem's network (its drawing compared with its drawing
// in a known state: pixels cannot read text), in the roaming colour while
// roaming; a modem plugged after another was pulled never shows the
// other's operator. The subscription rows of the settings page, typed into
// with xdotool, store the limits and the billing day at once (read from
// the real configuration file with sqlite3), and the connect screen draws
// its figures by them when it next slides in.
#include "app/DialupProgramFixture.h"
#include "app/StatisticsStore.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// Dashboard coordinates (the subscription page's rows: ModemProgramFixture.h).
wxPoint LimitField(int row) { return wxPoint(190, c_nLimitRowsTop + row * c_nLimitRowHeight + 14); }
// The inside of a value field, its text drawn against its right edge: not
// its border (a focus ring there) nor the caret after the text.
wxRect LimitValue(int row) { return wxRect(176, c_nLimitRowsTop + row * c_nLimitRowHeight + 8, 52, 12); }
wxPoint WarningButton(int row) { return wxPoint(315, c_nLimitRowsTop + row * c_nLimitRowHeight + 14); }
// The warning's state image, 8 by 8 at the right of the warning's place
// (4 pixels in from it).
wxPoint WarningMark(int row) { return wxPoint(362, c_nLimitRowsTop + row * c_nLimitRowHeight + 14); }
// The connect screen's mobile panel at (4,52) (its Connect and duration
// text: c_ConnectButton, c_DurationText): the duration and volume bars at
// (190,127) and (190,149), 196 by 10.
const wxRect c_DurationBar(190, 127, 196, 10);
const wxRect c_VolumeBar(190, 149, 196, 10);

class GsmScenariosProcessGuiTest : public DialupProgramGuiTest
{
protected:
    // The label's pixels once settled with some text drawn.
    std::vector<wxColour> LabelText()
    {
        if (!HasText(c_OperatorLabel))
            return std::vector<wxColour>();
        return SettledPixels(c_OperatorLabel);
    }
    // Some text among the pixels (a light one on the dark device area).
    static bool Light(const std::vector<wxColour>& pixels)
    {
        for (const wxColour& c : pixels)
            if (c.Red() > 180 && c.Green() > 180 && c.Blue() > 180)
                return true;
        return false;
    }

    // A row's value replaced as a user does: a click in it, all selected,
    // the digits typed over it.
    ::testing::AssertionResult TypeLimit(int row, const std::string& digits)
    {
        ::testing::AssertionResult clicked = ClickAt(LimitField(row));
        if (!clicked)
            return clicked;
        std::vector<std::string> keys = Keys(digits);
        keys.insert(keys.begin(), "ctrl+a");
        for (const std::string& key : keys)
            if (!xdo::Key(key))
                return ::testing::AssertionFailure() << "xdotool failed on " << key;
        return ::testing::AssertionSuccess();
    }
    static bool StoredBecomes(ProgramProcess& program, const std::string& key, const std::string& value)
    {
        return WaitFor([&] { return StoredPreference(program, key) == value; }, std::chrono::milliseconds(20000));
    }
    // The connect screen's figures: the duration text and both bars.
    std::vector<std::vector<wxColour>> Figures()
    {
        return {SettledPixels(c_DurationText), SettledPixels(c_DurationBar), SettledPixels(c_VolumeBar)};
    }
};

// The name with its generation, in the roaming colour while roaming, the
// no-service text; then another modem in the first one's place.
TEST_F(GsmScenariosProcessGuiTest, TheOperatorLabelFollowsTheModemsNetwork)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace(std::chrono::milliseconds(240000)))
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem first;
    first.WithState([](ModemState& st) {
        st.operatorName = "Alpha";
        st.accessTechnology = 2;
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, first));
    // UTRAN at home: the known state the others are told from.
    std::map<std::string, std::vector<wxColour>> seen;
    seen["3G"] = LabelText();
    ASSERT_FALSE(seen["3G"].empty()) << "no operator drawn\n" << program.Log();
    // The generation is told once, by the label: the band right of the
    // operator's text up to the marks holds no second text of it.
    EXPECT_FALSE(Light(SettledPixels(c_BandBesideOperator))) << "the network type told twice";

    // Each case changes the modem's network; the label comes to look as it
    // did in the state `sameAs` names, or unlike each state `unlike` names.
    const struct
    {
        const char* name;
        std::function<void(ModemState&)> change;
        const char* sameAs;
        std::vector<std::string> unlike;
    } cases[] = {
        {"GSM: the name alone", [](ModemState& st) { st.accessTechnology = 0; }, nullptr, {"3G"}},
        {"LTE: its 4G text", [](ModemState& st) { st.accessTechnology = 7; }, nullptr, {"3G", "GSM: the name alone"}},
        {"UTRAN again", [](ModemState& st) { st.accessTechnology = 2; }, "3G", {}},
        {"no service", [](ModemState& st) { st.cregStatus = st.cgregStatus = st.ceregStatus = 0; }, nullptr,
         {"3G", "GSM: the name alone"}},
        {"service back", [](ModemState& st) { st.cregStatus = st.cgregStatus = st.ceregStatus = 1; }, "3G", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first.WithState(c.change);
        if (c.sameAs) {
            EXPECT_TRUE(Becomes(c_OperatorLabel, seen[c.sameAs])) << program.Log();
            continue;
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<wxColour> now = Pixels(c_OperatorLabel);
                for (const std::string& other : c.unlike)
                    if (SamePixels(now, seen[other]))
                        return false;
                return true;
            },
            std::chrono::milliseconds(30000)))
            << program.Log();
        seen[c.name] = LabelText();
        EXPECT_FALSE(seen[c.name].empty()) << "no text drawn";
        for (const std::string& other : c.unlike)
            EXPECT_FALSE(SamePixels(seen[c.name], seen[other])) << "drawn as " << other;
    }

    // Roaming: the same text in the roaming colour, and back.
    first.WithState([](ModemState& st) { st.cregStatus = st.cgregStatus = st.ceregStatus = 5; });
    EXPECT_TRUE(ShowsInArea(c_OperatorLabel, c_Roaming, 24)) << program.Log();
    first.WithState([](ModemState& st) { st.cregStatus = st.cgregStatus = st.ceregStatus = 1; });
    EXPECT_TRUE(Becomes(c_OperatorLabel, seen["3G"])) << "home again\n" << program.Log();

    // Pulled: no label.
    box.HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
    ASSERT_TRUE(first.Vanish());
    EXPECT_TRUE(HasText(c_OperatorLabel, false)) << program.Log();

    // Another modem in its place, whose operator the first cycles cannot
    // read: until its own is drawn the label never shows the first one's.
    ScriptedModem second;
    second.WithState([](ModemState& st) {
        st.imei = "353270040000099";
        st.operatorName = "Beta";
        st.accessTechnology = 2;
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });
    second.On("AT+COPS?", ModemReply().Error(), 6);
    const size_t founds = Count(program.Log(), "Device found: ");
    box.ShowClassDevice("ttyACM0");
    box.SetDevNumber("ttyACM0", second.Path());
    Sandbox::Plug("ttyACM0", second.Path());
    bool firstShown = false;
    bool ownShown = false;
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<wxColour> now = Pixels(c_OperatorLabel);
            firstShown = firstShown || SamePixels(now, seen["3G"]);
            // Its own name with 3G: unlike the first one's, the no-service
            // text and nothing at all.
            ownShown = Count(program.Log(), "Device found: ") > founds && Count(second.ReceivedText(), "AT+COPS?") > 6 &&
                       Light(now) && !SamePixels(now, seen["3G"]) && !SamePixels(now, seen["no service"]);
            return firstShown || ownShown;
        },
        std::chrono::milliseconds(60000)))
        << program.Log();
    EXPECT_FALSE(firstShown) << "the pulled modem's operator shown for the new one";
    ASSERT_TRUE(ownShown) << program.Log();
    const std::vector<wxColour> own = LabelText();
    EXPECT_FALSE(own.empty());
    EXPECT_FALSE(SamePixels(own, seen["3G"]));
    EXPECT_EQ(0, program.Terminate());
}

// Volume 1 MB with its warning (its state drawn), duration 2 minutes,
// billing day 25: each stored as it is typed, while the page shows; the connect screen, slid in
// next, draws its figures by them (a connection of today and one that only
// one of the billing days 1 and 25 puts in the running period are stored);
// typed back to the defaults, it draws them as before.
TEST_F(GsmScenariosProcessGuiTest, SubscriptionLimitsAreStoredAtOnceAndTheConnectScreenUsesThem)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace(std::chrono::milliseconds(240000)))
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    const Toolkit::DateTime now;
    const Toolkit::DateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 1);
    // Before the 25th: the 26th of last month is in the period from the
    // 25th, not in the month; from the 25th on, the 2nd of this month is in
    // the month, not in the period from the 25th.
    Toolkit::DateTime other(now.GetYear(), now.GetMonth(), now.GetDay() < 25 ? 26 : 2, 0, 0, 1);
    if (now.GetDay() < 25)
        other.Remove(0, 1, 0, 0);
    StoreConnection(program.UserFolder(), today, 60000, 600 * 1024, 0);
    StoreConnection(program.UserFolder(), other, 180000, 0, 0);
    if (HasFailure())
        return;
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    const std::vector<std::vector<wxColour>> defaults = Figures();

    ASSERT_TRUE(OpenSubscription()) << program.Log();
    // The rows: duration 0, volume 1, billing day 2.
    ASSERT_TRUE(TypeLimit(1, "1"));
    EXPECT_TRUE(StoredBecomes(program, "VolumeMax", "1")) << StoredPreference(program, "VolumeMax");
    EXPECT_TRUE(Shows(WarningMark(1), c_Unchecked)) << "the volume's warning shown off";
    ASSERT_TRUE(ClickAt(WarningButton(1)));
    EXPECT_TRUE(StoredBecomes(program, "WarningOnVolumeOverflow", "1"));
    EXPECT_TRUE(Shows(WarningMark(1), c_Checked)) << "the volume's warning shown on";
    EXPECT_TRUE(Shows(WarningMark(0), c_Unchecked)) << "the duration's warning still shown off";
    ASSERT_TRUE(TypeLimit(0, "2"));
    EXPECT_TRUE(StoredBecomes(program, "DurationMax", "2")) << StoredPreference(program, "DurationMax");
    ASSERT_TRUE(TypeLimit(2, "25"));
    EXPECT_TRUE(StoredBecomes(program, "BillingDayKey", "25")) << StoredPreference(program, "BillingDayKey");
    EXPECT_EQ("", StoredPreference(program, "WarningOnDurationOverflow")) << "the duration's warning untouched";

    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    const std::vector<std::vector<wxColour>> limited = Figures();
    const char* const names[] = {"the duration text (the billing period)", "the duration bar", "the volume bar"};
    for (size_t i = 0; i < defaults.size(); ++i) {
        ASSERT_FALSE(limited[i].empty()) << names[i];
        EXPECT_FALSE(SamePixels(defaults[i], limited[i])) << names[i] << " drawn as with the defaults";
    }

    // Back to 240 minutes, 500 MB and the 1st: drawn as at first.
    ASSERT_TRUE(OpenSubscription()) << program.Log();
    ASSERT_TRUE(TypeLimit(0, "240"));
    ASSERT_TRUE(TypeLimit(1, "500"));
    ASSERT_TRUE(TypeLimit(2, "1"));
    EXPECT_TRUE(StoredBecomes(program, "DurationMax", "240"));
    EXPECT_TRUE(StoredBecomes(program, "VolumeMax", "500"));
    EXPECT_TRUE(StoredBecomes(program, "BillingDayKey", "1"));
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    const std::vector<std::vector<wxColour>> again = Figures();
    for (size_t i = 0; i < defaults.size(); ++i)
        EXPECT_TRUE(SamePixels(defaults[i], again[i])) << names[i];
    EXPECT_EQ(0, program.Terminate());
}

// Each row's spin buttons carry a minus and a plus (the bar across, the
// plus's stroke down too), and step the value their way.
TEST_F(GsmScenariosProcessGuiTest, TheSpinButtonsShowMinusAndPlusAndStepTheirWay)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace(std::chrono::milliseconds(240000)))
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(OpenSubscription()) << program.Log();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Shows(SpinUp(row, 8, 7), c_SpinInk)) << "the plus's bar";
        EXPECT_TRUE(Shows(SpinUp(row, 7, 4), c_SpinInk)) << "the plus's stroke down";
        EXPECT_TRUE(Shows(SpinUp(row, 2, 2), c_SpinKey));
    }
    // The limits' minus; the billing day's, at its least (1), is off.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Shows(SpinDown(row, 8, 7), c_SpinInk)) << "the minus's bar";
        EXPECT_TRUE(Shows(SpinDown(row, 7, 4), c_SpinKey)) << "no stroke down the minus";
    }
    EXPECT_TRUE(Shows(SpinDown(2, 8, 7), c_SpinInkDisabled));
    // Plus makes the billing day 2, minus 1 again.
    ASSERT_TRUE(ClickAt(SpinUp(2, 8, 8)));
    EXPECT_TRUE(StoredBecomes(program, "BillingDayKey", "2")) << StoredPreference(program, "BillingDayKey");
    EXPECT_TRUE(Shows(SpinDown(2, 8, 7), c_SpinInk)) << "the minus on above the least";
    EXPECT_TRUE(Shows(SpinDown(2, 7, 4), c_SpinKey));
    ASSERT_TRUE(ClickAt(SpinDown(2, 8, 8)));
    EXPECT_TRUE(StoredBecomes(program, "BillingDayKey", "1")) << StoredPreference(program, "BillingDayKey");
    EXPECT_EQ(0, program.Terminate());
}

// A volume limit of 70000 stored (beyond the row's range): the row shows
// 65535, drawn as the duration row draws 65535 typed into it, and the
// store holds 65535 once the page has shown.
TEST_F(GsmScenariosProcessGuiTest, AStoredVolumeBeyondTheRangeShowsAndIsStoredAsTheMaximum)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace(std::chrono::milliseconds(240000)))
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    SetPreference(program.UserFolder(), "VolumeMax", 70000, "Connection");
    if (HasFailure())
        return;
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_EQ("70000", StoredPreference(program, "VolumeMax"));
    // The modem's rows come first on the settings page.
    ASSERT_TRUE(program.WaitForLog("Device found: ")) << program.Log();
    ASSERT_TRUE(OpenSubscription()) << program.Log();
    EXPECT_TRUE(StoredBecomes(program, "VolumeMax", "65535")) << StoredPreference(program, "VolumeMax");

    ASSERT_TRUE(TypeLimit(0, "65535"));
    EXPECT_TRUE(StoredBecomes(program, "DurationMax", "65535")) << StoredPreference(program, "DurationMax");
    const std::vector<wxColour> typed = SettledPixels(LimitValue(0));
    ASSERT_FALSE(typed.empty());
    EXPECT_TRUE(SamePixels(typed, SettledPixels(LimitValue(1)))) << "the volume row shows 65535";
    EXPECT_EQ("65535", StoredPreference(program, "VolumeMax"));
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
