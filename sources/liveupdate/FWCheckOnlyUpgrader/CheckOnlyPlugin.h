// CheckOnlyPlugin: the firmware upgrader of a vendor whose modems are not
// flashed here (Sierra, Huawei, LGE): it reads the modem's firmware
// identity, compares it with the server's descriptor and says whether
// newer firmware exists; Start flashes nothing and answers false. The
// vendors differ only in a row of values (Vendor); this folder is built
// once per vendor, the row chosen by the build (PluginEntry.cpp).
//
// Threads: CheckFile and GetFWID on the check worker (Sierra's AT jobs run
// on the device channel's thread meanwhile), Start on the flash worker.
#pragma once

#include "liveupdate/Plugin.h"

#include "liveupdate/LiveObjects.h"

namespace FWCheckOnlyUpgrader {

struct Vendor
{
    const wchar_t* manufacturer;
    // Sierra asks the modem (commands 106 and 107); the others take the
    // revision the device read when it was initialised.
    bool asksModem;
    // Huawei "." and LGE "V": the identity follows it.
    wchar_t separator;
    LiveUpdateLib::FWPlugin::CompareMethod method;
    const char* className;
    // LGE logs its identity even when empty and its exit line plainly.
    bool logsEmptyIdentity;

    static const Vendor Sierra;
    static const Vendor Huawei;
    static const Vendor LGE;
};

class CheckOnlyPlugin : public LiveUpdateLib::FWPlugin
{
public:
    explicit CheckOnlyPlugin(const Vendor& vendor);
    virtual ~CheckOnlyPlugin() {}

    bool Start() override;
    bool CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                   unsigned long long& fileSize) override;
    bool GetFWID(TString<wchar_t>& fwid) override;
    // Sierra's boot-loader identity.
    bool GetBTID(TString<wchar_t>& btid);

protected:
    const Vendor& m_Vendor;
    TString<wchar_t> m_strUpdateFile;

private:
    // Sierra: the "result" of command `id` cut between "M" and `marker`.
    bool AskModem(int id, const wchar_t* marker, const char* logText, TString<wchar_t>& identity);

    // Last member: its destruction waits for the AT jobs still alive.
    LiveUpdateLib::LiveObjects m_Jobs;
};

} // namespace FWCheckOnlyUpgrader
