// Events counted where they arrive, for GUI tests: bound on a window and
// skipped on, so the window's own handlers still see them. Only for test
// executables that link the GUI libraries of wxWidgets (with
// kx_gui_test_support).
#pragma once

#include "support/WxGui.h"

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <chrono>
#include <vector>

namespace kxtest {

// Counts the events of one type (and id) that reach a window, skipped on
// so that the window's own handlers still see them. Command events travel
// up: counted on an ancestor, they are the ones nobody below handled.
class EventCount : public wxEvtHandler
{
public:
    EventCount(wxWindow* window, wxEventType type, int id = wxID_ANY) : m_Window(window), m_Type(type), m_nId(id)
    {
        window->Connect(id, type, wxEventHandler(EventCount::OnEvent), nullptr, this);
    }
    ~EventCount() override
    {
        if (m_Window)
            m_Window->Disconnect(m_nId, m_Type, wxEventHandler(EventCount::OnEvent), nullptr, this);
    }

    int Count() const { return static_cast<int>(m_vecIds.size()); }
    const std::vector<int>& Ids() const { return m_vecIds; }
    const std::vector<wxObject*>& Objects() const { return m_vecObjects; }
    const std::vector<long>& Integers() const { return m_vecIntegers; }
    // Runs the loop until `count` events arrived; false at the deadline.
    bool WaitFor(int count, std::chrono::milliseconds deadline = std::chrono::milliseconds(10000))
    {
        return PumpUntil([&] { return Count() >= count; }, deadline);
    }

private:
    void OnEvent(wxEvent& event)
    {
        m_vecIds.push_back(event.GetId());
        m_vecObjects.push_back(event.GetEventObject());
        wxCommandEvent* command = dynamic_cast<wxCommandEvent*>(&event);
        m_vecIntegers.push_back(command ? command->GetInt() : 0);
        event.Skip();
    }

    wxWeakRef<wxWindow> m_Window;
    wxEventType m_Type;
    int m_nId;
    std::vector<int> m_vecIds;
    std::vector<wxObject*> m_vecObjects;
    std::vector<long> m_vecIntegers;
};

} // namespace kxtest
