// One modem: the single point through which every library talks to it. It
// keeps the modem's ports and, over them, one communication channel per
// multiplex group with its keep-alive job; it takes the work of every
// library as jobs (AddOperation) and the handlers of unsolicited replies;
// it keeps the identity and the state the rest of the system reads, the
// device plug-in objects, and opens the per-device preferences file named
// after its UID. Always owned through a smart pointer.
//
// Locks, outermost first: pipeline lock (held by AddPort, Init and
// Reinitialize for the whole pipeline, questions to the user included), then
// channels lock, then a port record of the port table, then a channel's
// listener list; pipeline lock, then a port record, then the device lock;
// information lock, then the device manager's posting. The port set and the
// initialisation step have a small lock of their own, taken last and never
// held across a call, so a listener may read them while a pipeline waits
// for the user. Every event the device sends itself is posted, never waited
// for.
#pragma once

#include "detection/Port.h"
#include "device/CommunicationChannel.h"
#include "device/CommunicationChannelEvent.h"
#include "device/CommunicationJob.h"
#include "device/DevicePlugins.h"
#include "device/DeviceTypes.h"
#include "device/Operator.h"
#include "device/ProtocolEventsManager.h"
#include "device/configuration/Parameters.h"
#include "preferences/Dictionary.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <atomic>
#include <map>
#include <set>

namespace Devices {

typedef Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> OperatorPtr;

class KX_EXPORT Device : public CommunicationChannelEvent
{
public:
    // One channel of the device with its keep-alive job.
    struct CommunicationSlot
    {
        CommunicationChannelPtr m_pChannel;
        CommunicationJobPtr m_pPooler;
        bool m_bPoolerQueued = false;
    };

    // Creates the dispatcher (its thread starts here), the default operator
    // and the information lock; no channel, no plug-in.
    Device(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model, unsigned long long uid,
           ParametersPtr parameters);
    // A device of the default settings, without names.
    explicit Device(unsigned long long uid);
    // Safe on the device's own dispatcher thread: the dispatcher is then
    // released on another thread instead of joining itself.
    virtual ~Device();

    // Ports (device manager, on the detection worker). AddPort runs the
    // initialisation pipeline for a port it does not have yet.
    bool AddPort(unsigned short port);
    bool RemovePort(unsigned short port);
    bool HasPort() const;
    bool HasPort(unsigned short port) const;
    size_t PortCount() const;
    void GetPortsList(std::set<unsigned short>& ports) const;
    void AddPortToCommunicationChannel(unsigned short port, Detection::Features features);
    void RemovePortFromCommunicationChannel(unsigned short port);

    // Initialisation pipeline of one port / of every port again.
    bool Init(unsigned short port);
    bool Reinitialize();

    // Work and unsolicited replies (any thread).
    bool AddOperation(CommunicationJobPtr job, bool priority);
    void AddProtocolEventHandler(ProtocolEventHandlerPtr handler);
    void RemoveProtocolEventHandler(ProtocolEventHandlerPtr handler);
    ProtocolEventsManagerPtr GetProtocolEventsManager() const { return m_pProtocolEventsManager; }

    Detection::Features GetUsedFeatures() const;
    Detection::Features GetPortsLockedFeatures() const;
    Detection::Features GetRequestedFeatures() const;
    // True while at least one channel exists.
    bool HasChannels() const;
    size_t GetChannelCount() const;

    // Information.
    void UpdateDeviceInformation();
    void ForceOperator(OperatorPtr op);
    void ForceNetworkMode(NetworkMode mode);
    void ForceNetworkSelectionMode(NetworkSelectionMode mode);
    void AskForInformationRefresh();

    virtual void OnUsedFeaturesChanged(Detection::Features features);

    // The dictionary `name` of the per-device preferences file; null when
    // it cannot be had.
    Preferences::DictionaryPtr GetPreferences(const TString<char>& name) const;
    TString<wchar_t> GetPreferencesPath() const;

    void InitializeManufacturerApi();
    void ReleaseManufacturerApi();

    // Questions to the user stop: the device goes away or the program
    // stops. Any thread; never cleared.
    void AbortQuestions() { m_evtAbortQuestions.Signal(); }
    bool IsQuestionAborted() const { return m_evtAbortQuestions.IsSignaled(); }
    // A new round of questions may be asked (the manager, before it
    // initialises a port).
    void ResetQuestions() { m_evtAbortQuestions.Reset(); }
    // Waits up to `ms`; true when the questions were stopped meanwhile.
    bool WaitForAbort(unsigned int ms) const { return m_evtAbortQuestions.Wait(ms); }
    // The code the user gave last went to the modem and got no answer in
    // time: the question that follows says so, not that it was refused.
    // Set by the PIN dialogue before it asks; read by the listeners while
    // it asks. Any thread.
    void SetCodeUnanswered(bool unanswered) { m_bCodeUnanswered = unanswered; }
    bool IsCodeUnanswered() const { return m_bCodeUnanswered; }

