/*
 * Downloads one file over https into a ".part" file and renames it once it has passed its checks.
 * Run refuses bad requests before any network use, decides whether to resume, and calls Perform, a
 * second time if the server's answer cannot continue the part file; Finish then turns the outcome
 * into the final report and keeps, renames or deletes the part file. During Perform, libcurl calls
 * OnHeader and OnBody on the same thread, and they share one TransferAttempt with the methods.
 * Stop is the call meant for other threads: it works through the atomic flag and the mutex-guarded
 * multi handle.
 */
#include "webclient/FileTransfer.h"

#include "webclient/FileDigest.h"
#include "webclient/ServerNames.h"
#include "webclient/Url.h"
#include "webclient/internal/ContentRange.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/CertificateAuthorities.h"
#include "toolkit/system/PrivateFolder.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WebClient {

namespace detail {

// One request of a transfer: its part file, what arrived, and why this
// side cut it short.
struct TransferAttempt
{
    int fd = -1;
    FileDigest digest;
    // offset + written is the length of the part file at any moment of a request. A file resumed
    // at 600 bytes that got 150 more has offset 600 and written 150.
    unsigned long long offset = 0;  // bytes of the part file before this request
    unsigned long long written = 0; // bytes this request added
    // Counted over the whole file, not over this request: the described size for a package,
    // descriptorMaxBytes for a descriptor.
    unsigned long long limit = 0;   // no byte beyond this one
    unsigned long long expected = 0;
    bool package = false;
    bool rangeAsked = false;
    bool started = false;
    // Set when a 206 does not fit the part file. It is kept apart from failure because Run answers
    // it with a new request instead of an error.
    bool restart = false;
    // Why this side ended the request. Finish ranks it above libcurl's own result, which would
    // only show a failed write callback.
    int failure = DownloadInfos::c_nErrorNone;
    long httpStatus = 0;
    std::string contentRange;
    CURL* curl = nullptr;
    DownloadInfos infos;
    const FileTransfer::Progress* progress = nullptr;
    unsigned int reportInterval = 250;
    std::chrono::steady_clock::time_point lastReport;
    unsigned long long reported = 0; // what the last running report said
};

// "bytes <first>-<last>/<total>" (RFC 9110 14.4).
bool ParseContentRange(const std::string& value, unsigned long long& first, unsigned long long& total)
{
    unsigned long long last = 0;
    char tail = 0;
    if (std::sscanf(value.c_str(), " bytes %llu-%llu/%llu%c", &first, &last, &total, &tail) < 3)
        return false;
    return first <= last && last < total && (tail == 0 || tail == '\r' || tail == '\n' || tail == ' ');
}

} // namespace detail

