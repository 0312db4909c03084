// Helpers of the encoding tests: PDUs from readable hexadecimal text, and
// the independent reference (python3-gammu, support/GammuOracle.h) that
// confirms expected values at test time.
#pragma once

#include "support/GammuOracle.h"
#include "support/UtcTime.h"

#include "encoding/Pdu.h"
#include "toolkit/core/SmartPtr.h"

#include <map>
#include <string>
#include <vector>

namespace enctest {

typedef kxtest::GammuAnswer Answer;

// A PDU from hexadecimal text; blanks between the digits are ignored.
Toolkit::smart_ptr<Encoding::Pdu> MakePdu(const std::string& hex);
// Hexadecimal text without blanks.
std::string Compact(const std::string& hex);

using kxtest::AskGammu;
using kxtest::FromHexUtf8;
using kxtest::FromUtf8;
using kxtest::HexUtf8;
using kxtest::Utf8;

// Seconds since 1970 UTC of a calendar time in UTC.
using kxtest::UtcSeconds;

} // namespace enctest
