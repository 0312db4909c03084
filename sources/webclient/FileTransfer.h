// FileTransfer: one download of an update server's file into a local
// folder, run on the calling thread (the download client's transfer
// thread) over libcurl, with the checks of HttpRequest: https only, the
// certificate and host name verified, a redirection never followed (an
// answer other than 200 or 206 fails). Every transfer is bounded:
// - a descriptor: at most TransferBounds::descriptorMaxBytes and
//   descriptorTimeoutMs for the whole exchange;
// - a package: at most its described size (a server announcing or sending
//   more ends the transfer and the file is deleted) and a low-speed limit
//   (a drip ends as a broken connection); one described without a size or
//   a SHA-256 is refused before any request.
// The server's name is checked (ServerNames.h) and the file is written as
// "<last segment>.part" in the folder (made private, no link followed);
// it takes its own name only once complete: a descriptor at once, a
// package when its size, CRC-32 and SHA-256 match the description (a
// mismatch deletes it). A package's ".part" is continued by a Range
// request when resuming; an answer of 200, or a Content-Range that does
// not continue the file, starts it again from its first byte.
//
// Stop may be called from any thread and ends Run within milliseconds
// (libcurl's wait is woken). One Run per object.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "webclient/DownloadInfos.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace WebClient {

namespace detail {
struct TransferAttempt;
}

// The bounds of every transfer; the program uses these values, tests set
// shorter ones. Read at the start of each transfer, from any thread.
struct KX_EXPORT TransferBounds
{
    unsigned int descriptorMaxBytes = 64 * 1024;
    unsigned int descriptorTimeoutMs = 30000;
    unsigned int connectTimeoutMs = 15000;
    // Below this many bytes a second for lowSpeedSeconds, a package
    // transfer counts as broken off.
    unsigned int lowSpeedBytes = 512;
    unsigned int lowSpeedSeconds = 30;
    // Running reports at most this often.
    unsigned int progressIntervalMs = 250;

    static TransferBounds Get();
    static void Set(const TransferBounds& bounds);
};

// What a package must be.
struct PackageCheck
{
    unsigned long long size = 0;
    unsigned long long crc = 0;
    TString<wchar_t> sha256;
};

struct TransferRequest
{
    enum Kind
    {
        Descriptor,
        Package
    };
    Kind kind = Descriptor;
    TString<wchar_t> baseUrl;
    TString<wchar_t> folder;
    // The server's name, relative to baseUrl.
    TString<wchar_t> name;
    bool resume = false;
    PackageCheck package;
};

class KX_EXPORT FileTransfer
{
public:
    typedef std::function<void(const DownloadInfos&)> Progress;

    FileTransfer(const TransferRequest& request, unsigned int id);
    ~FileTransfer();

    // Runs the transfer; `progress` gets the running reports (state 1) on
    // this thread. Returns the final report (states 2, 3 or 4).
    DownloadInfos Run(const Progress& progress);
    // Ends a running (or the coming) Run as aborted; a package's part file
    // stays for a later resume.
    void Stop();

    // The local path the file has once complete (empty when the name is
    // refused).
    TString<wchar_t> LocalPath() const;

    FileTransfer(const FileTransfer&) = delete;
    FileTransfer& operator=(const FileTransfer&) = delete;

private:
    int Perform(detail::TransferAttempt& attempt);
    DownloadInfos Finish(detail::TransferAttempt& attempt, int code, const TString<wchar_t>& part);

    TransferRequest m_Request;
    unsigned int m_uId;
    std::atomic<bool> m_bStop;
    std::mutex m_Mutex;  // guards m_pMulti against Stop
    void* m_pMulti;      // CURLM while Perform runs
};

} // namespace WebClient
