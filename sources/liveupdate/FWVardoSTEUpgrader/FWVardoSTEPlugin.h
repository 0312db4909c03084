// FWVardoSTEPlugin: the firmware upgrader of Vardo-STE modems. Identity:
// the device's recorded revision, after its "R" and without points. A
// flash (Start) goes through the modem's own update drive: the package is
// checked again and unpacked into a private folder, the modem is asked to
// show its drive ("AT*EFOTAM=1"), and from then on its unsolicited replies
// drive the steps (DoEvent): the package copied onto the drive, the drive
// released, the copy verified, the flash run and followed; Start waits for
// the end, reboots the modem on success and cleans up.
//
// The update drive is the drive detector's removable drive that carries
// the tag file "fota.txt" AND belongs to the modem's own USB device (the
// USB device of the port the firmware jobs run on); another stick holding
// such a file is never touched. Emptying it never follows a link nor
// leaves its file system; copies are written without following a link.
//
// Threads: Check/CheckFile on the check worker; Start on the flash worker;
// DoEvent (through the three reply handlers), CopyUpdateFiles and
// StartUpdate on the device's unsolicited-reply thread; the jobs on the
// device channel's thread. The step, the last sign of progress and the
// end event are shared between them (atomics and an event); the temporary
// folder and the port node under m_Mutex. The object outlives every reply
// handler and job it made (its destruction waits for them).
#pragma once

#include "liveupdate/FWVardoSTEUpgrader/FirmwareUpgradeOperation.h"
#include "liveupdate/Plugin.h"

#include "comcore/UnsolicitedReply.h"
#include "device/ProtocolEventsManager.h"
#include "liveupdate/LiveObjects.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventObject.h"

#include <atomic>
#include <mutex>

namespace FWVardoSTEUpgrader {

class FWVardoSTEPlugin : public LiveUpdateLib::FWPlugin
{
public:
    typedef FirmwareUpgradeOperation::UpgradeOperation UpgradeOperation;

    static const TString<wchar_t> m_cstrTagFile;
    static constexpr unsigned int m_cnUpdateTimeOut = 300000;
    static constexpr unsigned int m_cnMaxTimeOutOperation = 180000;

    FWVardoSTEPlugin();
    virtual ~FWVardoSTEPlugin();

    bool Start() override;
    bool CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                   unsigned long long& fileSize) override;
    bool GetFWID(TString<wchar_t>& fwid) override;
    int CompareFWID(TString<wchar_t> first, TString<wchar_t> second) override;

    // Verification then flash in one call.
    bool Update();

    // Bookkeeping of what runs this object's code elsewhere.
    void OperationCreated(Toolkit::BackgroundOperationPtr operation);
    void EventHelperCreated(Devices::ProtocolEventHandlerPtr helper);
    unsigned int GetOperationCount() const { return m_Operations.Count(); }
    unsigned int GetEventHelperCount() const { return m_EventHelpers.Count(); }

    // The steps (each queues one job on the firmware port and waits for it
    // at most the delay table's jobWait; true when it succeeded).
    bool MountPartition();
    bool UnMountPartition();
    bool RequestInit();
    bool Reboot();
    void ResetTimeoutOperation();

    bool CopyUpdateFiles();
    bool StartUpdate();
    bool IsUpdateDriveMounted();

    // The state machine of the modem's firmware-update replies.
    void DoEvent(const ComCore::UnsolicitedReply& reply);

    UpgradeOperation GetOperation() const { return static_cast<UpgradeOperation>(m_eOperation.load()); }

private:
    void SetOperation(UpgradeOperation operation);
    bool RunStep(UpgradeOperation operation);
    // Start's wait from the mount request to the end; true on success
    // (the modem then told to reboot).
    bool WaitForTheEnd();
    // The removable drive that carries the tag file and belongs to the
    // modem; empty when none. `quiet` leaves the messages out.
    TString<wchar_t> FindUpdateDrive(bool quiet);
    TString<wchar_t> TempFolder() const;
    bool InstallHandlers();
    void RemoveHandlers();
    void OnMountReply(const TString<wchar_t>& value);
    void OnVerificationReply(const TString<wchar_t>& value);
    void OnFlashReply(const TString<wchar_t>& value);

    TString<wchar_t> m_strUpdateFile;
    Devices::ProtocolEventHandlerPtr m_spDiskEventHelper;
    Devices::ProtocolEventHandlerPtr m_spFreqEventHelper;
    Devices::ProtocolEventHandlerPtr m_spFlashEventHelper;
    std::atomic<int> m_eOperation;
    std::atomic<unsigned int> m_nLastOperationTick;
    // Set when the step becomes failed or restart-required.
    Toolkit::EventObject m_evtFinished;
    mutable std::mutex m_Mutex;
    TString<wchar_t> m_strTempFolder;
    TString<wchar_t> m_strPortNode;
    // Last: destroyed first, each waiting until nothing it counts is alive.
    LiveUpdateLib::LiveObjects m_Operations;
    LiveUpdateLib::LiveObjects m_EventHelpers;
};

} // namespace FWVardoSTEUpgrader
