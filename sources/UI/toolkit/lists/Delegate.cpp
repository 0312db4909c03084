// The delegate defaults: OK and Cancel go back to the return screen.
// GUI thread.
#include "UI/toolkit/lists/Delegate.h"

#include "UI/toolkit/controls/App.h"

namespace UIKit {

IDelegate::IDelegate() : m_returnAnimation(0), m_bOkButtonShown(true) {}

IDelegate::~IDelegate() {}

void IDelegate::doFlush()
{
    if (IDashboard* dashboard = App::m_pDashboard)
        dashboard->DismissToScreen(m_strReturnScreen, m_returnAnimation);
}

void IDelegate::doRollback()
{
    if (IDashboard* dashboard = App::m_pDashboard)
        dashboard->DismissToScreen(m_strReturnScreen, m_returnAnimation);
}

void IDelegate::doMakeScreenAndDisplay(IDataSource*) {}

void IDelegate::SetButtonLabels(const TString<wchar_t>& first, const TString<wchar_t>& second)
{
    m_strFirstButton = first;
    m_strSecondButton = second;
}

} // namespace UIKit
