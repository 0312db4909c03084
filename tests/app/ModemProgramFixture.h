// The staged program beside a scripted modem plugged through the real
// discovery path (a fake sysfs tree and /dev in a private mount namespace,
// as root), and the user's hands on its dashboard: real pointer clicks and
// keys (xdotool).
#pragma once

#include "app/ProgramFixture.h"

#include "support/Sandbox.h"
#include "support/ScriptedModem.h"
#include "support/Wait.h"
#include "support/WxGui.h"

#include <chrono>
#include <string>
#include <vector>

namespace kxtest {

class ModemProgramGuiTest : public ProgramGuiTest
{
protected:
    // The dashboard shown with the discovery started, then the modem
    // plugged.
    ::testing::AssertionResult StartThenPlug(ProgramProcess& program, Sandbox& box, ScriptedModem& modem)
    {
        box.SetDevNumber("ttyACM0", modem.Path());
        ::testing::AssertionResult shown = StartShown(program);
        if (!shown)
            return shown;
        if (!program.WaitForLog("Device discovery started."))
            return ::testing::AssertionFailure() << "no discovery:\n" << program.Log();
        Sandbox::Plug("ttyACM0", modem.Path());
        return ::testing::AssertionSuccess();
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // One field of the modem's state, read under its lock.
    template <typename T>
    static T Read(ScriptedModem& modem, T ModemState::*field)
    {
        T value{};
        modem.WithState([&](ModemState& st) { value = st.*field; });
        return value;
    }
    // The modem has received `text` (within a bound).
    static bool Received(ScriptedModem& modem, const std::string& text,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return WaitFor([&] { return modem.ReceivedText().find(text) != std::string::npos; }, deadline);
    }
    // A click at a point of the dashboard, the pointer resting on it first.
    ::testing::AssertionResult ClickAt(wxPoint at)
    {
        const wxPoint p = At(at.x, at.y);
        if (!xdo::MouseMove(p.x, p.y) || !xdo::Click())
            return ::testing::AssertionFailure() << "xdotool failed";
        return ::testing::AssertionSuccess();
    }
    // Types into a field as the user does: a click on it, the keys.
    ::testing::AssertionResult TypeAt(wxPoint at, const std::vector<std::string>& keys)
    {
        ::testing::AssertionResult clicked = ClickAt(at);
        if (!clicked)
            return clicked;
        for (const std::string& key : keys)
            if (!xdo::Key(key))
                return ::testing::AssertionFailure() << "xdotool failed on " << key;
        return ::testing::AssertionSuccess();
    }
};

} // namespace kxtest
