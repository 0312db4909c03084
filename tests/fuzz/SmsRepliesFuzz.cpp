// Target sms_replies: the SMS adapter's plain reply readers. The input's
// first line is read as a number (a +CPMS count, a +CMTI or +CMGL index)
// and as a PDU's hexadecimal; every later line is one reply line's named
// groups, "name=value" pieces split by tabs, read as +CMGL/+CMGR pairs.
// Properties: a number is read exactly when the text is decimal within 64
// bits, blanks around it, and then it is that number; a slot count stays
// within its bound and is cut only above it; a PDU's announced length is
// given exactly for whole hexadecimal octets whose service-centre field
// fits, and then it is the octets after the field; one PDU per line pair,
// its status one of the five, its index the header's decimal "id" within
// 32 bits, 0 for any other "id", the default without one.
#include "sms/SmsAdapterLib/SmsReplies.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace Messages::detail;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The decimal reading spelled out another way: the digits without leading
// zeros, compared with the largest 64-bit number as text.
bool IsDecimal64(const std::string& text, unsigned long long& value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (begin == end)
        return false;
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    while (begin + 1 < end && text[begin] == '0')
        ++begin;
    const std::string digits = text.substr(begin, end - begin);
    const std::string largest = std::to_string(std::numeric_limits<unsigned long long>::max());
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest))
        return false;
    value = std::stoull(digits);
    return true;
}

int Hex(char c)
{
    const std::string digits = "0123456789abcdef";
    const size_t at = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
    return c == '\0' || at == std::string::npos ? -1 : static_cast<int>(at);
}

void ReadNumber(const std::string& line)
{
    unsigned long long expected = 0, value = 7;
    const bool decimal = IsDecimal64(line, expected);
    KX_FUZZ_CHECK(ReadDecimal(line, value) == decimal);
    if (decimal)
        KX_FUZZ_CHECK(value == expected);
    else
        KX_FUZZ_CHECK(value == 7);
    KX_FUZZ_CHECK(DecimalOrZero(line) == (decimal ? expected : 0));

    bool cut = false;
    const unsigned int slots = BoundSlots(expected, cut);
    KX_FUZZ_CHECK(slots <= c_uMaxSlotsPerMemory);
    KX_FUZZ_CHECK(cut == (expected > c_uMaxSlotsPerMemory));
    if (!cut)
        KX_FUZZ_CHECK(slots == expected);
}

void ReadLength(const std::string& hex)
{
    bool whole = hex.size() >= 2 && hex.size() % 2 == 0;
    for (char c : hex)
        whole = whole && Hex(c) >= 0;
    const size_t octets = hex.size() / 2;
    const size_t field = whole ? static_cast<size_t>(Hex(hex[0]) * 16 + Hex(hex[1])) : 0;
    unsigned int length = 12345;
    const bool ok = TpduLength(hex, length);
    KX_FUZZ_CHECK(ok == (whole && field < octets));
    if (ok)
        KX_FUZZ_CHECK(length == octets - field - 1);
    else
        KX_FUZZ_CHECK(length == 12345);
}

LineGroups GroupsOf(const std::string& line)
{
    LineGroups groups;
    for (const std::string& piece : kxfuzz::Split(line, '\t')) {
        const size_t equals = piece.find('=');
        if (equals != std::string::npos)
            groups[piece.substr(0, equals)] = piece.substr(equals + 1);
    }
    return groups;
}

void ReadPairs(const std::vector<std::string>& input)
{
    std::vector<LineGroups> lines;
    for (size_t i = 1; i < input.size(); ++i)
        lines.push_back(GroupsOf(input[i]));
    const unsigned int defaultIndex = static_cast<unsigned int>(input[0].size());
    const std::vector<ListedPdu> pdus = ReadPduPairs(lines, defaultIndex);
    KX_FUZZ_CHECK(pdus.size() == lines.size() / 2);
    for (size_t p = 0; p < pdus.size(); ++p) {
        const LineGroups& header = lines[2 * p];
        const LineGroups& body = lines[2 * p + 1];
        KX_FUZZ_CHECK(pdus[p].status <= 4);
        unsigned long long number = 0;
        const LineGroups::const_iterator id = header.find("id");
        if (id == header.end())
            KX_FUZZ_CHECK(pdus[p].index == defaultIndex);
        else if (IsDecimal64(id->second, number) && number <= std::numeric_limits<unsigned int>::max())
            KX_FUZZ_CHECK(pdus[p].index == number);
        else
            KX_FUZZ_CHECK(pdus[p].index == 0);
        const LineGroups::const_iterator data = body.find("data");
        KX_FUZZ_CHECK(pdus[p].data == (data == body.end() ? TString<char>() : data->second));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> lines = kxfuzz::Lines(data, size);
    ReadNumber(lines[0]);
    ReadLength(lines[0]);
    ReadPairs(lines);
    return 0;
}
