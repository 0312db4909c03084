// The sample pack's gallery on screen: the real control factory with the
// standard generators builds the "gallery" description's frame and every
// control in it on the test display, shown and painted. Controls are found
// by their descriptors' names; pixels are probed on the screen.
#pragma once

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/FrameCtrl.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"
#include "uitoolkit/GalleryColours.h"

#include <wx/weakref.h>

#include <memory>

namespace kxtest {

// The appearance on the sample folder pack, and the factory and templates
// with the standard generators.
class SampleGui
{
public:
    SampleGui() : m_Factory(new UIKit::CtrlFactory), m_Templates(new UIKit::TemplateManager)
    {
        EXPECT_EQ(0, ::symlink(KX_SAMPLE_FOLDER_PACK, (m_Pack.AppearancesFolder() + "/sample.ar").c_str()));
        UIKit::Appearance::CmdLine_OptionAppearance = L"sample";
        UIKit::Appearance::CmdLine_OptionCulture = L"en";
        EXPECT_TRUE(m_Pack.Appearance().Init());
        UIKit::RegisterStandardGenerators(*m_Factory);
    }

    UIKit::Appearance& Appearance() { return m_Pack.Appearance(); }
    UIKit::CtrlFactory& Factory() { return *m_Factory; }

    // The frame descriptor of a description, found as the application
    // finds the dashboard's.
    UIKit::BaseCtrlDescriptorPtr FrameDescriptor(const wchar_t* description)
    {
        UIKit::XMLLoader loader;
        if (!loader.LoadFromAppearance(description))
            return UIKit::BaseCtrlDescriptorPtr();
        Toolkit::smart_ptr<UIKit::XMLNode> node = loader.GetNode("Control", "class", "UIKit::FrameCtrl");
        if (node.IsNull())
            return UIKit::BaseCtrlDescriptorPtr();
        return UIKit::BaseCtrlDescriptorPtr(new UIKit::FrameCtrlDescriptor(node));
    }

private:
    PackFixture m_Pack;
    SingletonScope<UIKit::CtrlFactory> m_Factory;
    SingletonScope<UIKit::TemplateManager> m_Templates;
};

class GalleryGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_Sample.reset(new SampleGui);
        UIKit::BaseCtrlDescriptorPtr descriptor = m_Sample->FrameDescriptor(L"gallery");
        ASSERT_TRUE(descriptor);
        m_pFrame = new UIKit::FrameCtrl(nullptr, L"KX gallery", -1, wxRect(1, 1, 1, 1), UIKit::IDashboard::c_lStyle);
        m_Frame = m_pFrame;
        ASSERT_TRUE(m_pFrame->LoadDescriptor(descriptor));
        m_pFrame->Show(true);
        // Shown and painted: the middle of the frame's skin is on screen.
        wxColour seen;
        ASSERT_TRUE(WaitForPixel(At(m_pFrame, 240, 350).x, At(m_pFrame, 240, 350).y, gallery::FrameMiddle, &seen))
            << "the gallery was not painted; seen " << ColourText(seen);
    }

    void TearDown() override
    {
        if (!m_Sample)
            return;
        if (m_Frame)
            m_Frame->Destroy();
        // Top-level windows go at the next idle time.
        PumpUntil([&] { return !m_Frame; });
        m_Sample.reset();
    }

    // A control of the gallery by name.
    template <class T>
    T* Find(const wchar_t* name)
    {
        T* control = UIKit::Util::FindControl<T>(m_pFrame, name, true);
        EXPECT_NE(nullptr, control) << "no control named " << wxString(name);
        return control;
    }
    // A point of a window in screen coordinates.
    static wxPoint At(wxWindow* window, int x, int y) { return window->ClientToScreen(wxPoint(x, y)); }
    // Runs the loop until the window's pixel (x, y) shows `colour`.
    ::testing::AssertionResult Shows(wxWindow* window, int x, int y, const wxColour& colour, int tolerance = 2)
    {
        const wxPoint p = At(window, x, y);
        wxColour seen;
        if (WaitForPixel(p.x, p.y, colour, &seen, tolerance))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << window->GetName() << " (" << x << ", " << y << ") shows "
                                             << ColourText(seen) << ", not " << ColourText(colour);
    }

    std::unique_ptr<SampleGui> m_Sample;
    UIKit::FrameCtrl* m_pFrame = nullptr;
    wxWeakRef<wxWindow> m_Frame;
};

} // namespace kxtest
