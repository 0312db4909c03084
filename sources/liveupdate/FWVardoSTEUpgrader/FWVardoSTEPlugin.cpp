#include "liveupdate/FWVardoSTEUpgrader/FWVardoSTEPlugin.h"

#include "liveupdate/FWVardoSTEUpgrader/EventHelpers.h"
#include "liveupdate/FWVardoSTEUpgrader/VardoReplies.h"
#include "liveupdate/Delays.h"
#include "liveupdate/FirmwareJobs.h"

#include "device/Device.h"
#include "drivedetector/DriveDetector.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PrivateFolder.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace FWVardoSTEUpgrader {

const TString<wchar_t> FWVardoSTEPlugin::m_cstrTagFile(L"fota.txt");

namespace {

TString<wchar_t> Separator()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths && !paths->m_strPathSeparator.empty() ? paths->m_strPathSeparator : TString<wchar_t>(L"/");
}

// Copies `source` to `target` (replaced), never writing through a link at
// the target; false on any failure.
bool CopyWithoutLinks(const TString<wchar_t>& source, const TString<wchar_t>& target)
{
    const int in = Toolkit::PrivateFolder::Open(source, O_RDONLY);
    if (in < 0)
        return false;
    const int out = Toolkit::PrivateFolder::Open(target, O_WRONLY | O_CREAT | O_TRUNC);
    bool ok = out >= 0;
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        ok = got > 0;
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
    }
    if (out >= 0 && close(out) != 0)
        ok = false;
    close(in);
    return ok;
}

} // namespace

FWVardoSTEPlugin::FWVardoSTEPlugin()
    : m_eOperation(FirmwareUpgradeOperation::OperationNone), m_nLastOperationTick(Toolkit::GetTickCount()),
      m_evtFinished(false, false)
{
    m_strManufacturer = L"Vardo-STE";
    m_nUIMode = 1;
    m_nManagmentPortsMode = 0;
}

FWVardoSTEPlugin::~FWVardoSTEPlugin()
{
    RemoveHandlers();
    // The device drops its references to the handlers, the channels theirs
    // to the jobs; this object's code runs in both until then.
    m_EventHelpers.Wait();
    m_Operations.Wait();
}

void FWVardoSTEPlugin::OperationCreated(Toolkit::BackgroundOperationPtr operation)
{
    m_Operations.Add(operation);
}

void FWVardoSTEPlugin::EventHelperCreated(Devices::ProtocolEventHandlerPtr helper)
{
    m_EventHelpers.Add(helper);
}

void FWVardoSTEPlugin::SetOperation(UpgradeOperation operation)
{
    m_eOperation = operation;
    if (operation == FirmwareUpgradeOperation::OperationFailed ||
        operation == FirmwareUpgradeOperation::OperationRestartRequired)
        m_evtFinished.Signal();
}

TString<wchar_t> FWVardoSTEPlugin::TempFolder() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_strTempFolder;
}

bool FWVardoSTEPlugin::GetFWID(TString<wchar_t>& fwid)
{
    fwid.clear();
    if (m_pDevice) {
        const TString<wchar_t> revision = m_pDevice->GetFirmwareRevision();
        if (!revision.empty())
            fwid = FirmwareIdentityOf(revision);
    }
    KX_LOG_INFO("GetFWID()=<" << fwid << ">");
    return !fwid.empty();
}

int FWVardoSTEPlugin::CompareFWID(TString<wchar_t> first, TString<wchar_t> second)
{
    if (first.empty() || second.empty()) {
        KX_LOG_INFO("CompareFWID failed");
        return 0;
    }
    const int result = CompareIdentities(first, second);
    KX_LOG_INFO("<<< CompareFWID()=" << result);
    return result;
}

