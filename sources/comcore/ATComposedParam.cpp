/*
 * Builds a new command from an unfilled one by putting a checked list of fields in place of one
 * placeholder. The composed text becomes part of the new command's template, so its other
 * placeholders can still be filled with SetParam.
 */
#include "comcore/ATComposedParam.h"

#include "comcore/internal/ATLine.h"
#include "toolkit/core/ILogger.h"

namespace ComCore {

bool IsSafeATValue(const TString<char>& value)
{
    return detail::IsSafeParameterValue(value);
}

Toolkit::smart_ptr<ATCommand> ComposeParam(const ATCommand& fresh, const TString<char>& name,
                                           const std::vector<ATField>& fields)
{
    const TString<char> placeholder = "{" + name + "}";
    const size_t at = fresh.text.find(placeholder);
    if (at == TString<char>::npos)
        return Toolkit::smart_ptr<ATCommand>();
    TString<char> composed;
    // Quoted "Work", quoted empty and unquoted 129 give ,"Work",,129: an empty field keeps its
    // comma, so the later ones keep their position.
    for (const ATField& field : fields) {
        const bool refused = !detail::IsSafeParameterValue(field.value) ||
                             field.value.find_first_of("{}") != TString<char>::npos ||
                             (!field.quoted && field.value.find_first_of(",;") != TString<char>::npos);
        if (refused) {
            KX_LOG_ERROR("Refused value for parameter " << name << " of " << fresh.GetLogText()
                                                        << " : a field would change the command");
            return Toolkit::smart_ptr<ATCommand>();
        }
        composed += ",";
        if (field.quoted && !field.value.empty())
            composed += "\"" + field.value + "\"";
        else if (!field.quoted)
            composed += field.value;
    }
    TString<char> text(fresh.text);
    // The search resumes after the inserted text, so it ends even though each replacement changes
    // the length.
    for (size_t pos = at; pos != TString<char>::npos; pos = text.find(placeholder, pos + composed.size()))
        text.replace(pos, placeholder.size(), composed);
    // Made without a pattern, then given the compiled one of `fresh`, which both share. The polled
    // mark and shared refusals are not carried over.
    Toolkit::smart_ptr<ATCommand> command(new ATCommand(text, "", fresh.replyTimeout, fresh.writeTimeout,
                                                        fresh.waitFinalReply, fresh.keepReading, fresh.expectReply,
                                                        fresh.firstLineOnly));
    command->replyPattern = fresh.replyPattern;
    command->SetRetryOnErrorParameters(fresh.retryCount, fresh.retryDelay, fresh.retryErrors);
    if (fresh.IsSensitive())
        command->SetSensitive(true);
    return command;
}

} // namespace ComCore
