// A dashboard for tests of the navigation on screen: a plain frame whose
// screen placeholder fills it, sliding and dismissing screens as the
// application's dashboard does (on the GUI thread at once; from another
// thread posted to it), the modal flag kept, every slide recorded. It is
// App::m_pDashboard while it exists.
#pragma once

#include "UI/toolkit/App.h"
#include "UI/toolkit/IDashboard.h"
#include "UI/toolkit/ScreenCtrl.h"
#include "UI/toolkit/ScreenManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

#include <atomic>
#include <vector>

namespace kxtest {

class TestDashboard : public UIKit::IDashboard
{
public:
    explicit TestDashboard(const wxRect& rect = wxRect(20, 20, 400, 300)) : IDashboard(rect)
    {
        m_pControlPlaceholder = new wxWindow(this, wxID_ANY, wxPoint(0, 0), rect.GetSize());
        UIKit::App::m_pDashboard = this;
    }
    ~TestDashboard() override
    {
        if (UIKit::App::m_pDashboard == this)
            UIKit::App::m_pDashboard = nullptr;
    }

    bool SlideToScreen(const TString<wchar_t>& name, UIKit::Animation animation, UIKit::IDelegate*,
                       UIKit::IDataSource*) override
    {
        if (IsClosing())
            return true;
        if (!Toolkit::Thread::IsMainThread()) {
            ++posted;
            CallAfter([this, name] { ShowScreen(name); });
            return true;
        }
        ShowScreen(name);
        return true;
    }
    bool DismissToScreen(const TString<wchar_t>& name, UIKit::Animation animation) override
    {
        return SlideToScreen(name, animation, nullptr, nullptr);
    }
    void ExecuteMainThread(const std::vector<TString<wchar_t>>&) override {}
    void CloseApplication() override { m_pClosingEvent->Signal(); }
    void RequestUserAttention() override {}
    void ShowOnTop() override { Raise(); }
    bool RequestEulaIfNeed() override { return false; }
    void ModalStateEnter() override { m_pModalEvent->Signal(); }
    void ModalStateLeave() override
    {
        m_pModalEvent->Reset();
        ++modalLeaves;
    }
    void MinimizeAtStartup() override {}

    // The screen shown and the names of the slides, in order (GUI thread).
    const TString<wchar_t>& Current() const { return m_strCurrent; }
    std::vector<TString<wchar_t>> slides;
    std::atomic<int> posted{0};
    std::atomic<int> modalLeaves{0};

private:
    // The new screen shown in place of the current one.
    void ShowScreen(const TString<wchar_t>& name)
    {
        Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
        UIKit::ScreenCtrl* screen = screens ? screens->Get(name) : nullptr;
        if (!screen || screen == m_pCurrentScreen)
            return;
        UIKit::ScreenCtrl* old = m_pCurrentScreen;
        if (old)
            screen->SetCallerScreen(m_strCurrent);
        screen->SetNativeAnimation(0);
        screen->ScreenSlideEnter();
        if (old)
            old->Show(false);
        screen->Show(true);
        if (old)
            old->ScreenSlideLeave();
        m_pCurrentScreen = screen;
        m_strCurrent = name;
        slides.push_back(name);
        screen->SetFocus();
    }

    TString<wchar_t> m_strCurrent;
};

} // namespace kxtest
