/*
 * Composes the label texts of the code screens from string-table entries. The refusal and note
 * texts are built on AttemptsText, and that in turn on Str, so a missing appearance yields empty
 * look-ups all the way up instead of a failure.
 */
#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

TString<wchar_t> Str(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, TString<char>(key)) : TString<wchar_t>();
}

TString<wchar_t> AttemptsText(unsigned int attempts)
{
    if (attempts == 1)
        return Str("LB_PINCODE_LASTRETRY");
    // The marker for no count has to be caught before the last line, which would print it as
    // 4294967295. A real count such as 3 falls through to that line.
    if (attempts == 0 || attempts == c_uNoAttemptsCount)
        return Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS");
    return Str("LB_PINCODE_RETRIESCOUNTS") + L" " + TString<wchar_t>(attempts);
}

TString<wchar_t> InformationText(unsigned int attempts, bool refused)
{
    if (!refused)
        return AttemptsText(attempts);
    // A pack without the refusal's text says the attempts alone, as before.
    const TString<wchar_t> refusal = Str("LB_CODE_REFUSED");
    // Testing for an empty refusal also keeps the label from starting with a stray blank.
    return refusal.empty() ? AttemptsText(attempts) : refusal + L" " + AttemptsText(attempts);
}

TString<wchar_t> NotedText(const char* key, unsigned int attempts)
{
    return Str(key) + L" " + AttemptsText(attempts);
}

TString<wchar_t> DeviceDisplayName(Devices::Device& device)
{
    return device.GetParameters() ? device.GetParameters()->GetFullName() : TString<wchar_t>();
}

} // namespace UICommonCtrls
