// FileLogger: the program's process logger. Log statements on any thread
// only queue their text; a writer thread of the logger's own appends it to
// one file in the user's run-time folder (PathManager::GetUserTempDir),
// named after the program with ".kxlog", and wraps to the file's start
// once it has grown to the size limit.
//
// The file is per user in a folder others may write to: it is created anew
// (the previous run's log of this user is removed first) exclusively with
// mode 0600, never through a link and never over another user's entry.
// When that name cannot be used, "<name>-<HH:MM:SS.mmm>.kxlog" is tried
// every 10 ms until one can.
//
// The program folders singleton (PathManager) must exist while the logger
// lives. Secrets never reach the log: statements pass them as
// Toolkit::Masked (ILogger.h).
#pragma once

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Toolkit {

class KX_EXPORT FileLogger : public ILogger, private Thread
{
public:
    // An empty name stands for the executable's name. Starts the writer.
    FileLogger(LogSeverity level, const TString<wchar_t>& name, unsigned int maxBytes);
    // Writes out everything queued, closes the file and joins the writer
    // (returns as soon as what was queued is written).
    virtual ~FileLogger();

    // Queues the piece; any thread.
    virtual void Write(const TString<wchar_t>& piece);
    // Waits until the writer has written out what is queued (or has no
    // file to write to yet: false then, at the bound).
    virtual bool Flush(unsigned int timeoutMs);

    // The path of the file being written; empty until the writer has
    // opened one.
    TString<wchar_t> GetFilePath();

    static const TString<wchar_t> c_strTickSeparator;
    static const TString<wchar_t> c_strLogExtension;
    static const TString<wchar_t> c_strOpenMode;

protected:
    virtual int DoWork();

private:
    // Opens `path` as this run's log; -1 when the name cannot be used.
    static int OpenLogFile(const TString<wchar_t>& path);

    std::deque<TString<wchar_t>> m_Queue;
    // Told by the writer each time it has emptied the queue.
    std::mutex m_DrainLock;
    std::condition_variable m_Drained;
    Mutex m_QueueLock;
    smart_ptr<EventObject, smart_ptr_policy> m_pDataEvent;
    smart_ptr<EventObject, smart_ptr_policy> m_pStopEvent;
    TString<wchar_t> m_strName;
    // Written by the writer thread only; the path is also read by
    // GetFilePath under the queue lock.
    int m_nFile;
    TString<wchar_t> m_strFilePath;
    unsigned int m_uMaxBytes;
};

} // namespace Toolkit
