#include "toolkit/system/IPCClient.h"

#include "toolkit/core/UTF8.h"

#include <wx/log.h>
#include <wx/sckipc.h>

namespace Toolkit {

bool IPCClient::Connect(const TString<wchar_t>& service, const TString<wchar_t>& command)
{
    // Nobody listening is an answer (false), not something for the log.
    wxLogNull quiet;
    wxTCPClient client;
    wxConnectionBase* connection =
        client.MakeConnection(wxEmptyString, wxString(service.c_str()), wxString(command.c_str()));
    if (!connection)
        return false;
    // The server reads the command from the topic; the data repeats it.
    const TString<char> text = UTF8::ToUTF8(command);
    const bool result = connection->Execute(text.c_str());
    delete connection;
    return result;
}

} // namespace Toolkit
