// Helpers of the encoding tests: PDUs from readable hexadecimal text, and
// the independent reference (python3-gammu, through gammu_oracle.py) that
// confirms expected values at test time.
#pragma once

#include "support/UtcTime.h"

#include "encoding/Pdu.h"
#include "toolkit/core/SmartPtr.h"

#include <map>
#include <string>
#include <vector>

namespace enctest {

typedef std::map<std::string, std::string> Answer;

// A PDU from hexadecimal text; blanks between the digits are ignored.
Toolkit::smart_ptr<Encoding::Pdu> MakePdu(const std::string& hex);
// Hexadecimal text without blanks.
std::string Compact(const std::string& hex);

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
// Hexadecimal UTF-8, the oracle's form of a text.
std::string HexUtf8(const std::wstring& text);
std::wstring FromHexUtf8(const std::string& hex);

// Runs every request ("decode <hex>" or "split <hex utf-8>") in one
// python3-gammu process and returns one answer per request. Adds a test
// failure and returns empty answers when the reference cannot run.
std::vector<Answer> AskGammu(const std::vector<std::string>& requests);

// Seconds since 1970 UTC of a calendar time in UTC.
using kxtest::UtcSeconds;

} // namespace enctest
