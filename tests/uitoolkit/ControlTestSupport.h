// Helpers for the control tests on the gallery: events counted where they
// arrive, controls built by the real factory from description text under
// a window of the gallery, and the loop run for a while.
#pragma once

#include "UI/toolkit/Control.h"
#include "UI/toolkit/XMLLoader.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

#include <wx/event.h>
#include <wx/weakref.h>

#include <chrono>
#include <string>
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

// The descriptor of a "Control" element, read by the factory's generator
// for its class.
inline UIKit::BaseCtrlDescriptorPtr Describe(const std::string& text)
{
    Xml xml(text);
    EXPECT_TRUE(xml.Loaded()) << text;
    return Toolkit::Instance<UIKit::CtrlFactory>()->CreateDescriptor(xml.Root());
}

// The control the factory builds from the text under `parent`; null when
// it builds none or not a T.
template <class T>
T* Build(const std::string& text, wxWindow* parent)
{
    UIKit::BaseCtrlDescriptorPtr descriptor = Describe(text);
    if (!descriptor)
        return nullptr;
    return dynamic_cast<T*>(Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl(descriptor, parent, -1));
}

// Runs the loop for `ms` milliseconds (events are handled meanwhile).
inline void RunLoopFor(int ms)
{
    PumpUntil([] { return false; }, std::chrono::milliseconds(ms));
}

// Runs the loop until every posted event has been handled.
inline void Settle()
{
    RunLoopFor(0);
}

} // namespace kxtest
