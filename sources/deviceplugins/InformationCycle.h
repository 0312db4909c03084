// One device-information cycle on an AT protocol: the indicator, battery,
// signal, registration, network-type, mode and operator queries of the
// model, each only when the model has it and, for the fall-backs, only when
// the earlier replies left its values unknown. The device-information job
// runs it once per period on its channel and hands the values over when a
// cycle completes.
//
// Holds the commands it prepared from the model's table for its whole life
// and drops the ones the modem refuses for good. Used by one thread at a
// time (the channel's).
#pragma once

#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/InfoSettings.h"
#include "deviceplugins/InfoReplies.h"
#include "deviceplugins/OperatorReplies.h"

#include <functional>
#include <vector>

namespace ComCore {
class ATProtocol;
}

namespace Devices {

class InformationCycle
{
public:
    enum Outcome
    {
        NotOpened, // the protocol could not be opened: nothing sent
        Aborted,   // the port did not answer, or a cancel was requested
        Completed, // the values are ready to be handed over
    };

    // Prepares the commands (nothing is sent). `model` must outlive the
    // cycle.
    InformationCycle(const ATCmdSettings& commands, const InfoSettings& model);

    // Runs one cycle: opens the protocol, asks, closes it. `cancelRequested`
    // is tested after a failed command. `registerRefreshTrigger` is called
    // on the first cycle of a model with a refresh token; when it reports
    // the trigger registered, the modem's unsolicited indications are
    // switched on, once.
    Outcome Run(ComCore::ATProtocol& protocol, const std::function<bool()>& cancelRequested,
                const std::function<bool()>& registerRefreshTrigger);

    const DeviceInformation& Values() const { return m_Values; }
    // The current operator; `OperatorChanges()` counts the times a cycle
    // made or renamed it, so the job builds a new operator object only then.
    const OperatorInfo& CurrentOperator() const { return m_Operator; }
    unsigned int OperatorChanges() const { return m_uOperatorChanges; }

    // For the job's tests and log: which optional queries are still kept.
    bool HasExtendedNames() const;
    bool HasSelectionMenu() const { return !m_pGetNetworkSelectionMenu.IsNull(); }

private:
    enum Step
    {
        GoOn,
        Abort,
    };

    // What the steps of one cycle share.
    struct Pass
    {
        ComCore::ATProtocol& protocol;
        const std::function<bool()>& cancelRequested;
        UnknownValues unknown;
        ReplyFields reply;
    };
    // The cycle's steps, in the order they run (c_Steps); each asks what
    // the model has and reads the replies into the values.
    typedef Step (InformationCycle::*StepFunction)(Pass& pass);
    static const StepFunction c_Steps[];
    // A fall-back query: its command and the reader of its reply, false
    // when the reply did not carry the value.
    struct Fallback
    {
        InfoQuery query;
        ATCommandPtr InformationCycle::*command;
        bool (InformationCycle::*read)(Pass& pass);
    };
    static const Fallback c_Fallbacks[];

    // Sends a command; `fields` gets the first reply line's groups.
    bool Send(ComCore::ATProtocol& protocol, const ATCommandPtr& command, ReplyFields* fields = nullptr);
    Step OnFailure(ComCore::ATProtocol& protocol, const std::function<bool()>& cancelRequested) const;
    // Sends `command` when the model has it and reads its reply with `read`;
    // a failed command goes to OnFailure.
    Step Query(Pass& pass, const ATCommandPtr& command, const std::function<void()>& read);
    void RegisterRefreshTrigger(ComCore::ATProtocol& protocol, const std::function<bool()>& registerRefreshTrigger);
    void ProbeExtendedNames(ComCore::ATProtocol& protocol);

    Step ReadIndicators(Pass& pass);
    Step ReadFallbacks(Pass& pass);
    bool ReadBattery(Pass& pass);
    bool ReadSignal(Pass& pass);
    bool ReadRegistration(Pass& pass);
    bool ReadNetworkType(Pass& pass);
    Step ReadRadioMode(Pass& pass);
    Step ReadSelectionMode(Pass& pass);
    Step ReadSelectionMenu(Pass& pass);
    Step ReadOperator(Pass& pass);
    void ReadOperatorCodes(Pass& pass);
    Step ReadExtendedName(Pass& pass);
    void SetOperator(const OperatorInfo& op);

    const InfoSettings& m_Model;

    ATCommandPtr m_pCIND;
    ATCommandPtr m_pCBC;
    ATCommandPtr m_pCSQ;
    ATCommandPtr m_pCOPS;
    ATCommandPtr m_pXCOPSList;
    std::vector<ATCommandPtr> m_XCOPSNames; // types "9", "6", "4", "2"
    ATCommandPtr m_pCREG;
    ATCommandPtr m_pGetNetworkType;
    ATCommandPtr m_pAlphanumericFormat;
    ATCommandPtr m_pNumericFormat;
    ATCommandPtr m_pGetNetworkMode;
    ATCommandPtr m_pGetNetworkSelectionMenu;
    ATCommandPtr m_pGetPersistentFlightMode;
    ATCommandPtr m_pActivateUnsolDevInfo;
    ATCommandPtr m_pGetNetworkSelectionMode;

    bool m_bTriggerRegistered;
    bool m_bFirstCycleDone;
    unsigned int m_uProbeTimeouts;

    DeviceInformation m_Values;
    OperatorInfo m_Operator;
    unsigned int m_uOperatorChanges;
};

} // namespace Devices
