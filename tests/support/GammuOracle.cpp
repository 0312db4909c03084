/*
 * Sends a batch of requests to a Python reference process through a file and turns its printed
 * lines into maps. Requests and answers are matched by position alone: line n of the output
 * answers request n. The hexadecimal helpers keep texts free of the tabs and newlines that
 * separate fields and answers.
 */
#include "support/GammuOracle.h"

#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace kxtest {

std::string Utf8(const std::wstring& text)
{
    return Toolkit::UTF8::ToUTF8(TString<wchar_t>(text));
}

std::wstring FromUtf8(const std::string& text)
{
    return Toolkit::UTF8::ToUNICODE(TString<char>(text));
}

std::string HexUtf8(const std::wstring& text)
{
    static const char c_digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes above 0x7F from giving a negative index. The letter é is the
    // bytes C3 A9 and becomes "c3a9".
    for (unsigned char c : Utf8(text)) {
        out.push_back(c_digits[c >> 4]);
        out.push_back(c_digits[c & 0xF]);
    }
    return out;
}

std::wstring FromHexUtf8(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return FromUtf8(bytes);
}

std::vector<GammuAnswer> AskGammu(const std::vector<std::string>& requests)
{
    // Sized before anything can fail, so a caller may index the answers by request even after a
    // failed run.
    std::vector<GammuAnswer> answers(requests.size());
    TempDir dir;
    std::string text;
    // A newline ends a request, so a request must not contain one.
    for (const auto& r : requests)
        text += r + "\n";
    WriteFile(dir.File("requests"), text);

    std::string out;
    const int status = RunCommand(
        {"/usr/bin/python3", SourceTreeFile("tests/support/gammu_oracle.py"), dir.File("requests")}, &out);
    if (status != 0) {
        ADD_FAILURE() << "the python3-gammu reference did not run (status " << status
                      << "); scripts/setup installs python3-gammu";
        return answers;
    }
    std::istringstream lines(out);
    std::string line;
    size_t i = 0;
    while (std::getline(lines, line) && i < answers.size()) {
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) {
            // Only the first "=" splits, so a value may contain more of them; a field without one
            // is ignored.
            const size_t eq = field.find('=');
            if (eq != std::string::npos)
                answers[i][field.substr(0, eq)] = field.substr(eq + 1);
        }
        ++i;
    }
    EXPECT_EQ(requests.size(), i) << "the reference answered fewer requests than asked";
    return answers;
}

} // namespace kxtest
