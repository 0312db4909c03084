// The independent reference of the PDU and SMS tests: python3-gammu,
// through gammu_oracle.py (/usr/bin/python3), asked at test time to decode
// PDUs, split and encode texts, and link the parts of concatenated
// messages (gammu's LinkSMS). Texts travel as hexadecimal UTF-8.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kxtest {

typedef std::map<std::string, std::string> GammuAnswer;

// Runs every request ("decode <hex>", "split <hex utf-8>", "submit <hex
// utf-8>", "link <hex>,<hex>,...") in one python3-gammu process and returns
// one answer per request. Adds a test failure and returns empty answers
// when the reference cannot run.
std::vector<GammuAnswer> AskGammu(const std::vector<std::string>& requests);

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
// Hexadecimal UTF-8, the reference's form of a text.
std::string HexUtf8(const std::wstring& text);
std::wstring FromHexUtf8(const std::string& hex);

} // namespace kxtest
