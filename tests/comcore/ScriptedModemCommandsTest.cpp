// The scripted modem's standard commands for the device layers (operators,
// registration, radio, packet data contexts, message storage and sending,
// the phonebook in UCS2), asked through the real serial transport and the
// AT engine, as the device code will ask them.
#include "comcore/ATProtocol.h"
#include "support/LogCapture.h"
#include "support/ATOnModem.h"

#include <gtest/gtest.h>

using ComCore::ATCommand;
using ComCore::ATProtocol;
using ComCore::UnsolicitedReply;
using kxtest::ModemState;
using kxtest::ScriptedModem;

namespace {

typedef std::vector<std::string> Lines;

struct CommandRecorder : ComCore::IProtocolEvent
{
    void OnUnsolicitedReply(const UnsolicitedReply& reply) override
    {
        for (const auto& l : reply.lines)
            lines.push_back(l);
    }
    Lines lines;
};

Toolkit::smart_ptr<ComCore::ATProtocolConfiguration> WithRegistrationReports()
{
    Toolkit::smart_ptr<ComCore::ATProtocolConfiguration> c(new ComCore::ATProtocolConfiguration());
    c->unsolicitedTokens["CGREG"] = false;
    c->unsolicitedTokens["CEREG"] = false;
    return c;
}

class ModemCommandsFixture : public kxtest::ATOnModemTest<CommandRecorder>
{
protected:
    ModemCommandsFixture() : ATOnModemTest(WithRegistrationReports()) {}

