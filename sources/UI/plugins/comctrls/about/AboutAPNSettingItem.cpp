#include "UI/plugins/comctrls/about/AboutAPNSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "connection/UserSettings.h"

namespace UICommonCtrls {

AboutAPNSettingItem::AboutAPNSettingItem()
    : LabeledAboutSettingItem(AppearanceText("LB_APN"), TString<wchar_t>(), true), m_uDeviceId(0), m_uImsi(0)
{
}

bool AboutAPNSettingItem::Initialize()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    const unsigned long long id = device ? device->GetUid() : 0;
    const unsigned long long imsi = device ? device->GetImsi() : 0;
    if (id != m_uDeviceId || imsi != m_uImsi) {
        m_uDeviceId = id;
        m_uImsi = imsi;
        SetValue(TString<wchar_t>());
    }
    if (!device)
        return true;
    Toolkit::smart_ptr<Connection::UserSettings> settings = Toolkit::Instance<Connection::UserSettings>();
    if (!settings)
        return true;
    // No profile keeps what this SIM showed before.
    if (Connection::ConnectionProfilePtr profile = settings->GetDefaultProfile(id, imsi))
        SetValue(profile->GetAPN());
    return true;
}

} // namespace UICommonCtrls
