// A fixture for tests of the AT engine on the scripted modem: the real
// serial transport opened on the modem's pseudo-terminal, the protocol on
// it, and a listener of its unsolicited replies. The port is closed down
// to open count 0 when the test ends.
#pragma once

#include "comcore/ATProtocol.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"

#include <gtest/gtest.h>

namespace kxtest {

template <class Listener>
class ATOnModemTest : public ::testing::Test
{
protected:
    explicit ATOnModemTest(Toolkit::smart_ptr<ComCore::ATProtocolConfiguration> config =
                               Toolkit::smart_ptr<ComCore::ATProtocolConfiguration>())
        : m_Protocol(config)
    {
    }

    void SetUp() override
    {
        m_Close.t = OpenTransport(m_Modem);
        ASSERT_EQ(1u, m_Close.t->openCount);
        m_Protocol.lowerChannel = m_Close.t;
        m_Protocol.AddListener(m_Recorder);
    }

    ScriptedModem m_Modem;
    CloseAll m_Close;
    ComCore::ATProtocol m_Protocol;
    Toolkit::smart_ptr<Listener> m_Recorder{new Listener};
};

} // namespace kxtest
