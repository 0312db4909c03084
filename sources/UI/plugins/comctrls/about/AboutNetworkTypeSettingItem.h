// UICommonCtrls::AboutNetworkTypeSettingItem: the About entry with the
// selected modem's network generation and technology ("3G (HSDPA)").
// GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutNetworkTypeSettingItem : public LabeledAboutSettingItem
{
public:
    AboutNetworkTypeSettingItem();

    // False, and the value emptied, for a type of no known generation;
    // without a modem the value is kept.
    bool Initialize() override;
};

} // namespace UICommonCtrls
