// Target sim_replies: the SIM's identities. Two readings of one input:
// - the modem's answers (cut at NUL bytes, FuzzModem.h) to the generic
//   modem's ICCID and own-number queries, through its reply patterns;
// - its "name=value" lines as the named groups of those replies, with the
//   accepted entry names of its first line.
// Properties: a job's result is one of its codes; swapping the ICCID's
// pairs twice gives the text back; the own number is written only when
// the reading succeeds, and then it is the reply's number; a failed
// reading leaves the ICCID as it was.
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
    ReadFields(input);
    return 0;
}
