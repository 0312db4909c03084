// Target sim_replies: the SIM's identities and its attempts left. Three
// readings of one input:
// - the modem's answers (cut at NUL bytes, FuzzModem.h) to the generic
//   modem's ICCID and own-number queries, through its reply patterns;
// - its first answer to the generic modem's attempts-left query (+CPINR,
//   any line of it), through its reply pattern;
// - its "name=value" lines as the named groups of those replies, with the
//   accepted entry names of its first line.
// Properties: a job's result is one of its codes; swapping the ICCID's
// pairs twice gives the text back; the own number is written only when
// the reading succeeds, and then it is the reply's number; a failed
// reading leaves the ICCID as it was; a reading of the attempts left gives
// the four counts of the reply's lines or leaves all four as they were.
#include "device/PinCodeAdapter.h"
#include "deviceplugins/NetworkOperations.h"
#include "deviceplugins/NetworkReplies.h"
#include "deviceplugins/SimReplies.h"
#include "fuzz/FuzzModem.h"

#include <cstdint>
#include <string>

using namespace Devices;

namespace {

bool IsJobResult(uint32_t result)
{
    return result <= NetworkJobCommunicationFailure;
}

void RunJobs(const std::string& input)
{
    const Parameters& model = kxfuzz::SampleModel(L"KX-100");
    kxfuzz::AnsweringModem modem(model, input);
    TString<wchar_t> iccid, msisdn;
    KX_FUZZ_CHECK(IsJobResult(RunGetICCID(modem.protocol, model.GetATCmdSettings(), iccid)));
    KX_FUZZ_CHECK(IsJobResult(RunGetMSISDN(modem.protocol, model.GetATCmdSettings(),
                                           model.GetDeviceSettings().m_strMSISDNAlpha, msisdn)));
}

// The count of the first reply line with the group `name`, read apart
// from the reader: its digits (the pattern's \d+) as a number, wrapping
// as an unsigned 32-bit count does. False when no line has the group.
bool CountOf(const ComCore::ATCommand& command, const char* name, uint32_t& count)
{
    TString<char> value;
    for (const ComCore::ATCommand::ATReplyPtr& reply : command.replies) {
        if (!reply || !reply->GetParam(name, value))
            continue;
        uint64_t n = 0;
        for (char c : value)
            if (c >= '0' && c <= '9')
                n = (n * 10 + static_cast<uint64_t>(c - '0')) & 0xFFFFFFFFu;
        count = static_cast<uint32_t>(n);
        return true;
    }
    return false;
}

void ReadAttemptsLeft(const std::string& input)
{
    const Parameters& model = kxfuzz::SampleModel(L"KX-100");
    kxfuzz::AnsweringModem modem(model, input);
    ATCommandPtr command = model.GetATCmdSettings().GetCommand(ATCmdId::GetRetryCount);
    KX_FUZZ_CHECK(command);
    command->SetPolled(true);
    // A refused or cut reply still leaves its first lines to read.
    modem.protocol.SendCommand(*command);
    const uint32_t untouched = 0xDEADBEEF;
    PinRetryCount counts;
    counts.m_uPin = counts.m_uPin2 = counts.m_uPuk = counts.m_uPuk2 = untouched;
    uint32_t pin = 0, pin2 = 0, puk = 0, puk2 = 0;
    const bool inReply = CountOf(*command, "pin", pin) && CountOf(*command, "pin2", pin2) &&
                         CountOf(*command, "puk", puk) && CountOf(*command, "puk2", puk2);
    if (ReadRetryCounts(*command, counts)) {
        KX_FUZZ_CHECK(inReply);
        KX_FUZZ_CHECK(counts.m_uPin == pin && counts.m_uPin2 == pin2 && counts.m_uPuk == puk &&
                      counts.m_uPuk2 == puk2);
    } else {
        KX_FUZZ_CHECK(!inReply);
        KX_FUZZ_CHECK(counts.m_uPin == untouched && counts.m_uPin2 == untouched && counts.m_uPuk == untouched &&
                      counts.m_uPuk2 == untouched);
    }
}

void ReadFields(const std::string& input)
{
    const std::vector<std::string> lines = kxfuzz::Split(input, '\n');
    const ReplyFields reply = kxfuzz::FieldsOf(lines, 1);
    KX_FUZZ_CHECK(SwapICCIDPairs(SwapICCIDPairs(lines[0])) == lines[0]);

    const TString<wchar_t> untouched(L"untouched");
    TString<wchar_t> iccid(untouched);
    if (ReadICCID(reply, iccid) != NetworkJobDone)
        KX_FUZZ_CHECK(iccid == untouched);
    TString<wchar_t> msisdn(untouched);
    TString<char> number;
    if (ReadCNUM(reply, lines[0], msisdn) == NetworkJobDone)
        KX_FUZZ_CHECK(reply.Get("msisdn", number) && msisdn == Toolkit::UTF8::ToUNICODE(number));
    else
        KX_FUZZ_CHECK(msisdn == untouched);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::SampleModel(L"KX-100");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    RunJobs(input);
    ReadAttemptsLeft(input);
    ReadFields(input);
    return 0;
}
