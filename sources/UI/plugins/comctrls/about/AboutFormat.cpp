#include "UI/plugins/comctrls/about/AboutFormat.h"

#include <iomanip>
#include <sstream>

namespace UICommonCtrls {

TString<wchar_t> FormatImei(unsigned long long imei)
{
    std::wostringstream out;
    out << std::setfill(L'0') << std::setw(15) << imei;
    return out.str();
}

TString<wchar_t> FormatImsi(unsigned long long imsi)
{
    std::wostringstream out;
    out << imsi;
    return out.str();
}

TString<char> NetworkGenerationKey(unsigned int type)
{
    switch (type & ~0xFFu) {
    case Devices::NetworkTypeGsmGroup:
    case Devices::NetworkTypePacketGroup:
        return "LB_NETWORK_TYPE_2G";
    case Devices::NetworkType3G:
        return "LB_NETWORK_TYPE_3G";
    case Devices::NetworkTypeLte:
        return "LB_NETWORK_TYPE_4G";
    default:
        return TString<char>();
    }
}

TString<wchar_t> NetworkTypeSuffix(unsigned int type)
{
    switch (type) {
    case Devices::NetworkTypeGsm:
        return L" (GSM)";
    case Devices::NetworkTypeGprs:
        return L" (GPRS)";
    case Devices::NetworkTypeEdge:
        return L" (EDGE)";
    case Devices::NetworkTypeWcdma:
        return L" (WCDMA)";
    case Devices::NetworkTypeHsupa:
        return L" (HSUPA)";
    case Devices::NetworkTypeHsdpa:
        return L" (HSDPA)";
    case Devices::NetworkTypeUmts:
        return L" (UMTS)";
    case Devices::NetworkTypeLte:
        return L" (LTE)";
    default:
        return TString<wchar_t>();
    }
}

} // namespace UICommonCtrls
