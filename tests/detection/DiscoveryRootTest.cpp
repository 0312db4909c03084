// End to end through the real discovery path: the three discovery plug-ins
// loaded from the build's plug-in folder, libsysfs on a fake sysfs tree,
// the inotify listener on a private /dev, decoration from the sample
// database and the AT checkers talking to scripted modems. Each case runs
// in a private mount namespace (root).
#include "DetectionFixture.h"
#include "support/Sandbox.h"
#include "support/LogCapture.h"
#include "support/ScriptedModem.h"
#include "toolkit/core/Instance.h"

#include <gtest/gtest.h>

namespace {

using kxtest::RunInMountNamespace;
using Detection::DiscoveryControl;
using kxtest::PortRecorder;
using kxtest::Sandbox;

// The detection singletons with the real plug-ins of the build.
class RealDetection
{
public:
    RealDetection()
    {
        DetectionModuleInstance()->Initialize();
        Plugins()->SetFolder(Toolkit::UTF8::ToUNICODE(kxtest::PluginDir()));
        Discovery()->SetDecorator(Detection::IDecoratorPtr(new Detection::SqlDecorator(kxtest::SampleDevicesDb())));
        recorder = Toolkit::smart_ptr<PortRecorder>(new PortRecorder());
        Control()->AddEventListener(recorder);
    }
    ~RealDetection() { DetectionModuleInstance()->Release(); }

    Toolkit::smart_ptr<DiscoveryControl> Control() { return Toolkit::Instance<DiscoveryControl>(); }
    Toolkit::smart_ptr<Detection::Discovery> Discovery() { return Toolkit::Instance<Detection::Discovery>(); }
    Toolkit::smart_ptr<Detection::DiscoveryPluginManager> Plugins()
    {
        return Toolkit::Instance<Detection::DiscoveryPluginManager>();
    }
    Toolkit::smart_ptr<Detection::PortManager> Table() { return Toolkit::Instance<Detection::PortManager>(); }

    // The number of the port whose node path is `node`, 0 when none.
    unsigned short Number(const std::wstring& node)
    {
        for (unsigned short n = 1; n < 500; ++n) {
            Detection::PortLock p(*Table(), n);
            if (p->status.nodePath == node && p->status.inUse)
                return n;
        }
        return 0;
    }
    Detection::Port Copy(unsigned short n)
    {
        Detection::PortLock p(*Table(), n);
        return *p.Get();
    }

