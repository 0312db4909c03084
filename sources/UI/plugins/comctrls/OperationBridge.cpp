// Posting a delivered result to the GUI thread. Any thread.
#include "OperationBridge.h"

#include <wx/app.h>

namespace UICommonCtrls {
namespace detail {

void RunOnGuiThread(std::function<void()> work)
{
    if (wxTheApp)
        wxTheApp->CallAfter(work);
    else
        work();
}

} // namespace detail
} // namespace UICommonCtrls
