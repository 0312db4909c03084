/*
 * Fetches a text descriptor of one application package, decides whether that package is wanted,
 * and downloads it into a private folder, continuing a partial file where it can. SetStep is the
 * way in: a check goes through StartCheck, and the client's end report comes back through Relay
 * and OnTransfer to OnDescriptor, which fills m_Found. StepDownload then goes through
 * StartTransfer and ends in ReportTransferEnd. Init has to succeed before a step does anything but
 * report an error, and a package has to be found before StepDownload can start a transfer.
 */
#include "webclient/HttpGet.h"

#include "webclient/HttpGetFile.h"
#include "webclient/KeyValueText.h"
#include "webclient/ServerNames.h"
#include "webclient/Url.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/Version.h"
#include "toolkit/system/PrivateFolder.h"
#include "toolkit/system/UpdatePackageBound.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace WebClient {

Toolkit::smart_ptr<HttpGet, Toolkit::smart_ptr_policy>* HttpGet::s_pInstance = nullptr;

namespace {

// Decimal digits only: a sign, a space or an empty text is refused, and `value` is written only on
// success. Twenty digits are the most an unsigned 64-bit number can have.
bool ParseCount(const TString<wchar_t>& text, unsigned long long& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    unsigned long long v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        // A wrapped product no longer divides back to v. For 18446744073709551616, v is
        // 1844674407370955161 before the last digit; adding the 6 wraps to 0, and 0 / 10 is not v,
        // so the text is refused.
        const unsigned long long next = v * 10 + static_cast<unsigned long long>(c - L'0');
        if (next / 10 != v)
            return false;
        v = next;
    }
    value = v;
    return true;
}

// A missing key and an empty value look the same to the caller, so ReadFound needs just one test
// for both.
TString<wchar_t> Value(const KeyValueMap& pairs, const wchar_t* key)
{
    auto it = pairs.find(key);
    return it == pairs.end() ? TString<wchar_t>() : it->second;
}

// The record of the package whose download was last started, beside its
// part in the folder; no server name can be this one.
const wchar_t* const c_szStartedRecord = L"#started";

} // namespace

// The download client's reports, handed to the engine; cleared before the
// engine goes, after the client's thread has ended.
class HttpGet::Relay : public HttpGetFileEvent
{
public:
    // The client's listener list and m_pRelay both hold the relay through smart pointers, so the
    // owner is a plain pointer that Release sets to null.
    explicit Relay(HttpGet* owner) : m_pOwner(owner) {}
    void OnDownloadProgress(DownloadInfosPtr infos) override
    {
        // Called on the transfer thread, or on the thread that called StopDownload when a transfer
        // was still queued.
        if (m_pOwner && infos)
            m_pOwner->OnTransfer(*infos);
    }
    HttpGet* m_pOwner;
};

HttpGet::HttpGet()
    : m_ListenerLock(false), m_bResume(true), m_bCompareVersion(true), m_bInitialised(false),
      m_bDiscardOnStop(false), m_bStopping(false), m_eCheckAfterStop(StepNone), m_uDescriptorId(0),
      m_eDescriptorStep(StepNone), m_uPackageId(0),
      m_eStep(StepNone), m_bUpdateAvailable(false), m_bDownloadAborted(false), m_bRemovalFailed(false),
      m_bRunning(false), m_eDownloadEnd(EndNone), m_u64Downloaded(0)
{
}

HttpGet::~HttpGet()
{
    Release();
}

// The settings are stored before they are checked, but m_bInitialised turns true only at the end.
// After a failed call SetStep therefore answers StatusConfigError, even if an earlier Init had
// succeeded.
bool HttpGet::Init(const TString<wchar_t>& baseUrl, const TString<wchar_t>& script, const TString<wchar_t>& folder,
                   const TString<wchar_t>& /*lastVersion*/, bool resume)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_strBaseUrl = baseUrl;
        m_strScript = script;
        m_strFolder = folder;
        m_bResume = resume;
        m_bInitialised = false;
    }
    if (!IsUsableUpdateUrl(baseUrl)) {
        KX_LOG_ERROR("HttpGet::Init(): no usable https update address [" << Url::ForLog(Toolkit::UTF8::ToUTF8(baseUrl))
                                                                          << "]");
        return false;
    }
    if (!IsSafeServerName(script)) {
        KX_LOG_ERROR("HttpGet::Init(): refused descriptor name [" << script << "]");
        return false;
    }
    if (!Toolkit::PrivateFolder::Create(folder))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A repeated Init keeps the client, its thread and its relay; a second relay would deliver
    // each report twice. After Release the client is null, so a new pair is made here.
    if (!m_pClient) {
        m_pClient.reset(new HttpGetFile);
        m_pRelay = Toolkit::smart_ptr<Relay, Toolkit::smart_ptr_policy>(new Relay(this));
        m_pClient->AddListener(HttpGetFileEventPtr(m_pRelay));
    }
    m_bInitialised = true;
    return true;
}

