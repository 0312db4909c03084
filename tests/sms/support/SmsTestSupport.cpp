/*
 * Builds PDUs for the tests and reads back what others make of them. DeliverPdu lets the project's
 * encoder write an SMS-SUBMIT and SubmitToDeliver reframes its octets as an SMS-DELIVER;
 * DeliverParts does this once per piece of a longer text, and StatusReportPdu borrows only the
 * encoded address. PDUs travel between the functions as hex strings and are taken apart as octets
 * through Bytes and Hex. For checking, one function asks Gammu to link PDUs and others list the
 * contents of a preferences database. Nothing is shared between calls.
 */
#include "SmsTestSupport.h"

#include "encoding/PduEncoder.h"
#include "support/SqliteCli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace smstest {

namespace {

// Two digits make one octet, and an odd digit at the end is dropped: "0A1" gives just 0x0A.
// std::stoi throws on a pair that does not begin with a hex digit.
std::vector<unsigned char> Bytes(const std::string& hex)
{
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Hex(const std::vector<unsigned char>& bytes)
{
    std::string out;
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

// Two decimal digits in the swapped order of the SMS time stamp, units in the high half: 17
// becomes 0x71 and 9 becomes 0x90. Hundreds are lost, so callers pass the year modulo 100.
unsigned char Swapped(int value)
{
    return static_cast<unsigned char>(((value % 10) << 4) | (value / 10 % 10));
}

// SMS-SUBMIT after its service-centre field:
//   FO MR DA(length in digits, type, digits) PID DCS [VP] UDL UD
// becomes SMS-DELIVER: FO OA PID DCS SCTS UDL UD.
std::string SubmitToDeliver(const std::string& submitHex, const Stamp& stamp)
{
    const std::vector<unsigned char> in = Bytes(submitHex);
    size_t p = 0;
    // The first octet is the length of the service-centre field, not counting itself, so 1 + in[0]
    // octets are copied as they are.
    std::vector<unsigned char> out(in.begin(), in.begin() + 1 + in[0]);
    p = 1 + in[0];
    const unsigned char first = in[p++];
    // No more messages waiting (TP-MMS), the header and reply path kept.
    out.push_back(static_cast<unsigned char>(0x04 | (first & 0xC0)));
    ++p; // TP-MR
    // The length counts digits, two to an octet and rounded up, plus the length and type octets
    // themselves: 11 digits take 2 + 6 = 8 octets.
    const size_t addressOctets = 2 + (in[p] + 1) / 2;
    out.insert(out.end(), in.begin() + p, in.begin() + p + addressOctets);
    p += addressOctets;
    out.push_back(in[p++]); // TP-PID
    out.push_back(in[p++]); // TP-DCS
    // Bits 3 and 4 of the first octet give the form of the validity period, which a DELIVER does
    // not have and which is skipped here: 2 means one octet, 0 none, the other two forms seven. A
    // first octet of 0x11 gives 2, so one octet is passed over.
    const unsigned int validity = (first >> 3) & 0x3;
    p += validity == 2 ? 1 : validity == 0 ? 0 : 7;
    const int zone = stamp.quarters < 0 ? -stamp.quarters : stamp.quarters;
    // The sign of the zone is bit 3 of the swapped octet: 8 quarters give 0x80, -8 give 0x88.
    const unsigned char tz = static_cast<unsigned char>(Swapped(zone) | (stamp.quarters < 0 ? 0x08 : 0));
    for (unsigned char b : {Swapped(stamp.year % 100), Swapped(stamp.month), Swapped(stamp.day), Swapped(stamp.hour),
                            Swapped(stamp.minute), Swapped(stamp.second), tz})
        out.push_back(b);
    // The user data and its length are taken over unchanged, which is right only because the
    // coding scheme octet was copied too.
    out.insert(out.end(), in.begin() + p, in.end());
    return Hex(out);
}

} // namespace

std::string DeliverPdu(const std::wstring& sender, const std::wstring& text, int reference, int total, int sequence,
                       const Stamp& stamp)
{
    Encoding::PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    encoder.SetSmsc(L"+33609001390", false);
    encoder.SetRecipient(TString<wchar_t>(sender));
    // With `total` at 0 no concatenation header is written, and `reference` and `sequence` are
    // ignored.
    if (total > 0)
        encoder.SetHeader(reference, total, sequence);
    encoder.SetText(TString<wchar_t>(text));
    std::vector<Toolkit::smart_ptr<Encoding::Pdu>> pdus;
    encoder.Encode(pdus);
    // The text has to fit one PDU. If it does not, the test is marked as failed but goes on with
    // the first PDU, or with an empty string if there is none.
    EXPECT_EQ(1u, pdus.size()) << "one PDU per part";
    return pdus.empty() ? std::string() : SubmitToDeliver(std::string(pdus.front()->GetString()), stamp);
}

std::vector<std::string> DeliverParts(const std::wstring& sender, const std::wstring& text, int reference, int total,
                                      const Stamp& stamp)
{
    std::vector<std::string> parts;
    // `total` must be at least 1, as it divides. Ten characters in three parts are cut into 3, 3
    // and 4.
    const size_t size = text.size() / static_cast<size_t>(total);
    for (int i = 0; i < total; ++i) {
        const std::wstring piece = i + 1 == total ? text.substr(i * size) : text.substr(i * size, size);
        parts.push_back(DeliverPdu(sender, piece, reference, total, i + 1, stamp));
    }
    return parts;
}

std::string StatusReportPdu(const std::wstring& recipient, unsigned char status)
{
    // The address as the encoder writes it, from a one-part SMS-SUBMIT.
    Encoding::PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    encoder.SetRecipient(TString<wchar_t>(recipient));
    encoder.SetText(L"x");
    std::vector<Toolkit::smart_ptr<Encoding::Pdu>> pdus;
    encoder.Encode(pdus);
    const std::vector<unsigned char> submit = Bytes(std::string(pdus.front()->GetString()));
    // Skips the service-centre field with its length octet, then the first octet and the message
    // reference, to land on the address length. An empty service-centre field puts it at 3.
    const size_t address = 1 + submit[0] + 2;
    const size_t addressOctets = 2 + (submit[address] + 1) / 2;
    std::vector<unsigned char> out = {0x00, 0x06, 0x2A};
    out.insert(out.end(), submit.begin() + address, submit.begin() + address + addressOctets);
    const unsigned char scts[] = {0x42, 0x50, 0x71, 0x90, 0x03, 0x00, 0x80};
    out.insert(out.end(), scts, scts + 7);
    const unsigned char dt[] = {0x42, 0x50, 0x71, 0x90, 0x13, 0x00, 0x80};
    out.insert(out.end(), dt, dt + 7);
    out.push_back(status);
    return Hex(out);
}

std::vector<std::wstring> GammuLinkedTexts(const std::vector<std::string>& pdus)
{
    // All PDUs go into one request, separated by commas, because linking needs to see the parts
    // together.
    std::string request = "link ";
    for (size_t i = 0; i < pdus.size(); ++i)
        request += (i ? "," : "") + pdus[i];
    const std::vector<kxtest::GammuAnswer> answers = kxtest::AskGammu({request});
    std::vector<std::wstring> texts;
    if (answers.empty())
        return texts;
    // An answer without "texts" is read as an empty list and gives no messages.
    std::istringstream list(answers[0].count("texts") ? answers[0].at("texts") : std::string());
    std::string text;
    while (std::getline(list, text, ','))
        texts.push_back(kxtest::FromHexUtf8(text));
    return texts;
}

std::vector<std::string> ExtendedDataLines(const std::string& file)
{
    return DictionaryLines(file, "SmsExt");
}

// The query starts at the dictionary of the given name and follows entries of type 3, whose value
// is the ID of a nested dictionary, adding each key to the path. The other entries become the
// lines: type 2 holds the ID of a shared string, which is looked up, and the rest print their
// value directly. Sorting makes the result independent of the row order in the file, so tests can
// compare it whole.
std::vector<std::string> DictionaryLines(const std::string& file, const std::string& dictionary)
{
    // The name is the tests' own constant, never outside input.
    const std::string sql =
        "WITH RECURSIVE tree(id, path) AS ("
        " SELECT d.ID, s.String FROM PreferencesDictionary AS d"
        " JOIN PreferencesSharedStrings AS s ON s.ID = d.Name WHERE s.String = '" + dictionary + "'"
        " UNION ALL"
        " SELECT p.Value, tree.path || '/' || k.String FROM tree"
        " JOIN PreferencesPrefs AS p ON p.DictionaryID = tree.id"
        " JOIN PreferencesSharedStrings AS k ON k.ID = p.\"Key\" WHERE p.Type = 3)"
        " SELECT tree.path || '/' || k.String || '=' || (CASE p.Type WHEN 2 THEN v.String ELSE p.Value END)"
        " FROM tree JOIN PreferencesPrefs AS p ON p.DictionaryID = tree.id"
        " JOIN PreferencesSharedStrings AS k ON k.ID = p.\"Key\""
        " LEFT JOIN PreferencesSharedStrings AS v ON p.Type = 2 AND v.ID = p.Value"
        " WHERE p.Type != 3 ORDER BY 1;";
    std::istringstream out(kxtest::SqliteQuery(file, sql));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(out, line))
        lines.push_back(line);
    return lines;
}

} // namespace smstest