    // The reply lines of a command that ends with OK.
    Lines Ask(const std::string& text)
    {
        ATCommand c(text, "", 5000, 1000, true, false, true, false);
        EXPECT_TRUE(m_Protocol.SendCommand(c)) << text;
        Lines out;
        for (const auto& r : c.replies)
            out.push_back(r->line);
        return out;
    }
    // The error line a command ends with.
    std::string Refused(const std::string& text)
    {
        kxtest::Log().Clear();
        ATCommand c(text, "", 5000, 1000, true, false, true, false);
        EXPECT_FALSE(m_Protocol.SendCommand(c)) << text;
        const std::wstring log = kxtest::Log().Text();
        const size_t at = log.find(L" -> ");
        if (at == std::wstring::npos)
            return std::string();
        const size_t end = log.find(L'\n', at);
        const std::wstring line = log.substr(at + 4, end - at - 4);
        return std::string(line.begin(), line.end());
    }
    // Unsolicited lines that came since the last call, after one more
    // command has read whatever followed the previous answer.
    Lines Reports()
    {
        Ask("AT");
        Lines out;
        out.swap(m_Recorder->lines);
        return out;
    }
};

class ScriptedModemNetworkPtyTest : public ModemCommandsFixture {};
class ScriptedModemSmsPtyTest : public ModemCommandsFixture {};
class ScriptedModemPhonebookPtyTest : public ModemCommandsFixture {};

TEST_F(ScriptedModemNetworkPtyTest, OperatorListAndSelection)
{
    EXPECT_EQ(Lines{"+COPS: (2,\"KX Network\",\"KXN\",\"00101\",2),(1,\"KX Network\",\"KXN\",\"00101\",7),"
                    "(1,\"Other Net\",\"OTHER\",\"00102\",0),(3,\"Barred Net\",\"BARRED\",\"00103\",2),,"
                    "(0,1,2,3,4),(0,1,2)"},
              Ask("AT+COPS=?"));

    // Manual, by numeric name and access technology: a roaming network.
    Ask("AT+COPS=1,2,\"00102\",0");
    EXPECT_EQ(Lines{"+COPS: 1,2,\"00102\",0"}, Ask("AT+COPS?"));
    EXPECT_EQ(Lines{"+CREG: 0,5"}, Ask("AT+CREG?"));
    Ask("AT+COPS=3,1"); // the format only
    EXPECT_EQ(Lines{"+COPS: 1,1,\"OTHER\",0"}, Ask("AT+COPS?"));
    Ask("AT+COPS=1,0,\"KX Network\",7");
    EXPECT_EQ(Lines{"+COPS: 1,0,\"KX Network\",7"}, Ask("AT+COPS?"));
    EXPECT_EQ(Lines{"+CREG: 0,1"}, Ask("AT+CREG?"));

    EXPECT_EQ("+CME ERROR: 32", Refused("AT+COPS=1,0,\"Barred Net\""));
    EXPECT_EQ("+CME ERROR: 30", Refused("AT+COPS=1,1,\"NOWHERE\""));
    EXPECT_EQ("+CME ERROR: 50", Refused("AT+COPS=1"));
    // Manual then automatic falls back to the home network.
    Ask("AT+COPS=4,1,\"NOWHERE\"");
    EXPECT_EQ(Lines{"+COPS: 4,1,\"KXN\",2"}, Ask("AT+COPS?"));

    Ask("AT+COPS=2");
    EXPECT_EQ(Lines{"+COPS: 2"}, Ask("AT+COPS?"));
    EXPECT_EQ(Lines{"+CREG: 0,0"}, Ask("AT+CREG?"));
    Ask("AT+COPS=0,0");
    EXPECT_EQ(Lines{"+COPS: 0,0,\"KX Network\",2"}, Ask("AT+COPS?"));
}

TEST_F(ScriptedModemNetworkPtyTest, FlightModeDropsRegistrationAndReportsIt)
{
    Ask("AT+CREG=1");
    Ask("AT+CGREG=2");
    Ask("AT+CEREG=0");
    Ask("AT+CGDCONT=1,\"IP\",\"internet\"");
    Ask("AT+CGACT=1,1");

    Ask("AT+CFUN=4");
    EXPECT_EQ((Lines{"+CREG: 0", "+CGREG: 0"}), Reports()) << "CEREG reports are off";
    EXPECT_EQ(Lines{"+CFUN: 4"}, Ask("AT+CFUN?"));
    EXPECT_EQ(Lines{"+COPS: 0"}, Ask("AT+COPS?"));
    EXPECT_EQ(Lines{"+CSQ: 99,99"}, Ask("AT+CSQ"));
    EXPECT_EQ(Lines{"+CGACT: 1,0"}, Ask("AT+CGACT?")) << "contexts go down with the radio";
    EXPECT_EQ("+CME ERROR: 30", Refused("AT+COPS=?"));
    EXPECT_EQ("+CME ERROR: 30", Refused("AT+CGACT=1,1"));

    Ask("AT+CFUN=1");
    EXPECT_EQ((Lines{"+CREG: 1", "+CGREG: 1,\"00A1\",\"0000BEEF\",2"}), Reports());
    EXPECT_EQ(Lines{"+CGREG: 2,1,\"00A1\",\"0000BEEF\",2"}, Ask("AT+CGREG?"));
    EXPECT_EQ(Lines{"+CEREG: 0,1"}, Ask("AT+CEREG?"));
    EXPECT_EQ("+CME ERROR: 50", Refused("AT+CFUN=7"));

    // The network side changes registration on its own.
    m_Modem.SetRegistration(2);
    EXPECT_EQ((Lines{"+CREG: 2", "+CGREG: 2"}), Reports());
    EXPECT_EQ(Lines{"+CREG: 1,2"}, Ask("AT+CREG?"));
}

TEST_F(ScriptedModemNetworkPtyTest, PacketDataContexts)
{
    Ask("AT+CGDCONT=1,\"IP\",\"internet\"");
    Ask("AT+CGDCONT=2,\"IPV4V6\",\"ims\"");
    EXPECT_EQ("+CME ERROR: 50", Refused("AT+CGDCONT=17,\"IP\",\"x\""));
    EXPECT_EQ("+CME ERROR: 50", Refused("AT+CGDCONT=3,\"X25\",\"x\""));
    EXPECT_EQ((Lines{"+CGDCONT: 1,\"IP\",\"internet\",\"0.0.0.0\",0,0", "+CGDCONT: 2,\"IPV4V6\",\"ims\",\"0.0.0.0\",0,0"}),
              Ask("AT+CGDCONT?"));

    Ask("AT+CGACT=1,1");
    EXPECT_EQ((Lines{"+CGACT: 1,1", "+CGACT: 2,0"}), Ask("AT+CGACT?"));
    EXPECT_EQ("+CME ERROR: 148", Refused("AT+CGACT=1,5"));
    Ask("AT+CGACT=0");
    EXPECT_EQ((Lines{"+CGACT: 1,0", "+CGACT: 2,0"}), Ask("AT+CGACT?"));

    m_Modem.WithState([](ModemState& st) { st.cgregStatus = 0; });
    EXPECT_EQ("+CME ERROR: 30", Refused("AT+CGACT=1,2")) << "not attached";

    Ask("AT+CGDCONT=2");
    EXPECT_EQ(Lines{"+CGDCONT: 1,\"IP\",\"internet\",\"0.0.0.0\",0,0"}, Ask("AT+CGDCONT?"));
}

TEST_F(ScriptedModemSmsPtyTest, StorageSelection)
{
    EXPECT_EQ(Lines{"+CPMS: 0,20,0,20,0,20"}, Ask("AT+CPMS=\"ME\",\"SM\",\"MT\""));
    EXPECT_EQ(Lines{"+CPMS: \"ME\",0,20,\"SM\",0,20,\"MT\",0,20"}, Ask("AT+CPMS?"));
    Ask("AT+CPMS=\"SM\"");
    EXPECT_EQ(Lines{"+CPMS: \"SM\",0,20,\"SM\",0,20,\"MT\",0,20"}, Ask("AT+CPMS?"));
    EXPECT_EQ("+CMS ERROR: 302", Refused("AT+CPMS=\"XX\""));
    EXPECT_EQ(Lines{"+CPMS: (\"SM\",\"ME\",\"MT\"),(\"SM\",\"ME\",\"MT\"),(\"SM\",\"ME\",\"MT\")"}, Ask("AT+CPMS=?"));
}

// The announced length is the TPDU's (the PDU without its SMSC field); the
// body is echoed, as a modem with echo on does, and the engine skips it.
TEST_F(ScriptedModemSmsPtyTest, SendChecksTheAnnouncedLength)
{
    const std::string pdu = "0011000B915121551532F40000AA0AE8329BFD4697D9EC37"; // 23 octets after "00"
    for (int announced : {22, 24}) {
        ATCommand ask("AT+CMGS=" + std::to_string(announced), "", 3000, 1000, false, false, true, false);
        ASSERT_TRUE(m_Protocol.SendCommand(ask));
        ATCommand body(pdu + "\\x1A", "", 5000, 1000, true, false, true, false);
        EXPECT_FALSE(m_Protocol.SendCommand(body)) << announced;
    }
    EXPECT_TRUE(kxtest::Log().Contains(L"-> +CMS ERROR: 304"));

    ATCommand ask("AT+CMGS=23", "", 3000, 1000, false, false, true, false);
    ASSERT_TRUE(m_Protocol.SendCommand(ask));
    ATCommand body(pdu + "\\x1A", "^\\+CMGS: (?<mr>\\d+)$", 5000, 1000, true, false, true, false);
    ASSERT_TRUE(m_Protocol.SendCommand(body));
    ASSERT_EQ(1u, body.replies.size()) << "the echoed body is not a reply";
    EXPECT_EQ("+CMGS: 1", body.replies.front()->line);
    m_Modem.WithState([&](ModemState& st) { EXPECT_EQ(Lines{pdu}, st.sentPdus); });
    EXPECT_NE(std::string::npos, m_Modem.ReceivedText().find(pdu + "\x1a"));
}

// A message whose destination holds no digit has nowhere to go: the
// network refuses it, and nothing counts as sent.
TEST_F(ScriptedModemSmsPtyTest, SendWithoutANumberIsRefused)
{
    const std::string pdu = "00110000810000AA0AE8329BFD4697D9EC37"; // 17 octets after "00"
    ATCommand ask("AT+CMGS=17", "", 3000, 1000, false, false, true, false);
    ASSERT_TRUE(m_Protocol.SendCommand(ask));
    ATCommand body(pdu + "\\x1A", "", 5000, 1000, true, false, true, false);
    EXPECT_FALSE(m_Protocol.SendCommand(body));
    EXPECT_TRUE(kxtest::Log().Contains(L"-> +CMS ERROR: 1"));
    m_Modem.WithState([&](ModemState& st) { EXPECT_TRUE(st.sentPdus.empty()); });
}

// With +CSCS="UCS2" names are hexadecimal UTF-16 both ways, and the name
// length is counted in characters in every character set.
TEST_F(ScriptedModemPhonebookPtyTest, Ucs2NamesAndFind)
{
    m_Modem.WithState([](ModemState& st) { st.nameLength = 6; });
    const std::string juergen = "004A00FC0072006700650072"; // J\u00fcrger, 6 characters
    Ask("AT+CSCS=\"UCS2\"");
    EXPECT_EQ(Lines{"+CSCS: \"UCS2\""}, Ask("AT+CSCS?"));
    Ask("AT+CPBW=1,\"+4912345\",145,\"" + juergen + "\"");
    m_Modem.WithState([](ModemState& st) { EXPECT_EQ("J\xc3\xbcrger", st.phonebook[1].name); });
    EXPECT_EQ(Lines{"+CPBR: 1,\"+4912345\",145,\"" + juergen + "\""}, Ask("AT+CPBR=1"));
    EXPECT_EQ("+CME ERROR: 24", Refused("AT+CPBW=2,\"1\",129,\"" + juergen + "0041\""));
    EXPECT_EQ("+CME ERROR: 25", Refused("AT+CPBW=2,\"1\",129,\"00ZZ\""));

    // Find by the start of the name, in the current character set.
    Ask("AT+CPBW=3,\"555\",129,\"00410062\""); // Ab
    EXPECT_EQ(Lines{"+CPBF: 1,\"+4912345\",145,\"" + juergen + "\""}, Ask("AT+CPBF=\"004A00FC\""));
    EXPECT_EQ("+CME ERROR: 22", Refused("AT+CPBF=\"005A\""));

    Ask("AT+CSCS=\"IRA\"");
    EXPECT_EQ(Lines{"+CPBR: 1,\"+4912345\",145,\"J\xc3\xbcrger\""}, Ask("AT+CPBR=1"));
    EXPECT_EQ(Lines{"+CPBF: 3,\"555\",129,\"Ab\""}, Ask("AT+CPBF=\"a\""));
    // Six characters in seven bytes fit; seven characters do not.
    Ask("AT+CPBW=4,\"1\",129,\"M\xc3\xbcller\"");
    EXPECT_EQ("+CME ERROR: 24", Refused("AT+CPBW=4,\"1\",129,\"M\xc3\xbcllers\""));
    EXPECT_EQ("+CME ERROR: 4", Refused("AT+CSCS=\"HEX\""));
}

} // namespace
