// A small dashboard for tests of the dashboard contract: the ten
// operations as the application's dashboard keeps them where the toolkit
// relies on them (posting from any thread, the two flags, running a
// program from an argument vector on the GUI thread), installed as
// App::m_pDashboard for its life.
#pragma once

#include "UI/toolkit/App.h"
#include "UI/toolkit/IDashboard.h"

#include <wx/utils.h>

#include <atomic>
#include <vector>

namespace kxtest {

class TestDashboard : public UIKit::IDashboard
{
public:
    TestDashboard() : UIKit::IDashboard(wxRect(1, 1, 1, 1)), m_pPrevious(UIKit::App::m_pDashboard)
    {
        UIKit::App::m_pDashboard = this;
    }
    ~TestDashboard() override { UIKit::App::m_pDashboard = m_pPrevious; }

    bool SlideToScreen(const TString<wchar_t>&, UIKit::Animation, UIKit::IDelegate*, UIKit::IDataSource*) override
    {
        return true;
    }
    bool DismissToScreen(const TString<wchar_t>&, UIKit::Animation) override { return true; }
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
    void RequestUserAttention() override {}
    void ShowOnTop() override {}
    bool RequestEulaIfNeed() override { return false; }
    void ModalStateEnter() override { m_pModalEvent->Signal(); }
    void ModalStateLeave() override { m_pModalEvent->Reset(); }
    void MinimizeAtStartup() override {}

    std::atomic<int> m_nPosted{0};
    std::atomic<int> m_nStarted{0};

private:
    UIKit::IDashboard* m_pPrevious;
};

} // namespace kxtest
