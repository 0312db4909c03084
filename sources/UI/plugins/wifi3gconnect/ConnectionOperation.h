// The connect plug-in's background operations, queued on the shared
// thread pool because the network choice's connect and disconnect block
// until the attempt is over. Each runs once on a pool worker, reaches the
// main controller through the state singleton (none after Stop: nothing is
// reported) and logs what it or a listener throws.
#pragma once

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/TString.h"
#include "voravezivazo/Network.h"

namespace Wifi3GConnect {

// A user connection of the mobile network (the strategy's connection
// list); a failure opens the error screen.
class ConnectionOperation : public Toolkit::BackgroundOperation
{
public:
    ConnectionOperation();
    void DoOperation() override;
};

// A forced connection to one Wi-Fi network. The first success is recorded
// in the hive "wifi3g.net.cnx.success"; a failure of a network never
// connected before deletes the profile just stored for it, so that the key
// is asked again next time.
class NetworkConnectionOperation : public Toolkit::BackgroundOperation
{
public:
    explicit NetworkConnectionOperation(VoravEzivazo::NetworkPtr network);
    void DoOperation() override;

    static const TString<char> c_strNetworkConnectionHive;

private:
    VoravEzivazo::ConnectionError Run();

    VoravEzivazo::NetworkPtr m_pNetwork;
};

// A user disconnection of whatever is connected.
class DisconnectionOperation : public Toolkit::BackgroundOperation
{
public:
    DisconnectionOperation();
    void DoOperation() override;
};

} // namespace Wifi3GConnect
