// Scripted modem, standard commands: the SIM phonebook (+CPBS, +CPBR, +CPBW,
// +CPBF). With +CSCS="UCS2" names travel as hexadecimal UTF-16 both ways,
// with +CSCS="GSM" as codes of the GSM default alphabet (3GPP TS 23.038);
// lengths are counted in characters. While the SIM announces group,
// second-text or e-mail lengths, entries carry the optional fields of
// 3GPP TS 27.007 after the text (group, second number and type, second
// text, e-mail), in +CPBR and +CPBW alike.
#include "support/ModemCommandSet.h"

#include "toolkit/core/UTF8.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace kxtest {

using namespace modemcmd;

namespace {

// Astral characters become surrogate pairs, so U+1F600 leaves 0xF600 after the subtraction and
// goes out as D83D DE00. Name lengths are counted in these units, so such a character counts as
// two.
std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (wchar_t w : Toolkit::UTF8::ToUNICODE(utf8)) {
        unsigned int cp = static_cast<unsigned int>(w);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8(const std::u16string& text)
{
    TString<wchar_t> wide;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned int cp = text[i];
        // A high surrogate in last place has no partner to join and is passed on as it is.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
            // The reverse of the split in Utf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i then skips the second unit.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        wide.push_back(static_cast<wchar_t>(cp));
    }
    return Toolkit::UTF8::ToUTF8(wide);
}

bool Ucs2(const ModemState& st)
{
    return st.charset == "UCS2";
}

// The GSM default alphabet, code by code (3GPP TS 23.038 6.2.1).
const char16_t c_GsmAlphabet[128] = {
    0x40,  0xA3,  0x24,  0xA5,  0xE8,  0xE9,  0xF9,  0xEC,  0xF2,  0xC7, 0x0A, 0xD8, 0xF8, 0x0D, 0xC5, 0xE5,
    0x394, 0x5F,  0x3A6, 0x393, 0x39B, 0x3A9, 0x3A0, 0x3A8, 0x3A3, 0x398, 0x39E, 0x1B, 0xC6, 0xE6, 0xDF, 0xC9,
    0x20,  0x21,  0x22,  0x23,  0xA4,  0x25,  0x26,  0x27,  0x28,  0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30,  0x31,  0x32,  0x33,  0x34,  0x35,  0x36,  0x37,  0x38,  0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0xA1,  0x41,  0x42,  0x43,  0x44,  0x45,  0x46,  0x47,  0x48,  0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50,  0x51,  0x52,  0x53,  0x54,  0x55,  0x56,  0x57,  0x58,  0x59, 0x5A, 0xC4, 0xD6, 0xD1, 0xDC, 0xA7,
    0xBF,  0x61,  0x62,  0x63,  0x64,  0x65,  0x66,  0x67,  0x68,  0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70,  0x71,  0x72,  0x73,  0x74,  0x75,  0x76,  0x77,  0x78,  0x79, 0x7A, 0xE4, 0xF6, 0xF1, 0xFC, 0xE0};

bool Gsm(const ModemState& st)
{
    return st.charset == "GSM";
}

// A name in GSM codes; a character the alphabet lacks becomes "?".
std::string ToGsm(const std::string& name)
{
    std::string codes;
    for (char16_t u : Utf16(name)) {
        // "?" is 0x3F in ASCII and in the GSM table alike, so the literal is already a valid code.
        char code = '?';
        // The position in the table is the code: "@" gives 0 and U+00E4 gives 0x7B. Code 0 makes a
        // NUL byte, so the result must be handled by its length, not as a C string. 0x1B is the
        // escape, not a character, and is skipped here just as FromGsm refuses it.
        for (int i = 0; i < 128; ++i)
            if (c_GsmAlphabet[i] == u && i != 0x1B) {
                code = static_cast<char>(i);
                break;
            }
        codes.push_back(code);
    }
    return codes;
}

// GSM codes back to UTF-8; false for a byte above 127 or an escape.
bool FromGsm(const std::string& codes, std::string& name)
{
    std::u16string units;
    // Unsigned, so that a byte above 127 compares as 128 to 255 and cannot become a negative table
    // index.
    for (unsigned char c : codes) {
        if (c >= 128 || c == 0x1B)
            return false;
        units.push_back(c_GsmAlphabet[c]);
    }
    // Set only once every code has passed; on false the caller's name is untouched.
    name = Utf8(units);
    return true;
}

// A stored (UTF-8) name as the current character set shows it.
std::string Shown(const ModemState& st, const std::string& name)
{
    if (Gsm(st))
        return ToGsm(name);
    // Any character set other than GSM and UCS2 shows the stored UTF-8 unchanged, and Stored takes
    // it back the same way.
    if (!Ucs2(st))
        return name;
    std::string hex;
    // Four digits and the terminator; a UTF-16 unit never needs more than FFFF.
    char digits[5];
    for (char16_t u : Utf16(name)) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned int>(u));
        hex += digits;
    }
    return hex;
}

