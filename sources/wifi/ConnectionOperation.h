// ConnectionOperation: the base of a plug-in's connection job. The network
// queues it on the toolkit's thread pool, where the plug-in's DoOperation
// brings the link up, watches it and takes it down, reporting each step
// through UpdateStatus (which answers whether a stop was asked for; the
// job polls with Unchanged) and supplying the interface's byte counters
// through GetStats.
//
// The job holds its network by reference: the network counts it as alive
// (OperationsStarter) and is not destroyed before the job object is.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/SmartPtr.h"

namespace Wifi {

class Network;

class KX_EXPORT ConnectionOperation : public Toolkit::BackgroundOperation
{
public:
    // Runs once.
    ConnectionOperation(Network& network, ConnectionProfilePtr profile);
    virtual ~ConnectionOperation();

    virtual void DoOperation() = 0;
    // The bytes received and sent on the interface since the job opened
    // its counters; false (both 0) when they could not be read.
    virtual bool GetStats(unsigned long long& bytesIn, unsigned long long& bytesOut) = 0;

    // Records and announces a status on the network; true when a stop has
    // been asked for.
    bool UpdateStatus(ConnectionStatus status);
    void UpdateLimitedConnectivity(bool limited);
    ConnectionStatus GetStatus() const;

    Network& GetNetwork() const { return m_Network; }
    ConnectionProfilePtr GetProfile() const { return m_pProfile; }

private:
    Network& m_Network;
    ConnectionProfilePtr m_pProfile;
};

typedef Toolkit::smart_ptr<ConnectionOperation, Toolkit::smart_ptr_policy> ConnectionOperationPtr;

} // namespace Wifi
