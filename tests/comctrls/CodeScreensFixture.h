// The security-code screens as the program shows them: the common UI
// plug-in loaded over the sample pack, its events loaded, a shown test
// dashboard and the device controller (not started: the screens hand their
// answers to it and the tests take them back). The sequence "Main" is
// current first, with a home state that either shows the pack's plain
// screen when re-activated (as the settings home does) or shows nothing.
#pragma once

#include "ComCtrlsFixture.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "toolkit/core/ThreadPool.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace kxtest {

// The home of the tests: re-activated when a code sequence is left.
class HomeState : public RecordingState
{
public:
    HomeState() : RecordingState(L"Main", L"Test::Home") {}
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override
    {
        RecordingState::Activate(visible, parameter);
        if (slides && UIKit::App::m_pDashboard)
            UIKit::App::m_pDashboard->SlideToScreen(c_szHomeScreen, 4, nullptr, nullptr);
        return true;
    }
    std::atomic<bool> slides{true};
    static constexpr const wchar_t* c_szHomeScreen = L"UIKit::Screen";
};

// A test dashboard that also keeps every screen asked for (shown or not:
// a screen the pack lacks is not shown) and runs a probe on each request,
// on the asking thread.
class AskingDashboard : public TestDashboard
{
public:
    bool SlideToScreen(const TString<wchar_t>& name, UIKit::Animation animation, UIKit::IDelegate* delegate,
                       UIKit::IDataSource* dataSource) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_vecAsked.push_back(name);
        }
        if (probe)
            probe(name);
        return TestDashboard::SlideToScreen(name, animation, delegate, dataSource);
    }
    size_t Asked(const std::wstring& name)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return std::count(m_vecAsked.begin(), m_vecAsked.end(), name);
    }
    std::function<void(const TString<wchar_t>&)> probe;

private:
    std::mutex m_Mutex;
    std::vector<TString<wchar_t>> m_vecAsked;
};

class CodeScreensTest : public ::testing::Test
{
protected:
    explicit CodeScreensTest(const std::map<std::string, std::string>& extra = {}) : m_Extra(extra) {}

    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new ComCtrlsFixture(m_Extra));
        ASSERT_TRUE(f->LoadCommonCtrls());
        f->LoadEvents(L"comctrls");
        LoadTemplates(L"dashboard");
        dashboard = new AskingDashboard;
        m_Dashboard = dashboard;
        dashboard->Show(true);
        ASSERT_TRUE(PumpUntil([&] { return dashboard->IsShownOnScreen(); }));
        home = Toolkit::smart_ptr<HomeState, Toolkit::smart_ptr_policy>(new HomeState);
        f->Transitions().Add(L"Test::THome", UIKit::ITransitionPtr(new FixedTransition(home)));
        ASSERT_TRUE(f->Sequences().DoTransition(L"Main", L"Test::THome", UIKit::IStateParameterPtr()));
        controller = Toolkit::Instance<UIKit::DCControler>();
        ASSERT_TRUE(controller);
    }

    void TearDown() override
    {
        if (!f)
            return;
        // Ends a settings operation still waiting for its PIN prompt.
        dashboard->CloseApplication();
        controller = UIKit::DCControlerPtr();
        f->Sequences().OnApplicationExit();
        home = Toolkit::smart_ptr<HomeState, Toolkit::smart_ptr_policy>();
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
        if (m_Dashboard)
            m_Dashboard->Destroy();
        PumpUntil([&] { return !m_Dashboard; });
        f.reset();
    }

    // The "Template" elements of a description, registered as the
    // application registers the dashboard's.
    void LoadTemplates(const wchar_t* description)
    {
        UIKit::XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(description));
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Template");
        for (const auto& node : nodes)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
    }

    // A wildcard event with its parameter, as the device controller fires
    // it on the GUI thread.
    void Fire(int id, UIKit::IStateParameter* parameter)
    {
        f->Sequences().DoEvent(L"*", L"*", id, UIKit::IStateParameterPtr(parameter));
        Settle();
    }
    static UIKit::IStateParameter* Code(unsigned long long device, Devices::SecurityCode code, unsigned int attempts,
                                        bool failed = false)
    {
        return new UIKit::SecurityCodeRequiredParameter(device, L"KX-100 modem", code, attempts, failed);
    }

    UIKit::ScreenCtrl* Screen() { return dashboard->GetCurrentRunningScreen(); }
    template <class T>
    T* Child(const wchar_t* name)
    {
        return Screen() ? dynamic_cast<T*>(wxWindow::FindWindowByName(name, Screen())) : nullptr;
    }
    std::wstring Label(const wchar_t* name)
    {
        UIKit::StaticTextCtrl* label = Child<UIKit::StaticTextCtrl>(name);
        return label ? std::wstring(label->GetControlLabel()) : std::wstring(L"<missing>");
    }
    // The label's text as the user reads it: the lines it was wrapped
    // onto joined again.
    std::wstring Said(const wchar_t* name)
    {
        std::wstring text = Label(name);
        std::replace(text.begin(), text.end(), L'\n', L' ');
        return text;
    }
    // Whether the label's wrapped text fits its height: no line is cut off.
    bool Whole(const wchar_t* name)
    {
        UIKit::StaticTextCtrl* label = Child<UIKit::StaticTextCtrl>(name);
        if (!label || !label->GetFont() || !label->GetFont()->m_font)
            return false;
        wxClientDC dc(label);
        dc.SetFont(*label->GetFont()->m_font);
        wxCoord width = 0, height = 0;
        dc.GetMultiLineTextExtent(wxString(label->GetControlLabel().c_str()), &width, &height);
        return height <= label->GetTextRect().height;
    }
    std::wstring Field(const wchar_t* name)
    {
        UIKit::EditTextCtrl* field = Child<UIKit::EditTextCtrl>(name);
        return field ? std::wstring(field->GetControlLabel()) : std::wstring(L"<missing>");
    }
    // Sets the field's text as typing it would (the change events run).
    void Type(const wchar_t* name, const std::wstring& text)
    {
        UIKit::EditTextCtrl* field = Child<UIKit::EditTextCtrl>(name);
        ASSERT_TRUE(field) << "no field";
        field->SetControlLabel(text);
        Settle();
    }
    wxWindow* Button(int id) { return Screen() ? Screen()->FindWindow(id) : nullptr; }
    bool Usable(int id)
    {
        wxWindow* button = Button(id);
        return button && button->IsShown() && button->IsEnabled();
    }
    // A click on the button, as its own handler raises it; false when the
    // button is missing, hidden or disabled. No loop run.
    bool Press(int id)
    {
        wxWindow* button = Button(id);
        if (!Usable(id))
            return false;
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return true;
    }
    static std::wstring Str(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key)); }

    static constexpr int c_nOk = 8020;
    static constexpr int c_nCancel = 8021;

    const bool m_bGui = GuiSession::Get().Ok();
    // The shared pool of the settings rows' operations, as the toolkit's
    // module makes it.
    SingletonScope<Toolkit::ThreadPool> m_Pool{new Toolkit::ThreadPool};
    std::map<std::string, std::string> m_Extra;
    std::unique_ptr<ComCtrlsFixture> f;
    AskingDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
    Toolkit::smart_ptr<HomeState, Toolkit::smart_ptr_policy> home;
    UIKit::DCControlerPtr controller;
};

} // namespace kxtest
