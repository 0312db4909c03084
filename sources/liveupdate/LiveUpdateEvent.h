// The notifications of live update and the records they carry.
// LiveUpdateEvent: checks, downloads and flashes, sent by the worker
// threads and forwarded by the controller to its listeners (the live
// update screen); UpdatesManagerEvent: the check queue's hand-over of one
// check type. Every operation has an empty default and runs on the
// sender's thread while the sender holds its listener list's lock (see
// LiveUpdateController.h for which thread sends what); a listener that
// touches windows hands the call to the GUI thread. Records travel as
// shared pointers that the sender may keep changing after the call: a
// listener copies what it needs.
#pragma once

#include "liveupdate/LiveUpdatePlugin.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace LiveUpdateLib {

enum CheckUpdateType : int
{
    CHECK_NONE = 0,
    CHECK_SOFTWARE = 1,
    CHECK_FIRMWARE = 2,
    CHECK_ALL = 3
};

// One upgrader's answer to a check. An empty record (id 0, state NONE)
// answers nothing: it tells that a check was dropped or found no firmware
// upgrader.
struct LiveUpdateInfos
{
    unsigned int m_uPluginId = 0;
    UpgradeState m_eUpgradeState = NONE;
    TString<wchar_t> m_strDescription;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strVersion;
    unsigned long long m_u64DownloadedSize = 0;
    unsigned long long m_u64FileSize = 0;
    bool m_bCheckResult = false;
};

// The progress of one download (bytes) or one flash (a range and a
// position in it).
struct DownloadInfos
{
    unsigned int m_uPluginId = 0;
    ProgressStatus m_eProgressStatus = FAILED;
    TString<wchar_t> m_strDescription;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strVersion;
    unsigned long long m_u64Downloaded = 0;
    unsigned long long m_u64FileSize = 0;
    unsigned long long m_u64ProgressMin = 0;
    unsigned long long m_u64ProgressMax = 0;
    unsigned long long m_u64ProgressValue = 0;
};

typedef Toolkit::smart_ptr<LiveUpdateInfos, Toolkit::smart_ptr_policy> LiveUpdateInfosPtr;
typedef Toolkit::smart_ptr<DownloadInfos, Toolkit::smart_ptr_policy> DownloadInfosPtr;

class LiveUpdateEvent
{
public:
    virtual ~LiveUpdateEvent() {}

    virtual void OnCheckUpdateRequested() {}
    virtual void OnClearPreviousSoftwareUpdatesFound() {}
    virtual void OnClearPreviousFirmwareUpdatesFound() {}
    virtual void OnUpdateFound(LiveUpdateInfosPtr infos) {}
    virtual void OnDownload(DownloadInfosPtr infos) {}
    virtual void OnUpdateCheckingCompleted() {}
    virtual void ProgressUpdate(unsigned long long minimum, unsigned long long maximum, unsigned long long value,
                                ProgressStatus status)
    {
    }
    virtual void OnFirmwareUpdate(DownloadInfosPtr infos) {}
    virtual void OnFirmwareUpdateCompleted(bool success) {}
    virtual void OnPluginRemoved(unsigned int pluginId) {}
};

class UpdatesManagerEvent
{
public:
    virtual ~UpdatesManagerEvent() {}
    virtual void OnUpdatesManagerEvent(CheckUpdateType type) {}
};

typedef Toolkit::smart_ptr<LiveUpdateEvent, Toolkit::smart_ptr_policy> LiveUpdateEventPtr;
typedef Toolkit::smart_ptr<UpdatesManagerEvent, Toolkit::smart_ptr_policy> UpdatesManagerEventPtr;

} // namespace LiveUpdateLib
