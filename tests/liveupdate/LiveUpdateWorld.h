// What the live update tests share: the device world (program folders on
// the sample databases, a temporary data folder, the device module), a
// plug-in folder holding the shipped software upgrader and the tests'
// firmware upgrader "KXTestFWUpgrader.plugin", the library's module, the
// local HTTPS update server trusted through the test CA with "UrlProduction"
// and "UrlTest" pointing at it, fast delays and bounds, and a recorder of
// what the controller tells its listeners.
#pragma once

#include "liveupdate/Delays.h"
#include "liveupdate/LiveUpdateController.h"
#include "liveupdate/LiveUpdateLib.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "preferences/AppPreferences.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/SettingScope.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"
#include "support/TestCaScope.h"
#include "support/UpdateServer.h"
#include "support/Wait.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "webclient/FileTransfer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace lutest {

inline std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

inline LiveUpdateLib::Delays FastDelays()
{
    LiveUpdateLib::Delays d;
    d.queueCycle = 200;
    d.downloadBlockStep = 20;
    d.portsSettle = 10;
    d.downloadPoll = 20;
    d.timerFirstPass = 20;
    d.timerFirstRequestAfter = 0;
    d.timerAfterRequest = 50;
    d.timerIdlePass = 50;
    return d;
}

inline WebClient::TransferBounds FastBounds()
{
    WebClient::TransferBounds b;
    b.descriptorTimeoutMs = 20000;
    b.connectTimeoutMs = 5000;
    b.lowSpeedBytes = 200;
    b.lowSpeedSeconds = 3;
    b.progressIntervalMs = 20;
    return b;
}

// Every controller notification as a line: "found <id> <state> <name>
// <downloaded> <size>", "download <id> <status> <bytes>", "clear sw",
// "clear fw", "flash <status>", "flashed <0|1>", "removed <id>".
class Heard : public LiveUpdateLib::LiveUpdateEvent, public kxtest::Recorder<std::string>
{
public:
    void OnClearPreviousSoftwareUpdatesFound() override { Add("clear sw"); }
    void OnClearPreviousFirmwareUpdatesFound() override { Add("clear fw"); }
    // Kept before it is told: a test woken by the line reads it at once.
    void OnUpdateFound(LiveUpdateLib::LiveUpdateInfosPtr i) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Found.push_back(*i);
        }
        Add("found " + std::to_string(i->m_uPluginId) + " " + std::to_string(i->m_eUpgradeState) + " " +
            Toolkit::UTF8::ToUTF8(i->m_strName).c_str() + " " + std::to_string(i->m_u64DownloadedSize) + " " +
            std::to_string(i->m_u64FileSize));
    }
    void OnDownload(LiveUpdateLib::DownloadInfosPtr i) override
    {
        Add("download " + std::to_string(i->m_uPluginId) + " " + std::to_string(i->m_eProgressStatus) + " " +
            std::to_string(i->m_u64Downloaded));
    }
    void OnFirmwareUpdate(LiveUpdateLib::DownloadInfosPtr i) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_FlashValues.empty() || m_FlashValues.back() != i->m_u64ProgressValue)
                m_FlashValues.push_back(i->m_u64ProgressValue);
        }
        Add("flash " + std::to_string(i->m_eProgressStatus));
    }
    // The flash's progress values as they changed.
    std::vector<unsigned long long> FlashValues()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_FlashValues;
    }
    void OnFirmwareUpdateCompleted(bool ok) override { Add(std::string("flashed ") + (ok ? "1" : "0")); }
    void OnPluginRemoved(unsigned int id) override { Add("removed " + std::to_string(id)); }

    // The last answer of upgrader `id`.
    LiveUpdateLib::LiveUpdateInfos LastFound(unsigned int id)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto it = m_Found.rbegin(); it != m_Found.rend(); ++it)
            if (it->m_uPluginId == id)
                return *it;
        return LiveUpdateLib::LiveUpdateInfos();
    }
    // Waits for an answer of `id` after the first `from` entries; its
    // state, or -1.
    int WaitAnswer(unsigned int id, size_t from, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        const std::string prefix = "found " + std::to_string(id) + " ";
        std::string line;
        WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, prefix.size(), prefix) == 0) {
                    line = all[i];
                    return true;
                }
            return false;
        }, deadline);
        return line.empty() ? -1 : std::stoi(line.substr(prefix.size()));
    }
    // Waits for a download report of `id` with `status` after `from`.
    bool WaitDownload(unsigned int id, int status, size_t from = 0,
                      std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        const std::string prefix = "download " + std::to_string(id) + " " + std::to_string(status) + " ";
        return WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, prefix.size(), prefix) == 0)
                    return true;
            return false;
        }, deadline);
    }

private:
    std::mutex m_Mutex;
    std::vector<LiveUpdateLib::LiveUpdateInfos> m_Found;
    std::vector<unsigned long long> m_FlashValues;
};

typedef Toolkit::smart_ptr<Heard, Toolkit::smart_ptr_policy> HeardPtr;

