/*
 * Lets a request outlive the call that made it: AddPendingEvent queues what Clone returns, so the
 * handler gets that copy, not the caller's local event.
 */
#include "app/DashboardEvents.h"

namespace UITandle {

ActivateScreenEvent::ActivateScreenEvent(wxEventType type, const TString<wchar_t>& screen,
                                         UIKit::Animation animation, UIKit::IDelegate* delegate,
                                         UIKit::IDataSource* dataSource)
    : wxCommandEvent(type, 0), m_strScreen(screen), m_animation(animation), m_pDelegate(delegate),
      m_pDataSource(dataSource)
{
}

wxEvent* ActivateScreenEvent::Clone() const
{
    // A plain wxCommandEvent copy would lack these fields, which OnSlideToScreen and
    // OnDismissToScreen reach by static_cast.
    return new ActivateScreenEvent(GetEventType(), m_strScreen, m_animation, m_pDelegate, m_pDataSource);
}

ChangeModalStateEvent::ChangeModalStateEvent(wxEventType type) : wxCommandEvent(type, 0) {}

wxEvent* ChangeModalStateEvent::Clone() const
{
    // Rebuilt from the type alone: an id or string set on the base event is not carried over.
    return new ChangeModalStateEvent(GetEventType());
}

ExecuteMainThreadEvent::ExecuteMainThreadEvent(wxEventType type, const std::vector<TString<wchar_t>>& command)
    : wxCommandEvent(type, 0), m_strCommand(command)
{
}

wxEvent* ExecuteMainThreadEvent::Clone() const
{
    // Copies the whole vector, so the caller's may go once ExecuteMainThread returns.
    return new ExecuteMainThreadEvent(GetEventType(), m_strCommand);
}

} // namespace UITandle
