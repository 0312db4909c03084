#include "deviceplugins/SimReplies.h"

#include "deviceplugins/NetworkReplies.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <vector>

namespace Devices {

TString<char> SwapICCIDPairs(const TString<char>& text)
{
    TString<char> swapped(text);
    for (size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return swapped;
}

uint32_t ReadICCID(const ReplyFields& reply, TString<wchar_t>& iccid)
{
    TString<char> text;
    if (!reply.Get("iccid", text))
        return NetworkJobCommunicationFailure;
    iccid = Toolkit::UTF8::ToUNICODE(SwapICCIDPairs(text));
    return NetworkJobDone;
}

uint32_t ReadCNUM(const ReplyFields& reply, const TString<char>& acceptedNames, TString<wchar_t>& msisdn)
{
    TString<char> number, alpha;
    if (!reply.Get("msisdn", number) || !reply.Get("alpha", alpha))
        return NetworkJobCommunicationFailure;
    alpha = DecodeUCS2Text(alpha);
    if (acceptedNames.size() <= 2) {
        KX_LOG_WARNING(__func__ << ": the model accepts no phone-number entry name");
        return NetworkJobCommunicationFailure;
    }
    std::vector<TString<char>> names;
    acceptedNames.GetTokens(";", names, true);
    for (const TString<char>& name : names) {
        if (name == alpha || (name == "<empty>" && alpha.empty())) {
            msisdn = Toolkit::UTF8::ToUNICODE(number);
            return NetworkJobDone;
        }
    }
    KX_LOG_INFO(__func__ << ": no phone-number entry under an accepted name");
    return NetworkJobCommunicationFailure;
}

} // namespace Devices
