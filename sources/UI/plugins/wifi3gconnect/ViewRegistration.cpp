/*
 * Pairs AddListener with RemoveListener on one remembered controller; both methods may be called
 * repeatedly, and the destructor removes whatever is still registered.
 */
#include "UI/plugins/wifi3gconnect/ViewRegistration.h"

#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"

namespace Wifi3GConnect {

ViewRegistration::ViewRegistration(wxEvtHandler* view, bool now) : m_pView(view)
{
    if (now)
        Add();
}

ViewRegistration::~ViewRegistration()
{
    Remove();
}

void ViewRegistration::Add()
{
    if (m_pController)
        return;
    m_pController = CurrentVoravEzivazoController();
    if (m_pController)
        m_pController->AddListener(m_pView);
}

void ViewRegistration::Remove()
{
    if (!m_pController)
        return;
    m_pController->RemoveListener(m_pView);
    // Clearing the pointer makes a second Remove do nothing and lets a later Add register with the
    // controller then current.
    m_pController = VoravEzivazoControllerPtr();
}

} // namespace Wifi3GConnect
