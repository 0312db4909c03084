// The events the dashboard posts to its own queue so that a request made
// on any thread is carried out on the GUI thread. Delegate and data source
// pointers are borrowed: their owners keep them alive until the screen is
// shown.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <vector>

namespace UITandle {

// A slide to or a dismissal back to the screen registered under a name.
class ActivateScreenEvent : public wxCommandEvent
{
public:
    ActivateScreenEvent(wxEventType type, const TString<wchar_t>& screen, UIKit::Animation animation,
                        UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource);
    wxEvent* Clone() const override;

    TString<wchar_t> m_strScreen;
    UIKit::Animation m_animation;
    UIKit::IDelegate* m_pDelegate;
    UIKit::IDataSource* m_pDataSource;
};

// The modal flag changed: the toolbar follows.
class ChangeModalStateEvent : public wxCommandEvent
{
public:
    explicit ChangeModalStateEvent(wxEventType type);
    wxEvent* Clone() const override;
};

// A program to start from the GUI thread: its argument vector, run as it
// stands (no shell, no splitting).
class ExecuteMainThreadEvent : public wxCommandEvent
{
public:
    ExecuteMainThreadEvent(wxEventType type, const std::vector<TString<wchar_t>>& command);
    wxEvent* Clone() const override;

    std::vector<TString<wchar_t>> m_strCommand;
};

} // namespace UITandle
