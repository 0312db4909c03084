#include "comcore/ATCommand.h"

#include "comcore/internal/ATLine.h"
#include "toolkit/core/ILogger.h"

#include <cctype>

namespace ComCore {

namespace {

const char* const c_szMask = "********";

// Fills every "{name}" of `text` with `value`; false when there is none.
bool Substitute(TString<char>& text, const TString<char>& name, const TString<char>& value)
{
    const TString<char> placeholder = "{" + name + "}";
    size_t pos = text.find(placeholder);
    if (pos == TString<char>::npos)
        return false;
    TString<char> result;
    size_t from = 0;
    while (pos != TString<char>::npos) {
        result.append(text, from, pos - from);
        result.append(value);
        from = pos + placeholder.size();
        pos = text.find(placeholder, from);
    }
    result.append(text, from, TString<char>::npos);
    text = result;
    return true;
}

} // namespace

ATCommand::ATCommand(const TString<char>& commandText, const TString<char>& pattern, unsigned int replyTimeoutMs,
                     unsigned int writeTimeoutMs, bool waitFinal, bool keepOnReading, bool expect, bool firstOnly)
    : writeTimeout(writeTimeoutMs), replyTimeout(replyTimeoutMs), text(commandText),
      replyPattern(pattern.empty() ? nullptr : new Toolkit::RegExp(pattern, Toolkit::RegExpOptions::None)),
      expectReply(expect), waitFinalReply(waitFinal), keepReading(keepOnReading), retryDelay(0), retryCount(0),
      firstLineOnly(firstOnly), m_Template(commandText), m_bSensitive(false), m_bSecretParam(false)
{
}

void ATCommand::SetRetryOnErrorParameters(unsigned int count, unsigned int delay,
                                          const std::vector<TString<char>>& errors)
{
    retryCount = count;
    retryDelay = delay;
    retryErrors = errors;
}

bool ATCommand::IsSecretParamName(const TString<char>& name)
{
    TString<char> lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.Contains("pin") || lower.Contains("puk") || lower.Contains("pass") || lower.Contains("pwd");
}

bool ATCommand::SetParam(const TString<char>& name, const TString<char>& value)
{
    if (text.find("{" + name + "}") == TString<char>::npos)
        return false;
    const bool secret = IsSecretParamName(name);
    bool chains = false;
    if (value.find(';') != TString<char>::npos) {
        // Outside quotes a ";" would start a second command.
        const TString<char> placeholder = "{" + name + "}";
        for (size_t pos = text.find(placeholder); pos != TString<char>::npos; pos = text.find(placeholder, pos + 1))
            if (!detail::IsInsideQuotes(text, pos))
                chains = true;
    }
    if (chains) {
        KX_LOG_ERROR("Refused value for parameter " << name << " of " << GetLogText()
                                                    << " : a \";\" outside quotes would chain another command");
        if (m_RefusedParam.empty())
            m_RefusedParam = name;
        return false;
    }
    if (!detail::IsSafeParameterValue(value)) {
        // The value itself is not logged: it may be a secret.
        KX_LOG_ERROR("Refused value for parameter " << name << " of " << GetLogText()
                                                    << " : it holds a control character, a quote or a backslash");
        if (m_RefusedParam.empty())
            m_RefusedParam = name;
        return false;
    }
    Substitute(text, name, value);
    m_LogParams.push_back(std::make_pair(name, secret ? TString<char>(c_szMask) : value));
    if (secret)
        m_bSecretParam = true;
    return true;
}

bool ATCommand::IsSensitive() const
{
    bool byVerb = false;
    detail::MaskSecretFields(text, c_szMask, byVerb);
    return m_bSensitive || m_bSecretParam || byVerb;
}

TString<char> ATCommand::GetLogText() const
{
    if (m_bSensitive) {
        size_t eq = text.find('=');
        if (eq != TString<char>::npos)
            return TString<char>(text.substr(0, eq + 1)) + c_szMask;
        // No parameters to tell apart: all but the "AT" prefix is hidden.
        if (text.size() >= 2 && (text.compare(0, 2, "AT") == 0 || text.compare(0, 2, "at") == 0))
            return TString<char>(text.substr(0, 2)) + c_szMask;
        return TString<char>(c_szMask);
    }
    TString<char> shown(text);
    if (m_bSecretParam) {
        shown = m_Template;
        for (const auto& param : m_LogParams)
            Substitute(shown, param.first, param.second);
    }
    // Secret-bearing commands are known by their verb too, whatever their
    // placeholders are called.
    bool byVerb = false;
    return detail::MaskSecretFields(shown, c_szMask, byVerb);
}

void ATCommand::Clear()
{
    replies.clear();
}

void ATCommand::AddLine(const TString<char>& line)
{
    replies.push_back(ATReplyPtr(new ATReply(replyPattern, line)));
}

bool ATCommand::IsReplyMatching()
{
    if (!replyPattern)
        return true;
    if (replies.empty())
        return false;
    bool matching = true;
    for (ATReplyPtr& reply : replies) {
        if (!reply->IsReplyMatching())
            matching = false;
        if (firstLineOnly)
            break;
    }
    return matching;
}

bool ATCommand::IsErrorSupported(const TString<char>& line) const
{
    for (const TString<char>& e : retryErrors)
        if (line.find(e) != TString<char>::npos)
            return true;
    return false;
}

} // namespace ComCore
