// Scripted modem, standard commands: the SIM phonebook (+CPBS, +CPBR, +CPBW,
// +CPBF). With +CSCS="UCS2" names travel as hexadecimal UTF-16 both ways;
// lengths are counted in characters.
#include "support/ModemCommandSet.h"

#include "toolkit/core/UTF8.h"

#include <cctype>
#include <cstdio>

namespace kxtest {

using namespace modemcmd;

namespace {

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
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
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

// A stored (UTF-8) name as the current character set shows it.
std::string Shown(const ModemState& st, const std::string& name)
{
    if (!Ucs2(st))
        return name;
    std::string hex;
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
    if (!Ucs2(st)) {
        name = text;
        return true;
    }
    if (text.size() % 4 != 0)
        return false;
    std::u16string units;
    for (size_t i = 0; i < text.size(); i += 4) {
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
    return static_cast<int>(Utf16(name).size());
}

std::string Entry(const char* verb, const ModemState& st, int index, const ModemState::Contact& c)
{
    return std::string("+") + verb + ": " + std::to_string(index) + "," + Quote(c.number) + "," +
           std::to_string(c.type) + "," + Quote(Shown(st, c.name));
}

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

void InstallPhonebookCommands(ScriptedModem& modem)
{
    modem.AddStandardRule("AT\\+CPBS\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBS: " + Quote(st.phonebookMemory) + "," + std::to_string(st.phonebook.size()) + "," +
                     std::to_string(st.phonebookLast - st.phonebookFirst + 1));
    });
    modem.AddStandardRule("AT\\+CPBS=\"(\\w+)\"", [](const ModemCommand& c, ModemState& st) {
        st.phonebookMemory = c.groups[0];
        return Ok();
    });
    modem.AddStandardRule("AT\\+CPBR=\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBR: (" + std::to_string(st.phonebookFirst) + "-" + std::to_string(st.phonebookLast) + ")," +
                     std::to_string(st.numberLength) + "," + std::to_string(st.nameLength));
    });
    modem.AddStandardRule("AT\\+CPBR=(\\d+)(?:,(\\d+))?", [](const ModemCommand& c, ModemState& st) {
        int first = ToInt(c.groups[0]);
        int last = c.groups[1].empty() ? first : ToInt(c.groups[1]);
        if (first < st.phonebookFirst || last > st.phonebookLast || first > last)
            return ModemReply().CmeError(21);
        ModemReply r;
        for (auto it = st.phonebook.lower_bound(first); it != st.phonebook.end() && it->first <= last; ++it)
            r.Line(Entry("CPBR", st, it->first, it->second));
        return r.Ok();
    });
    modem.AddStandardRule("AT\\+CPBW=(\\d+)(?:,\"([^\"]*)\",(\\d+),\"([^\"]*)\")?",
                          [](const ModemCommand& c, ModemState& st) {
                              int index = ToInt(c.groups[0]);
                              if (index < st.phonebookFirst || index > st.phonebookLast)
                                  return ModemReply().CmeError(21);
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
                              st.phonebook[index] = ModemState::Contact{c.groups[1], ToInt(c.groups[2]), name};
                              return Ok();
                          });
    modem.AddStandardRule("AT\\+CPBF=\\?", [](const ModemCommand&, ModemState& st) {
        return Value("+CPBF: " + std::to_string(st.numberLength) + "," + std::to_string(st.nameLength));
    });
    // +CPBF="<text>": the entries whose name starts with the text.
    modem.AddStandardRule("AT\\+CPBF=\"([^\"]*)\"", [](const ModemCommand& c, ModemState& st) {
        std::string wanted;
        if (!Stored(st, c.groups[0], wanted))
            return ModemReply().CmeError(25);
        ModemReply r;
        bool any = false;
        for (const auto& entry : st.phonebook)
            if (StartsWithNoCase(entry.second.name, wanted)) {
                r.Line(Entry("CPBF", st, entry.first, entry.second));
                any = true;
            }
        return any ? r.Ok() : ModemReply().CmeError(22);
    });
}

} // namespace kxtest
