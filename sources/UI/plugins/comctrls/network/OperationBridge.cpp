// Posting a delivered result to the GUI thread. Any thread.
#include "UI/plugins/comctrls/network/OperationBridge.h"

#include <wx/app.h>

namespace UICommonCtrls {
namespace detail {

void RunOnGuiThread(std::function<void()> work)
{
    if (wxAppConsole::GetInstance())
        wxAppConsole::GetInstance()->CallAfter(work);
    else
        work();
}

} // namespace detail
} // namespace UICommonCtrls
