// The VoravEzivazo manager's background operations, run on the toolkit's
// thread pool and counted by the manager until their objects are gone:
// - AutoNetworkConnectionOperation: waits the automatic-connection delay,
//   then tries the automatic list (once);
// - DisconnectionTypeIdentificationOperation: after a drop, rescans and then
//   checks every few seconds whether the dropped network is still there;
//   tells the strategy that it has gone, or that it stayed for seven checks;
// - LostNetworkDisconnectionOperation: disconnects the active network whose
//   monitor lost it, off the monitor's thread (a modem's loss comes on the
//   device manager's event thread, which must not wait for the connection
//   job).
// Every wait ends at once when the manager stops; an exception of a run is
// logged here, at the edge of the pool's thread.
#pragma once

#include "voravezivazo/Network.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"

namespace VoravEzivazo {

class VoravEzivazoManager;

class KX_EXPORT ManagerOperation : public Toolkit::BackgroundOperation
{
public:
    void DoOperation() override;

protected:
    ManagerOperation(VoravEzivazoManager& manager, unsigned int repeat)
        : Toolkit::BackgroundOperation(repeat), m_manager(manager)
    {
    }
    virtual void Run() = 0;

    VoravEzivazoManager& m_manager;
};

class KX_EXPORT AutoNetworkConnectionOperation : public ManagerOperation
{
public:
    explicit AutoNetworkConnectionOperation(VoravEzivazoManager& manager) : ManagerOperation(manager, 0) {}

protected:
    void Run() override;
};

class KX_EXPORT DisconnectionTypeIdentificationOperation : public ManagerOperation
{
public:
    DisconnectionTypeIdentificationOperation(VoravEzivazoManager& manager, NetworkPtr network);
    unsigned int GetCheckCount() const { return m_checkCount; }

    // A network present at this many checks in a row stays.
    static const unsigned int c_uChecks = 7;

protected:
    void Run() override;

private:
    // The last run: the pool drops the operation.
    void Finish();

    NetworkPtr m_network;
    unsigned int m_checkCount;
};

class KX_EXPORT LostNetworkDisconnectionOperation : public ManagerOperation
{
public:
    LostNetworkDisconnectionOperation(VoravEzivazoManager& manager, NetworkPtr network)
        : ManagerOperation(manager, 0), m_network(network)
    {
    }

protected:
    void Run() override;

private:
    // Keeps the network (and what it holds of its device) alive until its
    // disconnection is over, so its last reference never goes on the
    // monitor's thread.
    NetworkPtr m_network;
};

} // namespace VoravEzivazo
