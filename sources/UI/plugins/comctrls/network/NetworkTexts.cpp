// String lookups, operator names and the check box state for the network
// screens and items.
#include "UI/plugins/comctrls/network/NetworkTexts.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UICommonCtrls {
namespace detail {

namespace {

const uint32_t c_uLteBit = 0x1000;
const uint32_t c_u3GBit = 0x800;

} // namespace

TString<wchar_t> Text(const char* key)
{
    if (Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>())
        return UIKit::TextWithFallback(*appearance, TString<char>(key));
    return Toolkit::UTF8::ToUNICODE(TString<char>(key));
}

TString<wchar_t> TechnologyLabel(const Devices::Operator& op)
{
    const uint32_t type = op.GetNetworkType();
    if (type & c_uLteBit)
        return Text("LB_NETWORK_TYPE_4G");
    if (type & c_u3GBit)
        return Text("LB_NETWORK_TYPE_3G");
    return Text("LB_NETWORK_TYPE_2G");
}

TString<wchar_t> NameWithTechnology(const TString<char>& name, const Devices::Operator& op)
{
    TString<wchar_t> text = Toolkit::UTF8::ToUNICODE(name);
    text += L" ";
    text += TechnologyLabel(op);
    return text;
}

UIKit::StatesBoxCtrl* FindCheckBox(wxWindow* screen)
{
    return UIKit::Util::FindControl<UIKit::StatesBoxCtrl>(screen, L"CheckBox", true);
}

void ShowChecked(UIKit::StatesBoxCtrl* box, bool checked)
{
    if (!box)
        return;
    box->m_state = checked ? UIKit::StatesBoxCtrl::c_nActive : UIKit::StatesBoxCtrl::c_nInactive;
    box->Refresh();
}

void ShowChoiceRow(UIKit::Control& control, const TString<wchar_t>& label)
{
    UIKit::ListItemCtrl* item = dynamic_cast<UIKit::ListItemCtrl*>(&control);
    if (!item)
        return;
    item->SetControlLabel(label);
    item->ToggleEditMode();
}

void ReleaseScreen(UIKit::ScreenCtrl* screen, UIKit::IDelegate* controller)
{
    if (screen && screen->GetDelegate() == controller) {
        screen->SetDelegate(nullptr);
        screen->SetDataSource(nullptr);
    }
}

} // namespace detail
} // namespace UICommonCtrls
