// The jobs of the network manager and the SIM adapter: each runs once on
// an AT channel of the device, carries out its course (NetworkOperations.h)
// and keeps a result code: 0 done, 1 not done (also: never run, its channel
// could not be prepared), 2 command missing from the model's table, 3
// communication failure. Outputs are references to the caller's variables,
// reset by the constructors; a synchronous caller reads them once the job
// has ended.
//
// The jobs take the model's settings (Devices::Parameters) of the device
// they work for; they must outlive the job.
#pragma once

#include "device/CommunicationJob.h"
#include "device/DeviceTypes.h"
#include "device/Operator.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Devices {

typedef Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> OperatorPtr;

// Base of every network job: an AT job that runs once, with its result.
class NetworkMgrOperation : public ATCommunicationJob
{
public:
    explicit NetworkMgrOperation(const Parameters& parameters);
    virtual ~NetworkMgrOperation() {}

    virtual void DoOperation() = 0;

    uint32_t GetResult() const { return m_uResult; }

protected:
    ComCore::ATProtocol& Protocol() { return *m_pATProtocol; }

    const Parameters& m_Parameters;
    std::atomic<uint32_t> m_uResult;
};

typedef Toolkit::smart_ptr<NetworkMgrOperation, Toolkit::smart_ptr_policy> NetworkMgrOperationPtr;

class GetMode : public NetworkMgrOperation
{
public:
    GetMode(const Parameters& parameters, NetworkMode& mode);
    virtual void DoOperation();

private:
    NetworkMode& m_rMode;
};

class SetMode : public NetworkMgrOperation
{
public:
    SetMode(const Parameters& parameters, NetworkMode mode);
    virtual void DoOperation();

private:
    NetworkMode m_eMode;
};

class GetSelectionMode : public NetworkMgrOperation
{
public:
    GetSelectionMode(const Parameters& parameters, NetworkSelectionMode& selection,
                     NetworkAcquisitionMode& acquisition);
    virtual void DoOperation();

private:
    NetworkSelectionMode& m_rSelection;
    NetworkAcquisitionMode& m_rAcquisition;
};

class SetSelectionMode : public NetworkMgrOperation
{
public:
    SetSelectionMode(const Parameters& parameters, NetworkSelectionMode selection, NetworkAcquisitionMode acquisition);
    virtual void DoOperation();

private:
    NetworkSelectionMode m_eSelection;
    NetworkAcquisitionMode m_eAcquisition;
};

// The operator the modem is registered with; the output stays null when
// the protocol could not be opened or the model lacks the query.
class GetOperator : public NetworkMgrOperation
{
public:
    GetOperator(const Parameters& parameters, OperatorPtr& op);
    virtual void DoOperation();

private:
    OperatorPtr& m_rOperator;
};

// The operators the modem can see; the list is emptied when the job runs.
class GetOperatorsList : public NetworkMgrOperation
{
public:
    GetOperatorsList(const Parameters& parameters, std::vector<OperatorPtr>& list);
    virtual void DoOperation();

private:
    std::vector<OperatorPtr>& m_rList;
};

// Selects `op` by hand, or automatic selection with a null operator.
class SetOperator : public NetworkMgrOperation
{
public:
    SetOperator(const Parameters& parameters, OperatorPtr op);
    virtual void DoOperation();

private:
    OperatorPtr m_pOperator;
};

// Base of the SIM jobs: built as the network jobs, with the same results.
class SimAdapterOperation : public NetworkMgrOperation
{
public:
    explicit SimAdapterOperation(const Parameters& parameters) : NetworkMgrOperation(parameters) {}
};

typedef Toolkit::smart_ptr<SimAdapterOperation, Toolkit::smart_ptr_policy> SimAdapterOperationPtr;

class GetICCIDOperation : public SimAdapterOperation
{
public:
    GetICCIDOperation(const Parameters& parameters, TString<wchar_t>& iccid);
    virtual void DoOperation();

private:
    TString<wchar_t>& m_rICCID;
};

// The own number, accepted only under one of the model's MSISDNAlpha names.
class GetMSISDNOperation : public SimAdapterOperation
{
public:
    GetMSISDNOperation(const Parameters& parameters, TString<wchar_t>& msisdn);
    virtual void DoOperation();

private:
    TString<wchar_t>& m_rMSISDN;
};

} // namespace Devices