namespace {

using detail::TransferAttempt;
using detail::ParseContentRange;

// Guards s_Bounds, which is copied in and out whole, so a reader never sees a half-changed set.
std::mutex s_BoundsMutex;
TransferBounds s_Bounds;

std::string Narrow(const TString<wchar_t>& text)
{
    // The std::string takes its copy before the temporary that owns the characters is destroyed at
    // the end of the statement.
    return std::string(Toolkit::UTF8::ToUTF8(text).c_str());
}

bool WriteAll(int fd, const char* data, size_t size)
{
    // write may take fewer bytes than asked: if 4 of 10 are written, the next round offers the
    // other 6. A return of 0 counts as a failure, so the loop cannot spin without progress.
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The choice of code also decides the fate of a package's part file: Finish keeps it for the two
// connection errors and deletes it for the others. Time-outs, the low-speed limit and broken
// connections all reach the default.
int ErrorOfCurl(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return DownloadInfos::c_nErrorConnect;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return DownloadInfos::c_nErrorRefused;
    case CURLE_FILESIZE_EXCEEDED:
        return DownloadInfos::c_nErrorTooLarge;
    default:
        return DownloadInfos::c_nErrorConnectionLost;
    }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    TransferAttempt& a = *static_cast<TransferAttempt*>(user);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    // A status line opens a new block of headers, and one exchange can have several (an interim
    // answer, a proxy's reply). Clearing here keeps a Content-Range from an earlier block away
    // from the final answer.
    if (line.compare(0, 5, "HTTP/") == 0)
        a.contentRange.clear();
    static const char name[] = "content-range:";
    if (line.size() > sizeof name - 1 && strncasecmp(line.c_str(), name, sizeof name - 1) == 0)
        a.contentRange = line.substr(sizeof name - 1);
    // Any other count would make libcurl abort the transfer.
    return bytes;
}

// The first bytes of an answer: whether this transfer takes it. A 200 to
// a Range request starts the file again; a 206 must continue the part
// file exactly, for the size described.
bool TakeAnswer(TransferAttempt& a)
{
    curl_easy_getinfo(a.curl, CURLINFO_RESPONSE_CODE, &a.httpStatus);
    a.infos.m_nHttpStatus = static_cast<int>(a.httpStatus);
    // A 206 counts only as the reply to a Range request; an unasked one falls through to the
    // refusal below. With 600 bytes held of 1000, the range has to start at 600 and name a total
    // of 1000.
    if (a.httpStatus == 206 && a.rangeAsked) {
        unsigned long long first = 0, total = 0;
        if (!ParseContentRange(a.contentRange, first, total) || first != a.offset || total != a.expected) {
            KX_LOG_WARNING("Content-Range [" << TString<char>(a.contentRange.c_str())
                                             << "] does not continue the part file: starting it again");
            a.restart = true;
            return false;
        }
    } else if (a.httpStatus == 200) {
        if (a.offset > 0) {
            KX_LOG_INFO("The server sent the whole file to a Range request: starting it again");
            // The old bytes must go from the file, the digest and offset together, or the whole
            // file would be added behind them. written is still 0 here, as this runs before the
            // first byte is stored.
            if (ftruncate(a.fd, 0) != 0 || lseek(a.fd, 0, SEEK_SET) != 0) {
                a.failure = DownloadInfos::c_nErrorLocalFile;
                return false;
            }
            a.digest.Reset();
            a.offset = 0;
        }
    } else {
        if (a.httpStatus >= 300 && a.httpStatus < 400)
            KX_LOG_WARNING("Redirection " << static_cast<int>(a.httpStatus) << " refused: no redirection is followed");
        else
            KX_LOG_WARNING("HTTP answer " << static_cast<int>(a.httpStatus) << " refused");
        a.failure = DownloadInfos::c_nErrorHttpStatus;
        return false;
    }
    curl_off_t announced = -1;
    // Content-Length covers only what this answer carries, so the bytes already held are added: at
    // offset 600 with a limit of 1000, 400 announced bytes pass and 401 fail. Without an announced
    // length the check in OnBody does the counting.
    if (curl_easy_getinfo(a.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced >= 0 &&
        a.offset + static_cast<unsigned long long>(announced) > a.limit) {
        KX_LOG_WARNING("The server announces " << static_cast<unsigned long long>(announced) << " bytes, over the "
                                               << a.limit - a.offset << " allowed");
        a.failure = DownloadInfos::c_nErrorTooLarge;
        return false;
    }
    return true;
}

// A running report of what arrived since the last one, at most every
// reportInterval. Returns how long the transfer loop may sleep: until a
// report the interval held back is due, so that a burst followed by a
// silence is still reported during the silence; else a second. Nothing is
// reported before this answer's first bytes: a resume the server refuses
// or starts again from the first byte made no progress.
int ReportIfDue(TransferAttempt& a)
{
    const unsigned long long received = a.offset + a.written;
    // Comparing with reported avoids sending the same figure again when the poll loop wakes up
    // without new data.
    if (!a.progress || !*a.progress || a.written == 0 || received == a.reported)
        return 1000;
    const auto now = std::chrono::steady_clock::now();
    const long long left =
        static_cast<long long>(a.reportInterval) -
        std::chrono::duration_cast<std::chrono::milliseconds>(now - a.lastReport).count();
    // With an interval of 250 ms and a last report 100 ms ago, this returns 150, and Perform's
    // poll wakes in time to send the report that was held back.
    if (left > 0)
        return static_cast<int>(left < 1000 ? left : 1000);
    a.lastReport = now;
    a.reported = received;
    a.infos.m_nState = DownloadInfos::c_nStateDownloading;
    a.infos.m_u64Received = received;
    (*a.progress)(a.infos);
    return 1000;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    TransferAttempt& a = *static_cast<TransferAttempt*>(user);
    const size_t bytes = size * count;
    // The answer is judged once, before any of its bytes reach the file. Returning 0 for a
    // non-empty block makes libcurl end the transfer with a write error; the real reason is then
    // in failure or restart.
    if (!a.started) {
        a.started = true;
        if (!TakeAnswer(a))
            return 0;
    }
    // Checked before writing, so the part file never grows past the limit, whatever length the
    // server announced.
    if (a.offset + a.written + bytes > a.limit) {
        KX_LOG_WARNING("The server sends more than the " << a.limit << " bytes allowed");
        a.failure = DownloadInfos::c_nErrorTooLarge;
        return 0;
    }
    if (!WriteAll(a.fd, data, bytes)) {
        KX_LOG_ERROR("Unable to write the download : " << TString<char>(std::strerror(errno)));
        a.failure = DownloadInfos::c_nErrorLocalFile;
        return 0;
    }
    // Fed only after the write succeeded, so the digest describes the bytes that are in the file.
    a.digest.Update(data, bytes);
    a.written += bytes;
    ReportIfDue(a);
    return bytes;
}

} // namespace

TransferBounds TransferBounds::Get()
{
    std::lock_guard<std::mutex> lock(s_BoundsMutex);
    return s_Bounds;
}

void TransferBounds::Set(const TransferBounds& bounds)
{
    std::lock_guard<std::mutex> lock(s_BoundsMutex);
    s_Bounds = bounds;
}

FileTransfer::FileTransfer(const TransferRequest& request, unsigned int id)
    : m_Request(request), m_uId(id), m_bStop(false), m_pMulti(nullptr)
{
}

FileTransfer::~FileTransfer() {}

TString<wchar_t> FileTransfer::LocalPath() const
{
    // The name comes from the server and becomes part of a local path, so a refused one gives no
    // path at all.
    if (!IsSafeServerName(m_Request.name))
        return TString<wchar_t>();
    TString<wchar_t> path = m_Request.folder;
    if (path.empty() || path[path.size() - 1] != L'/')
        path += L"/";
    return path + LocalNameOf(m_Request.name);
}

void FileTransfer::Stop()
{
    // The flag is set before the handle is looked at: a Perform that has not yet published its
    // handle finds the flag at its first loop test, and one that has is woken from its poll.
    // Nothing clears the flag, so a Stop before Run aborts that Run too.
    m_bStop = true;
    // Held during the wake-up because Perform clears m_pMulti under the same lock before it
    // destroys the handle.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pMulti)
        curl_multi_wakeup(static_cast<CURLM*>(m_pMulti));
}

// Sends one request and returns a CURLcode. The caller has set fd, offset and digest to agree with
// each other; an offset above 0 asks a package's server for the rest. failure and restart in the
// attempt say more than the returned code when this side ended the request.
int FileTransfer::Perform(TransferAttempt& a)
{
    const TransferBounds bounds = TransferBounds::Get();
    CURL* curl = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!curl || !multi) {
        if (curl)
            curl_easy_cleanup(curl);
        if (multi)
            curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    a.curl = curl;
    a.started = false;
    a.restart = false;
    a.written = 0;
    a.contentRange.clear();
    a.rangeAsked = a.offset > 0;
    const std::string url = Narrow(JoinUrl(m_Request.baseUrl, m_Request.name));
    // An open-ended range: offset 600 asks for "600-", from byte 600 to the end of the file.
    const std::string range = std::to_string(a.offset) + "-";
    const TString<char> caFile = Toolkit::CertificateAuthorities::GetFile();
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Each option is set only if the ones before it were accepted. If one is refused, TLS and
    // protocol rules included, the request is never sent.
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    // Keeps libcurl from using signals for its time-outs, which would not suit a program with
    // several threads.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!caFile.empty())
        ok = ok && curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    // Loopback addresses are reached directly even when the environment names a proxy.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, "ArdentoneQuorrel") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(bounds.connectTimeoutMs)) == CURLE_OK;
    // A package may rightly take long, so it is bounded by its speed and not by a total time. A
    // descriptor is small and gets one deadline for the whole exchange.
    if (a.package) {
        ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(bounds.lowSpeedBytes)) == CURLE_OK;
        ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(bounds.lowSpeedSeconds)) == CURLE_OK;
        if (a.rangeAsked)
            ok = ok && curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str()) == CURLE_OK;
    } else {
        ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(bounds.descriptorTimeoutMs)) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a) == CURLE_OK;
    CURLcode result = CURLE_BAD_FUNCTION_ARGUMENT;
    if (ok && curl_multi_add_handle(multi, curl) == CURLM_OK) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_pMulti = multi;
        }
        result = CURLE_OK;
        int running = 1;
        bool done = false;
        // Each round lets libcurl work, collects its completion message, then sleeps until there
        // is traffic, a wake-up or a report due. Leaving the loop through Stop can leave result at
        // CURLE_OK, which is why Finish tests the flag first.
        while (!m_bStop && !done) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                    done = true;
                }
            }
            if (!done && running == 0)
                break;
            // libcurl wakes this at its own deadlines (time-outs, the
            // low-speed check) and Stop wakes it at once.
            if (!done)
                curl_multi_poll(multi, nullptr, 0, ReportIfDue(a), nullptr);
        }
        {
            // From here Stop can no longer reach the handle, so it can be taken apart below.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_pMulti = nullptr;
        }
        curl_multi_remove_handle(multi, curl);
        // The loop ended without a completion message, so the result must not pass for a success.
        if (!done && !m_bStop)
            result = CURLE_RECV_ERROR;
    }
    if (result != CURLE_OK && !m_bStop && a.failure == DownloadInfos::c_nErrorNone && !a.restart)
        KX_LOG_WARNING("Download of " << Url::ForLog(TString<char>(url.c_str())) << " failed : "
                                      << TString<char>(error[0] ? error : curl_easy_strerror(result)));
    // OnBody never ran, so the answer has not been judged: an empty 404 would otherwise look like
    // a success. The return value is not needed, as TakeAnswer leaves its verdict in the attempt.
    if (result == CURLE_OK && !a.started && !m_bStop) {
        // An answer without a body: its status is all there is.
        a.started = true;
        TakeAnswer(a);
    }
    if (a.infos.m_nHttpStatus == 0) {
        // An answer's head that came before a cut still tells that the
        // server was reached.
        long status = 0;
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
            a.infos.m_nHttpStatus = static_cast<int>(status);
    }
    a.curl = nullptr;
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    return result;
}