void HttpGet::CheckVersion(bool compare)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bCompareVersion = compare;
}

// A refused address changes nothing: the old address and the update found there both stay.
void HttpGet::ChangeUrl(const TString<wchar_t>& baseUrl)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!IsUsableUpdateUrl(baseUrl)) {
        KX_LOG_ERROR("HttpGet::ChangeUrl(): no usable https update address: the address stays");
        return;
    }
    m_strBaseUrl = baseUrl;
    // Nothing of the other server's update stays, a stopped download
    // neither.
    m_Found = Found();
    m_bUpdateAvailable = false;
    m_bDownloadAborted = false;
}

// Call with m_Mutex released. A listener may well ask GetStats or SetStep from inside its
// callback, and both take that mutex, which is not recursive.
void HttpGet::Report(LiveUpdateStep step, LiveUpdateStatus status)
{
    bool cancel = false;
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("HttpGet listener", [&] { listener->OnDownloadProgress(step, status, cancel); });
    });
}

void HttpGet::SetStep(LiveUpdateStep step)
{
    bool initialised = false;
    bool found = false;
    {
        // The state is copied out so that the lock is free again before the first Report.
        std::lock_guard<std::mutex> lock(m_Mutex);
        initialised = m_bInitialised && m_pClient;
        found = !m_Found.name.empty();
    }
    if (!initialised) {
        Report(step, StatusConfigError);
        return;
    }
    switch (step) {
    case StepCheck:
    case StepAutoCheck: {
        // A download being stopped (a server switch) ends soon: the check
        // runs then instead of being refused as busy and never run.
        bool busy = false;
        bool deferred = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bRunning) {
                deferred = m_bStopping;
                busy = !m_bStopping;
                // Only one check can wait, so a later request replaces an earlier one. OnTransfer
                // picks it up when the stopped download ends.
                if (deferred)
                    m_eCheckAfterStop = step;
            }
        }
        if (busy)
            Report(step, StatusBusy);
        if (busy || deferred)
            return;
        m_eStep = step;
        StartCheck(step);
        return;
    }
    case StepStart:
    case StepResume:
        if (m_bRunning) {
            Report(step, StatusBusy);
            return;
        }
        m_eStep = step;
        m_bDownloadAborted = false;
        // With an update already found this is only an approval: StatusOk goes out and no byte is
        // fetched until StepDownload is asked. Otherwise the descriptor is fetched first and its
        // result is reported under this same step, so the listener sees a start or resume
        // answered, not a check.
        if (found)
            Report(step, StatusOk);
        else
            StartCheck(step);
        return;
    case StepDownload:
        m_eStep = step;
        StartTransfer();
        return;
    default:
        m_eStep = step;
        return;
    }
}

// The step is remembered in m_eDescriptorStep because the result arrives later on another thread,
// and OnTransfer needs to know which request it answers.
void HttpGet::StartCheck(LiveUpdateStep step)
{
    unsigned int id = 0;
    {
        // Held until the id is stored. The transfer thread could finish first, and OnTransfer,
        // which takes this lock, would then not recognise the id and would drop the result. The
        // call below only queues the job, so the wait is short.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_eDescriptorStep = step;
        if (m_pClient)
            id = m_pClient->DownloadDescription(m_strBaseUrl, m_strFolder, m_strScript);
        m_uDescriptorId = id;
    }
    // Zero means that there is no client or that it takes no more jobs. No end report will follow,
    // so the failure is told here.
    if (id == 0)
        Report(step, StatusConfigError);
}

