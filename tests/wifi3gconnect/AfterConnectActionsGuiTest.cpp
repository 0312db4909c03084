// A web address or a program handed over by another plug-in through the
// connect transition: a mobile connection starts, and at its first
// Connected (after a network test against a local server when asked) the
// address goes to the browser opener as one argument and the program
// starts from its argument vector, never through a shell. Each runs once.
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/toolkit/navigation/SequenceManager.h"
#include "preferences/AppPreferences.h"
#include "support/HttpServer.h"
#include "support/XdgOpenStub.h"

#include <sys/stat.h>

namespace kxtest {
namespace {

using kxvoravtest::ConnectScript;
using kxvoravtest::TestNetworkPtr;

class AfterConnectActionsGuiTest : public ConnectGuiTest
{
protected:
    TestNetworkPtr AddModem()
    {
        TestNetworkPtr modem(new kxvoravtest::TestNetwork(L"modem-a", VoravEzivazo::TechnologyModem | 0x801));
        Monitor(VoravEzivazo::TechnologyModem).Add(modem);
        return modem;
    }
    void HandOver(UIKit::IStateParameterPtr parameter)
    {
        Toolkit::Instance<UIKit::SequenceManager>()->DoTransition(L"IConnect", L"UIIConnect::TActivateMainState",
                                                                  parameter);
    }
    static bool Exists(const std::string& path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
};

// The link of a shortcut whose test found no Internet: connected, the
// network test reaches the local server, the link opens once; a later
// connection opens nothing.
TEST_F(AfterConnectActionsGuiTest, HandedOverLinkOpensOnceAfterTheNetworkTest)
{
    XdgOpenStub opener;
    HttpServer server("webclient/routes.py");
    ASSERT_TRUE(server.Running());
    Start();
    Preferences::AppPreferences::Open("App")->Set("LinksTestAddress",
                                                   TString<char>("127.0.0.1:" + std::to_string(server.HttpPort())));
    TestNetworkPtr modem = AddModem();
    const std::string link = "http://example.test/page?a=1;b=$(id)&c=`x`";

    HandOver(UIKit::IStateParameterPtr(new UIKit::ConnectUrlParameter(Toolkit::UTF8::ToUNICODE(link), true)));
    ASSERT_TRUE(PumpUntil([&] { return opener.Calls().size() == 1u; }, std::chrono::milliseconds(20000)));
    EXPECT_EQ(std::vector<std::string>{link}, opener.Calls()[0]);
    EXPECT_TRUE(Log().Contains(L"Connected, now starting Network Test"));
    EXPECT_EQ(1, modem->Connects());

    Main()->RequestDisconnection();
    ASSERT_TRUE(PumpUntil([&] { return !modem->IsConnected(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(Main()->Request3GConnection());
    ASSERT_TRUE(PumpUntil([&] { return modem->IsConnected(); }, std::chrono::milliseconds(20000)));
    // The Connected status has passed the controller once the views see it.
    ViewRecorder views(*Vorav());
    Main()->RequestDisconnection();
    ASSERT_TRUE(views.WaitFor("progress modem-a 13"));
    EXPECT_EQ(1u, opener.Calls().size());
}

// A program handed over without the test runs at the first Connected from
// its argument vector: shell characters reach it as they are.
TEST_F(AfterConnectActionsGuiTest, HandedOverProgramRunsWithoutAShell)
{
    TempDir dir;
    Start();
    TestNetworkPtr modem = AddModem();
    const std::string line = "/usr/bin/touch " + dir.File("first;touch") + " " + dir.File("second");

    HandOver(UIKit::IStateParameterPtr(new UIKit::ConnectProcessParameter(Toolkit::UTF8::ToUNICODE(line), false)));
    ASSERT_TRUE(PumpUntil([&] { return Exists(dir.File("second")); }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(Exists(dir.File("first;touch")));
    EXPECT_FALSE(Exists(dir.File("first")));
    EXPECT_TRUE(Log().Contains(L"Connected, now running directly process/url"));
    EXPECT_FALSE(Log().Contains(L"Connected, now starting Network Test"));
}

} // namespace
} // namespace kxtest
