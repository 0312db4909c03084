// The firmware upgrader of the tests ("KXTestFWUpgrader.plugin",
// manufacturer "KXTest"): the firmware base class with the modem's
// revision as its identity, compared as dotted versions. It flashes
// nothing. Built into the tests' own plug-in folder, never shipped.
#include "liveupdate/Plugin.h"

#include "device/Device.h"
#include "toolkit/core/Export.h"

namespace {

class TestFWUpgrader : public LiveUpdateLib::FWPlugin
{
public:
    TestFWUpgrader() { m_strManufacturer = L"KXTest"; }

    bool GetFWID(TString<wchar_t>& fwid) override
    {
        fwid = m_pDevice ? m_pDevice->GetFirmwareRevision() : TString<wchar_t>();
        return !fwid.empty();
    }

    bool CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state, TString<wchar_t>& description,
                   TString<wchar_t>& name, TString<wchar_t>& version, unsigned long long& downloaded,
                   unsigned long long& fileSize) override
    {
        state = LiveUpdateLib::NONE;
        description.clear();
        name.clear();
        version.clear();
        downloaded = 0;
        fileSize = 0;
        LiveUpdateLib::DescriptorsManager reader;
        reader.LoadFirmwareDescriptor(file, "FWDescriptor", m_pDescriptor);
        TString<wchar_t> fwid;
        GetFWID(fwid);
        return CheckVersion(VERSION, fwid, TString<wchar_t>(), state, description, name, version, downloaded,
                            fileSize);
    }
};

} // namespace

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new TestFWUpgrader());
    return true;
}
