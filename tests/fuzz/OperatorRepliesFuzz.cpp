// Target operator_replies: the operator readers. Two readings of one input:
// - the modem's answers (cut at NUL bytes, FuzzModem.h) to the generic
//   modem's operator query, operator list and selection of each listed
//   operator, through its reply patterns;
// - the input as one +COPS=? line cut into entries and read with the
//   model's entry pattern, and its "name=value" lines as the named groups
//   of a +COPS? or extended-name reply.
// Properties: a job's result is one of its codes; the entries cut from a
// list are pieces of the line between "(" and ")", in order; a name is the modem's text
// or, when it was UCS-2 in hexadecimal, valid UTF-8; what an operator of
// the modem's list puts into a selection command is 5 or 6 digits and an
// access technology number, nothing else (the command written is exactly
// the template filled so); an operator about to be selected passes the
// check only with such a code.
#include "deviceplugins/NetworkOperations.h"
#include "deviceplugins/NetworkReplies.h"
#include "deviceplugins/OperatorReplies.h"
#include "fuzz/FuzzModem.h"

#include <cstdint>
#include <string>

using namespace Devices;

namespace {

bool IsJobResult(uint32_t result)
{
    return result <= NetworkJobUnanswered;
}

bool IsUtf8(const TString<char>& text)
{
    return Toolkit::UTF8::ToUTF8(Toolkit::UTF8::ToUNICODE(text)) == text;
}

void CheckName(const TString<char>& name, const TString<char>& given)
{
    KX_FUZZ_CHECK(name == given || name.empty() || IsUtf8(name));
}

bool IsDigits(const std::string& text, size_t least, size_t most)
{
    if (text.size() < least || text.size() > most)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "" or "," and a number.
bool IsExtension(const std::string& ext)
{
    return ext.empty() || (ext[0] == ',' && IsDigits(ext.substr(1), 1, 10));
}

void CheckSelection(const TString<char>& code, int32_t accessTechnology)
{
    TString<char> ext;
    if (!PrepareOperatorSelection(code, accessTechnology, ext))
        return;
    KX_FUZZ_CHECK(IsDigits(code, 5, 6));
    KX_FUZZ_CHECK(IsExtension(ext));
}

// AT+COPS=1,2,"<code>"<ext> and CR, as the generic modem's template gives.
bool IsSelectionCommand(const std::string& wire)
{
    const std::string head = "AT+COPS=1,2,\"";
    if (wire.compare(0, head.size(), head) != 0 || wire.empty() || wire.back() != '\r')
        return false;
    const size_t quote = wire.find('"', head.size());
    return quote != std::string::npos && IsDigits(wire.substr(head.size(), quote - head.size()), 5, 6) &&
           IsExtension(wire.substr(quote + 1, wire.size() - quote - 2));
}

void RunJobs(const std::string& input)
{
    const Parameters& model = kxfuzz::SampleModel(L"KX-100");
    const ATCmdSettings& commands = model.GetATCmdSettings();
    kxfuzz::AnsweringModem modem(model, input);
    OperatorInfo current;
    bool made = false;
    KX_FUZZ_CHECK(IsJobResult(RunGetOperator(modem.protocol, commands, current, made)));
    std::vector<OperatorInfo> list;
    KX_FUZZ_CHECK(IsJobResult(RunGetOperatorsList(modem.protocol, commands, list)));
    // The selection commands of the first operators only: enough to see
    // what a listed operator puts into a command.
    for (size_t i = 0; i < list.size() && i < 3; ++i) {
        CheckSelection(list[i].numericCode, list[i].accessTechnology);
        size_t before = modem.transport->Written().size();
        const uint32_t result = RunSetOperator(modem.protocol, commands, &list[i]);
        KX_FUZZ_CHECK(IsJobResult(result));
        const std::vector<std::string>& written = modem.transport->Written();
        while (before < written.size() && kxfuzz::AnswersTransport::IsResync(written[before]))
            ++before;
        if (written.size() > before)
            KX_FUZZ_CHECK(IsSelectionCommand(written[before]));
    }
    KX_FUZZ_CHECK(IsJobResult(RunSetOperator(modem.protocol, commands, nullptr)));
}

void ReadList(const std::string& line)
{
    const TString<char> text(line);
    size_t opens = 0;
    for (char c : line)
        opens += c == '(';
    const std::vector<TString<char>> entries = SplitOperatorList(text);
    KX_FUZZ_CHECK(entries.size() <= opens);
    // In order, each after the one before.
    size_t from = 0;
    for (const TString<char>& entry : entries) {
        const size_t at = text.find("(" + entry + ")", from);
        KX_FUZZ_CHECK(at != TString<char>::npos);
        from = at + 1;
    }
    const RegExpPtr pattern =
        kxfuzz::SampleModel(L"KX-100").GetATCmdSettings().GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepOperatorData);
    for (const OperatorInfo& op : ReadCOPSList(text, pattern)) {
        KX_FUZZ_CHECK(IsUtf8(op.name) || text.find(op.name) != TString<char>::npos);
        CheckSelection(op.numericCode, op.accessTechnology);
    }
}

void ReadFields(const std::string& input)
{
    const ReplyFields reply = kxfuzz::FieldsOf(kxfuzz::Split(input, '\n'));
    TString<char> given, numericCode;
    reply.Get(c_strName, given);

    OperatorInfo op;
    ReadCOPSNumeric(reply, op, numericCode);
    ReadCOPSAlphanumeric(&reply, false, numericCode, op);
    CheckName(op.name, given);
    ReadCOPSAlphanumeric(nullptr, true, numericCode, op);
    TString<char> name;
    if (ReadXCOPSName(reply, name))
        KX_FUZZ_CHECK(!name.empty());
    const COPSAnswer answer = COPSAnswer::Read(reply);
    answer.WantsLongName(true);
    KX_FUZZ_CHECK(OperatorFromCOPS(&answer, op) == 0 || !answer.hasMode);
    CheckName(op.name, given);
    NetworkTypeOfOperator(op);
    const OperatorInfo entry = OperatorFromListEntry(reply);
    CheckSelection(entry.numericCode, entry.accessTechnology);
    CheckSelection(given, static_cast<int32_t>(ReplyNumber(given) % 1000) - 1);
    CheckName(DecodeUCS2Text(given), given);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::SampleModel(L"KX-100");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    RunJobs(input);
    ReadList(input);
    ReadFields(input);
    return 0;
}
