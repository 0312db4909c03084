#include "UI/plugins/gsmsettings/Support.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

TString<wchar_t> AppearanceText(const char* key)
{
    if (Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>())
        return appearance->GetStr(key);
    return TString<wchar_t>();
}

UIKit::DCControler::DevicePtr SelectedDevice()
{
    UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>();
    return controller ? controller->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
}

void OfferAsSelectedDefault(const Connection::ConnectionProfilePtr& profile)
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    if (device && controller)
        controller->SetDefaultProfile(device->GetUid(), device->GetImsi(), profile);
}

void ReleaseScreens(const UIKit::IDelegate* delegate, const UIKit::IDataSource* dataSource)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    wxWindow* placeholder = dashboard ? dashboard->GetControlPlaceholder() : nullptr;
    if (!placeholder)
        return;
    for (wxWindow* child : placeholder->GetChildren()) {
        UIKit::ScreenCtrl* screen = dynamic_cast<UIKit::ScreenCtrl*>(child);
        if (!screen)
            continue;
        if (delegate && screen->GetDelegate() == delegate)
            screen->SetDelegate(nullptr);
        if (dataSource && screen->GetDataSource() == dataSource)
            screen->SetDataSource(nullptr);
    }
}

} // namespace UIGsmSettings
