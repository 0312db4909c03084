// One AT command as its caller describes it: the text with named
// placeholders ("{name}"), the reply pattern, time-outs (ms), how the reply
// ends, and when an error reply allows another attempt. SendCommand stores
// the reply lines in `replies`. Used by one thread at a time.
//
// Placeholder values are checked: one that would change what the command
// does (line ends, Ctrl-Z, ESC, NUL, other control characters, a double
// quote, a backslash, or a ";" outside quotes) is refused, and the command
// then cannot be sent. A command that carries a PIN, PUK or password (by its
// placeholder names or by its verb: +CPIN=, +CPWD=, +CLCK= with a password,
// the authentication commands...), a contact (+CPBW=) or a message (its
// address, the body after the prompt) is sensitive: its log form masks
// those values, and its traffic is masked in the stream dump. Filled values are
// known by their place in the text, not by their look: one shaped like a
// placeholder ("{bob}") is masked like any other.
#pragma once

#include "comcore/ATRefusals.h"
#include "comcore/ATReply.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

#include <list>
#include <utility>
#include <vector>

namespace ComCore {

class KX_EXPORT ATCommand
{
public:
    typedef Toolkit::smart_ptr<ATReply> ATReplyPtr;

    // An empty `replyPattern` means any reply matches.
    ATCommand(const TString<char>& text, const TString<char>& replyPattern, unsigned int replyTimeout,
              unsigned int writeTimeout, bool waitFinalReply, bool keepReading, bool expectReply, bool firstLineOnly);

    void SetRetryOnErrorParameters(unsigned int count, unsigned int delay, const std::vector<TString<char>>& errors);

    // Replaces every "{name}" of the command's template by `value`; a value
    // put in is never searched for placeholders, by this call or a later
    // one. False when the placeholder does not occur (or was filled
    // already), or when the value is refused (logged; the command is then
    // refused by SendCommand with code 17).
    bool SetParam(const TString<char>& name, const TString<char>& value);

    // Empties the replies and the unanswered mark (SendCommand does).
    void Clear();
    void AddLine(const TString<char>& line);
    // True without a pattern; false with a pattern and no reply. Every
    // reply is matched (only the first with firstLineOnly).
    bool IsReplyMatching();
    // True when one of the retry texts occurs in `line`.
    bool IsErrorSupported(const TString<char>& line) const;

    // Marks the whole command as secret (its parameters after "=" are then
    // masked in the log, or all but "AT" without "="). Parameters named
    // after a PIN, PUK or password and the secret-bearing verbs make a
    // command sensitive by themselves.
    void SetSensitive(bool sensitive) { m_bSensitive = sensitive; }
    bool IsSensitive() const;
    // The text as it may be logged: secrets, contacts and message bodies
    // masked; the verb and the other fields stay.
    TString<char> GetLogText() const;
    // The name of the first refused placeholder value; empty when none.
    const TString<char>& GetRefusedParam() const { return m_RefusedParam; }
    // A query its caller sends again and again (the device information's,
    // every cycle; the attempts left, at each PIN question): the modem
    // refusing it is an answer, not a fault (a modem without a battery
    // refuses AT+CBC, a generic one often AT+CPINR). SendCommand then logs
    // the refusal at info level, once until the modem answers it again or
    // refuses it with another error.
    void SetPolled(bool polled) { m_bPolled = polled; }
    bool IsPolled() const { return m_bPolled; }
    // Where those refusals are remembered: the device's (its command table
    // shares its own with every command it builds), else the command's own.
    void ShareRefusals(const Toolkit::smart_ptr<ATRefusals>& refusals) { m_pRefusals = refusals; }
    ATRefusals& Refusals();
    // True when the last SendCommand wrote the command whole and no final
    // reply came in time: the modem may still carry it out, so its outcome
    // is unknown, neither done nor refused.
    bool IsUnanswered() const { return m_bUnanswered; }
    void SetUnanswered(bool unanswered) { m_bUnanswered = unanswered; }

    unsigned int writeTimeout;
    unsigned int replyTimeout;
    TString<char> text;
    Toolkit::smart_ptr<Toolkit::RegExp> replyPattern;
    std::list<ATReplyPtr> replies;
    bool expectReply;
    bool waitFinalReply;
    bool keepReading;
    std::vector<TString<char>> retryErrors;
    unsigned int retryDelay;
    unsigned int retryCount;
    bool firstLineOnly;

    static bool IsSecretParamName(const TString<char>& name);

private:
    TString<char> m_Template;
    // Values filled in, in order; `text` is the template with them put in.
    std::vector<std::pair<TString<char>, TString<char>>> m_Values;
    // Per character of `text`: whether it came from a value.
    std::vector<bool> m_Filled;
    TString<char> m_RefusedParam;
    bool m_bSensitive;
    bool m_bSecretParam;
    bool m_bPolled;
    bool m_bUnanswered;
    // Made at first use by a polled command that shares none.
    Toolkit::smart_ptr<ATRefusals> m_pRefusals;
};

} // namespace ComCore
