// Base of the tests that dial the scripted modem through the fake pppd and
// the real chat: the fakes installed, a data peer so that ATD connects, and
// pppd's command for the job's connect script.
#pragma once

#include "connection/LinuxPPPConnection/DialupPrograms.h"

#include "support/DataPeer.h"
#include "support/DialupFakes.h"
#include "support/ScriptedModem.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kxtest {

class DialupModemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::access("/usr/sbin/chat", X_OK) != 0)
            GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
        ASSERT_TRUE(m_Peer.Ok());
        programs = Connection::DialupPrograms::From(fakes.Programs());
    }

    Connection::DialupCommand Pppd(bool sudo, const std::string& number = "*99#")
    {
        return Connection::PppdCommand(
            programs, sudo,
            Connection::BuildPppdArguments(Connection::BuildChatScript(number), modem.Path(), "web"));
    }

    DialupFakes fakes;
    ScriptedModem modem;
    Connection::DialupPrograms programs;

private:
    DataPeer m_Peer{modem};
};

} // namespace kxtest
