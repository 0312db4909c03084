#include "deviceplugins/OperatorReplies.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/data/regExp/RegExp.h"

namespace Devices {

const char* const c_strMode = "mode";
const char* const c_strFormat = "format";
const char* const c_strStatus = "status";
const char* const c_strName = "name";
const char* const c_strShortName = "short";
const char* const c_strCode = "code";
const char* const c_strAct = "act";
const char* const c_strExtended = "ext";

namespace {

int32_t AccessTechnology(const ReplyFields& reply)
{
    TString<char> text;
    if (!reply.Get(c_strAct, text))
        return c_iAccessTechnologyUnknown;
    return static_cast<int32_t>(ReplyNumber(text));
}

OperatorInfo Absent(int32_t mode)
{
    OperatorInfo op;
    op.mode = mode;
    op.accessTechnology = c_iOperatorReadFailed;
    return op;
}

// The ")" that ends each entry of a list, for entries opened left to
// right: the first ")" followed by the end of the text or by the next entry
// (",", "(" or ")" after blanks), so that "Op (UK)" inside a name does not
// cut the entry; when no ")" is followed that way, the first ")" after the
// "(". Such a ")" found for one entry stays the answer for the next ones
// until they open past it, so a line is searched once, not once per "(".
class ClosingParentheses
{
public:
    explicit ClosingParentheses(const TString<char>& text) : m_text(text) {}

    size_t After(size_t open)
    {
        const size_t first = m_text.find(')', open + 1);
        if (first == TString<char>::npos)
            return first;
        if (!m_searched || (m_ending != TString<char>::npos && m_ending < first)) {
            m_ending = TString<char>::npos;
            for (size_t close = first; close != TString<char>::npos; close = m_text.find(')', close + 1))
                if (EndsEntry(close)) {
                    m_ending = close;
                    break;
                }
            m_searched = true;
        }
        return m_ending != TString<char>::npos ? m_ending : first;
    }

private:
    bool EndsEntry(size_t close) const
    {
        const size_t next = m_text.find_first_not_of(" \t", close + 1);
        return next == TString<char>::npos || m_text[next] == ',' || m_text[next] == '(' || m_text[next] == ')';
    }

