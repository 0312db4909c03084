// What the NetworkManager plug-in's suites share: fast delays for the
// plug-in, the package database fixture of this build, the fake
// NetworkManager on a private bus with the program folders and the plug-in
// started against it, and a recorder of the worker's events. Paths come
// from the build, so the suites run the same outside CTest.
#pragma once

#include "wifi/LinuxNMWifi/DBusApiEvent.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/Plugin.h"

#include "wifi/Delays.h"

#include "support/NetworkManagerFake.h"
#include "support/ProgramFoldersScope.h"
#include "support/Recorder.h"
#include "support/SettingScope.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nmtest {

// The Wi-Fi delays for a scope (the library's and the plug-in's table):
// every wait short, the tick long (so a request that ran was woken, not
// ticked).
class DelaysScope : public kxtest::SettingScope<Wifi::Delays>
{
public:
    explicit DelaysScope(const Wifi::Delays& delays = Fast()) : kxtest::SettingScope<Wifi::Delays>(delays) {}
    static Wifi::Delays Fast();
};

// A file of tests/data/nmwifi.
std::string Fixture(const std::string& name);
// The package database fixture whose first record is this build's version.
std::string OwnPackageDatabase();
// The one whose first record is the other build's.
std::string OtherPackageDatabase();

// The package database the version check reads, for a scope.
class PackageDatabaseScope
{
public:
    explicit PackageDatabaseScope(const std::string& path);
    ~PackageDatabaseScope();
    void Set(const std::string& path);

    PackageDatabaseScope(const PackageDatabaseScope&) = delete;
    PackageDatabaseScope& operator=(const PackageDatabaseScope&) = delete;

private:
    std::string m_strPrevious;
};

// "0.7" or "0.8": the model of this build's NetworkManager.
std::string BuildVersion();

// The worker's events as lines: "refresh", "drop", "status <device> <n>",
// "active <path> <n>".
class EventRecorder : public LinuxNMWifi::DBusApiEvent, public kxtest::Recorder<std::string>
{
public:
    void OnRefreshNeeded() override { Add("refresh"); }
    void OnNetworksDropRequested() override { Add("drop"); }
    void OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status) override;
    void OnActiveConnectionStateChanged(const TString<char>& path, LinuxNMWifi::ActiveConnectionStatus state) override;

    std::vector<std::string> Lines() const { return All(); }
    bool WaitForCount(size_t count, std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const
    {
        return WaitForSize(count, deadline);
    }
};

typedef Toolkit::smart_ptr<EventRecorder, Toolkit::smart_ptr_policy> EventRecorderPtr;

// The program folders, the fake NetworkManager of a model (not started),
// the system bus pointed at it, fast delays and this build's package
// database; the plug-in object of the linked core, started by StartPlugin.
class NmFixture : public ::testing::Test
{
protected:
    NmFixture();
    ~NmFixture() override;

    // A model with one wireless device "wlan0" and the access points given.
    static kxtest::NmModel Model(const std::vector<kxtest::NmAccessPoint>& accessPoints);

    // Starts the fake services of `model` and points the system bus at them.
    void StartFake(const kxtest::NmModel& model,
                   const std::vector<std::string>& services = {"nm", "settings", "hal"});
    // Initialises the plug-in and waits until its worker listens to
    // NetworkManager, to the settings service and to `devices` wireless
    // devices.
    void StartPlugin(size_t devices = 1);
    // The worker's singleton (empty before StartPlugin).
    LinuxNMWifi::DBusApiWrapper& Wrapper();
    // A recorder registered with the worker.
    EventRecorderPtr Record();
    // True once the worker listens to the state of the device of that
    // index (dbus-glib adds one rule per proxy: its path and interface).
    bool WaitForDevice(size_t index);
    // True once the worker has a match rule containing every part.
    bool WaitForRule(const std::vector<std::string>& parts);
    // Log lines containing `text`.
    size_t LogCount(const std::wstring& text);

    kxtest::ProgramFoldersScope m_Folders;
    kxtest::TempDir m_BusFolder;
    DelaysScope m_Delays;
    PackageDatabaseScope m_PackageDatabase{OwnPackageDatabase()};
    std::unique_ptr<kxtest::NetworkManagerFake> m_pNm;
    LinuxNMWifi::Plugin m_Plugin;
    bool m_bStarted = false;
};

} // namespace nmtest
