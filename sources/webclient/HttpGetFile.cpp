/*
 * Runs descriptor and package transfers one after another on a single thread of its own and
 * reports their progress and end to listeners. Queue numbers a request and wakes the thread,
 * RunJobs takes the requests in order, and PauseDownload stops the current one and drops the rest.
 * m_Mutex guards the queue, the running job and the released flag, and is not held while listeners
 * are called. ReleaseClient ends the thread for good; later requests get id 0.
 */
#include "webclient/HttpGetFile.h"

#include "webclient/FileDigest.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/ThreadName.h"

#include <chrono>

namespace WebClient {

Toolkit::smart_ptr<HttpGetFile, Toolkit::smart_ptr_policy>* HttpGetFile::s_pInstance = nullptr;

// Shared by the queue, the running thread and a waiting caller, so it lives until the last of them
// lets go. `end` is filled before `done` is signalled, and a waiter reads it only after that.
struct HttpGetFile::Job
{
    Job(const TransferRequest& request, unsigned int id) : transfer(request, id), id(id), done(false, false) {}
    FileTransfer transfer;
    unsigned int id;
    Toolkit::EventObject done;
    DownloadInfos end;
    bool descriptor = false;
};

class HttpGetFile::TransferThread : public Toolkit::Thread
{
public:
    explicit TransferThread(HttpGetFile& client) : m_Client(client) {}
    ~TransferThread() override { Wait(); }

protected:
    int DoWork() override
    {
        Toolkit::NameThisThread("kx-http");
        m_Client.RunJobs();
        return 0;
    }

private:
    HttpGetFile& m_Client;
};

HttpGetFile::HttpGetFile() : m_uNextId(1), m_bReleased(false), m_bLastPackageAnswered(false), m_Wake(true, false)
{
    m_pThread.reset(new TransferThread(*this));
    // If the thread cannot start, the client counts as released, so requests are refused instead
    // of lying in a queue that nobody serves.
    if (!m_pThread->Run()) {
        KX_LOG_ERROR("Unable to start the download thread");
        m_bReleased = true;
    }
}

HttpGetFile::~HttpGetFile()
{
    ReleaseClient();
}

unsigned int HttpGetFile::Queue(const TransferRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bReleased)
        return 0;
    const unsigned int id = m_uNextId++;
    // Zero means "refused" to callers, so the counter skips it: after 4294967295 the next id is 1.
    if (m_uNextId == 0)
        m_uNextId = 1;
    JobPtr job(new Job(request, id));
    job->descriptor = request.kind == TransferRequest::Descriptor;
    // Only descriptors can be waited for by id, so packages are not entered here.
    if (job->descriptor)
        m_Jobs[id] = job;
    m_Queue.push_back(job);
    m_Wake.Signal();
    return id;
}

unsigned int HttpGetFile::DownloadDescription(const TString<wchar_t>& url, const TString<wchar_t>& folder,
                                              const TString<wchar_t>& name)
{
    TransferRequest request;
    request.kind = TransferRequest::Descriptor;
    request.baseUrl = url;
    request.folder = folder;
    request.name = name;
    return Queue(request);
}

unsigned int HttpGetFile::DownloadUpdate(const TString<wchar_t>& url, const TString<wchar_t>& folder,
                                         const TString<wchar_t>& relativeUrl, bool resume,
                                         const PackageCheck& expected)
{
    TransferRequest request;
    request.kind = TransferRequest::Package;
    request.baseUrl = url;
    request.folder = folder;
    request.name = relativeUrl;
    request.resume = resume;
    request.package = expected;
    return Queue(request);
}

// Blocks the caller until the descriptor's transfer ends. An id can be waited for once, since it
// is erased afterwards; an unknown or package id gives false at once. `end` is filled for a failed
// transfer too, `path` only for a completed one. Not for the transfer thread, which would wait for
// itself.
bool HttpGetFile::WaitingDownloadDescriptionCompleted(unsigned int id, TString<wchar_t>& path, DownloadInfos* end)
{
    JobPtr job;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = m_Jobs.find(id);
        if (it == m_Jobs.end())
            return false;
        job = it->second;
    }
    // Each transfer ahead and this one are bounded; this bound only keeps a
    // fault of that from holding the caller for ever.
    const bool ended = job->done.Wait(30 * 60 * 1000);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs.erase(id);
    }
    if (!ended) {
        job->transfer.Stop();
        return false;
    }
    if (end)
        *end = job->end;
    if (job->end.m_nState != DownloadInfos::c_nStateCompleted)
        return false;
    path = job->transfer.LocalPath();
    return true;
}

// The running job is only asked to stop, and RunJobs reports its end later. Queued jobs never
// reach RunJobs, so their aborted end is reported here, on the calling thread. Returns false when
// there was nothing to stop.
bool HttpGetFile::PauseDownload()
{
    std::deque<JobPtr> dropped;
    bool any = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        dropped.swap(m_Queue);
        if (m_pRunning) {
            m_pRunning->transfer.Stop();
            any = true;
        }
    }
    for (const JobPtr& job : dropped) {
        any = true;
        job->end.m_uTransferId = job->id;
        job->end.m_nState = DownloadInfos::c_nStateAborted;
        job->end.m_strFileName = job->transfer.LocalPath();
        Report(job->end);
        job->done.Signal();
    }
    return any;
}

bool HttpGetFile::WasLastPackageAnswered() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bLastPackageAnswered;
}

bool HttpGetFile::CheckCRC(const TString<wchar_t>& path, unsigned long long crc) const
{
    return FileMatches(path, 0, crc, TString<wchar_t>());
}

bool HttpGetFile::CheckPackage(const TString<wchar_t>& path, const PackageCheck& expected) const
{
    // Without a digest the answer is false and the file is not looked at.
    return !expected.sha256.empty() && FileMatches(path, expected.size, expected.crc, expected.sha256);
}

void HttpGetFile::ReleaseClient()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bReleased && !m_pThread)
            return;
        // Set before PauseDownload empties the queue; the other way round, a request could slip in
        // between and the wait below would last for its whole transfer.
        m_bReleased = true;
        m_Wake.Signal();
    }
    PauseDownload();
    if (m_pThread) {
        // Waited for without the lock, which RunJobs needs in order to finish.
        m_pThread->Wait();
        m_pThread.reset();
    }
}

void HttpGetFile::Report(const DownloadInfos& infos)
{
    // The listeners share one copy, so one that keeps it is not affected when the job's own record
    // changes.
    DownloadInfosPtr copy(new DownloadInfos(infos));
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("OnDownloadProgress", [&] { listener->OnDownloadProgress(copy); });
    });
}

void HttpGetFile::RunJobs()
{
    for (;;) {
        JobPtr job;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bReleased && m_Queue.empty())
                return;
            if (!m_Queue.empty()) {
                job = m_Queue.front();
                m_Queue.pop_front();
                // Leaving the queue and becoming the running job happen under one lock, so
                // PauseDownload finds a job in one place or the other.
                m_pRunning = job;
            }
        }
        if (!job) {
            m_Wake.Wait(Toolkit::c_uWaitForever);
            continue;
        }
        job->end = job->transfer.Run([&](const DownloadInfos& infos) { Report(infos); });
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_pRunning.reset();
            // Stored before the end is reported, so a listener can ask WasLastPackageAnswered in
            // its callback. A descriptor leaves the value alone.
            if (!job->descriptor)
                m_bLastPackageAnswered = job->end.m_nHttpStatus != 0;
        }
        Report(job->end);
        job->done.Signal();
    }
}

} // namespace WebClient