    const TString<char>& m_text;
    bool m_searched = false;
    size_t m_ending = TString<char>::npos;
};

} // namespace

OperatorInfo OperatorInfo::NoOperator()
{
    return Absent(-1);
}

OperatorInfo OperatorInfo::Unregistered()
{
    return Absent(2);
}

bool OperatorInfo::operator==(const OperatorInfo& o) const
{
    return name == o.name && shortName == o.shortName && numericCode == o.numericCode && nameType == o.nameType &&
           mode == o.mode && status == o.status && accessTechnology == o.accessTechnology;
}

uint32_t NetworkTypeOfOperator(const OperatorInfo& op)
{
    switch (op.accessTechnology) {
    case 0:
        return NetworkTypeGsmGroup;
    case 1:
        return NetworkTypePacketGroup;
    case 2:
        return NetworkType3G;
    case c_iOperatorReadFailed:
        return NetworkTypeNoService;
    default:
        return NetworkTypeUnknown;
    }
}

OperatorChange ReadCOPSNumeric(const ReplyFields& reply, OperatorInfo& op, TString<char>& numericCode)
{
    TString<char> mode, format, name;
    if (!reply.Get(c_strMode, mode) || !reply.Get(c_strFormat, format) || !reply.Get(c_strName, name))
        return OperatorChange::Keep;
    op = OperatorInfo();
    op.name = name;
    op.nameType = ReplyNumber(format);
    op.mode = static_cast<int32_t>(ReplyNumber(mode));
    op.accessTechnology = AccessTechnology(reply);
    numericCode = name;
    return OperatorChange::Replace;
}

OperatorChange ReadCOPSAlphanumeric(const ReplyFields* reply, bool numericRead, const TString<char>& numericCode,
                                    OperatorInfo& op)
{
    if (!reply) {
        // The numeric pass of this very cycle has just read the operator;
        // one failed query does not make the modem unregistered.
        if (numericRead)
            return OperatorChange::Keep;
        op = OperatorInfo::NoOperator();
        return OperatorChange::Replace;
    }
    TString<char> mode, format, name;
    if (!reply->Get(c_strMode, mode))
        return OperatorChange::Keep;
    if (!reply->Get(c_strFormat, format) || !reply->Get(c_strName, name)) {
        op = OperatorInfo::Unregistered();
        return OperatorChange::Replace;
    }
    const uint32_t nameType = ReplyNumber(format);
    if (nameType != 0 && nameType != 2)
        return OperatorChange::Keep;
    if (nameType == 0)
        name = DecodeUCS2Text(name);
    if (name.empty())
        return OperatorChange::Keep;
    op = OperatorInfo();
    op.name = name;
    op.nameType = nameType;
    op.mode = static_cast<int32_t>(ReplyNumber(mode));
    op.accessTechnology = AccessTechnology(*reply);
    if (!numericCode.empty())
        op.numericCode = numericCode;
    return OperatorChange::Replace;
}

bool ReadXCOPSName(const ReplyFields& reply, TString<char>& name)
{
    TString<char> type, text;
    if (!reply.Get("type", type) || !reply.Get(c_strName, text) || text.empty())
        return false;
    text.Trim();
    const size_t first = text.find_first_not_of('"');
    if (first == TString<char>::npos)
        return false;
    const size_t last = text.find_last_not_of('"');
    text = text.substr(first, last - first + 1);
    const TString<char> decoded = DecodeUCS2Text(text);
    // Units that decode to nothing are no usable name.
    if (decoded.empty())
        return false;
    name = decoded;
    return true;
}

COPSAnswer COPSAnswer::Read(const ReplyFields& reply)
{
    COPSAnswer answer;
    TString<char> text;
    answer.hasMode = reply.Get(c_strMode, text);
    if (answer.hasMode)
        answer.mode = ReplyNumber(text);
    answer.hasFormat = reply.Get(c_strFormat, answer.format);
    answer.hasName = reply.Get(c_strName, answer.name);
    answer.hasAct = reply.Get(c_strAct, text);
    if (answer.hasAct)
        answer.act = ReplyNumber(text);
    return answer;
}

bool COPSAnswer::WantsLongName(bool modelCanSetFormat) const
{
    return hasMode && hasFormat && hasName && modelCanSetFormat && ReplyNumber(format) != 0;
}

void COPSAnswer::TakeLongName(const ReplyFields& second)
{
    second.Get(c_strFormat, format);
    second.Get(c_strName, name);
}

uint32_t OperatorFromCOPS(const COPSAnswer* answer, OperatorInfo& op)
{
    if (!answer || !answer->hasMode) {
        op = OperatorInfo();
        op.mode = -1;
        op.accessTechnology = c_iOperatorReadFailed;
        return 3;
    }
    op = OperatorInfo();
    op.mode = static_cast<int32_t>(answer->mode);
    if (!answer->hasFormat || !answer->hasName) {
        op.accessTechnology = c_iAccessTechnologyUnknown;
        return 0;
    }
    op.accessTechnology = answer->hasAct ? static_cast<int32_t>(answer->act) : c_iAccessTechnologyUnknown;
    const TString<char> name = DecodeUCS2Text(answer->name);
    // A name that decodes to nothing is read as no name at all.
    if (name.empty())
        return 0;
    op.nameType = ReplyNumber(answer->format);
    op.name = name;
    return 0;
}

std::vector<TString<char>> SplitOperatorList(const TString<char>& text)
{
    std::vector<TString<char>> entries;
    ClosingParentheses closing(text);
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find('(', pos);
        if (open == TString<char>::npos)
            break;
        const size_t close = closing.After(open);
        if (close == TString<char>::npos)
            break;
        if (close > open + 1)
            entries.push_back(TString<char>(text.substr(open + 1, close - open - 1)));
        pos = close + 1;
    }
    return entries;
}

OperatorInfo OperatorFromListEntry(const ReplyFields& entry)
{
    OperatorInfo op;
    TString<char> text;
    if (entry.Get(c_strStatus, text))
        op.status = ReplyNumber(text);
    if (entry.Get(c_strName, text))
        op.name = DecodeUCS2Text(text);
    if (entry.Get(c_strShortName, text))
        op.shortName = DecodeUCS2Text(text);
    // A long name of nothing: the short one stands for it.
    if (op.name.empty())
        op.name = op.shortName;
    entry.Get(c_strCode, op.numericCode);
    op.accessTechnology = AccessTechnology(entry);
    op.mode = -1;
    return op;
}

std::vector<OperatorInfo> ReadCOPSList(const TString<char>& text, const Toolkit::smart_ptr<Toolkit::RegExp>& entryPattern)
{
    std::vector<OperatorInfo> operators;
    const std::vector<TString<char>> entries = SplitOperatorList(text);
    operators.reserve(entries.size());
    for (const TString<char>& entry : entries) {
        ReplyFields fields;
        if (ReplyFields::FromText(entryPattern, entry, fields))
            operators.push_back(OperatorFromListEntry(fields));
    }
    return operators;
}

bool PrepareOperatorSelection(const TString<char>& code, int32_t accessTechnology, TString<char>& ext)
{
    bool digits = code.size() == 5 || code.size() == 6;
    for (char c : code)
        digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        KX_LOG_ERROR(__func__ << ": operator code \"" << code << "\" is not 5 or 6 digits, not selected");
        return false;
    }
    if (accessTechnology < c_iAccessTechnologyUnknown) {
        KX_LOG_ERROR(__func__ << ": access technology " << accessTechnology << " is not a radio technology, not selected");
        return false;
    }
    ext = accessTechnology == c_iAccessTechnologyUnknown ? TString<char>()
                                                         : TString<char>(",") + TString<char>(accessTechnology);
    return true;
}

} // namespace Devices
