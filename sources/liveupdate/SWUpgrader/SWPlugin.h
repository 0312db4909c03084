// SWPlugin: the software upgrader. A check asks the update server for the
// software descriptor ("swdescriptor.xml", else the text descriptor
// "update.txt"), compares its version with the running program's and
// tells whether the package is new, partly or wholly downloaded into the
// software download folder; a download fetches it there (resumed when the
// setting says so), checked against the descriptor's size, CRC-32 and
// SHA-256. It installs nothing: Start returns false, and the live-update
// screen hands a ready package to the installer.
//
// The same rules as the firmware upgraders (liveupdate/Plugin.h): https
// base URLs only, server names checked and stored under their last
// segment in the private download folder, descriptors valid only with a
// SHA-256, a download only of what the last check offered, progress under
// one lock, reports of other transfers ignored.
//
// Threads: Check on the check worker, Download and PauseDownload on the
// download worker, GetProgress from the polling thread, SetMode on the
// thread switching the server; reports on the client's transfer thread.
#pragma once

#include "liveupdate/DescriptorsManager.h"
#include "liveupdate/LiveUpdatePlugin.h"
#include "liveupdate/TransferProgress.h"

#include "toolkit/core/TString.h"
#include "webclient/DownloadInfos.h"

namespace SWUpgrader {

class SWPlugin : public LiveUpdateLib::LiveUpdatePlugin, public WebClient::HttpGetFileEvent
{
public:
    SWPlugin();
    virtual ~SWPlugin();

    void SetId(unsigned int id) override { m_uId = id; }
    unsigned int GetId() const override { return m_uId; }
    TString<wchar_t> GetManufacturer() const override { return m_strManufacturer; }
    unsigned long long GetImei() const override { return 0; }
    int GetUIMode() const override { return 0; }
    int GetManagmentPortsMode() const override { return 0; }
    void AddImei(unsigned long long) override {}
    bool DeleteImei(unsigned long long) override { return false; }
    bool Check(LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
               TString<wchar_t>& version, unsigned long long& downloadedSize, unsigned long long& fileSize) override;
    void SetMode(LiveUpdateLib::LiveUpdateMode mode) override;
    LiveUpdateLib::LiveUpdateMode GetMode() override { return m_eMode; }
    bool Download() override;
    bool PauseDownload() override;
    LiveUpdateLib::ProgressStatus GetProgress(unsigned long long& first, unsigned long long& total,
                                              unsigned long long& value) override;
    void SetProgress() override {}
    bool Start() override { return false; }
    void OnDownloadProgress(WebClient::DownloadInfosPtr infos) override;

    bool CheckFile(const TString<wchar_t>& path, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloadedSize,
                   unsigned long long& fileSize);
    bool GetPreviousDownload(LiveUpdateLib::SoftwareDescriptorPtr& previous);
    bool IsDescriptorValid(const LiveUpdateLib::SoftwareDescriptorPtr& descriptor);
    unsigned long long GetFileSize(const TString<wchar_t>& file);
    bool RemoveDirectory(const TString<wchar_t>& folder);

private:
    // Fetches the descriptor `name`; true with its local path when it came.
    // `aborted`: the transfer was stopped (no fallback then).
    bool FetchDescriptor(const TString<wchar_t>& name, TString<wchar_t>& path, bool& aborted);

    unsigned int m_uId;
    TString<wchar_t> m_strManufacturer;
    LiveUpdateLib::LiveUpdateMode m_eMode;
    LiveUpdateLib::TransferProgress m_Progress;
    TString<wchar_t> m_strUrl;
    TString<wchar_t> m_strDownloadDir;
    bool m_bResume;
    bool m_bDiscardLocalFile;
    // The last check offered m_pDescriptor's package: only then may
    // Download ask for it.
    bool m_bDownloadAccepted;
    WebClient::HttpGetFileEventPtr m_pEventSink;
    LiveUpdateLib::SoftwareDescriptorPtr m_pDescriptor;
    LiveUpdateLib::SoftwareDescriptorPtr m_pPreviousDescriptor;
};

} // namespace SWUpgrader