// A name in the current character set as stored; false when a UCS2 name
// is not hexadecimal in groups of four.
bool Stored(const ModemState& st, const std::string& text, std::string& name)
{
    if (Gsm(st))
        return FromGsm(text, name);
    if (!Ucs2(st)) {
        name = text;
        return true;
    }
    // An empty text passes this test and gives an empty name.
    if (text.size() % 4 != 0)
        return false;
    std::u16string units;
    for (size_t i = 0; i < text.size(); i += 4) {
        // All four digits are checked before std::stoul, which would throw on a group without
        // digits and would accept a sign, blanks or a shorter number. "00410042" gives "AB".
        for (size_t k = 0; k < 4; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(text[i + k])))
                return false;
        units.push_back(static_cast<char16_t>(std::stoul(text.substr(i, 4), nullptr, 16)));
    }
    name = Utf8(units);
    return true;
}

// Characters of a stored name (UTF-16 units, as the SIM counts them).
int Characters(const std::string& name)
{
    // Counting the stored name makes a limit mean the same in each character set: the UCS2 text
    // "0041" counts as one character, not four.
    return static_cast<int>(Utf16(name).size());
}

bool Extended(const ModemState& st)
{
    // One announced length is enough to switch on the whole set of optional fields.
    return st.groupLength != 0 || st.secondTextLength != 0 || st.emailLength != 0;
}

std::string Entry(const char* verb, const ModemState& st, int index, const ModemState::Contact& c)
{
    std::string line = std::string("+") + verb + ": " + std::to_string(index) + "," + Quote(c.number) + "," +
                       std::to_string(c.type) + "," + Quote(Shown(st, c.name));
    // The fields are told apart by position, so empty ones are written too. The numbers go out as
    // stored; only the texts pass through Shown.
    if (Extended(st))
        line += "," + Quote(Shown(st, c.group)) + "," + Quote(c.number2) + "," + std::to_string(c.type2) + "," +
                Quote(Shown(st, c.text2)) + "," + Quote(Shown(st, c.email));
    return line;
}

// The optional fields of a +CPBW (groups 5 to 10 of its rule) into the
// entry; a +CME ERROR code when they do not fit, else 0.
int TakeOptionalFields(const ModemCommand& c, ModemState& st, ModemState::Contact& entry)
{
    // The vector counts from 0, so group 5 of the rule is groups[4]. A second type on its own does
    // not count as an optional field, and such a command is accepted even from a SIM without them.
    if (c.groups.size() < 10 || (c.groups[4].empty() && c.groups[5].empty() && c.groups[7].empty() &&
                                 c.groups[8].empty()))
        return 0;
    if (!Extended(st))
        return 50; // incorrect parameters: the SIM has no such fields
    // Decoded into locals first, so the entry changes only after every check has passed.
    std::string group, text2, email;
    if (!Stored(st, c.groups[4], group) || !Stored(st, c.groups[7], text2) || !Stored(st, c.groups[8], email))
        return 25;
    if (Characters(group) > st.groupLength || Characters(text2) > st.secondTextLength ||
        Characters(email) > st.emailLength || static_cast<int>(c.groups[5].size()) > st.numberLength)
        return 24;
    entry.group = group;
    entry.number2 = c.groups[5];
    entry.type2 = ToInt(c.groups[6], 129);
    entry.text2 = text2;
    entry.email = email;
    return 0;
}

// An index of a command; -1 for one too long to be any.
long long ToIndex(const std::string& s)
{
    // std::stoll throws both for an empty text and for a number beyond long long. Smaller numbers
    // that still exceed int come back whole, for the callers' range checks to refuse.
    try {
        return std::stoll(s);
    } catch (...) {
        return -1;
    }
}

