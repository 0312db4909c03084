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

TString<wchar_t> AttemptsText(unsigned int attempts, bool blank)
{
    if (attempts == 1)
        return Str("LB_PINCODE_LASTRETRY");
    if (attempts == 0 || attempts == c_uNoAttemptsCount)
        return Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS");
    TString<wchar_t> text = Str("LB_PINCODE_RETRIESCOUNTS");
    if (blank)
        text += L" ";
    return text + TString<wchar_t>(attempts);
}

TString<wchar_t> InformationText(unsigned int attempts, bool refused, bool blank)
{
    if (!refused)
        return AttemptsText(attempts, blank);
    // A pack without the refusal's text says the attempts alone, as before.
    const TString<wchar_t> refusal = Str("LB_CODE_REFUSED");
    return refusal.empty() ? AttemptsText(attempts, blank) : refusal + L" " + AttemptsText(attempts, blank);
}

TString<wchar_t> DeviceDisplayName(Devices::Device& device)
{
    return device.GetParameters() ? device.GetParameters()->GetFullName() : TString<wchar_t>();
}

} // namespace UICommonCtrls