// The slash is added only when missing: "/data/up" and "/data/up/" both give "/data/up/#started"
// for the started record.
TString<wchar_t> HttpGet::InFolder(const TString<wchar_t>& name) const
{
    TString<wchar_t> path = m_strFolder;
    if (path.empty() || path[path.size() - 1] != L'/')
        path += L"/";
    return path + name;
}

TString<wchar_t> HttpGet::PackagePath(const Found& found) const
{
    return InFolder(LocalNameOf(found.name));
}

// Used for the server's descriptor and for the local record alike. An empty name or SHA-256 passes
// here, and ReadDescriptor tests those itself. On false `found` may be partly filled, so callers
// must not use it.
bool HttpGet::ReadFound(const KeyValueMap& pairs, Found& found)
{
    found.version = Value(pairs, L"version");
    found.name = Value(pairs, L"name");
    found.check.sha256 = Value(pairs, L"sha256");
    const bool counts =
        ParseCount(Value(pairs, L"size"), found.check.size) && ParseCount(Value(pairs, L"crc"), found.check.crc);
    // A CRC-32 has 32 bits, so 4294967295 is the largest value accepted; a size of 0 is refused.
    return !found.version.empty() && counts && found.check.size != 0 && found.check.crc <= 0xffffffffull;
}

// Every field has to agree, since bytes of two different packages must not end up in one file. The
// digest may differ in letter case. Without a record `started` has an empty name, which matches
// nothing, so a part of unknown origin is not continued.
bool HttpGet::IsSamePackage(const Found& started, const Found& found)
{
    return !started.name.empty() && started.name == found.name && started.check.size == found.check.size &&
           started.check.crc == found.check.crc && started.check.sha256.compareNoCase(found.check.sha256) == 0 &&
           Toolkit::Version(started.version).CompareVersion(found.version) == 0;
}

TString<wchar_t> HttpGet::StartedRecordPath() const
{
    return InFolder(c_szStartedRecord);
}

HttpGet::Found HttpGet::ReadStarted() const
{
    KeyValueMap pairs;
    Found started;
    // A damaged record counts as none: a fresh Found is returned instead of the half-filled one.
    if (!ReadKeyValueFile(StartedRecordPath(), pairs) || !ReadFound(pairs, started))
        return Found();
    return started;
}

// Written as key#value lines with the keys and decimal counts that ReadFound expects; a change to
// one side has to be made on the other too.
void HttpGet::WriteStarted(const Found& found) const
{
    const TString<wchar_t> text = L"version#" + found.version + L"\nname#" + found.name + L"\nsize#" +
                                  TString<wchar_t>(std::to_wstring(found.check.size).c_str()) + L"\ncrc#" +
                                  TString<wchar_t>(std::to_wstring(found.check.crc).c_str()) + L"\nsha256#" +
                                  found.check.sha256 + L"\n";
    // Without it a later check finds no match and starts the package again.
    if (!Toolkit::PrivateFolder::WriteFile(StartedRecordPath(), Toolkit::UTF8::ToUTF8(text)))
        KX_LOG_WARNING("HttpGet: the record of the started package could not be written");
}

// Results of unlink are not looked at: a file that is already gone is the wanted state.
void HttpGet::RemovePart(const TString<wchar_t>& local, const TString<wchar_t>& record)
{
    unlink(Toolkit::UTF8::ToUTF8(local + L".part").c_str());
    RemoveRecord(record);
}

void HttpGet::RemoveRecord(const TString<wchar_t>& record)
{
    unlink(Toolkit::UTF8::ToUTF8(record).c_str());
}

