#include "UI/plugins/comctrls/about/AboutCopyrightSettingItem.h"

#include "UI/toolkit/controls/App.h"

namespace UICommonCtrls {

AboutCopyrightSettingItem::AboutCopyrightSettingItem()
    : UIKit::SettingItem(UIKit::App::m_identity.m_strCopyright, L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
}

} // namespace UICommonCtrls
