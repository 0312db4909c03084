// FWPlugin: the base of every firmware upgrader. It serves one vendor's
// modems (their device identifiers in m_lstImei, the first one checked),
// implements the upgrader contract for them, and leaves to the vendor
// class the modem's firmware identity (GetFWID), how identities compare,
// the per-model descriptor check (CheckFile, through CheckVersion) and the
// flash (Start). Its helpers for a flash: the package checked again, zip
// extraction into a private folder, the vendor updater library, private
// temporary folders and removals that never follow a link.
//
// What comes from the update server is checked here before use: https
// base URLs only (a stored http URL is refused before any request, as a
// connection error); server names by WebClient::IsSafeServerName, stored
// under their last segment in the vendor's private download folder; a
// descriptor is valid only with a SHA-256 and a size within the process's
// package bound (Toolkit::UpdatePackageBound); a download asks only for
// the package the last check offered (anything else fails before any
// request); a package is ready only when its size, CRC-32 and SHA-256
// match again.
//
// Threads: Check on the check worker, Download and PauseDownload on the
// download worker, Start on the flash worker, GetProgress from the polling
// threads, SetMode on the thread that switches the server; the download
// client's reports on its transfer thread. Progress lives in a
// TransferProgress (one lock); the rest is used by one job at a time.
#pragma once

#include "liveupdate/DescriptorsManager.h"
#include "liveupdate/LiveUpdatePlugin.h"
#include "liveupdate/TransferProgress.h"

#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "webclient/DownloadInfos.h"
#include "webclient/FileTransfer.h"

#include <list>
#include <mutex>

namespace Devices {
class Device;
}

namespace LiveUpdateLib {

// The download client's listener of an upgrader: it forwards the reports
// to the upgrader and is what the client's list holds.
class KX_EXPORT HttpGetFileEventSink : public WebClient::HttpGetFileEvent
{
public:
    explicit HttpGetFileEventSink(WebClient::HttpGetFileEvent& listener) : m_pListener(listener) {}
    void OnDownloadProgress(WebClient::DownloadInfosPtr infos) override { m_pListener.OnDownloadProgress(infos); }

private:
    WebClient::HttpGetFileEvent& m_pListener;
};

// What an upgrader shares: the sink registered with the process's download
// client for its life, and the common checks of descriptors.
namespace UpgraderSupport {

// Adds the sink to the client's listeners (when there is a client).
KX_EXPORT void Register(const WebClient::HttpGetFileEventPtr& sink);
KX_EXPORT void Unregister(const WebClient::HttpGetFileEventPtr& sink);
// The descriptor's name, size (within the process's package bound), CRC
// and SHA-256 are usable.
KX_EXPORT bool IsPackageDescribed(const TString<wchar_t>& name, const TString<wchar_t>& size,
                                  const TString<wchar_t>& crc, const TString<wchar_t>& sha256);
// The package check of a descriptor's texts.
KX_EXPORT WebClient::PackageCheck PackageOf(const TString<wchar_t>& size, const TString<wchar_t>& crc,
                                            const TString<wchar_t>& sha256);
// `folder` joined with the local name of a server's name.
KX_EXPORT TString<wchar_t> LocalFile(const TString<wchar_t>& folder, const TString<wchar_t>& serverName);
// The size of the package's bytes in the folder: the complete file, else
// its ".part"; 0 when neither.
KX_EXPORT unsigned long long LocalPackageSize(const TString<wchar_t>& folder, const TString<wchar_t>& serverName);
// Deletes the complete file and the ".part" of that name; true when one
// was deleted.
KX_EXPORT bool RemoveLocalPackage(const TString<wchar_t>& folder, const TString<wchar_t>& serverName);
// True for an https base URL; logs and false otherwise (nothing is asked).
KX_EXPORT bool IsServerUrlAllowed(const TString<wchar_t>& url);
// A download asked when the last check offered nothing (no update, a
// descriptor without a SHA-256 or over the size bound, a failed check):
// logged, nothing asked, and the status FAILED for the download worker.
KX_EXPORT void RefuseDownload(TransferProgress& progress);
KX_EXPORT TString<wchar_t> UpgradeStateToString(UpgradeState state);
KX_EXPORT void PrintMode(LiveUpdateMode mode);

} // namespace UpgraderSupport

class KX_EXPORT FWPlugin : public LiveUpdatePlugin, public WebClient::HttpGetFileEvent
{
public:
    enum CompareMethod : int
    {
        REVISION = 1,
        TEXT = 2,
        IDENTIFIER = 3,
        VERSION = 4
    };

    static constexpr int c_nHeaderVersion = 1;
    // Bounds of an archive accepted for extraction.
    static constexpr unsigned int c_uMaxArchiveEntries = 4096;
    static constexpr unsigned long long c_u64MaxArchiveBytes = 2ULL * 1024 * 1024 * 1024;

    FWPlugin();
    virtual ~FWPlugin();

    void SetId(unsigned int id) override { m_uId = id; }
    unsigned int GetId() const override { return m_uId; }
    TString<wchar_t> GetManufacturer() const override { return m_strManufacturer; }
    unsigned long long GetImei() const override;
    int GetUIMode() const override { return m_nUIMode; }
    int GetManagmentPortsMode() const override { return m_nManagmentPortsMode; }
    void AddImei(unsigned long long imei) override;
    bool DeleteImei(unsigned long long imei) override;
    bool Check(UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name, TString<wchar_t>& version,
               unsigned long long& downloaded, unsigned long long& fileSize) override;
    void SetMode(LiveUpdateMode mode) override;
    LiveUpdateMode GetMode() override { return m_eMode; }
    bool Download() override;
    bool PauseDownload() override;
    ProgressStatus GetProgress(unsigned long long& first, unsigned long long& total,
                               unsigned long long& value) override;
    void SetProgress() override {}
    bool Start() override { return false; }

