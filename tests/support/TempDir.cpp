#include "support/TempDir.h"

#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <filesystem>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kxtest {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kxtest.XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    m_Path = buf.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

std::wstring TempDir::WPath() const
{
    return Toolkit::UTF8::ToUNICODE(m_Path);
}

std::wstring TempDir::WFile(const std::string& name) const
{
    return Toolkit::UTF8::ToUNICODE(File(name));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // A read error (a /proc file of a process that has just ended) throws
    // from the stream buffer: it reads as what came before it.
    try {
        ss << in.rdbuf();
    } catch (const std::exception&) {
    }
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int RunCommand(const std::vector<std::string>& argv, std::string* out)
{
    // Close-on-exec: a child another thread starts meanwhile (a fake
    // service, a display) must not hold the write end and keep the read
    // below from ever ending.
    // The arguments are made before the fork: the child of a threaded
    // process must not allocate (under AddressSanitizer it hung for good in
    // malloc, another thread having held the allocator's lock at the fork).
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        dup2(fds[1], 1);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    int status = 0;
    bool reaped = false;
    const auto end = std::chrono::steady_clock::now() + Patient(std::chrono::milliseconds(60000));
    // The output is read until its end; should a process the command left
    // behind hold the pipe, the read ends once the command has.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0) {
            // A signal caught by the test (SIGTERM tests) must not cut the
            // output short: the child would then die of SIGPIPE.
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n > 0) {
                text.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        if (ready < 0)
            break;
        if (!reaped && waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            continue; // what it wrote last is read before the end
        }
        if (reaped)
            break;
        if (std::chrono::steady_clock::now() >= end) {
            std::fprintf(stderr, "RunCommand: %s did not end within its bound; it is killed after this report:\n",
                         argv.empty() ? "?" : argv[0].c_str());
            PrintAllStacks();
            kill(pid, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    if (!reaped)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    if (out)
        *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kxtest