bool FWVardoSTEPlugin::CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state,
                                 TString<wchar_t>& description, TString<wchar_t>& name, TString<wchar_t>& version,
                                 unsigned long long& downloaded, unsigned long long& fileSize)
{
    bool result = false;
    state = LiveUpdateLib::NONE;
    description.clear();
    name.clear();
    version.clear();
    downloaded = 0;
    fileSize = 0;
    if (Toolkit::PathManager::FileExists(file) &&
        LiveUpdateLib::DescriptorsManager::Current()->LoadFirmwareDescriptor(file, "FWDescriptor", m_pDescriptor)) {
        TString<wchar_t> fwid;
        if (!GetFWID(fwid)) {
            KX_LOG_INFO("GetFWID failed");
        } else {
            result = CheckVersion(REVISION, fwid, TString<wchar_t>(), state, description, name, version, downloaded,
                                  fileSize);
            if (state != LiveUpdateLib::NONE && m_pDescriptor) {
                Toolkit::PathManager::AppendPath(m_strUpdateFile, m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
                result = true;
            }
        }
    }
    KX_LOG_INFO("<<< CheckFile()=" << result << ", upgradeState=" << static_cast<int>(state));
    return result;
}

bool FWVardoSTEPlugin::Update()
{
    SetProgressStatus(LiveUpdateLib::UPGRADING);
    if (!RequestInit() || !StartUpdate()) {
        SetProgressStatus(LiveUpdateLib::FAILED);
        return false;
    }
    return true;
}

void FWVardoSTEPlugin::ResetTimeoutOperation()
{
    KX_LOG_INFO("ResetTimeoutOperation");
    m_nLastOperationTick = Toolkit::GetTickCount();
}

bool FWVardoSTEPlugin::RunStep(UpgradeOperation operation)
{
    if (!m_pDevice || !m_pDevice->GetParameters())
        return false;
    FirmwareUpgradeOperationPtr job(new FirmwareUpgradeOperation(m_pDevice, operation));
    const bool ended = LiveUpdateLib::RunFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Operations);
    const TString<wchar_t> node = job->GetPortNode();
    if (!node.empty()) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_strPortNode = node;
    }
    return ended && job->GetResult();
}

bool FWVardoSTEPlugin::MountPartition()
{
    SetOperation(FirmwareUpgradeOperation::OperationMountPartition);
    return RunStep(FirmwareUpgradeOperation::OperationMountPartition);
}

bool FWVardoSTEPlugin::UnMountPartition()
{
    return RunStep(FirmwareUpgradeOperation::OperationUnMountPartition);
}

bool FWVardoSTEPlugin::RequestInit()
{
    return RunStep(FirmwareUpgradeOperation::OperationRequestInit);
}

bool FWVardoSTEPlugin::Reboot()
{
    return RunStep(FirmwareUpgradeOperation::OperationReboot);
}

bool FWVardoSTEPlugin::InstallHandlers()
{
    const Devices::Parameters& parameters = *m_pDevice->GetParameters();
    struct Slot
    {
        Devices::ProtocolEventHandlerPtr* member;
        Devices::ProtocolUnsolicitedReplyEventHandler* helper;
        const char* name;
    } slots[] = {
        {&m_spDiskEventHelper, new DiskEventHelper(*this, parameters), "DiskEventHelper"},
        {&m_spFreqEventHelper, new FreqEventHelper(*this, parameters), "FreqEventHelper"},
        {&m_spFlashEventHelper, new FlashEventHelper(*this, parameters), "StateEventHelper"},
    };
    for (const Slot& slot : slots) {
        *slot.member = Devices::ProtocolEventHandlerPtr(slot.helper);
        EventHelperCreated(*slot.member);
        m_pDevice->AddProtocolEventHandler(*slot.member);
    }
    return true;
}

void FWVardoSTEPlugin::RemoveHandlers()
{
    for (Devices::ProtocolEventHandlerPtr* member : {&m_spDiskEventHelper, &m_spFreqEventHelper, &m_spFlashEventHelper})
        if (*member && m_pDevice)
            m_pDevice->RemoveProtocolEventHandler(*member);
    for (Devices::ProtocolEventHandlerPtr* member : {&m_spDiskEventHelper, &m_spFreqEventHelper, &m_spFlashEventHelper})
        *member = Devices::ProtocolEventHandlerPtr();
}

