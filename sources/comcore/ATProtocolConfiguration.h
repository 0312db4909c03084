// The vocabulary with which the AT engine classifies a modem's lines:
// unsolicited tokens (and whether a PDU line follows), tokens unsolicited
// even while a command of the same token runs, final replies, the error
// pattern and the two-character line terminators. Shared by owning pointer
// between the engines of a device; not changed after construction.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

#include <map>
#include <set>

namespace ComCore {

class KX_EXPORT ATProtocolConfiguration
{
public:
    static const TString<char> DefaultLineTerminator;      // "\r\n"
    static const TString<char> DefaultInputLineTerminator; // "> "
    static const TString<char> DefaultErrorPattern;

    // The default vocabulary: "OK" final, 44 unsolicited and 7 always
    // unsolicited tokens.
    ATProtocolConfiguration();
    // No always-unsolicited tokens.
    ATProtocolConfiguration(const std::set<TString<char>>& finalReplies,
                            const std::map<TString<char>, bool>& unsolicitedTokens,
                            const TString<char>& lineTerminator, const TString<char>& inputLineTerminator,
                            const TString<char>& errorPattern);

    std::map<TString<char>, bool> unsolicitedTokens;
    std::map<TString<char>, bool> alwaysUnsolicitedTokens;
    TString<char> lineTerminator;
    TString<char> inputLineTerminator;
    Toolkit::smart_ptr<Toolkit::RegExp> errorPattern;
    std::set<TString<char>> finalReplies;
};

} // namespace ComCore
