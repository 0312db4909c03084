#include "deviceplugins/ReplyFields.h"

#include "comcore/ATCommand.h"
#include "comcore/ATReply.h"
#include "encoding/UCS2Encoding.h"
#include "toolkit/core/UTF8.h"

namespace Devices {

ReplyFields ReplyFields::FromReply(const ComCore::ATReply& reply)
{
    ReplyFields fields;
    if (!reply.match)
        return fields;
    for (const auto& entry : reply.match->m_Groups.m_Names) {
        TString<char> value;
        if (reply.GetParam(entry.first, value))
            fields.Set(entry.first, value);
    }
    return fields;
}

ReplyFields ReplyFields::FromFirstReply(const ComCore::ATCommand& command)
{
    if (command.replies.empty() || !command.replies.front())
        return ReplyFields();
    return FromReply(*command.replies.front());
}

bool ReplyFields::FromText(const Toolkit::smart_ptr<Toolkit::RegExp>& pattern, const TString<char>& text,
                           ReplyFields& fields)
{
    fields = ReplyFields();
    if (!pattern)
        return false;
    ComCore::ATReply reply(pattern, text);
    if (!reply.IsReplyMatching())
        return false;
    fields = FromReply(reply);
    return true;
}

bool ReplyFields::Get(const TString<char>& name, TString<char>& value) const
{
    std::map<TString<char>, TString<char>>::const_iterator it = m_Values.find(name);
    if (it == m_Values.end())
        return false;
    value = it->second;
    return true;
}

uint32_t ReplyNumber(const TString<char>& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return 0;
    return text.ToUint32();
}

int32_t ReplySignedNumber(const TString<char>& text)
{
    return text.ToInt32();
}

TString<char> DecodeUCS2Text(const TString<char>& text)
{
    if (!Encoding::UCS2Encoding::IsUCS2(text))
        return text;
    // A 0000 unit is padding, not the end of the name: dropped, so it
    // neither cuts the rest nor leaves a name of nothing.
    TString<char> units;
    for (size_t i = 0; i + 4 <= text.size(); i += 4)
        if (text.compare(i, 4, "0000") != 0)
            units += text.substr(i, 4);
    if (units.empty())
        return TString<char>();
    return Toolkit::UTF8::ToUTF8(Encoding::UCS2Encoding::ToUString(units));
}

} // namespace Devices