// The checks run from form to content: readable text, usable fields, acceptable name, digest,
// size. The first two failures give StatusUnreadable, the others StatusRefused. The name is tested
// before the caller builds a path from it.
LiveUpdateStatus HttpGet::ReadDescriptor(const TString<wchar_t>& path, Found& found)
{
    KeyValueMap pairs;
    const bool read = ReadKeyValueFile(path, pairs);
    // The descriptor is deleted whether or not it could be read, so no old answer lies in the
    // folder for the next check.
    unlink(Toolkit::UTF8::ToUTF8(path).c_str());
    if (!read) {
        KX_LOG_ERROR("HttpGet: the update descriptor could not be read");
        return StatusUnreadable;
    }
    if (!ReadFound(pairs, found)) {
        KX_LOG_ERROR("HttpGet: the update descriptor lacks a version, a size or a CRC");
        return StatusUnreadable;
    }
    if (!IsSafeServerName(found.name)) {
        KX_LOG_ERROR("HttpGet: refused package name [" << found.name << "]");
        return StatusRefused;
    }
    if (!IsSha256Text(found.check.sha256)) {
        KX_LOG_ERROR("HttpGet: refused package [" << found.name << "] without its sha256");
        return StatusRefused;
    }
    const unsigned long long bound = Toolkit::UpdatePackageBound::MaxPackageSize();
    if (found.check.size > bound) {
        KX_LOG_ERROR("HttpGet: refused package [" << found.name << "] of " << found.check.size << " bytes, over the "
                                                  << bound << " allowed");
        return StatusRefused;
    }
    return StatusOk;
}

// Runs without the lock on entry, takes it for the decision, and reports last, so that a listener
// told of StatusOk already finds m_Found and m_bUpdateAvailable set. An aborted fetch ends
// silently and leaves the earlier result in place.
void HttpGet::OnDescriptor(LiveUpdateStep step, const DownloadInfos& infos, const TString<wchar_t>& path)
{
    if (infos.m_nState == DownloadInfos::c_nStateAborted)
        return;
    if (infos.m_nState != DownloadInfos::c_nStateCompleted) {
        Report(step, DownloadInfos::IsConnectionError(infos.m_nErrorCode) ? StatusNoServer : StatusUnreadable);
        return;
    }
    Found found;
    LiveUpdateStatus status = ReadDescriptor(path, found);
    bool compare = true;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        compare = m_bCompareVersion;
    }
    // Zero means the same version and a positive result a newer one installed; neither is offered.
    // CheckVersion(false) skips this test, which lets an equal or older package through.
    if (status == StatusOk && compare && Toolkit::Version::GetCurrent().CompareVersion(found.version) >= 0) {
        KX_LOG_INFO("HttpGet: version " << found.version << " is not newer");
        status = StatusUpToDate;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (status == StatusOk) {
            const TString<wchar_t> local = PackagePath(found);
            // A part continues only the package it was started for: another
            // one under that name would be joined to it by a Range request.
            if (Toolkit::PrivateFolder::FileSize(local + L".part") > 0 && !IsSamePackage(ReadStarted(), found)) {
                KX_LOG_INFO("HttpGet: the part of [" << found.name << "] was started for another package: removed");
                RemovePart(local, StartedRecordPath());
            }
            // Asked again because the part may just have been removed. Without a part, a file
            // under the final name counts. For a package of 1000 bytes, a part of 400 gives 400,
            // and a file of 1200 is shown as 1000.
            unsigned long long here = Toolkit::PrivateFolder::FileSize(local + L".part");
            if (here == 0)
                here = Toolkit::PrivateFolder::FileSize(local);
            m_u64Downloaded = here < found.check.size ? here : found.check.size;
            m_Found = found;
        } else {
            // Whatever an earlier check found is dropped, so StepDownload cannot fetch a package
            // that the latest answer did not offer.
            m_Found = Found();
            m_u64Downloaded = 0;
        }
        m_bUpdateAvailable = status == StatusOk;
    }
    Report(step, status);
}