// An empty prefix matches every name, so a search for "" lists the whole phonebook. Bytes are
// compared, not characters: in the C locale only ASCII letters ignore case.
bool StartsWithNoCase(const std::string& name, const std::string& prefix)
{
    if (prefix.size() > name.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

// The handlers capture nothing and work only on the ModemState they are given. The groups they
// read are the parentheses of their pattern, counted from 0.
void InstallPhonebookCommands(ScriptedModem& modem)
{
    modem.AddStandardRule("AT\\+CPBS\\?", [](const ModemCommand&, ModemState& st) {
        // A claimed count of 0 or more replaces the real one in this answer only; +CPBR and +CPBF
        // still go by the entries present.
        const long long used =
            st.phonebookClaimedCount >= 0 ? st.phonebookClaimedCount : static_cast<long long>(st.phonebook.size());
        return Value("+CPBS: " + Quote(st.phonebookMemory) + "," + std::to_string(used) + "," +
                     std::to_string(st.phonebookLast - st.phonebookFirst + 1));
    });
    modem.AddStandardRule("AT\\+CPBS=\"(\\w+)\"", [](const ModemCommand& c, ModemState& st) {
        // Each refusal uses up one count: with 2 set, two selections fail with 14 (SIM busy) and
        // the third succeeds.
        if (st.phonebookBusyCount > 0) {
            --st.phonebookBusyCount;
            return ModemReply().CmeError(14);
        }
        // Only the name is recorded; the rules here use the same entries whichever memory is
        // selected.
        st.phonebookMemory = c.groups[0];
        return Ok();
    });
    modem.AddStandardRule("AT\\+CPBR=\\?", [](const ModemCommand&, ModemState& st) {
        std::string line = "+CPBR: (" + std::to_string(st.phonebookFirst) + "-" + std::to_string(st.phonebookLast) +
                           ")," + std::to_string(st.numberLength) + "," + std::to_string(st.nameLength);
        if (Extended(st))
            line += "," + std::to_string(st.groupLength) + "," + std::to_string(st.secondTextLength) + "," +
                    std::to_string(st.emailLength);
        return Value(line);
    });
    modem.AddStandardRule("AT\\+CPBR=(\\d+)(?:,(\\d+))?", [](const ModemCommand& c, ModemState& st) {
        const long long first = ToIndex(c.groups[0]);
        const long long last = c.groups[1].empty() ? first : ToIndex(c.groups[1]);
        // A last index too long to parse is -1 and so fails as first > last.
        if (first < 0 || first < st.phonebookFirst || last > st.phonebookLast || first > last)
            return ModemReply().CmeError(21);
        ModemReply r;
        // Map keys are int, so a larger first index must not be cast; it starts at the end and
        // lists nothing.
        auto it = first > INT_MAX ? st.phonebook.end() : st.phonebook.lower_bound(static_cast<int>(first));
        // Unused slots are skipped: with entries 1, 5 and 9, the range 2 to 8 lists only 5. A
        // range without entries is a plain OK.
        for (; it != st.phonebook.end() && it->first <= last; ++it)
            r.Line(Entry("CPBR", st, it->first, it->second));
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CPBW=(\\d+)(?:,\"([^\"]*)\",(\\d+),\"([^\"]*)\""
                          "(?:,(?:\"([^\"]*)\")?,(?:\"([^\"]*)\")?,(\\d*),(?:\"([^\"]*)\")?,(?:\"([^\"]*)\")?,(\\d*))?)?",
                          [](const ModemCommand& c, ModemState& st) {
                              const long long wide = ToIndex(c.groups[0]);
                              // INT_MAX is tested before the cast below, which could otherwise
                              // turn a large index into another slot's.
                              if (wide < 0 || wide < st.phonebookFirst || wide > st.phonebookLast || wide > INT_MAX)
                                  return ModemReply().CmeError(21);
                              const int index = static_cast<int>(wide);
                              // Looked up before the delete branch, so a refused index can be
                              // neither written nor erased.
                              auto refused = st.phonebookRefusals.find(index);
                              if (refused != st.phonebookRefusals.end())
                                  return ModemReply().CmeError(refused->second);
                              // Both AT+CPBW=5 and a write with empty number and name delete the
                              // entry; deleting an unused slot is OK too. A number or a name alone
                              // is enough to store one.
                              if (c.groups[1].empty() && c.groups[3].empty()) {
                                  st.phonebook.erase(index);
                                  return Ok();
                              }
                              if (static_cast<int>(c.groups[1].size()) > st.numberLength)
                                  return ModemReply().CmeError(26);
                              std::string name;
                              if (!Stored(st, c.groups[3], name))
                                  return ModemReply().CmeError(25); // invalid characters in text
                              if (Characters(name) > st.nameLength)
                                  return ModemReply().CmeError(24);
                              ModemState::Contact entry{c.groups[1], ToInt(c.groups[2]), name};
                              if (int error = TakeOptionalFields(c, st, entry))
                                  return ModemReply().CmeError(error);
                              // The entry is replaced whole, so optional fields left out of the
                              // command do not survive from the old one.
                              st.phonebook[index] = entry;
                              return Ok();
                          });
    modem.AddStandardRule("AT\\+CPBF=\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBF: " + std::to_string(st.numberLength) + "," + std::to_string(st.nameLength));
    });
    // +CPBF="<text>": the entries whose name starts with the text.
    modem.AddStandardRule("AT\\+CPBF=\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        std::string wanted;
        // Decoded first, so the comparison runs on stored names and does not depend on the
        // character set.
        if (!Stored(st, c.groups[0], wanted))
            return ModemReply().CmeError(25);
        ModemReply r;
        bool any = false;
        for (const auto& entry : st.phonebook)
            if (StartsWithNoCase(entry.second.name, wanted)) {
                r.Line(Entry("CPBF", st, entry.first, entry.second));
                any = true;
            }
        // No match is error 22 (not found), unlike +CPBR, which answers OK for an empty range.
        return any ? r.Ok() : ModemReply().CmeError(22);
    });
}

} // namespace kxtest
