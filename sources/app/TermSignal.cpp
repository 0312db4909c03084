#include "app/TermSignal.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/ThreadName.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace UITandle {

namespace {

// What the pipe carries: a SIGTERM, or the end of the watcher.
const char c_cTerm = 'T';
const char c_cQuit = 'Q';

std::atomic<bool> s_bRequested(false);
// Read by the handler: set before the handler is installed, cleared after
// it is removed.
std::atomic<int> s_nWriteFd(-1);
int s_nReadFd = -1;
std::thread* s_pWatcher = nullptr;

void Watch(int fd, std::function<void()> onRequest)
{
    Toolkit::NameThisThread("kx-term-signal");
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == c_cQuit)
            return;
        try {
            onRequest();
        } catch (const std::exception& e) {
            KX_LOG_ERROR("close request failed: " << e.what());
        } catch (...) {
            KX_LOG_ERROR("close request failed");
        }
    }
}

} // namespace

bool TermSignal::Install(std::function<void()> onRequest)
{
    if (s_pWatcher)
        return true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        KX_LOG_ERROR("no pipe for SIGTERM: " << errno);
        return false;
    }
    // The handler never blocks on a full pipe: one pending byte is enough.
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    s_nReadFd = fds[0];
    s_nWriteFd = fds[1];
    try {
        s_pWatcher = new std::thread(Watch, fds[0], std::move(onRequest));
    } catch (const std::exception& e) {
        KX_LOG_ERROR("no SIGTERM watcher: " << e.what());
        s_nWriteFd = -1;
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    s_bRequested = false;
    struct sigaction action = {};
    action.sa_handler = &TermSignal::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    return true;
}

void TermSignal::Uninstall()
{
    if (!s_pWatcher)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    const int writeFd = s_nWriteFd.exchange(-1);
    const char quit = c_cQuit;
    // Blocking write of the last byte: the watcher drains the pipe.
    ::fcntl(writeFd, F_SETFL, ::fcntl(writeFd, F_GETFL) & ~O_NONBLOCK);
    while (::write(writeFd, &quit, 1) < 0 && errno == EINTR) {
    }
    s_pWatcher->join();
    delete s_pWatcher;
    s_pWatcher = nullptr;
    ::close(writeFd);
    ::close(s_nReadFd);
    s_nReadFd = -1;
    // A request belongs to the run that had the handler: a start that
    // follows in the same process (a test's) must not read it as its own.
    s_bRequested = false;
}

bool TermSignal::Requested()
{
    return s_bRequested;
}

void TermSignal::OnSignal(int)
{
    const int saved = errno;
    s_bRequested = true;
    const int fd = s_nWriteFd;
    if (fd >= 0) {
        const char term = c_cTerm;
        ssize_t ignored = ::write(fd, &term, 1);
        (void)ignored;
    }
    errno = saved;
}

} // namespace UITandle