// A single Report after the lock covers both failures: nothing found, and a client that took no
// job. In either case id is still 0.
void HttpGet::StartTransfer()
{
    unsigned int id = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Found.name.empty() || !m_pClient) {
            KX_LOG_ERROR("HttpGet: no update to download");
        } else {
            // A start after a cut, a stall or a restart continues the part
            // as a resume does (the user's retry is a start): only a part
            // of another package, or one as long as the package or longer,
            // is fetched again.
            const TString<wchar_t> local = PackagePath(m_Found);
            if (Toolkit::PrivateFolder::FileSize(local + L".part") > 0 && !IsSamePackage(ReadStarted(), m_Found)) {
                KX_LOG_INFO("HttpGet: the part of [" << m_Found.name << "] was started for another package: removed");
                RemovePart(local, StartedRecordPath());
            }
            const unsigned long long part = Toolkit::PrivateFolder::FileSize(local + L".part");
            // For a package of 1000 bytes, a part of 400 is resumed and counting starts at 400. A
            // part of 1000 or more leaves nothing to ask the server for, so the download starts
            // again from 0, as it does when Init was called with resume false.
            const bool resume = m_bResume && part > 0 && part < m_Found.check.size;
            m_u64Downloaded = resume ? part : 0;
            m_eDownloadEnd = EndNone;
            m_bDiscardOnStop = false;
            m_bStopping = false;
            // Where it goes, kept: a server switch clears what was found
            // before a stopped download's end comes back.
            m_strRunningPackage = PackagePath(m_Found);
            // Written before the transfer is queued, so that a part left behind by a crash can be
            // matched after the restart.
            WriteStarted(m_Found);
            m_bRunning = true;
            // The lock is still held here for the same reason as in StartCheck: the end report
            // must find m_uPackageId already set.
            id = m_pClient->DownloadUpdate(m_strBaseUrl, m_strFolder, m_Found.name, resume, m_Found.check);
            m_uPackageId = id;
            if (id == 0)
                m_bRunning = false;
        }
    }
    if (id == 0)
        Report(StepDownload, StatusFailed);
}

// Sorts the client's reports by transfer id. State is changed and paths are built under the lock,
// then the work that may call listeners is done after it.
void HttpGet::OnTransfer(const DownloadInfos& infos)
{
    LiveUpdateStep descriptorStep = StepNone;
    bool package = false;
    bool discard = false;
    LiveUpdateStep checkAfter = StepNone;
    TString<wchar_t> local;
    TString<wchar_t> record;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Both stored ids are 0 while nothing is awaited, so a report with id 0 has to be kept
        // from matching them.
        if (infos.m_uTransferId != 0 && infos.m_uTransferId == m_uDescriptorId) {
            if (infos.m_nState == DownloadInfos::c_nStateDownloading)
                return;
            // Cleared at the end report, so a second report for the same transfer falls through to
            // the last branch and is ignored.
            m_uDescriptorId = 0;
            descriptorStep = m_eDescriptorStep;
            local = InFolder(LocalNameOf(m_strScript));
        } else if (infos.m_uTransferId != 0 && infos.m_uTransferId == m_uPackageId) {
            // Progress is only stored. Listeners hear of it when OnDownload is called, which keeps
            // the pace of their updates in the caller's hands.
            m_u64Downloaded = infos.m_u64Received;
            if (infos.m_nState == DownloadInfos::c_nStateDownloading)
                return;
            m_uPackageId = 0;
            m_bRunning = false;
            m_bStopping = false;
            // Taken and cleared in one step under the lock, so a waiting check runs once.
            checkAfter = m_eCheckAfterStop;
            m_eCheckAfterStop = StepNone;
            package = true;
            discard = m_bDiscardOnStop;
            local = m_strRunningPackage;
            record = StartedRecordPath();
        } else {
            return;
        }
    }
    if (descriptorStep != StepNone) {
        OnDescriptor(descriptorStep, infos, local);
        return;
    }
    if (!package)
        return;
    // The stop is reported before the waiting check starts, so listeners get the two results in
    // that order.
    ReportTransferEnd(infos, discard, local, record);
    if (checkAfter != StepNone) {
        m_eStep = checkAfter;
        StartCheck(checkAfter);
    }
}

