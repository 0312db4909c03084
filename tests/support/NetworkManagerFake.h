// NetworkManager 0.7 or 0.8 for tests: a private system bus with the
// project's one model of NetworkManager (dbus/networkmanager.py) running as
// three fake services, each in a process of its own so that a test can
// restart one: "nm" (NetworkManager with its devices, access points and
// active connections), "settings" (the system settings service
// "org.freedesktop.NetworkManagerSystemSettings") and "hal" (HAL's device
// objects at the devices' Udi paths).
//
//     kxtest::NmModel model;
//     model.devices.push_back(kxtest::NmDevice::Wireless("wlan0", {kxtest::NmAccessPoint::Wpa2("Home", "secret123")}));
//     kxtest::NetworkManagerFake nm(tmp.Path(), model);
//     ASSERT_TRUE(nm.Start());
//     env.Set("DBUS_SYSTEM_BUS_ADDRESS", nm.Address());
//
// Every call the services received is in Calls() ("nm ActivateConnection
// ..."; an added hash as typed JSON with sorted keys, see
// networkmanager.py). As NetworkManager does, the fake waits for no client:
// an activation runs from ActivateConnection on at the model's speed
// (instant, fast or slow), the active connection's state following the
// device's; secrets come only through GetSecrets; AddConnection checks
// what it gets and may be refused. Signals a test asks for through the
// control methods go out at once: wait for the client's match rule
// (Matches().WaitForRule) first.
#pragma once

#include "support/DBusBus.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

// NetworkManager's access-point security bits.
enum NmSecurityBits : unsigned
{
    NmPairWep40 = 0x1,
    NmPairWep104 = 0x2,
    NmPairTkip = 0x4,
    NmPairCcmp = 0x8,
    NmGroupWep40 = 0x10,
    NmGroupWep104 = 0x20,
    NmGroupTkip = 0x40,
    NmGroupCcmp = 0x80,
    NmKeyPsk = 0x100,
    NmKey8021x = 0x200
};

struct NmAccessPoint
{
    std::string ssid;
    // Raw SSID bytes as hex digits, for SSIDs that are no UTF-8 text.
    std::string ssidHex;
    bool rawSsid = false;
    std::string bssid = "00:1A:2B:3C:4D:5E";
    unsigned mode = 2;
    unsigned strength = 70;
    unsigned flags = 0;
    unsigned wpa = 0;
    unsigned rsn = 0;
    unsigned frequency = 2437;
    // The key NetworkManager accepts (none: any).
    std::string key;
    bool hasKey = false;
    // "success", "wrong-key" or "silent" (the activation never starts)
    // instead of the key check.
    std::string outcome;
    // Properties the access point does not have ("HwAddress", "Ssid").
    std::vector<std::string> omit;

    static NmAccessPoint Open(const std::string& ssid);
    static NmAccessPoint Wep(const std::string& ssid, const std::string& key);
    static NmAccessPoint WpaPsk(const std::string& ssid, const std::string& key);
    static NmAccessPoint Wpa2(const std::string& ssid, const std::string& key);
    static NmAccessPoint Wpa2Enterprise(const std::string& ssid);
};

struct NmDevice
{
    std::string interface;
    unsigned type = 2;
    // HAL's object path for the device; HAL answers there with halInterface
    // (the interface name when empty). No HAL object without a udi or with
    // hal false.
    std::string udi;
    std::string halInterface;
    bool hal = true;
    std::string hwaddress = "00:11:22:33:44:55";
    std::vector<NmAccessPoint> accessPoints;
    std::vector<std::string> omit;

    // A wireless device with a HAL object at a path unlike NetworkManager's.
    static NmDevice Wireless(const std::string& interface, const std::vector<NmAccessPoint>& accessPoints = {});
    static NmDevice Wired(const std::string& interface);
};

