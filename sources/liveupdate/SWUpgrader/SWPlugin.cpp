#include "liveupdate/SWUpgrader/SWPlugin.h"

#include "liveupdate/LiveUpdateSettings.h"
#include "liveupdate/Plugin.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/Version.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PrivateFolder.h"
#include "webclient/HttpGetFile.h"
#include "webclient/ServerNames.h"

namespace SWUpgrader {

using namespace LiveUpdateLib;

namespace {

const wchar_t* const c_szTextDescriptor = L"update.txt";

bool IsXml(const TString<wchar_t>& path)
{
    TString<wchar_t> volume, folder, name, extension;
    Toolkit::PathManager::SplitPath(path, volume, folder, name, extension);
    return extension.compareNoCase(L"xml") == 0;
}

} // namespace

SWPlugin::SWPlugin()
    : m_uId(0), m_strManufacturer(L"Tolvance"), m_eMode(ProductionMode), m_Progress("SWPlugin"), m_bResume(false),
      m_bDiscardLocalFile(false), m_bDownloadAccepted(false)
{
    m_pEventSink = WebClient::HttpGetFileEventPtr(new HttpGetFileEventSink(*this));
    UpgraderSupport::Register(m_pEventSink);
    LiveUpdateMode mode = ProductionMode;
    LiveUpdateSettings::Current()->GetDownloadMode(mode);
    m_eMode = mode;
    SetMode(mode);
}

SWPlugin::~SWPlugin()
{
    UpgraderSupport::Unregister(m_pEventSink);
}

void SWPlugin::SetMode(LiveUpdateMode mode)
{
    if (mode != m_eMode && m_uId != 0) {
        const TString<wchar_t> folder = LiveUpdateSettings::Current()->GetDownloadDir(LiveUpdateSettings::SOFTWARE, L"Tolvance");
        RemoveDirectory(folder);
        KX_LOG_INFO("Remove previous download folder <" << folder << ">");
    }
    m_eMode = mode;
    if (mode == ProductionMode)
        LiveUpdateSettings::Current()->GetSWUrlProduction(m_strUrl);
    else
        LiveUpdateSettings::Current()->GetSWUrlTest(m_strUrl);
    UpgraderSupport::PrintMode(m_eMode);
}

LiveUpdateLib::ProgressStatus SWPlugin::GetProgress(unsigned long long& first, unsigned long long& total,
                                                    unsigned long long& value)
{
    return m_Progress.Get(first, total, value);
}

void SWPlugin::OnDownloadProgress(WebClient::DownloadInfosPtr infos)
{
    if (infos)
        m_Progress.OnReport(*infos);
}

bool SWPlugin::FetchDescriptor(const TString<wchar_t>& name, TString<wchar_t>& path, bool& aborted)
{
    aborted = false;
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    if (!client)
        return false;
    const unsigned int id =
        m_Progress.Follow(true, [&] { return client->DownloadDescription(m_strUrl, m_strDownloadDir, name); });
    if (id == 0)
        return false;
    WebClient::DownloadInfos end;
    const bool arrived = client->WaitingDownloadDescriptionCompleted(id, path, &end);
    aborted = end.m_nState == WebClient::DownloadInfos::c_nStateAborted;
    return arrived;
}

bool SWPlugin::Check(UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
                     TString<wchar_t>& version, unsigned long long& downloadedSize, unsigned long long& fileSize)
{
    bool flag = false;
    m_Progress.SetStatus(DOWNLOADING);
    m_bDiscardLocalFile = false;
    m_bDownloadAccepted = false;
    m_pDescriptor = SoftwareDescriptorPtr();
    m_pPreviousDescriptor = SoftwareDescriptorPtr();
    if (!UpgraderSupport::IsServerUrlAllowed(m_strUrl)) {
        m_Progress.SetStatus(CXN_ERROR);
        return false;
    }
    auto settings = LiveUpdateSettings::Current();
    m_strDownloadDir = settings->GetDownloadDir(LiveUpdateSettings::SOFTWARE, L"Tolvance");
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
    }
    TString<wchar_t> descriptorName, path;
    settings->GetSoftwareDescriptorName(descriptorName);
    bool aborted = false;
    if (FetchDescriptor(descriptorName, path, aborted)) {
        flag = true;
    } else if (!aborted) {
        // The XML descriptor did not come: the text one stands for it. A
        // stopped transfer asks nothing more.
        flag = FetchDescriptor(c_szTextDescriptor, path, aborted);
    } else {
        flag = false;
    }
    if (m_Progress.GetStatus() != CXN_ERROR)
        m_Progress.SetStatus(DOWNLOADED);
    if (!flag)
        return false;
    flag = CheckFile(path, state, description, name, version, downloadedSize, fileSize);
    UpgraderSupport::PrintMode(m_eMode);
    KX_LOG_INFO("\nDescription     = [" << description << "]\nName            = [" << name
                                      << "]\nVersion         = [" << version << "]\nDownloaded Size = ["
                                      << downloadedSize << "]\nFileSize        = [" << fileSize
                                      << "]\nupgradeState    = [" << UpgraderSupport::UpgradeStateToString(state)
                                      << "]\n");
    if (m_bDiscardLocalFile && m_pDescriptor && WebClient::IsSafeServerName(m_pDescriptor->FileRelativeUrl)) {
        flag = UpgraderSupport::RemoveLocalPackage(m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
        KX_LOG_INFO("Previous update file <" << UpgraderSupport::LocalFile(m_strDownloadDir, m_pDescriptor->FileRelativeUrl)
                                             << "> removed=" << flag);
    }
    m_bDiscardLocalFile = false;
    return flag;
}

bool SWPlugin::GetPreviousDownload(SoftwareDescriptorPtr& previous)
{
    KX_LOG_INFO(">>> GetPreviousDownload()");
    previous = SoftwareDescriptorPtr();
    TString<wchar_t> name, xml, text;
    LiveUpdateSettings::Current()->GetSoftwareDescriptorName(name);
    Toolkit::PathManager::AppendPath(xml, m_strDownloadDir, WebClient::LocalNameOf(name));
    Toolkit::PathManager::AppendPath(text, m_strDownloadDir, c_szTextDescriptor);
    TString<wchar_t> path;
    bool loaded = false;
    if (Toolkit::PrivateFolder::IsFile(xml)) {
        path = xml;
        loaded = DescriptorsManager::Current()->LoadSoftwareDescriptor(xml, "SWDescriptor", previous);
    } else if (Toolkit::PrivateFolder::IsFile(text)) {
        path = text;
        loaded = DescriptorsManager::Current()->LoadTextDescriptor(text, previous);
    }
    bool result = false;
    if (loaded && IsDescriptorValid(previous)) {
        result = UpgraderSupport::LocalPackageSize(m_strDownloadDir, previous->FileRelativeUrl) != 0;
    } else if (loaded) {
        KX_LOG_INFO("-=-=-=-=-=-=-=-=[ Descriptor not valid ]-=-=-=-=-=-=-=-=-=-=-\nDescriptor name = ["
                    << path << "]\nDescription     = [" << previous->Description << "]\nFile Name       = ["
                    << previous->FileRelativeUrl << "]\nVersion         = [" << previous->Version
                    << "]\nFileSize        = [" << previous->FileSize << "]\nCRC 32          = [" << previous->Crc32
                    << "]\n-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n");
    }
    if (!result)
        previous = SoftwareDescriptorPtr();
    KX_LOG_INFO("<<< GetPreviousDownload()=" << (result ? 1 : 0));
    return result;
}

bool SWPlugin::IsDescriptorValid(const SoftwareDescriptorPtr& d)
{
    return d && !d->Version.empty() &&
           UpgraderSupport::IsPackageDescribed(d->FileRelativeUrl, d->FileSize, d->Crc32, d->Sha256);
}

bool SWPlugin::CheckFile(const TString<wchar_t>& path, UpgradeState& state, TString<wchar_t>& description,
                         TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloadedSize,
                         unsigned long long& fileSize)
{
    state = NONE;
    description.clear();
    name.clear();
    version.clear();
    downloadedSize = 0;
    fileSize = 0;
    bool result = false;
    m_bDownloadAccepted = false;
    if (Toolkit::PrivateFolder::IsFile(path)) {
        const bool loaded = IsXml(path) ? DescriptorsManager::Current()->LoadSoftwareDescriptor(path, "SWDescriptor", m_pDescriptor)
                                        : DescriptorsManager::Current()->LoadTextDescriptor(path, m_pDescriptor);
        if (loaded && IsDescriptorValid(m_pDescriptor)) {
            const SoftwareDescriptor& d = *m_pDescriptor;
            description = d.Description;
            name = d.FileRelativeUrl;
            version = d.Version;
            fileSize = d.FileSize.ToUint64();
            const WebClient::PackageCheck package = UpgraderSupport::PackageOf(d.FileSize, d.Crc32, d.Sha256);
            const TString<wchar_t> local = UpgraderSupport::LocalFile(m_strDownloadDir, name);
            const unsigned long long localSize = UpgraderSupport::LocalPackageSize(m_strDownloadDir, name);
            const bool previousValid = IsDescriptorValid(m_pPreviousDescriptor);
            bool compare = false;
            if (m_eMode == TestModeWithoutChecking) {
                compare = previousValid && m_pPreviousDescriptor->FileRelativeUrl.compareNoCase(name) == 0 &&
                          localSize != 0;
                if (!compare) {
                    state = SW_DOWNLOAD_NEW;
                    m_bDiscardLocalFile = true;
                }
            } else if (Toolkit::Version::GetCurrent().CompareVersion(version) >= 0) {
                m_bDiscardLocalFile = true;
            } else {
                const SoftwareDescriptorPtr& p = m_pPreviousDescriptor;
                compare = previousValid && p->FileRelativeUrl == name && p->FileSize.ToUint64() == fileSize &&
                          p->Crc32.ToUint64() == d.Crc32.ToUint64() && p->Sha256.compareNoCase(d.Sha256) == 0 &&
                          Toolkit::Version(p->Version).CompareVersion(version) == 0;
                if (!compare) {
                    state = SW_DOWNLOAD_NEW;
                    m_bDiscardLocalFile = true;
                }
            }
            if (compare) {
                auto client = Toolkit::Instance<WebClient::HttpGetFile>();
                if (localSize == fileSize && client && client->CheckPackage(local, package)) {
                    state = SW_UPGRADE_READY;
                    downloadedSize = localSize;
                } else if (localSize >= fileSize) {
                    state = SW_DOWNLOAD_NEW;
                } else {
                    state = SW_DOWNLOAD_PENDING;
                    downloadedSize = localSize;
                }
                m_bDiscardLocalFile = state == SW_DOWNLOAD_NEW;
            }
            m_bDownloadAccepted = state != NONE;
            result = true;
        }
    }
    KX_LOG_INFO("<<< CheckFile()=" << (result ? 1 : 0) << ", upgradeState=" << static_cast<int>(state));
    return result;
}

bool SWPlugin::Download()
{
    KX_LOG_INFO(">>> SWPlugin::Download()");
    bool result = false;
    m_Progress.Set(PROGRESS_NONE, 0, 0, 0);
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    if (!m_bDownloadAccepted || !IsDescriptorValid(m_pDescriptor)) {
        UpgraderSupport::RefuseDownload(m_Progress);
    } else if (client) {
        m_bDiscardLocalFile = false;
        const SoftwareDescriptor d = *m_pDescriptor;
        result = m_Progress.Follow(false, [&] {
            return client->DownloadUpdate(m_strUrl, m_strDownloadDir, d.FileRelativeUrl, m_bResume,
                                          UpgraderSupport::PackageOf(d.FileSize, d.Crc32, d.Sha256));
        }) != 0;
    }
    KX_LOG_INFO("<<< SWPlugin::Download()=" << (result ? 1 : 0));
    return result;
}

bool SWPlugin::PauseDownload()
{
    auto client = Toolkit::Instance<WebClient::HttpGetFile>();
    return client && client->PauseDownload();
}

unsigned long long SWPlugin::GetFileSize(const TString<wchar_t>& file)
{
    return Toolkit::PrivateFolder::FileSize(file);
}

bool SWPlugin::RemoveDirectory(const TString<wchar_t>& folder)
{
    return Toolkit::PrivateFolder::Remove(folder, true);
}

} // namespace SWUpgrader
