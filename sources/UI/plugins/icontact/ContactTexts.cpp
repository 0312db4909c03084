/*
 * Looks up texts and the selected device through shared instances, each function giving an empty
 * result when its instance does not exist, so callers need to test only what they get back.
 */
#include "UI/plugins/icontact/ContactTexts.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

TString<wchar_t> Text(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, TString<char>(key)) : TString<wchar_t>();
}

Devices::DevicePtr SelectedDevice()
{
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    return devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
}

} // namespace UIIContact