DownloadInfos FileTransfer::Run(const Progress& progress)
{
    TransferAttempt a;
    a.progress = &progress;
    a.package = m_Request.kind == TransferRequest::Package;
    a.expected = m_Request.package.size;
    a.reportInterval = TransferBounds::Get().progressIntervalMs;
    a.limit = a.package ? a.expected : TransferBounds::Get().descriptorMaxBytes;
    a.infos.m_uTransferId = m_uId;
    a.infos.m_strFileName = LocalNameOf(m_Request.name);
    a.infos.m_u64TotalSize = a.package ? a.expected : 0;

    auto fail = [&](int error) {
        a.infos.m_nState = DownloadInfos::c_nStateFailed;
        a.infos.m_nErrorCode = error;
        return a.infos;
    };
    // These refusals come before the folder is created or a file touched, and before any request
    // is made.
    if (!IsSafeServerName(m_Request.name)) {
        KX_LOG_WARNING("Refused server file name [" << m_Request.name << "]");
        return fail(DownloadInfos::c_nErrorRefused);
    }
    if (!IsUsableUpdateUrl(m_Request.baseUrl)) {
        if (Url::Scheme(Toolkit::UTF8::ToUTF8(m_Request.baseUrl)) == "https") {
            // A build shipped without an update server: every automatic
            // check ends here, and nothing is wrong with that.
            KX_LOG_INFO("No update server is configured [" << Url::ForLog(Toolkit::UTF8::ToUTF8(m_Request.baseUrl))
                                                            << "]: nothing asked");
            return fail(DownloadInfos::c_nErrorConnect);
        }
        KX_LOG_WARNING("Refused update URL : not an https URL");
        return fail(DownloadInfos::c_nErrorRefused);
    }
    // The size is also the transfer's limit and the measure of completeness, so a package cannot
    // do without it.
    if (a.package && a.expected == 0) {
        KX_LOG_WARNING("Refused package [" << m_Request.name << "] without a size");
        return fail(DownloadInfos::c_nErrorRefused);
    }
    // Size and CRC-32 are no proof against a hostile server: a package
    // without its digest is never asked for.
    if (a.package && !IsSha256Text(m_Request.package.sha256)) {
        KX_LOG_WARNING("Refused package [" << m_Request.name << "] without a SHA-256");
        return fail(DownloadInfos::c_nErrorRefused);
    }
    if (!Toolkit::PrivateFolder::Create(m_Request.folder))
        return fail(DownloadInfos::c_nErrorLocalFile);
    const TString<wchar_t> local = LocalPath();
    const TString<wchar_t> part = local + L".part";
    if (a.package && (Toolkit::PrivateFolder::IsLink(local) || Toolkit::PrivateFolder::IsLink(part))) {
        KX_LOG_ERROR("Refused download into <" << local << "> : a link stands at its name");
        return fail(DownloadInfos::c_nErrorLocalFile);
    }
    // A package is verified as a whole: an older complete file of that
    // name goes before the new one is fetched.
    if (a.package && Toolkit::PrivateFolder::IsFile(local))
        unlink(Narrow(local).c_str());

    const unsigned long long partSize = Toolkit::PrivateFolder::FileSize(part);
    // Only a strictly shorter part file is continued. With 1000 bytes expected, 600 on disk ask
    // for the rest, while 1000 or more leave nothing to ask for and the file is fetched anew.
    const bool resume = a.package && m_Request.resume && partSize > 0 && partSize < a.expected;
    // The digest has to cover the whole file, so the bytes of the earlier run are read back in
    // before new ones are added.
    if (resume && !a.digest.ReadFile(part))
        return fail(DownloadInfos::c_nErrorLocalFile);
    a.fd = Toolkit::PrivateFolder::Open(part, O_WRONLY | O_CREAT | (resume ? O_APPEND : O_TRUNC));
    if (a.fd < 0) {
        KX_LOG_ERROR("Unable to open <" << part << "> : " << TString<char>(std::strerror(errno)));
        return fail(DownloadInfos::c_nErrorLocalFile);
    }
    a.offset = resume ? partSize : 0;
    if (!resume)
        a.digest.Reset();

    int code = Perform(a);
    if (a.restart && !m_bStop) {
        // Once from the first byte; a server that still cannot continue
        // the file fails below.
        if (ftruncate(a.fd, 0) == 0 && lseek(a.fd, 0, SEEK_SET) == 0) {
            a.digest.Reset();
            a.offset = 0;
            code = Perform(a);
        }
    }
    close(a.fd);
    a.fd = -1;
    return Finish(a, code, part);
}

