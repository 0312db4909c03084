// One result code the modem sent on its own: its token (CMTI, RING...) and
// its lines in arrival order (the line with the token, then the PDU line
// when the token announces one).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace ComCore {

class KX_EXPORT UnsolicitedReply
{
public:
    explicit UnsolicitedReply(const TString<char>& replyToken) : token(replyToken) {}

    void AddReplyLine(const TString<char>& line) { lines.push_back(line); }

    const TString<char>& GetToken() const { return token; }
    const std::vector<TString<char>>& GetLines() const { return lines; }

    TString<char> token;
    std::vector<TString<char>> lines;
};

} // namespace ComCore
