// TransferProgress: what an upgrader knows of its own transfers and of its
// progress: the status and the three values GetProgress returns, kept
// consistent under one lock (the download worker or the flash's progress
// thread reads them while the client's transfer thread or a flash writes
// them), and the one transfer the upgrader follows. The download client
// sends every transfer's reports to every listener: a report of another
// transfer (another upgrader's descriptor, an older transfer of this one)
// changes nothing here.
//
// Threads: Follow on the upgrader's worker thread, OnReport on the
// client's transfer thread, the rest anywhere. Follow holds the lock while
// the request is queued, so the first report of the new transfer waits
// until its id is known.
#pragma once

#include "liveupdate/LiveUpdatePlugin.h"

#include "toolkit/core/Export.h"
#include "webclient/DownloadInfos.h"

#include <mutex>

namespace LiveUpdateLib {

class KX_EXPORT TransferProgress
{
public:
    explicit TransferProgress(const char* owner);

    ProgressStatus Get(unsigned long long& first, unsigned long long& total, unsigned long long& value) const;
    ProgressStatus GetStatus() const;
    void SetStatus(ProgressStatus status);
    void Set(ProgressStatus status, unsigned long long first, unsigned long long total, unsigned long long value);
    // The current value alone (a flash's percentage).
    void SetValue(unsigned long long value);

    // Starts following the transfer that `start` queues (it returns the
    // transfer id, 0 when none). `checking`: a descriptor of a check, whose
    // end leaves the status alone. The id.
    template <class Start>
    unsigned int Follow(bool checking, Start start)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bChecking = checking;
        m_bEnded = false;
        m_uTransfer = start();
        if (m_uTransfer == 0)
            m_bEnded = true;
        return m_uTransfer;
    }
    // No report changes anything until the next Follow.
    void StopFollowing();

    // A report of the download client: the status follows the transfer
    // followed (1 running; at the end 2 downloaded, 10 aborted, 11 the
    // package not as described, 13 a connection error, 9 any other
    // failure); a descriptor's end changes nothing but a connection error.
    // Unchanged running counts write no log line.
    void OnReport(const WebClient::DownloadInfos& infos);

private:
    mutable std::mutex m_Mutex;
    const char* m_szOwner;
    ProgressStatus m_eStatus;
    unsigned long long m_u64First;
    unsigned long long m_u64Total;
    unsigned long long m_u64Value;
    unsigned int m_uTransfer;
    bool m_bChecking;
    bool m_bEnded;
};

} // namespace LiveUpdateLib
