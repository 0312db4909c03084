#include "toolkit/system/Network.h"

#include <wx/thread.h>

#include <wx/log.h>
#include <wx/socket.h>

namespace Toolkit {
namespace Network {

const TString<wchar_t> c_strTestHost(L"www.example.com");

bool QuickTestNetwork(int timeout)
{
    return QuickTestNetwork(timeout, c_strTestHost, 80);
}

bool QuickTestNetwork(int timeout, const TString<wchar_t>& host, unsigned short port)
{
    wxLogNull quiet;
    wxIPV4address address;
    // An unresolvable name simply makes the connection fail.
    address.Hostname(wxString(host.c_str()));
    address.Service(port);
    // wxWidgets serves non-blocking sockets through the main thread's event
    // loop only; elsewhere the socket must block.
    wxSocketClient socket(wxThread::IsMain() ? wxSOCKET_NONE : wxSOCKET_BLOCK);
    socket.SetTimeout(timeout);
    const bool connected = socket.Connect(address, true);
    socket.Close();
    return connected;
}

} // namespace Network
} // namespace Toolkit
