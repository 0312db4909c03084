#include "liveupdate/Plugin.h"

#include "liveupdate/LiveUpdateSettings.h"

#include "device/Device.h"
#include "device/DeviceManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/data/Version.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PrivateFolder.h"
#include "toolkit/system/UpdatePackageBound.h"
#include "webclient/HttpGetFile.h"
#include "webclient/ServerNames.h"

#include <algorithm>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace LiveUpdateLib {

namespace {

std::string Narrow(const TString<wchar_t>& text)
{
    return std::string(Toolkit::UTF8::ToUTF8(text).c_str());
}

unsigned int Le16(const unsigned char* p)
{
    return p[0] | p[1] << 8;
}

unsigned int Le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned int>(p[3]) << 24;
}

// The names of the archive's entries that a Unix zip marks as links, read
// from its central directory (the zip reader reports them as plain
// files): the end record within the last 64 KiB, then each central header
// ("PK\1\2": made-by system at 5, name length at 28, extra and comment
// lengths at 30 and 32, external attributes at 38, the name at 46).
std::set<std::string> LinkEntries(const std::string& path)
{
    std::set<std::string> links;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return links;
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size >= 22) {
        const off_t tailSize = std::min<off_t>(st.st_size, 65535 + 22);
        std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
        if (pread(fd, tail.data(), tail.size(), st.st_size - tailSize) == tailSize) {
            for (size_t i = tail.size() - 22 + 1; i-- > 0;) {
                if (Le32(&tail[i]) != 0x06054b50)
                    continue;
                const unsigned int size = Le32(&tail[i + 12]);
                const unsigned int offset = Le32(&tail[i + 16]);
                if (static_cast<off_t>(offset) + size > st.st_size || size > 64u * 1024 * 1024)
                    break;
                std::vector<unsigned char> cd(size);
                if (pread(fd, cd.data(), size, offset) != static_cast<ssize_t>(size))
                    break;
                for (size_t at = 0; at + 46 <= cd.size() && Le32(&cd[at]) == 0x02014b50;) {
                    const unsigned int nameLength = Le16(&cd[at + 28]);
                    const size_t next = at + 46 + nameLength + Le16(&cd[at + 30]) + Le16(&cd[at + 32]);
                    if (next > cd.size())
                        break;
                    const unsigned int system = cd[at + 5];
                    const unsigned int mode = Le32(&cd[at + 38]) >> 16;
                    if (system == 3 && (mode & S_IFMT) == S_IFLNK)
                        links.insert(std::string(reinterpret_cast<const char*>(&cd[at + 46]), nameLength));
                    at = next;
                }
                break;
            }
        }
    }
    close(fd);
    return links;
}

} // namespace

namespace UpgraderSupport {

void Register(const WebClient::HttpGetFileEventPtr& sink)
{
    if (auto client = Toolkit::Instance<WebClient::HttpGetFile>())
        client->AddListener(sink);
}

void Unregister(const WebClient::HttpGetFileEventPtr& sink)
{
    if (auto client = Toolkit::Instance<WebClient::HttpGetFile>())
        client->RemoveListener(sink);
}

bool IsPackageDescribed(const TString<wchar_t>& name, const TString<wchar_t>& size, const TString<wchar_t>& crc,
                        const TString<wchar_t>& sha256)
{
    if (!WebClient::IsSafeServerName(name) || size.empty() || crc.empty())
        return false;
    const unsigned long long bytes = size.ToUint64();
    return bytes != 0 && bytes <= Toolkit::UpdatePackageBound::MaxPackageSize() && crc.ToUint64() != 0 &&
           WebClient::IsSha256Text(sha256);
}

WebClient::PackageCheck PackageOf(const TString<wchar_t>& size, const TString<wchar_t>& crc,
                                  const TString<wchar_t>& sha256)
{
    WebClient::PackageCheck check;
    check.size = size.ToUint64();
    check.crc = crc.empty() ? 0 : crc.ToUint64();
    check.sha256 = sha256;
    return check;
}

TString<wchar_t> LocalFile(const TString<wchar_t>& folder, const TString<wchar_t>& serverName)
{
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, WebClient::LocalNameOf(serverName));
    return path;
}