    virtual bool CheckFile(TString<wchar_t> file, UpgradeState& state, TString<wchar_t>& description,
                           TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                           unsigned long long& fileSize)
    {
        return false;
    }
    virtual bool GetFWID(TString<wchar_t>& fwid) { return false; }
    virtual int CompareFWID(TString<wchar_t> first, TString<wchar_t> second) { return 0; }
    void OnDownloadProgress(WebClient::DownloadInfosPtr infos) override;

    bool CheckVersion(CompareMethod method, TString<wchar_t> installedFwid, TString<wchar_t> installedBtid,
                      UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
                      TString<wchar_t>& version, unsigned long long& downloaded, unsigned long long& fileSize);
    int CompareFWToUpdate(CompareMethod method, TString<wchar_t> installed, TString<wchar_t> offered);
    bool IsDescriptorValid(const FirmwareDescriptorPtr& descriptor);
    bool GetPreviousDownload(FirmwareDescriptorPtr& previous);
    TString<wchar_t> UpgradeStateToString(UpgradeState state);
    void PrintMode();

    // The package found by the last check, checked again (size, CRC-32,
    // SHA-256); its path in `path`. A flash calls it before extraction.
    bool VerifyPackage(TString<wchar_t>& path);
    // Extracts every entry into `folder` (emptied first with `removeFirst`):
    // at most c_uMaxArchiveEntries entries and c_u64MaxArchiveBytes in all
    // (else nothing is extracted), names that would leave the folder
    // refused, link entries skipped, modes 0644 or 0755. `fileCount` files
    // written, their paths in m_pExtractedFiles.
    bool ExtractZipFileIntoDirectory(bool removeFirst, const TString<wchar_t>& zipFile, const TString<wchar_t>& folder,
                                     int& fileCount);
    // Opens the vendor updater library of that file name in the plug-in
    // folder and binds its four entries. False when it is missing, or an
    // entry is.
    bool LoadFirmwareUpgraderComponent(TString<wchar_t> fileName);
    // A new private folder (mode 0700) named from `prefix` in the user's
    // private runtime folder.
    bool GetUniqueTempFolder(const TString<wchar_t>& prefix, TString<wchar_t>& folder);
    bool RemoveDirectory(const TString<wchar_t>& folder);
    bool RemoveSubDirectory(const TString<wchar_t>& folder, bool removeFolder);
    bool RemoveSubDirectory(const TString<wchar_t>& folder, const TString<wchar_t>& sparedName);
    unsigned long long GetFileSize(const TString<wchar_t>& path);

protected:
    // The flash's progress, for the vendor classes.
    void SetProgressStatus(ProgressStatus status) { m_Progress.SetStatus(status); }
    void SetProgressValues(ProgressStatus status, unsigned long long first, unsigned long long total,
                           unsigned long long value)
    {
        m_Progress.Set(status, first, total, value);
    }
    ProgressStatus GetProgressStatus() const { return m_Progress.GetStatus(); }
    void SetProgressValue(unsigned long long value) { m_Progress.SetValue(value); }
    unsigned long long GetProgressValue() const
    {
        unsigned long long first = 0, total = 0, value = 0;
        m_Progress.Get(first, total, value);
        return value;
    }

    typedef int (*HeaderVersionFunction)();
    typedef int (*CheckFunction)(int, char**);
    typedef void (*ProgressCallback)(int, int, int, int);
    typedef int (*UpdateFunction)(int, char**, ProgressCallback);
    typedef int (*GetStatusFunction)();

    unsigned int m_uId;
    TString<wchar_t> m_strManufacturer;
    TString<wchar_t> m_strComponentName;
    int m_nUIMode;
    int m_nManagmentPortsMode;
    LiveUpdateMode m_eMode;
    TransferProgress m_Progress;
    TString<wchar_t> m_strUrl;
    TString<wchar_t> m_strDownloadDir;
    bool m_bResume;
    bool m_bDiscardLocalFile;
    // The last check offered m_pDescriptor's package: only then may
    // Download ask for it.
    bool m_bDownloadAccepted;
    WebClient::HttpGetFileEventPtr m_pEventSink;
    FirmwareDescriptorPtr m_pDescriptor;
    FirmwareDescriptorPtr m_pPreviousDescriptor;
    std::list<unsigned long long> m_lstImei;
    Toolkit::smart_ptr<Devices::Device, Toolkit::smart_ptr_policy> m_pDevice;
    Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy> m_pComponent;
    HeaderVersionFunction m_pfnHeaderVersion;
    CheckFunction m_pfnCheck;
    UpdateFunction m_pfnUpdate;
    GetStatusFunction m_pfnGetStatus;
    Toolkit::smart_ptr<TString<wchar_t>, Toolkit::smart_ptr_array_policy> m_pExtractedFiles;
    TString<wchar_t> m_strExcludedName;

private:
    mutable std::mutex m_ImeiMutex;
    bool FindModelDescriptor(const TString<wchar_t>& listPath, TString<wchar_t>& relativeUrl);
};

} // namespace LiveUpdateLib
