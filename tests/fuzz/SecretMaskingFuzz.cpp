// Target secret_masking: what the log shows of a command that carries a
// PIN, PUK or password. Three readings of one input:
// - as any text: masking it again changes nothing, and a text where no
//   secret was found comes back as it was;
// - as a command template (first line) and "name=value" lines filled in
//   with SetParam: the logged text is the same whatever values the
//   parameters named after a secret hold (so none of them shows);
// - as the fields of a secret-bearing verb (the first byte chooses the
//   verb, the rest are its comma-separated fields, quoted or not): every
//   non-empty field from the verb's first secret position on is masked,
//   the others are left as they are (27.007: +CPIN=<pin>[,<newpin>],
//   +CPWD=<fac>,<old>,<new>, +CLCK=<fac>,<mode>,<passwd>, the vendors'
//   authentication commands with user and password last).
#include "comcore/ATCommand.h"
#include "comcore/internal/ATLine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const c_Mask = "********";

void CheckAnyText(const std::string& input)
{
    bool found = false;
    const TString<char> once = ComCore::detail::MaskSecretFields(input, c_Mask, found);
    if (!found)
        KX_FUZZ_CHECK(once == input);
    bool again = false;
    KX_FUZZ_CHECK(ComCore::detail::MaskSecretFields(once, c_Mask, again) == once);
}

ComCore::ATCommand Filled(const std::string& text, const std::vector<std::pair<std::string, std::string>>& values)
{
    ComCore::ATCommand command(text, "", 1000, 1000, true, false, true, false);
    for (const auto& v : values)
        command.SetParam(v.first, v.second);
    return command;
}

void CheckTemplate(const std::string& input)
{
    const std::vector<std::string> lines = kxfuzz::Split(input, '\n');
    std::vector<std::pair<std::string, std::string>> values, others;
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t eq = lines[i].find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = lines[i].substr(0, eq);
        const std::string value = lines[i].substr(eq + 1);
        values.emplace_back(name, value);
        // Another secret of the kind SetParam takes, where it took this one.
        const bool taken = ComCore::detail::IsSafeParameterValue(value) && value.find(';') == std::string::npos;
        const bool secret = ComCore::ATCommand::IsSecretParamName(name);
        others.emplace_back(name, secret && taken ? std::string("0000") : value);
    }
    const ComCore::ATCommand command = Filled(lines[0], values);
    const ComCore::ATCommand other = Filled(lines[0], others);
    KX_FUZZ_CHECK(command.GetLogText() == other.GetLogText());
    KX_FUZZ_CHECK(command.IsSensitive() == other.IsSensitive());
}

struct Verb
{
    const char* text;
    size_t firstSecret;
};

const Verb c_Verbs[] = {
    {"+CPIN=", 0}, {"+CPIN2=", 0},   {"^CPIN=", 0},     {"+CPWD=", 1},   {"+CLCK=", 2},
    {"+CGAUTH=", 2}, {"$QCPDPP=", 2}, {"^AUTHDATA=", 2}, {"*EIAAUW=", 2},
};

void CheckVerbFields(const std::string& input)
{
    if (input.empty())
        return;
    const unsigned char choice = static_cast<unsigned char>(input[0]);
    const Verb& verb = c_Verbs[choice % (sizeof c_Verbs / sizeof c_Verbs[0])];
    std::string verbText = verb.text;
    if (choice & 0x80)
        for (char& c : verbText)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string text = "AT" + verbText;
    std::string expected = "AT" + verbText;
    bool anyMasked = false;
    const std::vector<std::string> fields = kxfuzz::Split(input.substr(1), ',');
    for (size_t i = 0; i < fields.size(); ++i) {
        // Quotes come from the field's first byte; what would end or shape
        // a field (a separator, a quote, a placeholder's brace) is dropped.
        const bool quoted = !fields[i].empty() && (static_cast<unsigned char>(fields[i][0]) & 1);
        std::string content;
        for (char c : fields[i])
            if (c != ',' && c != ';' && c != '"' && c != '{' && c != '}')
                content.push_back(c);
        const std::string field = quoted ? "\"" + content + "\"" : content;
        const bool masked = i >= verb.firstSecret && !field.empty();
        anyMasked = anyMasked || masked;
        const std::string shown = !masked ? field : quoted ? "\"" + std::string(c_Mask) + "\"" : c_Mask;
        if (i > 0) {
            text += ",";
            expected += ",";
        }
        text += field;
        expected += shown;
    }
    bool found = false;
    KX_FUZZ_CHECK(ComCore::detail::MaskSecretFields(text, c_Mask, found) == expected);
    KX_FUZZ_CHECK(found == anyMasked);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckAnyText(input);
    CheckTemplate(input);
    CheckVerbFields(input);
    return 0;
}
