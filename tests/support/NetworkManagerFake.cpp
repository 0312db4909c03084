#include "support/NetworkManagerFake.h"

#include "support/TempDir.h"
#include "support/Wait.h"

#include <cstdio>
#include <sstream>

namespace kxtest {

const char* const NetworkManagerFake::c_szNmName = "org.freedesktop.NetworkManager";
const char* const NetworkManagerFake::c_szSettingsName = "org.freedesktop.NetworkManagerSystemSettings";
const char* const NetworkManagerFake::c_szHalName = "org.freedesktop.Hal";
const char* const NetworkManagerFake::c_szNmPath = "/org/freedesktop/NetworkManager";
const char* const NetworkManagerFake::c_szSettingsPath = "/org/freedesktop/NetworkManagerSettings";

namespace {

std::string NmQuote(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string List(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]";
}

std::vector<std::string> Quoted(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& t : texts)
        out.push_back(NmQuote(t));
    return out;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

const char* ServiceName(const std::string& service)
{
    if (service == "nm")
        return NetworkManagerFake::c_szNmName;
    if (service == "settings")
        return NetworkManagerFake::c_szSettingsName;
    return NetworkManagerFake::c_szHalName;
}

} // namespace

NmAccessPoint NmAccessPoint::Open(const std::string& ssid)
{
    NmAccessPoint ap;
    ap.ssid = ssid;
    return ap;
}

NmAccessPoint NmAccessPoint::Wep(const std::string& ssid, const std::string& key)
{
    NmAccessPoint ap = Open(ssid);
    ap.flags = 1;
    ap.key = key;
    ap.hasKey = true;
    return ap;
}

NmAccessPoint NmAccessPoint::WpaPsk(const std::string& ssid, const std::string& key)
{
    NmAccessPoint ap = Wep(ssid, key);
    ap.wpa = NmPairTkip | NmGroupTkip | NmKeyPsk;
    return ap;
}

NmAccessPoint NmAccessPoint::Wpa2(const std::string& ssid, const std::string& key)
{
    NmAccessPoint ap = Wep(ssid, key);
    ap.rsn = NmPairCcmp | NmGroupCcmp | NmKeyPsk;
    return ap;
}

NmAccessPoint NmAccessPoint::Wpa2Enterprise(const std::string& ssid)
{
    NmAccessPoint ap = Open(ssid);
    ap.flags = 1;
    ap.rsn = NmPairCcmp | NmGroupCcmp | NmKey8021x;
    return ap;
}

NmDevice NmDevice::Wireless(const std::string& interface, const std::vector<NmAccessPoint>& accessPoints)
{
    NmDevice device;
    device.interface = interface;
    device.udi = "/org/freedesktop/Hal/devices/net_" + interface;
    device.accessPoints = accessPoints;
    return device;
}

NmDevice NmDevice::Wired(const std::string& interface)
{
    NmDevice device;
    device.interface = interface;
    device.type = 1;
    device.udi = "/org/freedesktop/Hal/devices/net_" + interface;
    return device;
}

std::string ToJson(const NmAccessPoint& ap)
{
    std::ostringstream out;
    out << "{";
    if (ap.rawSsid)
        out << "\"ssid_hex\":" << NmQuote(ap.ssidHex);
    else
        out << "\"ssid\":" << NmQuote(ap.ssid);
    out << ",\"bssid\":" << NmQuote(ap.bssid) << ",\"mode\":" << ap.mode << ",\"strength\":" << ap.strength
        << ",\"flags\":" << ap.flags << ",\"wpa\":" << ap.wpa << ",\"rsn\":" << ap.rsn
        << ",\"frequency\":" << ap.frequency << ",\"omit\":" << List(Quoted(ap.omit));
    if (ap.hasKey)
        out << ",\"key\":" << NmQuote(ap.key);
    if (!ap.outcome.empty())
        out << ",\"outcome\":" << NmQuote(ap.outcome);
    out << "}";
    return out.str();
}

std::string ToJson(const NmDevice& device)
{
    std::vector<std::string> aps;
    for (const NmAccessPoint& ap : device.accessPoints)
        aps.push_back(ToJson(ap));
    std::ostringstream out;
    out << "{\"interface\":" << NmQuote(device.interface) << ",\"type\":" << device.type
        << ",\"hwaddress\":" << NmQuote(device.hwaddress) << ",\"hal\":" << (device.hal ? "true" : "false")
        << ",\"omit\":" << List(Quoted(device.omit)) << ",\"access_points\":" << List(aps);
    if (!device.udi.empty())
        out << ",\"udi\":" << NmQuote(device.udi);
    if (!device.halInterface.empty())
        out << ",\"hal_interface\":" << NmQuote(device.halInterface);
    out << "}";
    return out.str();
}

std::string NmModel::ToJson() const
{
    std::vector<std::string> list;
    for (const NmDevice& d : devices)
        list.push_back(kxtest::ToJson(d));
    std::ostringstream out;
    out << "{\"version\":" << NmQuote(version) << ",\"state\":" << state << ",\"speed\":" << NmQuote(speed)
        << ",\"step_ms\":" << stepMs
        << ",\"wireless_enabled\":" << (wirelessEnabled ? "true" : "false") << ",\"devices\":" << List(list);
    if (!versionProperty.empty())
        out << ",\"version_property\":" << NmQuote(versionProperty);
    out << "}";
    return out.str();
}

NetworkManagerFake::NetworkManagerFake(const std::string& folder, const NmModel& model)
    : m_strFolder(folder), m_Bus(folder, "system")
{
    SetModel(model);
    if (m_Bus.IsRunning())
        m_pMatches.reset(new MatchWatcher(m_Bus.Address()));
}

NetworkManagerFake::~NetworkManagerFake()
{
    for (auto& kv : m_Services)
        kv.second->Stop();
}

void NetworkManagerFake::SetModel(const NmModel& model)
{
    m_strModel = m_strFolder + "/nm-model.json";
    WriteFile(m_strModel, model.ToJson());
}

bool NetworkManagerFake::RestartBus()
{
    m_pMatches.reset();
    if (!m_Bus.Restart())
        return false;
    m_pMatches.reset(new MatchWatcher(m_Bus.Address()));
    return m_pMatches->IsWatching();
}

bool NetworkManagerFake::Start(const std::vector<std::string>& services)
{
    if (!m_Bus.IsRunning() || !m_pMatches || !m_pMatches->IsWatching())
        return false;
    for (const std::string& s : services)
        if (!StartService(s))
            return false;
    return true;
}

bool NetworkManagerFake::StartService(const std::string& service)
{
    std::unique_ptr<FakeService>& slot = m_Services[service];
    if (slot)
        slot->Stop();
    slot.reset(new FakeService);
    const std::string script = DBusSupportScriptDir() + "/fake_networkmanager.py";
    if (!slot->Start(script,
                     {"--address", m_Bus.Address(), "--service", service, "--model", m_strModel, "--calls",
                      m_strFolder + "/nm-calls.txt", "--state", m_strFolder + "/nm-settings-state.json"},
                     m_strFolder + "/nm-fakes.log"))
        return false;
    return WaitForName(m_Bus.Address(), ServiceName(service));
}

void NetworkManagerFake::StopService(const std::string& service)
{
    auto it = m_Services.find(service);
    if (it == m_Services.end())
        return;
    it->second->Stop();
    m_Services.erase(it);
    WaitFor([&] {
        std::string reply;
        return !DBusSend(m_Bus.Address(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.NameHasOwner", {std::string("string:") + ServiceName(service)},
                         &reply) ||
               reply.find("boolean false") != std::string::npos;
    });
}

bool NetworkManagerFake::RestartService(const std::string& service)
{
    StopService(service);
    return StartService(service);
}

std::vector<std::string> NetworkManagerFake::Calls() const
{
    return SplitLines(ReadFile(m_strFolder + "/nm-calls.txt"));
}

std::vector<std::string> NetworkManagerFake::Calls(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : Calls())
        if (StartsWith(line, prefix))
            out.push_back(line);
    return out;
}

void NetworkManagerFake::ClearCalls()
{
    WriteFile(m_strFolder + "/nm-calls.txt", "");
}

bool NetworkManagerFake::WaitForCall(const std::string& prefix, size_t count, std::chrono::milliseconds deadline) const
{
    return WaitFor([&] { return Calls(prefix).size() >= count; }, deadline);
}

std::string NetworkManagerFake::Log() const
{
    return ReadFile(m_strFolder + "/nm-fakes.log");
}

bool NetworkManagerFake::Control(const std::string& service, const std::string& path, const std::string& method,
                                 const std::vector<std::string>& args, std::string* reply)
{
    return DBusSend(m_Bus.Address(), ServiceName(service), path, "org.kxtest.Control." + method, args, reply);
}

bool NetworkManagerFake::Nm(const std::string& method, const std::vector<std::string>& args, std::string* reply)
{
    return Control("nm", c_szNmPath, method, args, reply);
}

bool NetworkManagerFake::Settings(const std::string& method, const std::vector<std::string>& args,
                                  std::string* reply)
{
    return Control("settings", c_szSettingsPath, method, args, reply);
}

std::string NetworkManagerFake::DevicePath(size_t index) const
{
    return std::string(c_szNmPath) + "/Devices/" + std::to_string(index);
}

std::string NetworkManagerFake::ActivePath(size_t n) const
{
    const std::vector<std::string> made = Calls("nm Activated ");
    if (made.size() < n)
        return std::string();
    const std::string& line = made[n - 1];
    const size_t start = std::string("nm Activated ").size();
    return line.substr(start, line.find(' ', start) - start);
}

std::string NetworkManagerFake::AddedHash(size_t n) const
{
    const std::vector<std::string> added = Calls("settings AddConnection ");
    if (added.size() < n)
        return std::string();
    return added[n - 1].substr(std::string("settings AddConnection ").size());
}

std::string NetworkManagerFake::StoredConnections()
{
    std::string reply;
    if (!Settings("Dump", {}, &reply))
        return std::string();
    // dbus-send prints: method return ...\n   string "<text>"
    const size_t start = reply.find("string \"");
    const size_t end = reply.rfind('"');
    if (start == std::string::npos || end <= start + 8)
        return std::string();
    return reply.substr(start + 8, end - start - 8);
}

std::string ReferencePsk(const std::string& passphrase, const std::string& ssid)
{
    std::string out;
    RunCommand({"/usr/bin/python3", "-c",
                "import hashlib,sys; print(hashlib.pbkdf2_hmac('sha1', sys.argv[1].encode(), sys.argv[2].encode(), "
                "4096, 32).hex())",
                passphrase, ssid},
               &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

} // namespace kxtest
