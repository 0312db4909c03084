// The upgrader plug-in contract: every update source (the software
// upgrader, one firmware upgrader per modem chip vendor) is a plug-in file
// loaded by LiveUpdatePluginManager that hands out one LiveUpdatePlugin
// through its only export
//
//   extern "C" bool GetUpgrader(Toolkit::smart_ptr<LiveUpdateLib::LiveUpdatePlugin>& upgrader, int& unused);
//
// and the enumerations that cross that boundary. Results are returned,
// never thrown. Check, Download, Start and PauseDownload run on the
// library's worker threads; GetProgress is polled from another thread
// while a download or a flash moves the progress, so implementations keep
// the status and the three values consistent under a lock.
#pragma once

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace LiveUpdateLib {

// The answer of a check.
enum UpgradeState : int
{
    NONE = 0,
    SW_DOWNLOAD_NEW = 1,
    SW_DOWNLOAD_PENDING = 2,
    SW_UPGRADE_READY = 3,
    FW_DOWNLOAD_NEW = 4,
    FW_DOWNLOAD_PENDING = 5,
    FW_UPGRADE_READY = 6,
    UPGRADE_CXN_ERROR = 7
};

// Where a download or a flash stands.
enum ProgressStatus : int
{
    PROGRESS_NONE = 0,
    DOWNLOADING = 1,
    DOWNLOADED = 2,
    EXTRACTED = 3,
    UPGRADING = 4,
    UPGRADED = 5,
    UPGRADED_RESTART = 6,
    NO_FIRMWARE = 7,
    NEED_EXIT = 8,
    FAILED = 9,
    ABORTED = 10,
    CRC_ERROR = 11,
    INSTALL = 12,
    CXN_ERROR = 13
};

// Which server an upgrader asks ("DownloadMode").
enum LiveUpdateMode : int
{
    ProductionMode = 0,
    TestModeWithChecking = 1,
    TestModeWithoutChecking = 2
};

class LiveUpdatePlugin
{
public:
    virtual ~LiveUpdatePlugin() {}

    virtual void SetId(unsigned int id) = 0;
    virtual unsigned int GetId() const = 0;
    virtual TString<wchar_t> GetManufacturer() const = 0;
    virtual unsigned long long GetImei() const = 0;
    virtual int GetUIMode() const = 0;
    virtual int GetManagmentPortsMode() const = 0;
    virtual void AddImei(unsigned long long imei) = 0;
    virtual bool DeleteImei(unsigned long long imei) = 0;
    virtual bool Check(UpgradeState& state, TString<wchar_t>& description, TString<wchar_t>& name,
                       TString<wchar_t>& version, unsigned long long& downloaded, unsigned long long& fileSize) = 0;
    virtual void SetMode(LiveUpdateMode mode) = 0;
    virtual LiveUpdateMode GetMode() = 0;
    virtual bool Download() = 0;
    virtual bool PauseDownload() = 0;
    virtual ProgressStatus GetProgress(unsigned long long& minimum, unsigned long long& maximum,
                                       unsigned long long& value) = 0;
    virtual void SetProgress() = 0;
    virtual bool Start() = 0;
};

typedef Toolkit::smart_ptr<LiveUpdatePlugin, Toolkit::smart_ptr_policy> LiveUpdatePluginPtr;

// The plug-ins' only export.
typedef bool (*GetUpgraderFunction)(LiveUpdatePluginPtr& upgrader, int& parameter);

} // namespace LiveUpdateLib
