/*
 * Builds the device that the connection tests run on and supplies the status scripts and recorder
 * they use with it. Both constructors end in Build, which first puts the database copy and the
 * plug-in path in place, then installs the statistics store, and only then looks up the model and
 * creates the device. Build finishes with one of three port layouts: serial plus network
 * interface, two serial ports, or a single serial port. In each, a port is recorded in the port
 * table before the device is given it.
 */
#include "support/ConnectionModuleSupport.h"

#include "device/configuration/DriverManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kxtest {

namespace {

// The connection module's test models (KX-CONNTEST...) name the tests' own
// plug-in; the others the shipped ones.
std::string PluginFolderOf(const std::wstring& model)
{
    // Compares the first 11 characters only, so KX-CONNTEST2 matches too, while a shorter name
    // such as KX-CONN does not.
    if (model.compare(0, 11, L"KX-CONNTEST") == 0)
        return KX_TEST_CONNECTION_PLUGIN_DIR;
    const char* plugins = std::getenv("KX_PLUGIN_DIR");
    return plugins ? plugins : KX_TEST_PLUGIN_DIR;
}

} // namespace

void StatusRecorder::OnConnectionProgress(Connection::ConnectionStatus status, bool& cancel)
{
    // Recorded before the cancel check, so the status that triggers the stop is in the record as
    // well.
    Add(status);
    // 0 means no stop is wanted, so status 0 itself cannot trigger one. Otherwise cancel keeps the
    // caller's value.
    if (m_uCancelAt != 0 && status == m_uCancelAt)
        cancel = true;
}

Connection::ConnectionProfilePtr ScriptProfile(const std::string& statuses, const std::string& totals, bool readOnly,
                                               const std::string& countersFile)
{
    return Connection::ConnectionProfilePtr(new Connection::ConnectionProfile(
        L"Script", L"KX Operator", Toolkit::UTF8::ToUNICODE(statuses), Toolkit::UTF8::ToUNICODE(totals),
        Toolkit::UTF8::ToUNICODE(countersFile), L"", L"", L"", readOnly));
}

ConnectionDeviceEnvironment::ConnectionDeviceEnvironment(const std::wstring& model, Detection::Features features,
                                                         bool otaChannel)
{
    Build(model, features, otaChannel);
}

void ConnectionDeviceEnvironment::Build(const std::wstring& model, Detection::Features features, bool otaChannel)
{
    const char* config = std::getenv("KX_CONFIG_DIR");
    const std::string sample = config ? config : KX_TEST_CONFIG_DIR;
    // A failed copy is reported as a test failure, but the build still goes on.
    EXPECT_EQ(0, RunCommand({"cp", sample + "/devicesParameters.db", m_Folders.ConfigFile("devicesParameters.db")}));
    Toolkit::Instance<Toolkit::PathManager>()->m_strPluginsPath = Toolkit::UTF8::ToUNICODE(PluginFolderOf(model));

    m_Statistics.reset(new SingletonScope<Connection::ConnectionStatisticsManager>(
        Connection::ConnectionStatisticsManager::Create()));

    Devices::DriverManager drivers;
    Devices::ParametersPtr parameters = drivers.Find(L"KXTEST", model);
    EXPECT_TRUE(parameters);
    // Changed in the parameters before the device is constructed with them. An interface built
    // without multiplex leaves the database's value alone.
    if ((otaChannel || (!m_NdisInterface.empty() && m_bNdisMultiplex)) && parameters)
        const_cast<Devices::DeviceSettings&>(parameters->GetDeviceSettings()).m_bMultiplex = true;
    m_pDevice = Devices::DevicePtr(new Devices::Device(L"KXTEST", model, 41, parameters));
    if (!m_NdisInterface.empty()) {
        const Detection::Features ndis = 0x100001;
        m_Ports.Serial(1, m_Modem.Path(), features);
        {
            Detection::PortLock one(*m_Ports, 1);
            one->info.multiplexGroup = 1;
        }
        {
            // Filled in by hand, because Serial() would record a serial transport and serial
            // settings.
            Detection::PortLock two(*m_Ports, 2);
            two->status.nodePath = Toolkit::UTF8::ToUNICODE(m_NdisInterface);
            two->info.transport = Detection::TransportNdis;
            two->info.features = ndis;
            two->info.multiplexGroup = 2;
        }
        // With features 0x10001 the device gets 0x110001, while each port keeps only its own part.
        m_pDevice->SetFeatures(features | ndis);
        m_pDevice->AddPortToCommunicationChannel(1, features);
        m_pDevice->AddPortToCommunicationChannel(2, ndis);
        return;
    }
    if (otaChannel) {
        const Detection::Features ota = 0x10800;
        m_Ports.Serial(1, m_Modem.Path(), features);
        m_Ports.Serial(2, m_OtaModem.Path(), ota);
        {
            Detection::PortLock one(*m_Ports, 1);
            one->info.multiplexGroup = 1;
        }
        {
            Detection::PortLock two(*m_Ports, 2);
            two->info.multiplexGroup = 2;
        }
        m_pDevice->SetFeatures(features | ota);
        m_pDevice->AddPortToCommunicationChannel(1, features);
        m_pDevice->AddPortToCommunicationChannel(2, ota);
        return;
    }
    // The port also serves SIM OTA operations (0x800), so that a test job
    // can put that feature in use.
    m_Ports.Serial(1, m_Modem.Path(), features | 0x800);
    // The device is not told of the extra bit: with 0x10001 the port offers 0x10801 and the device
    // 0x10001.
    m_pDevice->SetFeatures(features);
    m_pDevice->AddPortToCommunicationChannel(1, features | 0x800);
}

std::unique_ptr<ConnectionDeviceEnvironment> ConnectionDeviceEnvironment::Ndis(const std::wstring& model,
                                                                              const std::string& ifname,
                                                                              bool multiplex)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ConnectionDeviceEnvironment> env(new ConnectionDeviceEnvironment(ifname, model, multiplex));
    return env;
}

ConnectionDeviceEnvironment::ConnectionDeviceEnvironment(const std::string& ifname, const std::wstring& model,
                                                         bool multiplex)
    : m_NdisInterface(ifname), m_bNdisMultiplex(multiplex)
{
    // The interface name is already set here and selects the network layout; an empty name would
    // give the single serial port.
    Build(model, 0x10001, false);
}

ConnectionDeviceEnvironment::~ConnectionDeviceEnvironment()
{
    // Releases this reference while the port table, modems and statistics still exist; a copy
    // taken through DevicePtr() still holds the device.
    m_pDevice = Devices::DevicePtr();
}

} // namespace kxtest