bool FWVardoSTEPlugin::Start()
{
    KX_LOG_INFO("Launch firmware updater : " << m_strUpdateFile);
    SetProgressValues(LiveUpdateLib::PROGRESS_NONE, 0, 100, 0);
    m_evtFinished.Reset();
    bool result = false;
    TString<wchar_t> folder, package;
    const bool made = GetUniqueTempFolder(L"Vardo-STE-", folder);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_strTempFolder = folder;
    }
    int count = 0;
    if (!m_pDevice || !m_pDevice->GetParameters()) {
        KX_LOG_ERROR("No device to flash");
        SetProgressStatus(LiveUpdateLib::FAILED);
    } else if (!made || !VerifyPackage(package) || !ExtractZipFileIntoDirectory(false, package, folder, count)) {
        KX_LOG_INFO("ExtractZipFileIntoDirectory failed:" << m_strUpdateFile << "," << folder);
        SetProgressStatus(LiveUpdateLib::FAILED);
    } else {
        InstallHandlers();
        ResetTimeoutOperation();
        if (!MountPartition()) {
            KX_LOG_INFO("Error when mounting partition");
            SetProgressStatus(LiveUpdateLib::FAILED);
        } else {
            SetProgressValues(LiveUpdateLib::UPGRADING, 0, 100, 10);
            ResetTimeoutOperation();
            result = WaitForTheEnd();
        }
        RemoveHandlers();
    }
    if (made && !RemoveDirectory(folder))
        KX_LOG_INFO("Unable to remove directory \"" << folder << "\"");
    KX_LOG_INFO("FWVardoSTEPlugin::Start()=" << result);
    return result;
}

bool FWVardoSTEPlugin::WaitForTheEnd()
{
    const LiveUpdateLib::Delays delays = LiveUpdateLib::Delays::Get();
    for (;;) {
        // Woken at once by the end; the round only checks the silence.
        m_evtFinished.Wait(delays.flashPoll);
        const int operation = m_eOperation;
        // An ended flash ends the wait whatever time its last step took.
        if (operation == FirmwareUpgradeOperation::OperationFailed ||
            operation == FirmwareUpgradeOperation::OperationRestartRequired)
            break;
        const unsigned int limit =
            operation == FirmwareUpgradeOperation::OperationUpdating ? delays.updateSilence : delays.stepSilence;
        if (Toolkit::GetTickCount() - m_nLastOperationTick > limit) {
            SetOperation(FirmwareUpgradeOperation::OperationFailed);
            KX_LOG_INFO("Time out operation occurred.(" << limit / 1000 << " sec)");
            break;
        }
    }
    if (m_eOperation == FirmwareUpgradeOperation::OperationRestartRequired) {
        Reboot();
        SetProgressStatus(LiveUpdateLib::UPGRADED_RESTART);
        return true;
    }
    SetProgressStatus(LiveUpdateLib::FAILED);
    return false;
}

TString<wchar_t> FWVardoSTEPlugin::FindUpdateDrive(bool quiet)
{
    auto detector = Toolkit::Instance<Detection::DriveDetector>();
    if (!detector) {
        if (!quiet)
            KX_LOG_WARNING("No drive detector");
        return TString<wchar_t>();
    }
    detector->Refresh();
    std::vector<TString<wchar_t>> drives;
    detector->GetDrives(drives);
    if (drives.empty()) {
        if (!quiet)
            KX_LOG_INFO("No drive detected !");
        return TString<wchar_t>();
    }
    TString<wchar_t> node, modemUsb;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        node = m_strPortNode;
    }
    if (!detector->GetUsbDeviceOfNode(node, modemUsb)) {
        if (!quiet)
            KX_LOG_WARNING("The modem's USB device is not known (port <" << node << ">): no drive is its own");
        return TString<wchar_t>();
    }
    const TString<wchar_t> separator = Separator();
    for (const TString<wchar_t>& drive : drives) {
        TString<wchar_t> usb;
        if (!detector->GetUsbDevice(drive, usb) || usb != modemUsb) {
            if (!quiet)
                KX_LOG_INFO("Drive <" << drive << "> is not the modem's (USB device " << usb << ")");
            continue;
        }
        const TString<wchar_t> root = drive + separator;
        std::vector<TString<wchar_t>> names;
        Toolkit::Directory::EnumFilePaths(names, root, L"*.*");
        for (const TString<wchar_t>& name : names) {
            TString<wchar_t> tag;
            Toolkit::PathManager::AppendPath(tag, drive, name);
            if (name.compareNoCase(m_cstrTagFile) == 0 && Toolkit::PrivateFolder::IsFile(tag))
                return drive;
        }
    }
    return TString<wchar_t>();
}

