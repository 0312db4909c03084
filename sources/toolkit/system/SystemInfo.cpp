#include "toolkit/system/SystemInfo.h"

#include "toolkit/system/CmdLineParser.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <wx/platinfo.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Toolkit {

smart_ptr<SystemInfo, smart_ptr_policy>* SystemInfo::s_pInstance = nullptr;

namespace {
int s_nMajor = -1;
int s_nMinor = -1;
int s_nOperatingSystemId = -1;
int s_nPlatform = 0;
int s_nEndian = 0;

// The kernel's release ("6.1.0-13-amd64"), read from uname(2):
// wxPlatformInfo runs "uname" and lsb_release as child programs for the
// same figures, seconds of a loaded start.
void ReadKernelRelease()
{
    int major = 0, minor = 0;
    struct utsname name;
    if (uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) < 1)
        major = minor = 0;
    s_nMajor = major;
    s_nMinor = minor;
}
} // namespace

int SystemInfo::GetOSMajorVersion()
{
    if (s_nMajor == -1)
        ReadKernelRelease();
    return s_nMajor;
}

int SystemInfo::GetOSMinorVersion()
{
    if (s_nMinor == -1)
        ReadKernelRelease();
    return s_nMinor;
}

int SystemInfo::GetOperatingSystemId()
{
    if (s_nOperatingSystemId == -1)
        s_nOperatingSystemId = GetOSMajorVersion() * 100 + GetOSMinorVersion() * 10;
    return s_nOperatingSystemId;
}

int SystemInfo::PlatformFromOperatingSystemId(int id)
{
    switch (id) {
    case 1: case 2: case 3:
        return 2;
    case 4: case 8: case 60:
        return 1;
    case 64: case 128: case 256: case 512: case 1024: case 2048: case 4096: case 8128:
        return 3;
    default:
        return 0;
    }
}

int SystemInfo::EndianFromByteOrder(int order)
{
    switch (order) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

int SystemInfo::GetPlatform()
{
    if (s_nPlatform == 0)
        s_nPlatform = PlatformFromOperatingSystemId(static_cast<int>(wxOS_UNIX_LINUX)); // built for Linux only
    return s_nPlatform;
}

int SystemInfo::GetEndian()
{
    if (s_nEndian == 0)
        s_nEndian = EndianFromByteOrder(static_cast<int>(wxIsPlatformLittleEndian() ? wxENDIAN_LITTLE : wxENDIAN_BIG));
    return s_nEndian;
}

int SystemInfo::StartProcess(const TString<wchar_t>& program, const std::vector<TString<wchar_t>>& arguments,
                             bool wait)
{
    // Everything the child needs is built here: after fork, in a process
    // with other threads, the child may only call async-signal-safe
    // functions (no allocation, no locks, no logging) until exec.
    std::vector<TString<char>> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(UTF8::ToUTF8(program));
    for (const TString<wchar_t>& a : arguments)
        texts.push_back(UTF8::ToUTF8(a));
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (TString<char>& t : texts)
        argv.push_back(&t[0]);
    argv.push_back(nullptr);
    const char* path = texts[0].c_str();

    // Only 0-2 reach the started program: a descriptor this process holds
    // without close-on-exec (a library's, another thread's) stays here.
    long openMax = sysconf(_SC_OPEN_MAX);
    if (openMax < 0 || openMax > 65536)
        openMax = 65536;

    const pid_t pid = fork();
    if (pid == 0) {
#ifdef SYS_close_range
        if (syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
            for (long fd = 3; fd < openMax; ++fd)
                close(static_cast<int>(fd));
        execv(path, argv.data());
        _exit(errno & 0xFF);
    }
    if (pid < 0) {
        const int error = errno;
        KX_LOG_ERROR("Unable to start " << program << ", fork failed, errno=" << error);
        return -1;
    }
    if (!wait)
        return static_cast<int>(pid);
    pid_t result;
    do {
        result = waitpid(pid, nullptr, 0);
    } while (result < 0 && errno == EINTR);
    return static_cast<int>(result);
}

int SystemInfo::StartProcess(const TString<wchar_t>& program, const TString<wchar_t>& arguments, bool wait)
{
    std::vector<TString<wchar_t>> tokens;
    CmdLineParser::Tokenize(arguments, tokens);
    return StartProcess(program, tokens, wait);
}

} // namespace Toolkit
