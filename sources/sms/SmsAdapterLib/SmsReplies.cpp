#include "sms/SmsAdapterLib/SmsReplies.h"

#include <cctype>
#include <limits>

namespace Messages {
namespace detail {

bool ReadDecimal(const TString<char>& text, unsigned long long& value)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t end = n;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (i == end)
        return false;
    unsigned long long v = 0;
    const unsigned long long limit = std::numeric_limits<unsigned long long>::max();
    for (; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c))
            return false;
        const unsigned int digit = c - '0';
        if (v > (limit - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

unsigned long long DecimalOrZero(const TString<char>& text)
{
    unsigned long long value = 0;
    return ReadDecimal(text, value) ? value : 0;
}

unsigned int BoundSlots(unsigned long long count, bool& cut)
{
    cut = count > c_uMaxSlotsPerMemory;
    return cut ? c_uMaxSlotsPerMemory : static_cast<unsigned int>(count);
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool TpduLength(const TString<char>& hex, unsigned int& length)
{
    if (hex.size() < 2 || hex.size() % 2 != 0)
        return false;
    for (char c : hex)
        if (HexValue(c) < 0)
            return false;
    const size_t octets = hex.size() / 2;
    const size_t field = static_cast<size_t>(HexValue(hex[0]) * 16 + HexValue(hex[1]));
    if (field + 1 > octets)
        return false;
    length = static_cast<unsigned int>(octets - field - 1);
    return true;
}

std::vector<ListedPdu> ReadPduPairs(const std::vector<LineGroups>& lines, unsigned int defaultIndex)
{
    std::vector<ListedPdu> pdus;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const LineGroups& header = lines[i];
        ListedPdu pdu;
        pdu.status = 4;
        pdu.index = defaultIndex;
        LineGroups::const_iterator it = header.find("status");
        unsigned long long number = 0;
        if (it != header.end() && ReadDecimal(it->second, number) && number <= 4)
            pdu.status = static_cast<unsigned int>(number);
        it = header.find("id");
        if (it != header.end())
            pdu.index = ReadDecimal(it->second, number) && number <= std::numeric_limits<unsigned int>::max()
                            ? static_cast<unsigned int>(number)
                            : 0;
        it = lines[i + 1].find("data");
        if (it != lines[i + 1].end())
            pdu.data = it->second;
        pdus.push_back(pdu);
    }
    return pdus;
}

} // namespace detail
} // namespace Messages