bool FWVardoSTEPlugin::IsUpdateDriveMounted()
{
    return !FindUpdateDrive(true).empty();
}

bool FWVardoSTEPlugin::CopyUpdateFiles()
{
    const TString<wchar_t> drive = FindUpdateDrive(false);
    if (drive.empty())
        return false;
    RemoveSubDirectory(drive, m_cstrTagFile);
    const TString<wchar_t> folder = TempFolder();
    std::vector<TString<wchar_t>> names;
    Toolkit::Directory(folder + Separator()).GetFiles(L"*", names, 0);
    if (names.empty()) {
        KX_LOG_INFO("GetFiles() " << folder << " failed");
        return false;
    }
    for (const TString<wchar_t>& name : names) {
        TString<wchar_t> source, target;
        Toolkit::PathManager::AppendPath(source, folder, name);
        Toolkit::PathManager::AppendPath(target, drive, name);
        if (!CopyWithoutLinks(source, target)) {
            KX_LOG_INFO("CopyFile(" << source << " to " << target << ") failed");
            return false;
        }
        KX_LOG_INFO("CopyFile(" << source << " to " << target << ") completed.");
        const unsigned long long size = GetFileSize(source), copied = GetFileSize(target);
        if (size != copied) {
            KX_LOG_INFO("Copy <" << target << "> failed: filesize=" << copied);
            return false;
        }
        KX_LOG_INFO("<" << target << "> Copy checked, size=" << size);
    }
    return true;
}

bool FWVardoSTEPlugin::StartUpdate()
{
    KX_LOG_INFO(">>> StartUpdate()");
    bool result = false;
    FirmwareUpgradeOperationPtr job;
    if (m_pDevice && m_pDevice->GetParameters())
        job = FirmwareUpgradeOperationPtr(new FirmwareUpgradeOperation(m_pDevice, FirmwareUpgradeOperation::OperationStartUpdate));
    if (!job || !LiveUpdateLib::QueueFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Operations)) {
        KX_LOG_INFO("AddOperation (OperationStartUpdate) failed");
    } else {
        ResetTimeoutOperation();
        unsigned int last = 0;
        SetOperation(FirmwareUpgradeOperation::OperationUpdating);
        const unsigned int poll = LiveUpdateLib::Delays::Get().flashPoll;
        for (bool ended = false; !ended;) {
            ended = job->WaitEnded(poll);
            if (ended)
                KX_LOG_INFO("HasOperationEnded = true");
            const unsigned int progress = job->GetProgress();
            SetProgressValue(progress);
            if (progress > 0 && progress < 100) {
                SetProgressStatus(LiveUpdateLib::UPGRADING);
                if (progress != last) {
                    ResetTimeoutOperation();
                    last = progress;
                }
            } else if (progress == 100) {
                SetProgressStatus(LiveUpdateLib::UPGRADED);
            }
        }
        result = job->GetResult() && GetProgressStatus() == LiveUpdateLib::UPGRADED;
    }
    KX_LOG_INFO("<<< StartUpdate()=" << result << ", m_ProgressStatus=" << static_cast<int>(GetProgressStatus())
                                     << ", m_Value=" << GetProgressValue());
    return result;
}

void FWVardoSTEPlugin::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    const int operation = m_eOperation;
    const TString<char> line = reply.lines.empty() ? TString<char>() : reply.lines.front();
    if (operation == FirmwareUpgradeOperation::OperationRestartRequired)
        return;
    if (!m_pDevice || !m_pDevice->GetParameters() || operation < FirmwareUpgradeOperation::OperationMountPartition ||
        operation > FirmwareUpgradeOperation::OperationStartUpdate) {
        KX_LOG_INFO("Unknow operation: " << operation << ", Reply=" << line);
        SetOperation(FirmwareUpgradeOperation::OperationFailed);
        return;
    }
    const Devices::DeviceSettings& settings = m_pDevice->GetParameters()->GetDeviceSettings();
    const TString<char>& pattern = operation == FirmwareUpgradeOperation::OperationRequestInit
                                       ? settings.m_strUnsolicitedFreqResponse_REP
                                   : operation == FirmwareUpgradeOperation::OperationStartUpdate
                                       ? settings.m_strUnsolicitedFlashResponse_REP
                                       : settings.m_strUnsolicitedMountResponse_REP;
    TString<char> narrow;
    if (!ReplyValue(pattern, line, narrow)) {
        KX_LOG_INFO("Invalid reply: " << line);
        SetOperation(FirmwareUpgradeOperation::OperationFailed);
        return;
    }
    const TString<wchar_t> value = Toolkit::UTF8::ToUNICODE(narrow);
    if (operation == FirmwareUpgradeOperation::OperationRequestInit)
        OnVerificationReply(value);
    else if (operation == FirmwareUpgradeOperation::OperationStartUpdate)
        OnFlashReply(value);
    else
        OnMountReply(value);
}

