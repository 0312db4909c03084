#include "wifi/LinuxNMWifi/OwnedConnections.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LinuxNMWifi {

const char* const OwnedConnections::c_szFileName = "nmwifi-connections";

namespace {

// A uuid in the lower-case text form this plug-in writes.
bool IsUuidText(const TString<char>& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string DefaultPath()
{
    Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy> paths =
        Toolkit::Instance<Toolkit::PathManager>();
    if (!paths)
        return std::string();
    const TString<wchar_t> folder = paths->m_strApplicationDataPath;
    if (folder.empty())
        return std::string();
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, Toolkit::UTF8::ToUNICODE(OwnedConnections::c_szFileName));
    return Toolkit::UTF8::ToUTF8(path);
}

} // namespace

OwnedConnections::OwnedConnections() : m_strPath(DefaultPath()), m_bLoaded(false) {}

OwnedConnections::OwnedConnections(const std::string& path) : m_strPath(path), m_bLoaded(false) {}

bool OwnedConnections::Contains(const TString<char>& uuid)
{
    Load();
    return m_Uuids.count(uuid) != 0;
}

void OwnedConnections::Add(const TString<char>& uuid)
{
    Load();
    if (m_Uuids.insert(uuid).second)
        Save();
}

void OwnedConnections::Remove(const TString<char>& uuid)
{
    Load();
    if (m_Uuids.erase(uuid))
        Save();
}

std::set<TString<char>> OwnedConnections::All()
{
    Load();
    return m_Uuids;
}

void OwnedConnections::Load()
{
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    if (m_strPath.empty())
        return;
    const int fd = open(m_strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            KX_LOG_ERROR("Unable to read " << TString<char>(m_strPath) << " : " << TString<char>(std::strerror(errno)));
        return;
    }
    struct stat st = {};
    std::string text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < 1024 * 1024)
            text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const TString<char> line(text.substr(start, end - start));
        if (IsUuidText(line))
            m_Uuids.insert(line);
        start = end + 1;
    }
}

void OwnedConnections::Save()
{
    if (m_strPath.empty())
        return;
    std::string text;
    for (const TString<char>& uuid : m_Uuids)
        text += uuid + "\n";
    // A new file beside the old one, renamed over it: the list is never
    // half written, and nothing standing at the temporary name is followed.
    const std::string temporary = m_strPath + ".new";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        KX_LOG_ERROR("Unable to write " << TString<char>(temporary) << " : " << TString<char>(std::strerror(errno)));
        return;
    }
    bool ok = fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), m_strPath.c_str()) != 0) {
        KX_LOG_ERROR("Unable to write " << TString<char>(m_strPath));
        unlink(temporary.c_str());
    }
}

} // namespace LinuxNMWifi
