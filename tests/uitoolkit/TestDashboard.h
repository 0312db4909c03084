// A dashboard for tests: the ten operations as the application's
// dashboard keeps them where the toolkit relies on them (posting from any
// thread, the two flags, running a program from an argument vector on the
// GUI thread), and a screen placeholder filling the frame in which screens
// slide and are dismissed as the application's dashboard does it: on the
// GUI thread at once, from another thread posted to it; every slide is
// recorded. Installed as App::m_pDashboard for its life; real clicks
// wait while its screens take none (ScreenClickWait).
#pragma once

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "toolkit/core/Instance.h"
#include "uitoolkit/ScreenClickWait.h"
#include "toolkit/core/Thread.h"

#include <wx/utils.h>

#include <atomic>
#include <vector>

namespace kxtest {

class TestDashboard : public UIKit::IDashboard
{
public:
    explicit TestDashboard(const wxRect& rect = wxRect(20, 20, 400, 300))
        : UIKit::IDashboard(rect), m_pPrevious(UIKit::App::m_pDashboard)
    {
        m_pControlPlaceholder = new wxWindow(this, wxID_ANY, wxPoint(0, 0), rect.GetSize());
        UIKit::App::m_pDashboard = this;
    }
    ~TestDashboard() override { UIKit::App::m_pDashboard = m_pPrevious; }

    bool SlideToScreen(const TString<wchar_t>& name, UIKit::Animation, UIKit::IDelegate* delegate,
                       UIKit::IDataSource* dataSource) override
    {
        return Request(name, delegate, dataSource, false);
    }
    bool DismissToScreen(const TString<wchar_t>& name, UIKit::Animation) override
    {
        return Request(name, nullptr, nullptr, true);
    }
    // Started on the GUI thread, later, as the real dashboard does.
    void ExecuteMainThread(const std::vector<TString<wchar_t>>& arguments) override
    {
        ++m_nPosted;
        CallAfter([this, arguments] {
            std::vector<std::wstring> copies(arguments.begin(), arguments.end());
            std::vector<wchar_t*> argv;
            for (std::wstring& a : copies)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            wxExecute(argv.data(), wxEXEC_ASYNC);
            ++m_nStarted;
        });
    }
    void CloseApplication() override { m_pClosingEvent->Signal(); }
    void RequestUserAttention() override { ++m_nAttentionRequests; }
    void ShowOnTop() override {}
    bool RequestEulaIfNeed() override { return false; }
    void ModalStateEnter() override { m_pModalEvent->Signal(); }
    void ModalStateLeave() override
    {
        m_pModalEvent->Reset();
        ++m_nModalLeaves;
    }
    void MinimizeAtStartup() override {}

    // True while the modal state holds.
    bool IsModal() const { return m_pModalEvent->Wait(0); }
    // The name of the screen shown (GUI thread).
    const TString<wchar_t>& Current() const { return m_strCurrent; }

    // Programs posted and started.
    std::atomic<int> m_nPosted{0};
    std::atomic<int> m_nStarted{0};
    // Requests for the user's attention, from any thread.
    std::atomic<int> m_nAttentionRequests{0};
    // Slides and dismissals posted from other threads, modal states left.
    std::atomic<int> m_nSlidesPosted{0};
    std::atomic<int> m_nModalLeaves{0};
    // The screens slid in, in order (GUI thread).
    std::vector<TString<wchar_t>> m_vecSlides;
    // Every slide asked for, shown or not (a screen no loaded plug-in
    // makes), with its delegate (GUI thread).
    struct Asked
    {
        TString<wchar_t> name;
        UIKit::IDelegate* delegate;
    };
    std::vector<Asked> m_vecAsked;
    // The names asked for.
    std::vector<TString<wchar_t>> AskedNames() const
    {
        std::vector<TString<wchar_t>> names;
        for (const Asked& asked : m_vecAsked)
            names.push_back(asked.name);
        return names;
    }

private:
    // On the GUI thread at once; from another thread posted to it.
    bool Request(const TString<wchar_t>& name, UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource,
                 bool dismiss)
    {
        if (IsClosing())
            return true;
        if (!Toolkit::Thread::IsMainThread()) {
            ++m_nSlidesPosted;
            CallAfter([this, name, delegate, dataSource, dismiss] { Ask(name, delegate, dataSource, dismiss); });
            return true;
        }
        Ask(name, delegate, dataSource, dismiss);
        return true;
    }
    void Ask(const TString<wchar_t>& name, UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource, bool dismiss)
    {
        if (!dismiss)
            m_vecAsked.push_back({name, delegate});
        ShowScreen(name, delegate, dataSource, dismiss);
    }
    // The named screen shown in place of the current one, with the
    // delegate and data source handed over as the application's
    // dashboard does.
    void ShowScreen(const TString<wchar_t>& name, UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource,
                    bool dismiss)
    {
        Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
        UIKit::ScreenCtrl* screen = screens ? screens->Get(name) : nullptr;
        if (!screen || screen == m_pCurrentScreen)
            return;
        UIKit::ScreenCtrl* old = m_pCurrentScreen;
        if (dismiss) {
            if (old) {
                old->SetDelegate(nullptr);
                old->SetDataSource(nullptr);
            }
        } else {
            screen->SetDelegate(delegate);
            screen->SetDataSource(dataSource);
            if (old) {
                screen->GetDelegate()->SetReturnScreenName(m_strCurrent);
                screen->SetCallerScreen(m_strCurrent);
            }
        }
        screen->SetNativeAnimation(0);
        screen->ScreenSlideEnter();
        if (old)
            old->Show(false);
        screen->Show(true);
        if (old)
            old->ScreenSlideLeave();
        m_pCurrentScreen = screen;
        m_strCurrent = name;
        m_vecSlides.push_back(name);
        screen->SetFocus();
    }

    UIKit::IDashboard* m_pPrevious;
    // Real clicks on its screens wait for them to take clicks.
    ScreenClickWait m_ClickWait;
    TString<wchar_t> m_strCurrent;
};

} // namespace kxtest