    Toolkit::smart_ptr<PortRecorder> recorder;
};

TEST(DiscoveryRootTest, ModemPlugUnplugAndPlugAgainThroughInotify)
{
    bool inside = false;
    RunInMountNamespace(inside);
    if (!inside)
        return;
    Sandbox box("cdc-acm-modem");
    kxtest::ScriptedModem modem;
    // The built-in serial port is a modem of its own, watching for any text.
    kxtest::ScriptedModem builtin;
    box.SetDevNumber("ttyACM0", modem.Path());
    box.SetDevNumber("ttyS0", builtin.Path());
    Sandbox::Plug("ttyS0", builtin.Path());

    RealDetection detection;
    detection.Control()->Start(DiscoveryControl::All);
    ASSERT_EQ(3u, detection.Plugins()->m_Plugins.size());
    ASSERT_TRUE(kxtest::WaitFor([&] { return detection.Discovery()->GetScanCount() >= 1; }));
    EXPECT_TRUE(detection.recorder->Events().empty());

    // Plug: the node appears in /dev, the listener wakes the thread.
    Sandbox::Plug("ttyACM0", modem.Path());
    ASSERT_TRUE(kxtest::WaitFor([&] { return !detection.recorder->Events().empty(); }));
    const unsigned short n = detection.Number(L"/dev/ttyACM0");
    ASSERT_NE(0, n);
    EXPECT_EQ((std::vector<std::string>{"+" + std::to_string(n)}), detection.recorder->Events());
    Detection::Port port = detection.Copy(n);
    struct stat st;
    ASSERT_EQ(0, stat(modem.Path().c_str(), &st));
    const unsigned int key = static_cast<unsigned int>(st.st_rdev);
    EXPECT_EQ(L"USB\\VID_1BBB&PID_0017&MI_00\\" + std::to_wstring(key) + L"_ttyACM0", port.status.instancePath);
    EXPECT_EQ(Detection::PortKindModem, port.status.kind);
    EXPECT_EQ(L"2-1", port.status.parentId);
    EXPECT_EQ(353270040000001ull, port.info.serialNumber);
    EXPECT_EQ(L"KXTEST", port.info.manufacturer);
    EXPECT_TRUE(kxtest::Log().Contains(L"HostNotification::NeedRescan"));

    // The built-in port is found but, without a USB vendor, never probed.
    const unsigned short s = detection.Number(L"/dev/ttyS0");
    ASSERT_NE(0, s);
    EXPECT_EQ(0u, detection.Copy(s).info.features);
    EXPECT_EQ(Detection::PortKindSerial, detection.Copy(s).status.kind);
    EXPECT_EQ(L"platform", detection.Copy(s).status.parentId);

    // Unplug.
    box.HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
    modem.Vanish();
    ASSERT_TRUE(detection.recorder->WaitCount("-" + std::to_string(n), 1));

    // Plug again: another modem on another pseudo-terminal.
    kxtest::ScriptedModem again;
    again.WithState([](kxtest::ModemState& st) { st.imei = "353270040000777"; });
    box.ShowClassDevice("ttyACM0");
    box.SetDevNumber("ttyACM0", again.Path());
    Sandbox::Plug("ttyACM0", again.Path());
    ASSERT_TRUE(detection.recorder->WaitCount("+" + std::to_string(n), 2)) << "the free number is given again";
    EXPECT_EQ(353270040000777ull, detection.Copy(n).info.serialNumber);

    detection.Control()->Stop();
    EXPECT_EQ(2u, detection.recorder->Count("-" + std::to_string(n)));
    EXPECT_TRUE(builtin.Commands().empty()) << "no AT text to an unknown device";
}

TEST(DiscoveryRootTest, MultiInterfaceModemAndSierraPorts)
{
    bool inside = false;
    RunInMountNamespace(inside);
    if (!inside)
        return;
    Sandbox box("multi-modem");
    kxtest::ScriptedModem at0;
    kxtest::ScriptedModem diag(kxtest::ScriptedModem::Options(), at0.SharedState());
    kxtest::ScriptedModem at2(kxtest::ScriptedModem::Options(), at0.SharedState());
    const std::pair<std::string, kxtest::ScriptedModem*> ports[] = {{"ttyHS0", &at0}, {"ttyHS1", &diag}, {"ttyHS2", &at2}};
    for (auto& p : ports) {
        box.SetDevNumber(p.first, p.second->Path());
        Sandbox::Plug(p.first, p.second->Path());
    }
    RealDetection detection;
    detection.Control()->Start(DiscoveryControl::All);
    // Each port reported found (a port is reported once its check is done).
    ASSERT_TRUE(kxtest::WaitFor([&] {
        for (auto& p : ports) {
            const unsigned short n = detection.Number(L"/dev/" + Toolkit::UTF8::ToUNICODE(p.first));
            if (n == 0 || detection.recorder->Count("+" + std::to_string(n)) == 0)
                return false;
        }
        return true;
    })) << ::testing::PrintToString(detection.recorder->Events());
    for (auto& p : ports) {
        const unsigned short n = detection.Number(L"/dev/" + Toolkit::UTF8::ToUNICODE(p.first));
        ASSERT_NE(0, n) << p.first;
        Detection::Port port = detection.Copy(n);
        EXPECT_EQ(L"2-3", port.status.parentId);
        EXPECT_EQ(Detection::PortKindSerial, port.status.kind);
    }
    const unsigned short d = detection.Number(L"/dev/ttyHS1");
    EXPECT_EQ(0x200u, detection.Copy(d).info.features) << "interface 01: the firmware port";
    EXPECT_TRUE(diag.Commands().empty()) << "a port without protocol is not probed";
    EXPECT_EQ(353270040000001ull, detection.Copy(detection.Number(L"/dev/ttyHS2")).info.serialNumber)
        << ::testing::PrintToString(detection.recorder->Events());
    detection.Control()->Stop();
}

TEST(DiscoveryRootTest, SierraPortsAreDecoratedByDriver)
{
    bool inside = false;
    RunInMountNamespace(inside);
    if (!inside)
        return;
    Sandbox box("sierra-modem");
    kxtest::ScriptedModem a, b;
    box.SetDevNumber("ttyUSB0", a.Path());
    box.SetDevNumber("ttyUSB1", b.Path());
    Sandbox::Plug("ttyUSB0", a.Path());
    Sandbox::Plug("ttyUSB1", b.Path());
    b.On("AT+CGSN", kxtest::ModemReply().Error());
    RealDetection detection;
    detection.Control()->Start(DiscoveryControl::All);
    ASSERT_TRUE(kxtest::WaitFor([&] { return detection.recorder->Events().size() >= 2; }));
    const unsigned short n0 = detection.Number(L"/dev/ttyUSB0");
    const unsigned short n1 = detection.Number(L"/dev/ttyUSB1");
    ASSERT_TRUE(n0 && n1);
    const std::wstring p0 = detection.Copy(n0).status.instancePath, p1 = detection.Copy(n1).status.instancePath;
    EXPECT_EQ(0u, p0.find(L"ROOT\\TTY\\SIERRA\\"));
    EXPECT_EQ(p0.size() - 8, p0.find(L"_TTYUSB0"));
    EXPECT_NE(p0, p1);
    EXPECT_EQ(Detection::PortProtocolLazyAT, detection.Copy(n1).info.protocol);
    EXPECT_EQ(0u, detection.Copy(n1).info.serialNumber) << "the lazy check accepts a port without serial number";
    EXPECT_EQ(353270040000001ull, detection.Copy(n0).info.serialNumber);
    // The tty's device is the driver's port, below the interface: both
    // ports still name the modem's USB device.
    EXPECT_EQ(L"2-2", detection.Copy(n0).status.parentId);
    EXPECT_EQ(L"2-2", detection.Copy(n1).status.parentId);
    detection.Control()->Stop();
}

TEST(DiscoveryRootTest, NetworkInterfacesOfTheNdisPlugin)
{
    bool inside = false;
    RunInMountNamespace(inside);
    if (!inside)
        return;
    Sandbox box("net");
    RealDetection detection;
    detection.Control()->Start(DiscoveryControl::All);
    ASSERT_TRUE(kxtest::WaitFor([&] { return detection.recorder->Events().size() >= 1; }));
    const unsigned short w = detection.Number(L"wwan0");
    const unsigned short e = detection.Number(L"eth0");
    ASSERT_TRUE(w && e);
    EXPECT_EQ(0, detection.Number(L"lo")) << "no device: not a port";
    Detection::Port wwan = detection.Copy(w);
    EXPECT_EQ(L"USB\\VID_1199&PID_68A3&MI_0A\\0_wwan0", wwan.status.instancePath);
    EXPECT_EQ(Detection::PortKindNetwork, wwan.status.kind);
    EXPECT_EQ(0x100000u, wwan.info.features);
    EXPECT_EQ(2u, wwan.info.transport);
    EXPECT_EQ(0u, detection.Copy(e).info.features) << "a PCI card has no USB vendor";
    EXPECT_EQ((std::vector<std::string>{"+" + std::to_string(w)}), detection.recorder->Events());
    detection.Control()->Stop();
}

} // namespace
