#include "connection/LinuxPPPConnection/WvdialConfig.h"

#include "toolkit/core/ILogger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Connection {

std::string BuildWvdialConfig(const std::string& port, unsigned int context, const ProfileValues& v)
{
    std::string t;
    t += "[Dialer Defaults]\n";
    t += "Modem = " + port + "\n";
    t += "ISDN = off \n";
    t += "Modem Type = Analog Modem \n";
    t += "Baud = 460800 \n";
    t += "Init = ATZ \n";
    t += "Init2 = ATQ0 V1 E1 S0=0 &C1 &D2 \n";
    t += "Init3 = AT+CGDCONT=" + std::to_string(context) + ",\"IP\",\"" + v.apn + "\" \n";
    t += "Phone = " + v.dialNumber + " \n";
    t += "Dial Command = ATDT \n";
    t += "Username = " + (v.user.empty() ? std::string("no") : v.user) + " \n";
    t += "Password = " + (v.password.empty() ? std::string("no") : v.password) + " \n";
    t += "Carrier Check = on \n";
    if (v.dns.empty()) {
        t += "Auto DNS = on \n";
    } else {
        t += "Auto DNS = off \n";
        t += "DNS Test1 = " + v.dns + "\n";
        if (!v.secondaryDns.empty())
            t += "DNS Test2 = " + v.secondaryDns + "\n";
    }
    t += "Check Def Route = on \n";
    t += "Auto Reconnect = off \n";
    t += "Dial Attempts = 1 \n";
    t += "\n";
    return t;
}

bool WritePrivateFile(const std::string& path, const std::string& text)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        KX_LOG_ERROR("Unable to open configuration script file for writing: " << std::strerror(errno));
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        KX_LOG_ERROR("Unable to open configuration script file for writing: " << std::strerror(errno));
        return false;
    }
    // The umask cannot widen 0600, but a narrower one must not hide the file
    // from its owner.
    ::fchmod(fd, 0600);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && done == text.size();
    if (!ok) {
        KX_LOG_ERROR("Unable to write configuration script file");
        ::unlink(path.c_str());
    }
    return ok;
}

const char* const WvdialConfigFile::c_szName = ".wvdial_hb.conf";

WvdialConfigFile::WvdialConfigFile(const std::string& folder)
    : m_Folder(folder), m_Path(folder.empty() || folder.back() == '/' ? folder + c_szName : folder + "/" + c_szName)
{
}

WvdialConfigFile::~WvdialConfigFile()
{
    if (m_bWritten)
        ::unlink(m_Path.c_str());
}

bool WvdialConfigFile::Write(const std::string& text)
{
    // Without the user's folder the name alone would land in the working
    // folder, wherever the program was started.
    if (m_Folder.empty() || m_Folder[0] != '/') {
        KX_LOG_ERROR("Unable to open configuration script file for writing: no user data folder");
        return false;
    }
    // Missing folders on the way, for the user alone.
    for (size_t at = 1; at <= m_Folder.size(); ++at) {
        if (at == m_Folder.size() || m_Folder[at] == '/')
            ::mkdir(m_Folder.substr(0, at).c_str(), 0700);
    }
    m_bWritten = WritePrivateFile(m_Path, text);
    return m_bWritten;
}

} // namespace Connection
