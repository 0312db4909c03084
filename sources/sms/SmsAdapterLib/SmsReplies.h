// Plain readers of the SMS replies of an AT modem (3GPP TS 27.005, PDU
// mode): numbers out of reply groups, the length a send or write command
// announces, the header and PDU line pairs of +CMGL and +CMGR, and the
// bound on slot loops. No port, no thread: the jobs feed them the groups
// that the model's reply patterns named; tests feed them tables.
#pragma once

#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace Messages {
namespace detail {

// The named groups of one reply line that took part in its match.
typedef std::map<TString<char>, TString<char>> LineGroups;

// Slots of one memory a loop walks at most: a modem reporting more (a
// garbled "max" or "used") is cut to this.
const unsigned int c_uMaxSlotsPerMemory = 1000;

// A group's text as an unsigned decimal number, blanks around it allowed:
//   "17" -> 17   " 3 " -> 3   "" / "x1" / "1x" / "-1" -> not a number
// Numbers above the 64-bit range are not numbers either.
bool ReadDecimal(const TString<char>& text, unsigned long long& value);
// The same, 0 for what is not a number.
unsigned long long DecimalOrZero(const TString<char>& text);

// `count` cut to c_uMaxSlotsPerMemory; `cut` tells whether it was.
unsigned int BoundSlots(unsigned long long count, bool& cut);

// The octets of a PDU after its service-centre field, as AT+CMGS=<length>
// and AT+CMGW=<length> announce them (TS 27.005 3.5.1): the PDU's octets
// minus the field's length octet and the field. False for text that is not
// whole hexadecimal octets, or whose field claims more octets than follow.
//   "00" + 23 octets        -> 23
//   "07911326040000F0" + 20 -> 20
//   "FF" + 3 octets         -> false
bool TpduLength(const TString<char>& hex, unsigned int& length);

// One stored PDU as a list or read reply gives it: the header line
//   +CMGL: <index>,<stat>,[<alpha>],<length>   (list)
//   +CMGR: <stat>,[<alpha>],<length>           (read)
// read through "status" and "id", then the PDU line read through "data".
struct ListedPdu
{
    unsigned int status;
    unsigned int index;
    TString<char> data;
};

// The pairs of a reply's lines, in order: a header's "status" (absent or
// not a number: 4) and "id" (absent: `defaultIndex`; not a number: 0), the
// next line's "data" (absent: empty). A header without a following line
// ends the walk.
std::vector<ListedPdu> ReadPduPairs(const std::vector<LineGroups>& lines, unsigned int defaultIndex);

} // namespace detail
} // namespace Messages
