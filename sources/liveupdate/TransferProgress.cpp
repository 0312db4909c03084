#include "liveupdate/TransferProgress.h"

#include "toolkit/core/ILogger.h"

namespace LiveUpdateLib {

TransferProgress::TransferProgress(const char* owner)
    : m_szOwner(owner), m_eStatus(FAILED), m_u64First(0), m_u64Total(0), m_u64Value(0), m_uTransfer(0),
      m_bChecking(false), m_bEnded(true)
{
}

ProgressStatus TransferProgress::Get(unsigned long long& first, unsigned long long& total,
                                     unsigned long long& value) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    first = m_u64First;
    total = m_u64Total;
    value = m_u64Value;
    return m_eStatus;
}

ProgressStatus TransferProgress::GetStatus() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_eStatus;
}

void TransferProgress::SetStatus(ProgressStatus status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_eStatus = status;
}

void TransferProgress::Set(ProgressStatus status, unsigned long long first, unsigned long long total,
                           unsigned long long value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_eStatus = status;
    m_u64First = first;
    m_u64Total = total;
    m_u64Value = value;
}

void TransferProgress::SetValue(unsigned long long value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_u64Value = value;
}

void TransferProgress::StopFollowing()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bEnded = true;
}

void TransferProgress::OnReport(const WebClient::DownloadInfos& infos)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bEnded || infos.m_uTransferId != m_uTransfer)
        return;
    const bool connection = WebClient::DownloadInfos::IsConnectionError(infos.m_nErrorCode);
    const char* text = "";
    switch (infos.m_nState) {
    case WebClient::DownloadInfos::c_nStateDownloading:
        m_eStatus = connection ? CXN_ERROR : DOWNLOADING;
        text = connection ? "CXN_ERROR" : "DOWNLOADING";
        break;
    case WebClient::DownloadInfos::c_nStateCompleted:
        m_bEnded = true;
        if (m_bChecking)
            break;
        m_eStatus = DOWNLOADED;
        text = "DOWNLOADED";
        break;
    case WebClient::DownloadInfos::c_nStateAborted:
        m_bEnded = true;
        m_eStatus = ABORTED;
        text = "ABORTED";
        break;
    default:
        m_bEnded = true;
        if (connection) {
            m_eStatus = CXN_ERROR;
            text = "CXN_ERROR";
        } else if (m_bChecking) {
            text = "FAILED";
        } else if (infos.m_nErrorCode == WebClient::DownloadInfos::c_nErrorVerification) {
            m_eStatus = CRC_ERROR;
            text = "CRC_ERROR";
        } else {
            m_eStatus = FAILED;
            text = "FAILED";
        }
        break;
    }
    const bool unchanged = m_u64Total == infos.m_u64TotalSize && m_u64Value == infos.m_u64Received;
    if (!m_bChecking) {
        m_u64First = 0;
        m_u64Total = infos.m_u64TotalSize;
        m_u64Value = infos.m_u64Received;
    }
    if (infos.m_nState == WebClient::DownloadInfos::c_nStateDownloading && unchanged)
        return;
    KX_LOG_INFO(m_szOwner << "::OnDownloadProgress(" << text << " Filename:" << infos.m_strFileName << ", "
                          << infos.m_u64Received << "/" << infos.m_u64TotalSize << " )");
}

} // namespace LiveUpdateLib