unsigned long long LocalPackageSize(const TString<wchar_t>& folder, const TString<wchar_t>& serverName)
{
    const TString<wchar_t> file = LocalFile(folder, serverName);
    if (Toolkit::PrivateFolder::IsFile(file))
        return Toolkit::PrivateFolder::FileSize(file);
    return Toolkit::PrivateFolder::FileSize(file + L".part");
}

bool RemoveLocalPackage(const TString<wchar_t>& folder, const TString<wchar_t>& serverName)
{
    const TString<wchar_t> file = LocalFile(folder, serverName);
    bool removed = false;
    for (const TString<wchar_t>& path : {file, file + L".part"}) {
        struct stat st;
        if (lstat(Narrow(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            removed = unlink(Narrow(path).c_str()) == 0 || removed;
    }
    return removed;
}

bool IsServerUrlAllowed(const TString<wchar_t>& url)
{
    const TString<wchar_t> https(L"https://");
    if (url.size() > https.size() && url.compare(0, https.size(), https) == 0)
        return true;
    KX_LOG_ERROR("Update server URL refused, not an https URL: nothing asked");
    return false;
}

TString<wchar_t> UpgradeStateToString(UpgradeState state)
{
    static const wchar_t* const names[] = {L"NONE",           L"SW_DOWNLOAD_NEW",     L"SW_DOWNLOAD_PENDING",
                                           L"SW_UPGRADE_READY", L"FW_DOWNLOAD_NEW",   L"FW_DOWNLOAD_PENDING",
                                           L"FW_UPGRADE_READY", L"UPGRADE_CXN_ERROR"};
    const int index = static_cast<int>(state);
    return index >= 0 && index < 8 ? TString<wchar_t>(names[index]) : TString<wchar_t>(L"Unknown");
}

void RefuseDownload(TransferProgress& progress)
{
    KX_LOG_WARNING("Download refused: the last check offered no valid package; nothing asked");
    progress.SetStatus(FAILED);
}

void PrintMode(LiveUpdateMode mode)
{
    TString<char> text("\n+------------------------------------------------------+\n");
    switch (mode) {
    case ProductionMode: text += "|                    Mode PRODUCTION                   |\n"; break;
    case TestModeWithChecking: text += "|            Mode TEST with version checking           |\n"; break;
    case TestModeWithoutChecking: text += "|           Mode TEST without version checking         |\n"; break;
    default: text += "| *** Unknown mode :" + TString<char>(static_cast<int>(mode)) + "\n"; break;
    }
    text += "+------------------------------------------------------+\n";
    KX_LOG_INFO(text);
}

} // namespace UpgraderSupport

FWPlugin::FWPlugin()
    : m_uId(0), m_strManufacturer(L"Tolvance"), m_nUIMode(0), m_nManagmentPortsMode(1), m_eMode(ProductionMode),
      m_Progress("FWPlugin"), m_bResume(false), m_bDiscardLocalFile(false), m_bDownloadAccepted(false),
      m_pfnHeaderVersion(nullptr), m_pfnCheck(nullptr), m_pfnUpdate(nullptr), m_pfnGetStatus(nullptr)
{
    m_pEventSink = WebClient::HttpGetFileEventPtr(new HttpGetFileEventSink(*this));
    UpgraderSupport::Register(m_pEventSink);
    LiveUpdateMode mode = ProductionMode;
    LiveUpdateSettings::Current()->GetDownloadMode(mode);
    m_eMode = mode;
    SetMode(mode);
}

FWPlugin::~FWPlugin()
{
    UpgraderSupport::Unregister(m_pEventSink);
}

unsigned long long FWPlugin::GetImei() const
{
    std::lock_guard<std::mutex> lock(m_ImeiMutex);
    return m_lstImei.empty() ? 0 : m_lstImei.front();
}

void FWPlugin::AddImei(unsigned long long imei)
{
    std::lock_guard<std::mutex> lock(m_ImeiMutex);
    for (unsigned long long known : m_lstImei)
        if (known == imei)
            return;
    m_lstImei.push_back(imei);
}

bool FWPlugin::DeleteImei(unsigned long long imei)
{
    std::lock_guard<std::mutex> lock(m_ImeiMutex);
    for (auto it = m_lstImei.begin(); it != m_lstImei.end(); ++it) {
        if (*it == imei) {
            m_lstImei.erase(it);
            break;
        }
    }
    return !m_lstImei.empty();
}

void FWPlugin::SetMode(LiveUpdateMode mode)
{
    if (mode != m_eMode && m_uId != 0) {
        const TString<wchar_t> folder = LiveUpdateSettings::Current()->GetDownloadDir(LiveUpdateSettings::FIRMWARE, m_strManufacturer);
        RemoveDirectory(folder);
        KX_LOG_INFO("Remove previous download folder <" << folder << ">");
    }
    m_eMode = mode;
    if (mode == ProductionMode)
        LiveUpdateSettings::Current()->GetFWUrlProduction(m_strUrl);
    else
        LiveUpdateSettings::Current()->GetFWUrlTest(m_strUrl);
}

void FWPlugin::PrintMode()
{
    UpgraderSupport::PrintMode(m_eMode);
}

TString<wchar_t> FWPlugin::UpgradeStateToString(UpgradeState state)
{
    return UpgraderSupport::UpgradeStateToString(state);
}

ProgressStatus FWPlugin::GetProgress(unsigned long long& first, unsigned long long& total, unsigned long long& value)
{
    return m_Progress.Get(first, total, value);
}

void FWPlugin::OnDownloadProgress(WebClient::DownloadInfosPtr infos)
{
    if (infos)
        m_Progress.OnReport(*infos);
}

bool FWPlugin::FindModelDescriptor(const TString<wchar_t>& listPath, TString<wchar_t>& relativeUrl)
{
    auto descriptors = DescriptorsManager::Current();
    if (!descriptors->LoadFirmwareManufacturers(listPath, "FWDescriptorLinks")) {
        KX_LOG_INFO("LoadFirmwareManufacturers() failed");
        return false;
    }
    Toolkit::smart_ptr<Devices::DeviceManager> devices = Toolkit::Instance<Devices::DeviceManager>();
    m_pDevice = devices ? devices->GetDevice(GetImei()) : Toolkit::smart_ptr<Devices::Device>();
    if (!m_pDevice) {
        KX_LOG_INFO("GetDevice(" << GetImei() << ") failed");
        return false;
    }
    if (!descriptors->Find(m_pDevice->GetManufacturer(), m_pDevice->GetModel(), relativeUrl)) {
        KX_LOG_INFO("Find() failed");
        return false;
    }
    if (!WebClient::IsSafeServerName(relativeUrl)) {
        KX_LOG_WARNING("Descriptor link refused [" << relativeUrl << "]");
        return false;
    }
    return true;
}

bool FWPlugin::Check(UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
                     TString<wchar_t>& version, unsigned long long& downloaded, unsigned long long& fileSize)
{
    bool flag = false;
    m_Progress.SetStatus(DOWNLOADING);
    m_bDiscardLocalFile = false;
    m_bDownloadAccepted = false;
    m_pDescriptor = FirmwareDescriptorPtr();
    m_pPreviousDescriptor = FirmwareDescriptorPtr();
    if (!UpgraderSupport::IsServerUrlAllowed(m_strUrl)) {
        m_Progress.SetStatus(CXN_ERROR);
        return false;
    }
    auto settings = LiveUpdateSettings::Current();
    m_strDownloadDir = settings->GetDownloadDir(LiveUpdateSettings::FIRMWARE, m_strManufacturer);
    settings->GetUpdateResumeValue(m_bResume);
    if (!Toolkit::PrivateFolder::IsFile(m_strDownloadDir) && !Toolkit::Directory::Exist(m_strDownloadDir)) {
        flag = Toolkit::PrivateFolder::Create(m_strDownloadDir);
        KX_LOG_INFO("Create(\"" << m_strDownloadDir << "\")=" << flag);
    } else if (!GetPreviousDownload(m_pPreviousDescriptor)) {
        KX_LOG_INFO("No pending or incomplete download found in <" << m_strDownloadDir << "> folder.");
        flag = RemoveDirectory(m_strDownloadDir);
        KX_LOG_INFO("Remove previous download folder <" << m_strDownloadDir << ">");
        flag = Toolkit::PrivateFolder::Create(m_strDownloadDir);
        KX_LOG_INFO("Create(\"" << m_strDownloadDir << "\")=" << flag);
        m_pPreviousDescriptor = FirmwareDescriptorPtr();
    }
    TString<wchar_t> listName;
    settings->GetFirmwareDescriptorName(listName);
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    if (!client)
        return flag;
    const unsigned int listTransfer =
        m_Progress.Follow(true, [&] { return client->DownloadDescription(m_strUrl, m_strDownloadDir, listName); });
    if (listTransfer == 0)
        return flag;
    TString<wchar_t> listPath, modelPath, relativeUrl;
    flag = client->WaitingDownloadDescriptionCompleted(listTransfer, listPath);
    if (m_Progress.GetStatus() != CXN_ERROR)
        m_Progress.SetStatus(DOWNLOADED);
    bool reached = false;
    if (flag) {
        flag = false;
        if (!Toolkit::PrivateFolder::IsFile(listPath)) {
            KX_LOG_INFO("File <" << listPath << "< not found");
        } else if (FindModelDescriptor(listPath, relativeUrl)) {
            m_Progress.SetStatus(DOWNLOADING);
            const unsigned int modelTransfer = m_Progress.Follow(
                true, [&] { return client->DownloadDescription(m_strUrl, m_strDownloadDir, relativeUrl); });
            if (modelTransfer != 0) {
                flag = client->WaitingDownloadDescriptionCompleted(modelTransfer, modelPath);
                if (m_Progress.GetStatus() != CXN_ERROR)
                    m_Progress.SetStatus(DOWNLOADED);
                if (flag) {
                    flag = CheckFile(modelPath, state, description, name, version, downloaded, fileSize);
                    reached = true;
                }
            }
        }
    }
    if (!reached && !m_bDiscardLocalFile)
        return flag;
    PrintMode();
    KX_LOG_INFO("\nDescription     = [" << description << "]\nName            = [" << name
                                      << "]\nVersion         = [" << version << "]\nDownloaded Size = [" << downloaded
                                      << "]\nFileSize        = [" << fileSize << "]\nupgradeState    = ["
                                      << UpgradeStateToString(state) << "]\n");
    if (m_bDiscardLocalFile && m_pDescriptor && WebClient::IsSafeServerName(m_pDescriptor->FileRelativeUrl)) {
        flag = UpgraderSupport::RemoveLocalPackage(m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
        KX_LOG_INFO("Previous update file <" << UpgraderSupport::LocalFile(m_strDownloadDir, m_pDescriptor->FileRelativeUrl)
                                             << "> removed=" << flag);
    }
    m_bDiscardLocalFile = false;
    return flag;
}

bool FWPlugin::GetPreviousDownload(FirmwareDescriptorPtr& previous)
{
    KX_LOG_INFO(">>> GetPreviousDownload()");
    previous = FirmwareDescriptorPtr();
    bool result = false;
    TString<wchar_t> listName, list, relativeUrl, modelPath;
    LiveUpdateSettings::Current()->GetFirmwareDescriptorName(listName);
    Toolkit::PathManager::AppendPath(list, m_strDownloadDir, listName);
    if (Toolkit::PrivateFolder::IsFile(list) && FindModelDescriptor(list, relativeUrl)) {
        modelPath = UpgraderSupport::LocalFile(m_strDownloadDir, relativeUrl);
        if (Toolkit::PrivateFolder::IsFile(modelPath))
            result = DescriptorsManager::Current()->LoadFirmwareDescriptor(modelPath, "FWDescriptor", previous);
    }
    if (result) {
        if (!IsDescriptorValid(previous)) {
            KX_LOG_INFO("-=-=-=-=-=-=-=-=[ Descriptor not valid ]-=-=-=-=-=-=-=-=-=-=-\nDescriptor name = ["
                        << modelPath << "]\nDescription     = [" << previous->Description << "]\nFile Name       = ["
                        << previous->FileRelativeUrl << "]\nVersion         = [" << previous->Version
                        << "]\nFirmware ID     = [" << previous->FWID << "]\nBootStrap ID    = [" << previous->BTID
                        << "]\nFileSize        = [" << previous->FileSize << "]\nCRC 32          = ["
                        << previous->Crc32 << "]\n-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n");
            result = false;
        } else {
            result = UpgraderSupport::LocalPackageSize(m_strDownloadDir, previous->FileRelativeUrl) != 0;
        }
    }
    if (!result)
        previous = FirmwareDescriptorPtr();
    KX_LOG_INFO("<<< GetPreviousDownload()=" << result);
    return result;
}

bool FWPlugin::IsDescriptorValid(const FirmwareDescriptorPtr& d)
{
    return d && !d->Description.empty() && !d->Version.empty() && !d->FWID.empty() &&
           UpgraderSupport::IsPackageDescribed(d->FileRelativeUrl, d->FileSize, d->Crc32, d->Sha256);
}

int FWPlugin::CompareFWToUpdate(CompareMethod method, TString<wchar_t> installed, TString<wchar_t> offered)
{
    if (installed.empty() || offered.empty()) {
        KX_LOG_INFO("CompareFWToUpdate failed, parameters cannot be empty strings");
        return 0;
    }
    int result = 0;
    switch (method) {
    case REVISION: {
        TString<wchar_t> a, b;
        for (wchar_t c : installed)
            if (c != L'R' && c != L'.')
                a += c;
        for (wchar_t c : offered)
            if (c != L'R' && c != L'.')
                b += c;
        while (a.size() < b.size())
            a += L'0';
        while (b.size() < a.size())
            b += L'0';
        result = Toolkit::Version(a).CompareVersion(b);
        break;
    }
    case TEXT:
    case IDENTIFIER: result = installed.compareNoCase(offered); break;
    case VERSION: result = Toolkit::Version(installed).CompareVersion(offered); break;
    default: result = 0; break;
    }
    KX_LOG_INFO("CompareFWToUpdate(" << installed << ", " << offered << ")=" << result);
    return result;
}

bool FWPlugin::CheckVersion(CompareMethod method, TString<wchar_t> installedFwid, TString<wchar_t> installedBtid,
                            UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
                            TString<wchar_t>& version, unsigned long long& downloaded, unsigned long long& fileSize)
{
    enum Answer { NEW, PENDING, READY };
    bool result = false;
    m_bDownloadAccepted = false;
    if (IsDescriptorValid(m_pDescriptor)) {
        const FirmwareDescriptor& d = *m_pDescriptor;
        description = d.Description;
        name = d.FileRelativeUrl;
        version = d.Version;
        fileSize = d.FileSize.ToUint64();
        const WebClient::PackageCheck package = UpgraderSupport::PackageOf(d.FileSize, d.Crc32, d.Sha256);
        const TString<wchar_t> path = UpgraderSupport::LocalFile(m_strDownloadDir, name);
        const unsigned long long localSize = UpgraderSupport::LocalPackageSize(m_strDownloadDir, name);
        const bool previousValid = IsDescriptorValid(m_pPreviousDescriptor);
        auto local = [&]() {
            if (localSize == fileSize) {
                auto client = Toolkit::Instance<WebClient::HttpGetFile>();
                return client && client->CheckPackage(path, package) ? READY : NEW;
            }
            return localSize > fileSize ? NEW : PENDING;
        };
        Answer answer = NEW;
        bool update = true;
        if (m_eMode == TestModeWithoutChecking) {
            if (!previousValid || m_pPreviousDescriptor->FileRelativeUrl.compareNoCase(name) != 0 || localSize == 0 ||
                localSize > fileSize)
                answer = NEW;
            else
                answer = local();
        } else {
            const bool fwNewer = CompareFWToUpdate(method, installedFwid, d.FWID) < 0;
            const bool btNewer = !d.BTID.empty() && !installedBtid.empty() &&
                                 CompareFWToUpdate(method, installedBtid, d.BTID) < 0;
            if (!fwNewer && !btNewer) {
                update = false;
            } else {
                const FirmwareDescriptorPtr& p = m_pPreviousDescriptor;
                const bool same = previousValid && p->FileRelativeUrl == name &&
                                  p->FileSize.ToUint64() == fileSize && p->Crc32.ToUint64() == d.Crc32.ToUint64() &&
                                  p->Sha256.compareNoCase(d.Sha256) == 0 && CompareFWToUpdate(method, p->FWID, d.FWID) == 0 &&
                                  (p->BTID.empty() || installedBtid.empty() ||
                                   CompareFWToUpdate(method, p->BTID, d.BTID) == 0);
                answer = same ? local() : NEW;
            }
        }
        if (!update) {
            m_bDiscardLocalFile = true;
        } else if (answer == NEW) {
            state = FW_DOWNLOAD_NEW;
            m_bDiscardLocalFile = true;
        } else {
            state = answer == READY ? FW_UPGRADE_READY : FW_DOWNLOAD_PENDING;
            downloaded = localSize;
            m_bDiscardLocalFile = false;
        }
        m_bDownloadAccepted = update;
        result = true;
    }
    KX_LOG_INFO("<<< CheckVersion()=" << result << ", upgradeState=" << static_cast<int>(state));
    return result;
}

bool FWPlugin::Download()
{
    KX_LOG_INFO(">>> FWPlugin::Download()");
    bool result = false;
    m_Progress.Set(PROGRESS_NONE, 0, 0, 0);
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    if (!m_bDownloadAccepted || !IsDescriptorValid(m_pDescriptor)) {
        UpgraderSupport::RefuseDownload(m_Progress);
    } else if (client) {
        m_bDiscardLocalFile = false;
        const FirmwareDescriptor d = *m_pDescriptor;
        result = m_Progress.Follow(false, [&] {
            return client->DownloadUpdate(m_strUrl, m_strDownloadDir, d.FileRelativeUrl, m_bResume,
                                          UpgraderSupport::PackageOf(d.FileSize, d.Crc32, d.Sha256));
        }) != 0;
    }
    KX_LOG_INFO("<<< FWPlugin::Download()=" << result);
    return result;
}

bool FWPlugin::PauseDownload()
{
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    return client && client->PauseDownload();
}

bool FWPlugin::VerifyPackage(TString<wchar_t>& path)
{
    if (!IsDescriptorValid(m_pDescriptor))
        return false;
    const FirmwareDescriptor& d = *m_pDescriptor;
    path = UpgraderSupport::LocalFile(m_strDownloadDir, d.FileRelativeUrl);
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    const bool ok = client && client->CheckPackage(path, UpgraderSupport::PackageOf(d.FileSize, d.Crc32, d.Sha256));
    if (!ok)
        KX_LOG_ERROR("Package <" << path << "> is not the described one: not used");
    return ok;
}

bool FWPlugin::ExtractZipFileIntoDirectory(bool removeFirst, const TString<wchar_t>& zipFile,
                                           const TString<wchar_t>& folder, int& fileCount)
{
    fileCount = 0;
    m_pExtractedFiles = Toolkit::smart_ptr<TString<wchar_t>, Toolkit::smart_ptr_array_policy>();
    if (removeFirst) {
        if (!RemoveDirectory(folder))
            KX_LOG_INFO("Unable to remove directory \"" << folder << "\"");
        Toolkit::PrivateFolder::Create(folder);
    }
    Toolkit::ArchiveZip archive;
    archive.Open(zipFile, true);
    KX_LOG_INFO("Open zip file: " << zipFile);
    Toolkit::ArchiveZip::EntryList entries;
    const int count = archive.EntriesList(entries, L"*.*", Toolkit::ArchiveEntriesFlags::FilesAndFolders);
    if (count == 0)
        KX_LOG_INFO("No item found in " << zipFile);
    if (count <= 0) {
        archive.Close();
        return false;
    }
    unsigned long long total = 0;
    for (const auto& entry : entries)
        total += static_cast<unsigned long long>(entry.second->GetSize() > 0 ? entry.second->GetSize() : 0);
    if (static_cast<unsigned int>(count) > c_uMaxArchiveEntries || total > c_u64MaxArchiveBytes) {
        KX_LOG_ERROR("Archive " << zipFile << " refused: " << count << " entries, " << total << " bytes");
        archive.Close();
        return false;
    }
    const std::set<std::string> links = LinkEntries(Narrow(zipFile));
    m_pExtractedFiles = Toolkit::smart_ptr<TString<wchar_t>, Toolkit::smart_ptr_array_policy>(
        new TString<wchar_t>[static_cast<size_t>(count) + 1]);
    for (const auto& item : entries) {
        const Toolkit::ArchiveZip::EntryPtr& entry = item.second;
        const TString<wchar_t> entryName = item.first;
        if (!Toolkit::ArchiveZip::IsSafeEntryName(entryName)) {
            KX_LOG_WARNING("Archive entry refused [" << entryName << "]");
            continue;
        }
        TString<wchar_t> target;
        Toolkit::PathManager::AppendPath(target, folder, entryName);
        if (entry->IsDir()) {
            if (!Toolkit::Directory::Exist(target)) {
                KX_LOG_INFO("CreateDir " << target);
                Toolkit::Directory::Create(target);
            }
            continue;
        }
        if (links.count(std::string(Toolkit::UTF8::ToUTF8(TString<wchar_t>(entry->GetName(wxPATH_UNIX).wc_str())).c_str()))) {
            KX_LOG_WARNING("Archive entry skipped, a link [" << entryName << "]");
            continue;
        }
        TString<wchar_t> parent = target.substr(0, target.find_last_of(L'/'));
        if (!Toolkit::Directory::Exist(parent))
            Toolkit::Directory::Create(parent);
        if (Toolkit::PrivateFolder::IsLink(target)) {
            KX_LOG_WARNING("Archive entry skipped, a link stands at <" << target << ">");
            continue;
        }
        KX_LOG_INFO("Extract " << entryName << " to " << target);
        TString<wchar_t> written = target;
        if (!archive.UnZip(entry, written))
            continue;
        if (!entry->IsMadeByUnix())
            KX_LOG_INFO(Toolkit::UTF8::ToUTF8(entryName) << " Not made by Unix");
        const mode_t mode = (entry->GetMode() & 0111) ? 0755 : 0644;
        if (chmod(Narrow(target).c_str(), mode) != 0)
            KX_LOG_INFO("chmod failed on " << target);
        m_pExtractedFiles.get()[fileCount++] = target;
    }
    archive.Close();
    return fileCount > 0;
}

bool FWPlugin::LoadFirmwareUpgraderComponent(TString<wchar_t> fileName)
{
    m_pComponent = Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy>();
    m_pfnHeaderVersion = nullptr;
    m_pfnCheck = nullptr;
    m_pfnUpdate = nullptr;
    m_pfnGetStatus = nullptr;
    if (!Toolkit::IPluginLoader<LiveUpdatePlugin, int>::IsSafePluginName(fileName))
        return false;
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, paths ? paths->m_strPluginsPath : TString<wchar_t>(), fileName);
    if (!Toolkit::PrivateFolder::IsFile(path))
        return false;
    m_pComponent = Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy>(new Toolkit::DynamicLibrary(path));
    m_pfnHeaderVersion = reinterpret_cast<HeaderVersionFunction>(m_pComponent->GetSymbol(L"HeaderVersion"));
    m_pfnCheck = reinterpret_cast<CheckFunction>(m_pComponent->GetSymbol(L"Check"));
    m_pfnUpdate = reinterpret_cast<UpdateFunction>(m_pComponent->GetSymbol(L"Update"));
    m_pfnGetStatus = reinterpret_cast<GetStatusFunction>(m_pComponent->GetSymbol(L"GetStatus"));
    return m_pfnHeaderVersion && m_pfnCheck && m_pfnUpdate && m_pfnGetStatus;
}

bool FWPlugin::GetUniqueTempFolder(const TString<wchar_t>& prefix, TString<wchar_t>& folder)
{
    return Toolkit::PrivateFolder::MakeUnique(prefix, folder);
}

bool FWPlugin::RemoveDirectory(const TString<wchar_t>& folder)
{
    return Toolkit::PrivateFolder::Remove(folder, true);
}

bool FWPlugin::RemoveSubDirectory(const TString<wchar_t>& folder, bool removeFolder)
{
    if (removeFolder)
        KX_LOG_INFO("Remove <" << folder << "> directory");
    return Toolkit::PrivateFolder::Remove(folder, removeFolder, m_strExcludedName);
}

bool FWPlugin::RemoveSubDirectory(const TString<wchar_t>& folder, const TString<wchar_t>& sparedName)
{
    m_strExcludedName = sparedName;
    return RemoveSubDirectory(folder, false);
}

unsigned long long FWPlugin::GetFileSize(const TString<wchar_t>& path)
{
    return Toolkit::PrivateFolder::FileSize(path);
}

} // namespace LiveUpdateLib
