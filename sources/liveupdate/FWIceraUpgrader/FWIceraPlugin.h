// FWIceraPlugin: the firmware upgrader of Icera modems. Identity: the
// revision the modem answers (command 106, group "version", points
// removed), with its extended information (command 105, every line) for
// the vendor library. A flash (Start) checks the package again, unpacks it
// into a private folder, opens the vendor library
// "IceraFirmwareUpdater.plugin" from the plug-in folder, lets it choose the
// files to flash, and runs its updater on a thread of its own over the
// modem's firmware port (the lowest-numbered port with feature 0x200)
// while it polls the progress. The library comes from the vendor and is
// not shipped: without it a flash ends FAILED.
//
// Threads: CheckFile on the check worker (AT jobs on the device channel's
// thread); Start on the flash worker with the updater thread beside it.
// Start waits for its updater thread before it removes the unpacked files.
#pragma once

#include "liveupdate/FWIceraUpgrader/UpdaterThread.h"
#include "liveupdate/LiveObjects.h"
#include "liveupdate/Plugin.h"

namespace FWIceraUpgrader {

class FWIceraPlugin : public LiveUpdateLib::FWPlugin
{
public:
    FWIceraPlugin();
    virtual ~FWIceraPlugin();

    bool Start() override;
    bool CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                   unsigned long long& fileSize) override;
    bool GetFWID(TString<wchar_t>& fwid) override;
    bool GetExtFWID(TString<char>& info);
    bool GetPort();
    // The folder's entries as ";"-separated UTF-8 paths.
    TString<char> GetFirmwareFiles(const TString<wchar_t>& folder);
    bool CheckFirmwareVersion(const TString<char>& files, TString<char>& toFlash);

private:
    // Unpacked, chosen, flashed; the final status is m_ProgressStatus.
    void Flash(const TString<wchar_t>& folder);

    TString<wchar_t> m_strPackage;
    TString<char> m_strRevisionInfo;
    TString<char> m_strPort;
    Toolkit::smart_ptr<UpdaterThread, Toolkit::smart_ptr_policy> m_pUpdater;
    LiveUpdateLib::LiveObjects m_Jobs;
};

} // namespace FWIceraUpgrader
