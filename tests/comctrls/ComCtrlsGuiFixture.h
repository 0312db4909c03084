// The plug-in loaded over the sample pack (ComCtrlsFixture) with a shown
// test dashboard (the frame) to build its controls and screens under, for the GUI tests of the
// indicators, the toolbar button, the message screens and the data list
// view. The display is asked for before the fixture, so the toolkit's
// objects find wxWidgets with its GUI.
#pragma once

#include "ComCtrlsFixture.h"
#include "support/WxGui.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/weakref.h>

namespace kxtest {

class ComCtrlsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new ComCtrlsFixture);
        ASSERT_TRUE(f->LoadCommonCtrls());
        dashboard = new TestDashboard(wxRect(10, 10, 420, 320));
        frame = dashboard;
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // The plug-in's windows go before its library.
        if (frame)
            frame->Destroy();
        PumpUntil([&] { return !frame; });
        if (f)
            Toolkit::Instance<UIKit::PluginManager>()->Unload();
        f.reset();
    }

    // What the factory builds from the text under the frame, as a T.
    template <class T>
    T* Make(const std::string& text)
    {
        return Build<T>(text, frame);
    }

    const bool m_bGui = GuiSession::Get().Ok();
    std::unique_ptr<ComCtrlsFixture> f;
    TestDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> frame;
};

} // namespace kxtest