void FWVardoSTEPlugin::OnMountReply(const TString<wchar_t>& value)
{
    KX_LOG_INFO("EFOTAM: " << value);
    const LiveUpdateLib::Delays delays = LiveUpdateLib::Delays::Get();
    const int operation = m_eOperation;
    // Mounted only on the whole word: "DEACTIVATED" holds "ACTIVATED".
    if (ContainsWord(value, L"ACTIVATED") && operation == FirmwareUpgradeOperation::OperationMountPartition) {
        ResetTimeoutOperation();
        bool copied = false;
        for (int attempt = 0; attempt < 10 && !copied; ++attempt) {
            Toolkit::Thread::Sleep(delays.copyPause);
            copied = CopyUpdateFiles();
        }
        if (!copied) {
            KX_LOG_INFO("Error when copying files");
            SetOperation(FirmwareUpgradeOperation::OperationFailed);
            return;
        }
        Toolkit::Thread::Sleep(delays.afterCopy);
        SetProgressValue(20);
        ResetTimeoutOperation();
        SetOperation(FirmwareUpgradeOperation::OperationUnMountPartition);
        if (!UnMountPartition()) {
            KX_LOG_INFO("Error when unmounting partition");
            SetOperation(FirmwareUpgradeOperation::OperationFailed);
        }
    } else if (value.find(L"DEACTIVATED") != TString<wchar_t>::npos &&
               operation == FirmwareUpgradeOperation::OperationUnMountPartition) {
        SetProgressValue(30);
        Toolkit::Thread::Sleep(delays.beforeVerification);
        SetOperation(FirmwareUpgradeOperation::OperationRequestInit);
        if (!RequestInit()) {
            KX_LOG_INFO("Error when requesting init.");
            SetOperation(FirmwareUpgradeOperation::OperationFailed);
        }
    } else {
        KX_LOG_INFO("Unknow response EFOTAM: " << value);
        SetOperation(FirmwareUpgradeOperation::OperationFailed);
    }
}

void FWVardoSTEPlugin::OnVerificationReply(const TString<wchar_t>& value)
{
    KX_LOG_INFO("EFREQ: " << value);
    if (value.find(L"VERIFICATION") != TString<wchar_t>::npos && value.find(L"OK") != TString<wchar_t>::npos) {
        ResetTimeoutOperation();
        SetProgressValue(40);
        SetOperation(FirmwareUpgradeOperation::OperationStartUpdate);
        if (StartUpdate()) {
            SetProgressStatus(LiveUpdateLib::UPGRADED);
            SetOperation(FirmwareUpgradeOperation::OperationRestartRequired);
        } else {
            KX_LOG_INFO("Error when updating device");
            SetOperation(FirmwareUpgradeOperation::OperationFailed);
        }
    } else {
        KX_LOG_INFO("Unknow response EFREQ: " << value);
        SetOperation(FirmwareUpgradeOperation::OperationFailed);
    }
}

void FWVardoSTEPlugin::OnFlashReply(const TString<wchar_t>& value)
{
    KX_LOG_INFO("EFLASH: " << value);
    if (value.find(L"ERROR") != TString<wchar_t>::npos) {
        SetProgressValue(100);
        SetOperation(FirmwareUpgradeOperation::OperationFailed);
    } else if (value.find(L"RESTART_REQUIRED") != TString<wchar_t>::npos) {
        SetProgressValue(100);
        SetOperation(FirmwareUpgradeOperation::OperationRestartRequired);
    } else {
        KX_LOG_INFO("Unknow response EFLASH: " << value);
    }
}

} // namespace FWVardoSTEUpgrader
