#include "comcore/ATReply.h"

#include "toolkit/core/ILogger.h"

namespace ComCore {

ATReply::ATReply(const Toolkit::smart_ptr<Toolkit::RegExp>& replyPattern, const TString<char>& replyLine)
    : pattern(replyPattern), match(nullptr), line(replyLine)
{
}

bool ATReply::IsReplyMatching()
{
    if (!pattern)
        return true;
    try {
        match = pattern->Match(line);
    } catch (Toolkit::RegExpExceptionPtr& e) {
        match = nullptr;
        KX_LOG_ERROR("Error while parsing AT response" << e->m_Message);
        return false;
    }
    return match->m_Error == nullptr && match->m_Count >= 0;
}

bool ATReply::GetParam(const TString<char>& name, TString<char>& value) const
{
    if (!pattern || !match)
        return false;
    Toolkit::GroupCollection::GroupPtr group = match->m_Groups[name];
    if (!group)
        return false;
    // A group that took no part in the match is reported empty; it is no
    // value.
    const unsigned int index = group->m_Index;
    if (index < static_cast<unsigned int>(Toolkit::MatchResult::c_uMaxPairs) && match->m_Offsets[2 * index] < 0)
        return false;
    value = group->m_Value;
    return true;
}

} // namespace ComCore
