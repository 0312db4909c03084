// The GSM settings plug-in's scenarios in the staged program, the scripted
// modem plugged through the real discovery path. The dashboard's operator
// label follows the modem's network (its drawing compared with its drawing
// in a known state: pixels cannot read text), in the roaming colour while
// roaming; a modem plugged after another was pulled never shows the
// other's operator.
#include "app/DialupProgramFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// The operator label of the device area (dashboard coordinates) and the
// colour it takes while roaming (its description names none).
const wxRect c_OperatorLabel(124, 298 + 5, 74, 16);
const wxColour c_Roaming(239, 103, 43);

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

} // namespace
} // namespace kxtest
