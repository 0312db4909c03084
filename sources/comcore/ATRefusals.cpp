#include "comcore/ATRefusals.h"

namespace ComCore {

bool ATRefusals::Tell(const TString<char>& command, const TString<char>& reply)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto told = m_Told.find(command);
    if (told != m_Told.end() && told->second == reply)
        return false;
    m_Told[command] = reply;
    return true;
}

void ATRefusals::Answered(const TString<char>& command)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Told.erase(command);
}

} // namespace ComCore