    // Accessors.
    unsigned long long GetUid() const { return m_uUid; }
    unsigned long long GetImsi() const;
    void SetImsi(unsigned long long imsi);
    TString<wchar_t> GetManufacturer() const;
    TString<wchar_t> GetModel() const;
    TString<wchar_t> GetFirmwareRevision() const;
    void SetFirmwareRevision(const TString<wchar_t>& revision);
    Detection::Features GetFeatures() const;
    // One of the channels' ports carries a data connection.
    bool HasDataPort() const;
    void SetFeatures(Detection::Features features);
    const ParametersPtr& GetParameters() const { return m_pParameters; }
    InitializationStep GetInitializationStep() const;
    void SetInitializationStep(InitializationStep step);

    // The information job, and whether it waits in the device's channels.
    // When the device's last channel goes, the job goes with it (see
    // RemovePortFromCommunicationChannel). Under the channels lock.
    DeviceInfoPluginPtr GetInfoPlugin() const;
    void SetInfoPlugin(DeviceInfoPluginPtr plugin);
    bool IsInfoPluginQueued() const;
    void SetInfoPluginQueued(bool queued);
    NetworkManagerPtr GetNetworkManager() const { return m_pNetworkManager; }
    void SetNetworkManager(NetworkManagerPtr manager) { m_pNetworkManager = manager; }
    SimAdapterPtr GetSimAdapter() const { return m_pSimAdapter; }
    void SetSimAdapter(SimAdapterPtr adapter) { m_pSimAdapter = adapter; }

    Toolkit::Mutex& GetInformationLock() const { return *m_pMtxInformation; }
    Toolkit::Mutex& GetPortsLock() const { return m_mtxPorts; }
    unsigned int GetBatteryLevel() const;
    bool IsChargerConnected() const;
    unsigned int GetSignalStrength() const;
    bool IsRoaming() const;
    OperatorPtr GetOperator() const;
    NetworkType GetNetworkType() const;
    NetworkMode GetNetworkMode() const;
    NetworkSelectionMode GetNetworkSelectionMode() const;
    unsigned int GetOperatorSelectionMenu() const;
    RegistrationStatus GetRegistrationStatus() const;

    static const TString<wchar_t> c_strFileExtension;

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

private:
    void DropQueuedJobs(const std::map<uint8_t, CommunicationSlot>& channels);
    // Queues the channel's keep-alive job; false when no slot carries it.
    static bool QueuePooler(CommunicationSlot& slot);
    void RetireInfoPlugin();
    // Queues the information job unless it is queued already.
    void QueueInfoPlugin();

    mutable Toolkit::Mutex m_mtxDevice;
    std::atomic<bool> m_bCodeUnanswered{false};
    unsigned long long m_uUid;
    unsigned long long m_uImsi;
    TString<wchar_t> m_strManufacturer;
    TString<wchar_t> m_strModel;
    TString<wchar_t> m_strFirmwareRevision;
    Detection::Features m_uFeatures;
    ParametersPtr m_pParameters;
    // The pipeline lock (GetPortsLock).
    mutable Toolkit::Mutex m_mtxPorts;
    // Guards m_setPorts and m_eInitializationStep only.
    mutable Toolkit::Mutex m_mtxPortSet;
    std::set<unsigned short> m_setPorts;
    mutable Toolkit::Mutex m_mtxChannels;
    std::map<uint8_t, CommunicationSlot> m_mapChannels;
    InitializationStep m_eInitializationStep;
    ProtocolEventsManagerPtr m_pProtocolEventsManager;
    Toolkit::smart_ptr<CommunicationChannelEvent, Toolkit::smart_ptr_policy> m_pChannelEventForwarder;
    DeviceInfoPluginPtr m_pInfoPlugin;
    unsigned int m_uBatteryLevel;
    bool m_bChargerConnected;
    unsigned int m_uSignalStrength;
    bool m_bRoaming;
    OperatorPtr m_pOperator;
    NetworkType m_eNetworkType;
    NetworkMode m_eNetworkMode;
    NetworkSelectionMode m_eNetworkSelectionMode;
    unsigned int m_uOperatorSelectionMenu;
    RegistrationStatus m_eRegistrationStatus;
    bool m_bInfoPluginQueued;
    Toolkit::smart_ptr<Toolkit::Mutex, Toolkit::smart_ptr_policy> m_pMtxInformation;
    NetworkManagerPtr m_pNetworkManager;
    SimAdapterPtr m_pSimAdapter;
    Toolkit::Mutex m_mtxManufacturerApi;
    DeviceManufacturerAPIPtr m_pManufacturerApi;
    mutable Toolkit::EventObject m_evtAbortQuestions;
};

typedef Toolkit::smart_ptr<Device, Toolkit::smart_ptr_policy> DevicePtr;

} // namespace Devices
