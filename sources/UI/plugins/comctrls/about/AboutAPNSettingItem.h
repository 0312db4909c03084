// UICommonCtrls::AboutAPNSettingItem: the About entry with the access point
// of the default connection profile of the selected modem and its SIM. The
// value belongs to one modem and SIM: another one, or none, empties it
// first, so no other SIM's access point is ever shown. GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutAPNSettingItem : public LabeledAboutSettingItem
{
public:
    AboutAPNSettingItem();

    bool Initialize() override;

private:
    unsigned long long m_uDeviceId;
    unsigned long long m_uImsi;
};

} // namespace UICommonCtrls
