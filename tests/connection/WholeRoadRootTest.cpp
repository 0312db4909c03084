// The whole road from a plugged modem to a data connection, without a
// window: the scripted modem (the generic model of the sample database)
// appears through the real discovery path (the build's discovery plug-ins,
// a fake sysfs tree, a private /dev watched with inotify), becomes a device
// of the real device manager listening to the discovery control as the
// program's device controller does, is initialised by the real pipeline,
// reports signal and operator through DeviceInfoLib.plugin, connects over
// PPP through the connection module and LinuxPPPConnection.plugin (fake
// pppd as faithful as pppd to the port, real chat, ppp0 in a network
// namespace of the test's own), counts bytes into the statistics database,
// disconnects, has its port back in AT use and is unplugged.
// The case runs again in a private mount namespace (root).
#include "support/ConnectionPluginsSupport.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/SqliteCli.h"
#include "support/Wait.h"
#include "support/WholeRoad.h"

#include <gtest/gtest.h>

#include <unistd.h>

using kxtest::RoadWorld;

TEST(WholeRoadRootTest, PlugInitialiseConnectCountDisconnectUnplug)
{
    if (::access("/usr/sbin/chat", X_OK) != 0)
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    bool inside = false;
    kxtest::RunInMountNamespace(inside, std::chrono::milliseconds(180000));
    if (!inside)
        return;

    kxtest::NetNamespace ns("road");
    if (!ns.Available())
        kxtest::SkipInside("network namespaces are not available here (ip netns add failed)");
    // Before any thread of the road starts: the discovery, device and
    // channel threads are all made in the namespace, where ppp0 appears.
    ASSERT_TRUE(ns.Enter());
    const size_t threadsBefore = kxtest::ThreadCount();
    {
        RoadWorld road("", ns.Name());
        kxtest::ScriptedModem& modem = road.Modem();
        devtest::RecordingListener* listener = &road.Listener();
        ASSERT_TRUE(road.Start());

        // Plug: the node appears in /dev; the port is probed and decorated,
        // the manager makes the device and the pipeline initialises it.
        const unsigned short port = road.Plug();
        ASSERT_NE(0, port);
        EXPECT_TRUE(road.Controller().Has("+" + std::to_string(port)));
        Devices::DevicePtr device = road.Device();
        ASSERT_TRUE(device);
        const std::string uid = std::to_string(device->GetUid());
        // The manager posts the device found after the initialisation that
        // its adding runs, so it may come just after "completed".
        EXPECT_TRUE(listener->WaitFor("found " + uid));
        EXPECT_EQ(L"KX-100", device->GetModel());

        // Signal and operator through DeviceInfoLib.plugin.
        ASSERT_TRUE(device->GetInfoPlugin()) << "DeviceInfoLib.plugin loaded";
        ASSERT_TRUE(kxtest::WaitFor([&] {
            Devices::OperatorPtr op = device->GetOperator();
            return device->GetSignalStrength() > 0 && op && op->GetName() == "KX Network";
        }));
        EXPECT_TRUE(listener->WaitFor("info"));

        // Connect over PPP: the generic model names LinuxPPPConnection.plugin.
        {
            Connection::ConnectionModule module(*device);
            module.SetProgramPaths(road.Fakes().Programs());
            kxtest::StatusRecorderPtr recorder(new kxtest::StatusRecorder);
            module.AddListener(recorder);
            ASSERT_EQ(0u, module.Connect(kxtest::DialProfile()));
            EXPECT_EQ(6u, module.GetStatus());
            const std::vector<std::string> sent = modem.Commands();
            EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "AT+CGDCONT=1,\"IP\",\"internet\""));
            EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "ATD*99***1#"));

            // A datagram to the peer goes out on ppp0.
            ASSERT_TRUE(kxtest::SendToPppPeer());
            ASSERT_TRUE(kxtest::WaitFor([&] {
                Connection::ConnectionStatisticPtr stats = module.GetStats();
                return stats && stats->GetBytesOut() > 0;
            }));

            EXPECT_EQ(0u, module.Disconnect());
            EXPECT_EQ(8u, module.GetStatus());
            EXPECT_EQ(8u, recorder->Distinct().back());
            EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }))
                << "pppd, chat or sudo left running";
            // pppd, which never touches the port's flow control, gave it
            // back: the AT side talks to the modem again.
            EXPECT_TRUE(kxtest::AtAnswers(*device));
        }

        // The row in the statistics database, read from outside.
        const std::string file = road.Folders().UserFile("statistics.kxf");
        const std::string rows = kxtest::SqliteQuery(file, "SELECT Imei || '|' || (BytesOut > 0) FROM ConnectionStatistics;");
        EXPECT_EQ(uid + "|1\n", rows);

        // Unplug: the node and the class device go, the modem vanishes.
        device = Devices::DevicePtr();
        EXPECT_TRUE(road.Unplug(port)) << "the device is still known";
        EXPECT_TRUE(listener->WaitFor("lost " + uid));
        EXPECT_TRUE(listener->Has("port- " + std::to_string(port)));
    }
    EXPECT_TRUE(kxtest::OwnChildren().empty());
    EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::ThreadCount() <= threadsBefore; }))
        << kxtest::ThreadCount() << " threads, " << threadsBefore << " before";
    ns.Leave();
}
