// FWSamsungPlugin: the firmware upgrader of Samsung modems. Identity: the
// firmware revision the modem answers (command 106), from "A307" on. A
// flash (Start) checks the package again, unpacks it into a private
// folder and hands the files to the vendor's component
// "SamsungFirmwareUpdater.plugin" (bound by the firmware base), which
// flashes them and reports progress through a callback. The component
// comes from the vendor and is not shipped: without it a flash ends
// FAILED.
//
// The callback has no context: it updates the object whose Start is
// running (m_pThis, set and cleared under a lock by that Start and cleared
// by the destructor), nothing outside a flash.
//
// Threads: CheckFile on the check worker (the AT job on the device
// channel's thread meanwhile); Start and the component on the flash
// worker; the callback on any thread of the component.
#pragma once

#include "liveupdate/LiveObjects.h"
#include "liveupdate/Plugin.h"

#include <mutex>

namespace FWSamsungUpgrader {

class FWSamsungPlugin : public LiveUpdateLib::FWPlugin
{
public:
    FWSamsungPlugin();
    virtual ~FWSamsungPlugin();

    bool Start() override;
    bool CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                   unsigned long long& fileSize) override;
    bool GetFWID(TString<wchar_t>& fwid) override;

    static void UpgradeProgress(int min, int max, int value, int step);

private:
    // Unpacked and handed to the component; false when the flash stopped
    // before the component's Update.
    bool Flash(const TString<wchar_t>& folder);

    TString<wchar_t> m_strUpdateFile;
    static std::mutex s_ThisMutex;
    static FWSamsungPlugin* m_pThis;
    LiveUpdateLib::LiveObjects m_Jobs;
};

} // namespace FWSamsungUpgrader
