#include "detection/LinuxDeviceDiscovery/ATChecker.h"

#include "comcore/ATProtocolConfiguration.h"
#include "toolkit/core/UTF8.h"

namespace Detection {

const TString<char> ATChecker::c_strCGSNCmd("AT+CGSN");
const TString<char> ATChecker::c_strCGSNRep("^(\\+CGSN:\\s*)?([^\\d]*)(?<result>[0-9]+)");
const TString<char> ATChecker::c_strCGMICmd("AT+CGMI");
const TString<char> ATChecker::c_strCGMIRep("^(\\+CGMI:\\s*)?(?<result>.*)$");
const TString<char> ATChecker::c_strCGMMCmd("AT+CGMM");
const TString<char> ATChecker::c_strCGMMRep("^(\\+CGMM:\\s*)?(?<result>.*)$");

ATChecker::ATChecker() : IChecker(DiscoveryControl::ATCheckers, PortProtocolAT) {}

ATChecker::ATChecker(DiscoveryControl::Configuration mask, PortProtocol protocol) : IChecker(mask, protocol) {}

ICheckerPtr ATChecker::Create() const
{
    return ICheckerPtr(new ATChecker());
}

bool ATChecker::DoCheck(TransportPtr transport)
{
    return Dialogue(transport, false, false);
}

bool ATChecker::DoQuickCheck(TransportPtr transport)
{
    return Dialogue(transport, true, false);
}

uint64_t ATChecker::ParseSerialNumber(const TString<char>& digits)
{
    const size_t keep = 19;
    TString<char> tail = digits.size() > keep ? TString<char>(digits.substr(digits.size() - keep)) : digits;
    uint64_t value = 0;
    for (char c : tail) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

namespace {

bool FirstResult(ComCore::ATCommand& command, TString<char>& value)
{
    return !command.replies.empty() && command.replies.front()->GetParam("result", value);
}

} // namespace

bool ATChecker::Dialogue(TransportPtr transport, bool quick, bool lazy)
{
    Toolkit::smart_ptr<ComCore::ATProtocolConfiguration> configuration(new ComCore::ATProtocolConfiguration());
    ComCore::ATProtocol protocol(configuration);
    protocol.lowerChannel = transport;
    ComCore::ATCommand cgsn(c_strCGSNCmd, c_strCGSNRep, 0, 0, true, false, true, false);
    ComCore::ATCommand cgmi(c_strCGMICmd, c_strCGMIRep, 0, 0, true, false, true, false);
    ComCore::ATCommand cgmm(c_strCGMMCmd, c_strCGMMRep, 0, 0, true, false, true, true);

    if (!protocol.Open())
        return false;
    bool result = false;
    TString<char> serial;
    if (protocol.SendCommand(cgsn) && FirstResult(cgsn, serial)) {
        if (quick) {
            m_uSerialNumber = ParseSerialNumber(serial);
            result = true;
        } else if (protocol.SendCommand(cgmi) && protocol.SendCommand(cgmm)) {
            TString<char> manufacturer, model;
            FirstResult(cgmi, manufacturer);
            FirstResult(cgmm, model);
            m_uSerialNumber = ParseSerialNumber(serial);
            m_strManufacturer = Toolkit::UTF8::ToUNICODE(manufacturer);
            m_strModel = Toolkit::UTF8::ToUNICODE(model);
            result = true;
        }
    } else if (lazy && !quick && cgsn.replies.empty() && transport->error.code == ComCore::ComErrorNone) {
        // The port answered, but will not give its serial number: usable,
        // without identity.
        result = true;
    }
    protocol.Close();
    return result;
}

LazyATChecker::LazyATChecker() : ATChecker(DiscoveryControl::ATCheckers, PortProtocolLazyAT) {}

ICheckerPtr LazyATChecker::Create() const
{
    return ICheckerPtr(new LazyATChecker());
}

bool LazyATChecker::DoCheck(TransportPtr transport)
{
    return Dialogue(transport, false, true);
}

bool LazyATChecker::DoQuickCheck(TransportPtr transport)
{
    return Dialogue(transport, true, false);
}

} // namespace Detection