class LiveUpdateWorld
{
public:
    LiveUpdateWorld()
    {
        const std::string shipped = EnvOr("KX_PLUGIN_DIR", KX_DEVICE_PLUGIN_DIR);
        for (const char* name : {"SWUpgrader.plugin", "DeviceInfoLib.plugin"})
            Copy(shipped + "/" + name, plugins.File(name));
        Copy(std::string(KX_TEST_ONLY_PLUGIN_DIR) + "/KXTestFWUpgrader.plugin", plugins.File("KXTestFWUpgrader.plugin"));
        devices.m_Paths->m_strPluginsPath = plugins.WPath();
        module.Initialize();
        SetUrls(server.Url("q"), server.Url("t"));
    }
    ~LiveUpdateWorld() { module.Release(); }

    // A shipped plug-in put into the test's plug-in folder.
    void AddShippedPlugin(const std::string& name)
    {
        Copy(EnvOr("KX_PLUGIN_DIR", KX_DEVICE_PLUGIN_DIR) + "/" + name, plugins.File(name));
    }
    void AddTestOnlyPlugin(const std::string& name)
    {
        Copy(std::string(KX_TEST_ONLY_PLUGIN_DIR) + "/" + name, plugins.File(name));
    }

    static void Copy(const std::string& from, const std::string& to)
    {
        kxtest::WriteFile(to, kxtest::ReadFile(from));
    }

    ::Preferences::AppPreferencesPtr Prefs() { return ::Preferences::AppPreferences::Open("LiveUpdate"); }
    void SetUrls(const std::string& production, const std::string& test)
    {
        auto p = Prefs();
        p->Set("UrlProduction", Toolkit::UTF8::ToUNICODE(TString<char>(production.c_str())));
        p->Set("UrlTest", Toolkit::UTF8::ToUNICODE(TString<char>(test.c_str())));
    }
    std::string DataFolder() const { return Toolkit::UTF8::ToUTF8(devices.m_Paths->m_strApplicationDataPath).c_str(); }
    std::string SoftwareFolder() const { return DataFolder() + "/swdownload-Tolvance"; }
    std::string FirmwareFolder() const { return DataFolder() + "/fwdownload-KXTest"; }

    // The software descriptor "swdescriptor.xml" of package `name` under
    // /<root>/linux/.
    static std::string SoftwareXml(const std::string& name, const kxtest::Package& p, const std::string& version = "99.0",
                                   const std::string& sha = std::string("-"))
    {
        return kxtest::SoftwareDescriptorXml(name, p, version, sha);
    }
    static std::string SoftwareText(const std::string& name, const kxtest::Package& p, const std::string& version = "99.0")
    {
        return "version#" + version + "\r\nsize#" + std::to_string(p.size) + "\r\nname#" + name + "\r\ncrc#" +
               std::to_string(p.crc) + "\r\nsha256#" + p.sha256 + "\r\n";
    }

    kxtest::TestCaScope ca;
    kxtest::SettingScope<LiveUpdateLib::Delays> delays{FastDelays()};
    kxtest::SettingScope<WebClient::TransferBounds> bounds{FastBounds()};
    kxtest::UpdateServer server;
    devtest::DeviceWorld devices;
    kxtest::TempDir plugins;
    LiveUpdateLib::LiveUpdateLibModule module;
};

// The controller of a test, in its holder, listened to by `heard`.
class ControllerScope
{
public:
    ControllerScope() : m_Scope(new LiveUpdateLib::LiveUpdateController()), heard(new Heard)
    {
        m_Scope->AddListener(LiveUpdateLib::LiveUpdateEventPtr(heard));
    }
    ~ControllerScope()
    {
        m_Scope->Stop();
        m_Scope->RemoveListener(LiveUpdateLib::LiveUpdateEventPtr(heard));
    }
    LiveUpdateLib::LiveUpdateController* operator->() { return m_Scope.operator->(); }
    LiveUpdateLib::LiveUpdateController& operator*() { return *m_Scope; }

private:
    kxtest::SingletonScope<LiveUpdateLib::LiveUpdateController> m_Scope;

public:
    HeardPtr heard;
};

// Asks the download of `record` and waits until the download worker has
// ended (its closing log line); what the controller told from the request
// on.
inline std::vector<std::string> DownloadToItsEnd(ControllerScope& controller, const LiveUpdateLib::LiveUpdateInfos& record)
{
    auto ends = [] {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().Lines())
            if (line.find(L"<<< DownloadController::DoWork()") != std::wstring::npos)
                ++n;
        return n;
    };
    const size_t before = ends();
    const size_t from = controller.heard->Size();
    controller->StartDownload({LiveUpdateLib::LiveUpdateInfosPtr(new LiveUpdateLib::LiveUpdateInfos(record))});
    EXPECT_TRUE(kxtest::WaitFor([&] { return ends() > before; }, std::chrono::milliseconds(20000)));
    const std::vector<std::string> all = controller.heard->All();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

} // namespace lutest
