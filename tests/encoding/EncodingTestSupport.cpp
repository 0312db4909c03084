#include "EncodingTestSupport.h"

namespace enctest {

std::string Compact(const std::string& hex)
{
    std::string out;
    for (char c : hex)
        if (c != ' ')
            out.push_back(c);
    return out;
}

Toolkit::smart_ptr<Encoding::Pdu> MakePdu(const std::string& hex)
{
    return Toolkit::smart_ptr<Encoding::Pdu>(new Encoding::Pdu(TString<char>(Compact(hex))));
}

} // namespace enctest
