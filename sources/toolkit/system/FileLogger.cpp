#include "toolkit/system/FileLogger.h"

#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadName.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/filename.h>

#include <unistd.h>

namespace Toolkit {

const TString<wchar_t> FileLogger::c_strTickSeparator(L"-");
const TString<wchar_t> FileLogger::c_strLogExtension(L".kxlog");
// The file is truncated at start; it is opened for writing only.
const TString<wchar_t> FileLogger::c_strOpenMode(L"w");

namespace {

const unsigned int c_uRetryMs = 10;

} // namespace

FileLogger::FileLogger(LogSeverity level, const TString<wchar_t>& name, unsigned int maxBytes)
    : ILogger(level),
      m_QueueLock(false),
      m_pDataEvent(new EventObject(true, false)),
      m_pStopEvent(new EventObject(false, false)),
      m_strName(name),
      m_nFile(-1),
      m_uMaxBytes(maxBytes)
{
    if (m_strName.empty()) {
        smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
        if (paths)
            m_strName = paths->m_strExecutableName;
    }
    Run();
}

FileLogger::~FileLogger()
{
    // The writer wakes on the data event: it writes what is queued and ends.
    m_pStopEvent->Signal();
    m_pDataEvent->Signal();
    Wait();
    if (m_nFile != -1) {
        close(m_nFile);
        m_nFile = -1;
    }
}

void FileLogger::Write(const TString<wchar_t>& piece)
{
    {
        MutexLocker lock(m_QueueLock);
        m_Queue.push_back(piece);
    }
    m_pDataEvent->Signal();
}

bool FileLogger::Flush(unsigned int timeoutMs)
{
    // A piece leaves the queue once written.
    std::unique_lock<std::mutex> lock(m_DrainLock);
    return m_Drained.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        MutexLocker queue(m_QueueLock);
        return m_Queue.empty();
    });
}

TString<wchar_t> FileLogger::GetFilePath()
{
    MutexLocker lock(m_QueueLock);
    return m_strFilePath;
}

int FileLogger::OpenLogFile(const TString<wchar_t>& path)
{
    const TString<char> file = UTF8::ToUTF8(path);
    // The previous run's log of this user goes; anything else at the name
    // (a link, a folder, a file of another user) stays and is not used.
    const detail::EntryState state = detail::InspectEntry(file);
    if (state == detail::EntryState::OwnFile)
        unlink(file.c_str());
    else if (state != detail::EntryState::Missing)
        return -1;
    return detail::CreatePrivateFile(file);
}

int FileLogger::DoWork()
{
    Toolkit::NameThisThread("kx-logger");
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    TString<wchar_t> folder, separator(L"/");
    if (paths) {
        folder = paths->GetUserTempDir();
        separator = paths->m_strPathSeparator;
    } else {
        // Without the program's folders the log still belongs in the user's
        // temporary folder, never at the file-system root.
        folder = detail::GetUserRuntimeDir();
        if (folder.empty())
            folder = TString<wchar_t>(wxFileName::GetTempDir().wc_str());
    }
    paths = nullptr;

    TString<wchar_t> path = folder + separator + m_strName + c_strLogExtension;
    int fd = OpenLogFile(path);
    while (fd == -1) {
        if (m_pStopEvent->Wait(c_uRetryMs))
            return 1;
        path = folder + separator + m_strName + c_strTickSeparator + ILogger::GetTime() + c_strLogExtension;
        fd = OpenLogFile(path);
    }
    {
        MutexLocker lock(m_QueueLock);
        m_nFile = fd;
        m_strFilePath = path;
    }

    for (;;) {
        // Woken by a piece or by the stop (which signals data too); an idle
        // log costs no wake-ups.
        m_pDataEvent->Wait(c_uWaitForever);
        const bool stop = m_pStopEvent->Wait(0);

        {
            // The disk is written outside the lock, so producers never wait
            // for it.
            MutexLocker lock(m_QueueLock);
            while (!m_Queue.empty()) {
                const TString<wchar_t> piece(m_Queue.front());
                m_QueueLock.Unlock();
                const TString<char> bytes = UTF8::ToUTF8(piece);
                // A piece that cannot be written is dropped like one written.
                detail::WriteAll(fd, bytes.data(), bytes.size());
                m_QueueLock.Lock(c_uWaitForever);
                m_Queue.pop_front();
            }
        }
        {
            // Taken so that a Flush between its test and its wait hears it.
            std::lock_guard<std::mutex> drain(m_DrainLock);
        }
        m_Drained.notify_all();
        // Wrapping overwrites the file from its start; older text beyond
        // the new write position stays until it is overwritten.
        const off_t offset = lseek(fd, 0, SEEK_CUR);
        if (offset >= 0 && static_cast<unsigned long long>(offset) >= m_uMaxBytes)
            lseek(fd, 0, SEEK_SET);
        if (stop)
            break;
    }
    return 0;
}

} // namespace Toolkit
