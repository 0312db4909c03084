// HttpGetFile: the download client of live update: descriptors and
// packages of the update server fetched into local folders (FileTransfer
// says how each transfer is bounded and checked), one transfer at a time
// on the client's own transfer thread, in the order asked. Each request
// gets a transfer id (never 0) that every report about it carries, so a
// listener takes only its own transfers' reports.
//
// Threads: requests, waits and PauseDownload from any thread; reports
// (HttpGetFileEvent::OnDownloadProgress) on the transfer thread, under the
// listener list's lock, each listener's exception logged and stopped
// there. A caller of WaitingDownloadDescriptionCompleted must not hold
// anything a listener takes.
//
// One object per process, held in s_pInstance (the live-update controller
// makes it); ReleaseClient ends its thread.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/Thread.h"
#include "webclient/DownloadInfos.h"
#include "webclient/FileTransfer.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace WebClient {

class KX_EXPORT HttpGetFile : public Toolkit::EventNotifier<HttpGetFileEvent>
{
public:
    HttpGetFile();
    virtual ~HttpGetFile();

    // Queues the fetch of the descriptor `name` (relative to `url`) into
    // `folder`. The transfer id, 0 when nothing was queued (the client is
    // released).
    unsigned int DownloadDescription(const TString<wchar_t>& url, const TString<wchar_t>& folder,
                                     const TString<wchar_t>& name);
    // Blocks until the transfer `id` has ended (bounded: the transfer is).
    // True when the file arrived, with its local path in `path`; `end`
    // receives the final report when given.
    bool WaitingDownloadDescriptionCompleted(unsigned int id, TString<wchar_t>& path, DownloadInfos* end = nullptr);
    // Queues the fetch of the package `relativeUrl` into `folder`, which
    // must come out as `expected` says; with `resume` a part file of an
    // earlier transfer is continued. The transfer id, 0 when nothing was
    // queued. Its end comes as a report.
    unsigned int DownloadUpdate(const TString<wchar_t>& url, const TString<wchar_t>& folder,
                                const TString<wchar_t>& relativeUrl, bool resume, const PackageCheck& expected);
    // Ends the running transfer and every queued one (reported aborted); a
    // package's part file stays for a later resume. True when a transfer
    // was running or queued.
    bool PauseDownload();
    // The last package transfer that ended had an answer of the server
    // (a cut one was reached, not one that never was). Any thread.
    bool WasLastPackageAnswered() const;
    // The CRC-32 of the regular file at `path` equals `crc`.
    bool CheckCRC(const TString<wchar_t>& path, unsigned long long crc) const;
    // Size, CRC-32 and SHA-256 of the regular file at `path` as described.
    bool CheckPackage(const TString<wchar_t>& path, const PackageCheck& expected) const;
    // Ends every transfer and the transfer thread; requests are refused
    // from then on.
    void ReleaseClient();

    static Toolkit::smart_ptr<HttpGetFile, Toolkit::smart_ptr_policy>* s_pInstance;

    HttpGetFile(const HttpGetFile&) = delete;
    HttpGetFile& operator=(const HttpGetFile&) = delete;

private:
    struct Job;
    typedef std::shared_ptr<Job> JobPtr;
    class TransferThread;

    unsigned int Queue(const TransferRequest& request);
    void RunJobs();
    void Report(const DownloadInfos& infos);

    mutable std::mutex m_Mutex; // guards the queue, the job table, the running job and the flags
    std::deque<JobPtr> m_Queue;
    std::map<unsigned int, JobPtr> m_Jobs; // jobs someone may still wait for
    JobPtr m_pRunning;
    unsigned int m_uNextId;
    bool m_bReleased;
    bool m_bLastPackageAnswered;
    Toolkit::EventObject m_Wake;
    std::unique_ptr<TransferThread> m_pThread;
};

} // namespace WebClient
