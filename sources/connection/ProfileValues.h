// The profile values a connection plug-in's job hands to the modem, to a program
// or to a configuration file, checked before any of them is used: a value
// that could end an AT text, add a configuration line or reach a shell is
// refused, and the refusal is logged by the field's name, never its value.
#pragma once

#include "toolkit/core/Export.h"

#include <string>

namespace Connection {

struct KX_EXPORT ProfileValues
{
    std::string apn;
    std::string user;
    std::string password;
    std::string dns;
    std::string secondaryDns;
    std::string dialNumber;
    bool checkDialNumber = false;  // only jobs that dial carry a number
};

// Letters, digits, '.', '-' and '_' (empty: the network's default).
KX_EXPORT bool IsAcceptableApn(const std::string& apn);
// No control character and no double quote.
KX_EXPORT bool IsAcceptableCredential(const std::string& text);
// The dial number may hold only digits, '*', '#' and '+', and not be empty:
// it is the one profile-born text in a shell line (pppd's connect script).
KX_EXPORT bool IsAcceptableDialNumber(const std::string& number);
// Empty, or an IPv4 address in dotted decimal.
KX_EXPORT bool IsAcceptableDns(const std::string& address);

// The name of the first refused value ("APN", "User", "Password", "DNS",
// "SecondaryDNS", "Dial"), logged at severity 0 with the caller's name;
// null when every value is acceptable.
KX_EXPORT const char* RefusedProfileValue(const ProfileValues& values);

} // namespace Connection
