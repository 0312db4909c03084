/*
 * Checks profile values one field at a time against narrow character rules and reports the first
 * that fails. RefusedProfileValue does the logging, while FirstRefused fixes the order of the
 * checks.
 */
#include "connection/ProfileValues.h"

#include "toolkit/core/ILogger.h"

#include <arpa/inet.h>

namespace Connection {

bool IsAcceptableApn(const std::string& apn)
{
    for (char c : apn) {
        // Explicit ASCII ranges keep the result independent of the locale.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    }
    return true;
}

bool IsAcceptableCredential(const std::string& text)
{
    // The bytes are taken as unsigned: with a signed char, UTF-8 bytes above 0x7f would be
    // negative and fall under the 0x20 test.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '"')
            return false;
    }
    return true;
}

bool IsAcceptableDialNumber(const std::string& number)
{
    if (number.empty())
        return false;
    for (char c : number) {
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#' || c == '+'))
            return false;
    }
    return true;
}

bool IsAcceptableDns(const std::string& address)
{
    if (address.empty())
        return true;
    in_addr parsed;
    // inet_pton gives 1 only for a complete address, so "10.0.0" is refused.
    return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

namespace {

const char* FirstRefused(const ProfileValues& v)
{
    if (!IsAcceptableApn(v.apn))
        return "APN";
    if (!IsAcceptableCredential(v.user))
        return "User";
    if (!IsAcceptableCredential(v.password))
        return "Password";
    if (!IsAcceptableDns(v.dns))
        return "DNS";
    if (!IsAcceptableDns(v.secondaryDns))
        return "SecondaryDNS";
    if (v.checkDialNumber && !IsAcceptableDialNumber(v.dialNumber))
        return "Dial";
    return nullptr;
}

} // namespace

const char* RefusedProfileValue(const ProfileValues& values)
{
    const char* field = FirstRefused(values);
    if (field)
        KX_LOG_ERROR("Refused connection value: " << field);
    return field;
}

} // namespace Connection
