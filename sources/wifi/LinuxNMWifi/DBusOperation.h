// DBusOperation: one request for the D-Bus worker, and the request kinds.
// A job keeps copies of its caller's texts and its own results: a caller
// with a deadline may leave before the job has run. Only the network is
// kept by reference, by jobs whose caller waits for them without limit.
// Its result starts as the answer a caller gets when the job never runs
// (the worker stopped or never accepted it).
#pragma once

#include "wifi/LinuxNMWifi/Deadline.h"

#include "wifi/ConnectionProfile.h"
#include "wifi/Network.h"

#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace LinuxNMWifi {

class DBusOperation
{
public:
    DBusOperation() : m_done(false, false) {}
    virtual ~DBusOperation() {}
    // Runs on the worker.
    virtual void DoOperation() = 0;

    // Set once the job ran or was dropped.
    Toolkit::EventObject m_done;
};

typedef Toolkit::smart_ptr<DBusOperation, Toolkit::smart_ptr_policy> DBusOperationPtr;

class DBusGetInterfacesOperation : public DBusOperation
{
public:
    DBusGetInterfacesOperation() {}
    void DoOperation() override;
    std::vector<TString<char>> m_result;
};

class DBusScanNetworksOperation : public DBusOperation
{
public:
    DBusScanNetworksOperation(const TString<char>& devicePath, bool refresh)
        : m_devicePath(devicePath), m_bRefresh(refresh)
    {
    }
    void DoOperation() override;

private:
    TString<char> m_devicePath;
    bool m_bRefresh;
};

class DBusEnumerateNetworksOperation : public DBusOperation
{
public:
    // Reads no further access point once `deadline` has passed.
    DBusEnumerateNetworksOperation(const TString<char>& devicePath, const Deadline& deadline)
        : m_devicePath(devicePath), m_deadline(deadline)
    {
    }
    void DoOperation() override;
    std::vector<Wifi::NetworkPtr> m_result;

private:
    TString<char> m_devicePath;
    Deadline m_deadline;
};

class DbusGetIfaceNameForInterfaceOperation : public DBusOperation
{
public:
    explicit DbusGetIfaceNameForInterfaceOperation(const TString<char>& devicePath) : m_devicePath(devicePath) {}
    void DoOperation() override;

    TString<wchar_t> m_result;

private:
    TString<char> m_devicePath;
};

class DBusRegisterSystemSettingOperation : public DBusOperation
{
public:
    DBusRegisterSystemSettingOperation(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
        : m_network(network), m_pProfile(profile), m_bResult(false)
    {
    }
    void DoOperation() override;

    const Wifi::Network& m_network;
    Wifi::ConnectionProfilePtr m_pProfile;
    bool m_bResult;
};

class DBusUnregisterSystemSettingOperation : public DBusOperation
{
public:
    explicit DBusUnregisterSystemSettingOperation(const TString<char>& path) : m_path(path) {}
    void DoOperation() override;

private:
    TString<char> m_path;
};

class DBusConnectOperation : public DBusOperation
{
public:
    DBusConnectOperation(const Wifi::Network& network, const TString<char>& settingPath)
        : m_network(network), m_settingPath(settingPath), m_bResult(false)
    {
    }
    void DoOperation() override;

    const Wifi::Network& m_network;
    TString<char> m_settingPath;
    bool m_bResult;
};

class DBusDisconnectOperation : public DBusOperation
{
public:
    explicit DBusDisconnectOperation(const TString<char>& path) : m_path(path), m_bResult(false) {}
    void DoOperation() override;

    TString<char> m_path;
    bool m_bResult;
};

class DBusDisconnectNetworkOperation : public DBusOperation
{
public:
    explicit DBusDisconnectNetworkOperation(const Wifi::Network& network) : m_network(network), m_bResult(false) {}
    void DoOperation() override;

    const Wifi::Network& m_network;
    bool m_bResult;
};

} // namespace LinuxNMWifi