struct NmModel
{
    // "0.7" or "0.8" (where NetworkManager asks for secrets).
    std::string version = "0.8";
    // NetworkManager's "Version" property (0.9 and later); none when empty.
    std::string versionProperty;
    unsigned state = 3;
    bool wirelessEnabled = true;
    // How an activation runs: "instant" (whole, before ActivateConnection's
    // reply), "fast" (a step per turn of NetworkManager's loop after the
    // reply) or "slow" (a step every stepMs).
    std::string speed = "fast";
    unsigned stepMs = 200;
    std::vector<NmDevice> devices;

    std::string ToJson() const;
};

std::string ToJson(const NmAccessPoint& ap);
std::string ToJson(const NmDevice& device);

class NetworkManagerFake
{
public:
    static const char* const c_szNmName;
    static const char* const c_szSettingsName;
    static const char* const c_szHalName;
    static const char* const c_szNmPath;
    static const char* const c_szSettingsPath;

    // A private system bus in `folder` (the model, calls and logs go there
    // too); no service runs yet.
    NetworkManagerFake(const std::string& folder, const NmModel& model);
    ~NetworkManagerFake();

    PrivateBus& Bus() { return m_Bus; }
    const std::string& Address() const { return m_Bus.Address(); }
    MatchWatcher& Matches() { return *m_pMatches; }

    // Starts the services ("nm", "settings", "hal") and waits for their
    // names; false (with the services' log in Log()) when one did not come.
    bool Start(const std::vector<std::string>& services = {"nm", "settings", "hal"});
    bool StartService(const std::string& service);
    void StopService(const std::string& service);
    // A new process for the service: the name gets a new owner. The settings
    // service keeps its connections; NetworkManager starts from the model.
    bool RestartService(const std::string& service);
    // Replaces the model the services start from.
    void SetModel(const NmModel& model);
    // The bus ends (every connection sees it drop; the services stay, cut
    // off) and a new one comes at the same address, watched anew; the
    // services are started on it with Start.
    bool RestartBus();

    // The calls received, in order, one line each.
    std::vector<std::string> Calls() const;
    // The calls whose line starts with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const;
    void ClearCalls();
    // True once a call line starting with `prefix` has come (`count` of them).
    bool WaitForCall(const std::string& prefix, size_t count = 1,
                     std::chrono::milliseconds deadline = std::chrono::milliseconds(20000)) const;
    std::string Log() const;

    // A method of the test interface (org.kxtest.Control) of a service's
    // object; `reply` gets dbus-send's printed answer.
    bool Control(const std::string& service, const std::string& path, const std::string& method,
                 const std::vector<std::string>& args = {}, std::string* reply = nullptr);
    bool Nm(const std::string& method, const std::vector<std::string>& args = {}, std::string* reply = nullptr);
    bool Settings(const std::string& method, const std::vector<std::string>& args = {},
                  std::string* reply = nullptr);

    // NetworkManager's object paths of the model's devices, in order.
    std::string DevicePath(size_t index) const;
    // The active connection made by the n-th ActivateConnection (1-based).
    std::string ActivePath(size_t n) const;
    // The hash of the n-th AddConnection (1-based), as typed JSON.
    std::string AddedHash(size_t n = 1) const;
    // The settings service's connections as typed JSON ("[[path, hash], ...]").
    std::string StoredConnections();

    NetworkManagerFake(const NetworkManagerFake&) = delete;
    NetworkManagerFake& operator=(const NetworkManagerFake&) = delete;

private:
    std::string m_strFolder;
    PrivateBus m_Bus;
    std::unique_ptr<MatchWatcher> m_pMatches;
    std::map<std::string, std::unique_ptr<FakeService>> m_Services;
    std::string m_strModel;
};

// The 802.11i PSK of a passphrase for an SSID, as 64 hex digits, computed
// apart from the code under test (python3's hashlib).
std::string ReferencePsk(const std::string& passphrase, const std::string& ssid);

} // namespace kxtest
