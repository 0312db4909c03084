/*
 * Fills a command's named placeholders with checked values, and gives both the text to send and a
 * form of it for the log. Template and values are kept apart: each accepted value is stored, then
 * the text is rendered again from both, with a mark per character telling which came from a value.
 * The masking reads those marks, so text and marks must change together. Values go in before
 * sending; the replies are then emptied, added line by line and matched against the pattern.
 */
#include "comcore/ATCommand.h"

#include "comcore/internal/ATLine.h"
#include "toolkit/core/ILogger.h"

#include <cctype>
#include <vector>

namespace ComCore {

namespace {

const char* const c_szMask = "********";

typedef std::vector<std::pair<TString<char>, TString<char>>> Values;

// The template with each value in every "{name}" of its own; only the
// template is searched, never a value put in. `filled` marks the characters
// that came from a value, so that a value shaped like a placeholder is still
// known for what it is.
TString<char> Render(const TString<char>& tmpl, const Values& values, std::vector<bool>& filled)
{
    TString<char> out;
    filled.clear();
    size_t i = 0;
    while (i < tmpl.size()) {
        const std::pair<TString<char>, TString<char>>* hit = nullptr;
        if (tmpl[i] == '{') {
            for (const auto& v : values) {
                if (tmpl.compare(i, v.first.size() + 2, "{" + v.first + "}") == 0) {
                    hit = &v;
                    break;
                }
            }
        }
        // With "AT+CPIN={pin}" and pin 1234 the result is "AT+CPIN=1234", marked eight times
        // false, then four times true; i moves on by 5, the name and its two braces.
        if (hit) {
            out.append(hit->second);
            filled.insert(filled.end(), hit->second.size(), true);
            i += hit->first.size() + 2;
        } else {
            // A "{" that starts no known name is copied as it stands, so a placeholder not filled
            // yet stays in the text until a later SetParam.
            out.push_back(tmpl[i++]);
            filled.push_back(false);
        }
    }
    return out;
}

} // namespace

ATCommand::ATCommand(const TString<char>& commandText, const TString<char>& pattern, unsigned int replyTimeoutMs,
                     unsigned int writeTimeoutMs, bool waitFinal, bool keepOnReading, bool expect, bool firstOnly)
    : writeTimeout(writeTimeoutMs), replyTimeout(replyTimeoutMs), text(commandText),
      replyPattern(pattern.empty() ? nullptr : new Toolkit::RegExp(pattern, Toolkit::RegExpOptions::None)),
      expectReply(expect), waitFinalReply(waitFinal), keepReading(keepOnReading), retryDelay(0), retryCount(0),
      firstLineOnly(firstOnly), m_Template(commandText), m_bSensitive(false),
      m_bSecretParam(false), m_bPolled(false), m_bUnanswered(false)
{
}

ATRefusals& ATCommand::Refusals()
{
    if (!m_pRefusals)
        m_pRefusals = new ATRefusals();
    return *m_pRefusals;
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
    // The cast matters: tolower is undefined for a negative char. The test below looks for parts
    // of names, so "newPin" counts as secret, and so does "mapping".
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.Contains("pin") || lower.Contains("puk") || lower.Contains("pass") || lower.Contains("pwd");
}

bool ATCommand::SetParam(const TString<char>& name, const TString<char>& value)
{
    const TString<char> placeholder = "{" + name + "}";
    if (m_Template.find(placeholder) == TString<char>::npos)
        return false;
    // A second value for the same name is turned down without setting m_RefusedParam, so the
    // command can still be sent with the first.
    for (const auto& v : m_Values)
        if (v.first == name)
            return false;  // filled already: the placeholder is gone
    const bool secret = IsSecretParamName(name);
    bool chains = false;
    // One occurrence outside quotes is enough to refuse. Looking at the template's quotes alone
    // suffices, since a value holding a quote is refused further down.
    if (value.find(';') != TString<char>::npos) {
        // Outside quotes a ";" would start a second command.
        for (size_t pos = m_Template.find(placeholder); pos != TString<char>::npos;
             pos = m_Template.find(placeholder, pos + 1))
            if (!detail::IsInsideQuotes(m_Template, pos))
                chains = true;
    }
    if (chains) {
        KX_LOG_ERROR("Refused value for parameter " << name << " of " << GetLogText()
                                                    << " : a \";\" outside quotes would chain another command");
        // Nothing resets this name: a good value given later is stored, yet SendCommand still
        // refuses the command.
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
    m_Values.push_back(std::make_pair(name, value));
    // Rendered from the template each time, so a change made directly to the public `text` is lost
    // here.
    text = Render(m_Template, m_Values, m_Filled);
    if (secret)
        m_bSecretParam = true;
    return true;
}

bool ATCommand::IsSensitive() const
{
    // The masked texts are thrown away; only the flags telling whether something was found count.
    bool byVerb = false, body = false;
    detail::MaskSecretFields(text, c_szMask, byVerb, m_Filled);
    detail::MaskMessageBody(text, c_szMask, body, m_Filled);
    return m_bSensitive || m_bSecretParam || byVerb || body;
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
    // The marks must fit the text they go with: a pin of 1234 has four, its mask eight, so Render
    // fills this copy anew for the masked text.
    std::vector<bool> filled(m_Filled);
    if (m_bSecretParam) {
        // Values of secret names are put in as their mask.
        Values masked(m_Values);
        for (auto& v : masked)
            if (IsSecretParamName(v.first))
                v.second = c_szMask;
        shown = Render(m_Template, masked, filled);
    }
    // A message body is masked whole; secret-bearing commands are known by
    // their verb too, whatever their placeholders are called.
    bool found = false;
    const TString<char> body = detail::MaskMessageBody(shown, c_szMask, found, filled);
    if (found)
        return body;
    return detail::MaskSecretFields(shown, c_szMask, found, filled);
}

void ATCommand::Clear()
{
    // retryCount is not restored here: attempts used up by one sending are missing from the next.
    replies.clear();
    m_bUnanswered = false;
}

void ATCommand::AddLine(const TString<char>& line)
{
    // Each reply takes the pattern as it is now, null when there is none, so a pattern must be
    // replaced before lines are added.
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
    // Found anywhere in the line: the text "+CME ERROR: 1" also allows a retry on "+CME ERROR:
    // 14".
    for (const TString<char>& e : retryErrors)
        if (line.find(e) != TString<char>::npos)
            return true;
    return false;
}

} // namespace ComCore
