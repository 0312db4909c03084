#include "UI/toolkit/app/IPC.h"

#include "UI/toolkit/controls/App.h"

#include <wx/toplevel.h>

namespace UIKit {

const TString<wchar_t> IPCActivateAppConnection::c_strActivateAppCmd = L"IPC_ACTIVATE";

IPCActivateAppConnection::~IPCActivateAppConnection() {}

// A second start of a minimised program must show something: the window is
// restored as well as raised.
void IPCActivateAppConnection::OnExecute(const TString<wchar_t>& command)
{
    if (command != c_strActivateAppCmd || !App::m_wxApp)
        return;
    wxWindow* top = App::m_wxApp->GetTopWindow();
    if (!top)
        return;
    if (wxTopLevelWindow* frame = wxDynamicCast(top, wxTopLevelWindow))
        if (frame->IsIconized())
            frame->Iconize(false);
    top->Raise();
}

} // namespace UIKit
