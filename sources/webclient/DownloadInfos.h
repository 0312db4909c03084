// DownloadInfos: one report of the download client about one transfer, and
// HttpGetFileEvent, the listener that receives them. Reports are sent on
// the client's transfer thread, while the client holds its listener list's
// lock; a listener copies what it needs during the call.
#pragma once

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace WebClient {

struct DownloadInfos
{
    // Error codes. 6 and 13 are connection errors (the update server could
    // not be reached, or the transfer broke off or stalled); the others
    // say why the client refused or dropped what it got.
    static constexpr int c_nErrorNone = 0;
    static constexpr int c_nErrorConnect = 6;
    static constexpr int c_nErrorConnectionLost = 13;
    static constexpr int c_nErrorRefused = 20;      // not https, a redirection, a name not allowed
    static constexpr int c_nErrorTooLarge = 21;     // over the bound or the announced size
    static constexpr int c_nErrorVerification = 22; // size, CRC or SHA-256 not as described
    static constexpr int c_nErrorLocalFile = 23;    // a link in the way, a file that cannot be written
    static constexpr int c_nErrorHttpStatus = 24;   // an answer other than 200 or 206

    // States.
    static constexpr int c_nStateDownloading = 1;
    static constexpr int c_nStateCompleted = 2;
    static constexpr int c_nStateFailed = 3;
    static constexpr int c_nStateAborted = 4;

    int m_nErrorCode = c_nErrorNone;
    int m_nState = c_nStateDownloading;
    // The local file's name (without its folder).
    TString<wchar_t> m_strFileName;
    unsigned long long m_u64TotalSize = 0;
    unsigned long long m_u64Received = 0;
    // The transfer this report is about (the id its request returned).
    unsigned int m_uTransferId = 0;
    // The HTTP status of the answer, 0 before one arrived.
    int m_nHttpStatus = 0;

    static bool IsConnectionError(int code) { return code == c_nErrorConnect || code == c_nErrorConnectionLost; }
};

typedef Toolkit::smart_ptr<DownloadInfos, Toolkit::smart_ptr_policy> DownloadInfosPtr;

class HttpGetFileEvent
{
public:
    virtual ~HttpGetFileEvent() {}
    virtual void OnDownloadProgress(DownloadInfosPtr infos) {}
    virtual void OnHttpGetFileProgress(DownloadInfosPtr infos) {}
};

typedef Toolkit::smart_ptr<HttpGetFileEvent, Toolkit::smart_ptr_policy> HttpGetFileEventPtr;

} // namespace WebClient