DownloadInfos FileTransfer::Finish(TransferAttempt& a, int code, const TString<wchar_t>& part)
{
    const TString<wchar_t> local = LocalPath();
    const std::string partPath = Narrow(part);
    DownloadInfos& infos = a.infos;
    infos.m_u64Received = a.offset + a.written;
    if (!a.package)
        infos.m_u64TotalSize = infos.m_u64Received;
    int error = DownloadInfos::c_nErrorNone;
    // Tested before anything else, so a stopped transfer is reported as aborted, with no error
    // code, even if all its bytes had arrived. A package's part file is left for a resume.
    if (m_bStop) {
        infos.m_nState = DownloadInfos::c_nStateAborted;
        if (!a.package)
            unlink(partPath.c_str());
        return infos;
    }
    // The order matters. When OnBody refuses a block, code is a write error, which ErrorOfCurl
    // would turn into a lost connection, and the refused part file would be kept.
    if (a.failure != DownloadInfos::c_nErrorNone)
        error = a.failure;
    else if (a.restart)
        error = DownloadInfos::c_nErrorHttpStatus;
    else if (code != CURLE_OK)
        error = ErrorOfCurl(static_cast<CURLcode>(code));
    else if (a.package && infos.m_u64Received < a.expected)
        error = DownloadInfos::c_nErrorConnectionLost; // the connection ended early
    if (error == DownloadInfos::c_nErrorNone && a.package) {
        // Sha256Hex writes lower case digits, so the described text is brought to lower case
        // before the plain comparison.
        TString<wchar_t> sha = m_Request.package.sha256;
        for (wchar_t& c : sha)
            if (c >= L'A' && c <= L'F')
                c = static_cast<wchar_t>(c - L'A' + L'a');
        if (a.digest.Size() != a.expected || a.digest.Crc32() != m_Request.package.crc || sha.empty() ||
            a.digest.Sha256Hex() != sha) {
            KX_LOG_WARNING("Package <" << local << "> refused : its size, CRC or SHA-256 is not the described one");
            error = DownloadInfos::c_nErrorVerification;
        } else if (Toolkit::PrivateFolder::IsLink(local)) {
            KX_LOG_ERROR("Refused package <" << local << "> : a link stands at its name");
            error = DownloadInfos::c_nErrorLocalFile;
        }
    }
    // The final name appears only here, after every check. Both paths lie in the same folder, so
    // the rename moves no data and a reader never meets a half-written file under that name.
    if (error == DownloadInfos::c_nErrorNone && rename(partPath.c_str(), Narrow(local).c_str()) != 0)
        error = DownloadInfos::c_nErrorLocalFile;
    if (error == DownloadInfos::c_nErrorNone) {
        infos.m_nState = DownloadInfos::c_nStateCompleted;
        return infos;
    }
    // What a later resume can continue stays: the bytes of a broken
    // connection. Anything refused goes.
    const bool keep = a.package && DownloadInfos::IsConnectionError(error);
    if (!keep)
        unlink(partPath.c_str());
    infos.m_nState = DownloadInfos::c_nStateFailed;
    infos.m_nErrorCode = error;
    return infos;
}

} // namespace WebClient