// Counters and m_eDownloadEnd are set before each Report, because a listener may read GetStats or
// GetDownloadEnd inside its callback.
void HttpGet::ReportTransferEnd(const DownloadInfos& infos, bool discard, const TString<wchar_t>& local,
                                const TString<wchar_t>& record)
{
    // The record lives as long as the part it describes.
    switch (infos.m_nState) {
    case DownloadInfos::c_nStateCompleted:
        RemoveRecord(record);
        m_eDownloadEnd = EndNone;
        Report(StepDownload, StatusOk);
        return;
    case DownloadInfos::c_nStateAborted:
        // A plain pause leaves part and record in the folder, and the next StartTransfer continues
        // from them. Only an abandoned download loses both.
        if (discard) {
            RemovePart(local, record);
            m_u64Downloaded = 0;
        }
        m_eDownloadEnd = EndNone;
        Report(StepDownload, StatusStopped);
        return;
    default:
        // The part and its record stay after a connection error, so a retry can resume. With an
        // HTTP status of 206 and then a lost connection the end is EndCut; with status 0 no answer
        // came and it is EndUnreached.
        if (DownloadInfos::IsConnectionError(infos.m_nErrorCode)) {
            // An answer came: the server was reached and the transfer cut.
            m_eDownloadEnd = infos.m_nHttpStatus != 0 ? EndCut : EndUnreached;
            Report(StepDownload, StatusNoServer);
        } else {
            RemoveRecord(record);
            m_u64Downloaded = 0;
            m_eDownloadEnd = infos.m_nErrorCode == DownloadInfos::c_nErrorVerification ? EndMismatch : EndFailed;
            Report(StepDownload, StatusFailed);
        }
        return;
    }
}

// Reads only atomics, so a timer can call it often without waiting for the lock. It reports on the
// calling thread.
void HttpGet::OnDownload()
{
    if (!m_bRunning || m_eStep != StepDownload)
        return;
    Report(StepDownload, StatusProgress);
}

bool HttpGet::IsDownloadRunning()
{
    return m_bRunning;
}

// Asks for the end and may return before it has come: a transfer already under way ends on its own
// thread, and m_bRunning stays true until OnTransfer sees that. `byUser` is only logged.
void HttpGet::StopDownload(bool abandon, bool byUser)
{
    KX_LOG_INFO("HttpGet::StopDownload(" << abandon << ", " << byUser << ")");
    HttpGetFile* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_bRunning) {
            // Cancelling after a pause or a cut: no transfer is there to report an end, so the
            // leftover part is deleted here.
            if (abandon && !m_Found.name.empty()) {
                RemovePart(PackagePath(m_Found), StartedRecordPath());
                m_u64Downloaded = 0;
            }
            return;
        }
        // The three flags have to be set before PauseDownload, since the end report may arrive
        // during that call and reads m_bDiscardOnStop.
        m_bDownloadAborted = true;
        m_bDiscardOnStop = abandon;
        m_bStopping = true;
        client = m_pClient.get();
    }
    // Outside the lock: the client reports a queued transfer's end on
    // this thread, and that report takes it.
    if (client)
        client->PauseDownload();
}

void HttpGet::ResetDownload()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bDownloadAborted = false;
}

void HttpGet::ResetVersionNumber()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The name stays, and SetStep goes by the name, so the update still counts as found.
    m_Found.version.clear();
}

void HttpGet::GetStats(unsigned long long& size, unsigned long long& downloaded, unsigned long long& spare)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    size = m_Found.check.size;
    downloaded = m_u64Downloaded;
    spare = 0;
}

// Gives the local name the package has in the folder, not the name on the server; empty when
// nothing is found.
void HttpGet::GetUpdateFileName(TString<wchar_t>& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    name = m_Found.name.empty() ? TString<wchar_t>() : LocalNameOf(m_Found.name);
}

void HttpGet::GetFullPathUpdateFile(TString<wchar_t>& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    path = m_Found.name.empty() ? TString<wchar_t>() : PackagePath(m_Found);
}

TString<wchar_t> HttpGet::GetUpdateSha256()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Found.check.sha256;
}

TString<wchar_t> HttpGet::GetVersion()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Found.version;
}

// Can be called more than once: the second time there is no client left to end. Do not call it
// from a listener on the transfer thread, because it waits for that thread to finish.
void HttpGet::Release()
{
    std::unique_ptr<HttpGetFile> client;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Taken out under the lock but ended outside it. The transfer thread may be waiting for
        // m_Mutex in OnTransfer, and joining it with the lock held would block both for good.
        client.swap(m_pClient);
        m_bInitialised = false;
        m_bStopping = false;
        // Ending the client can still bring an end report; with the waiting check cleared, that
        // report starts nothing new.
        m_eCheckAfterStop = StepNone;
    }
    if (client)
        client->ReleaseClient();
    client.reset();
    // Only now is the relay cut off: the thread that used its pointer has ended.
    if (m_pRelay)
        m_pRelay->m_pOwner = nullptr;
    m_bRunning = false;
}

} // namespace WebClient
