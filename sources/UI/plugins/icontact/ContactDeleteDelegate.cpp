#include "UI/plugins/icontact/ContactDeleteDelegate.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactListItemCtrl.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/App.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

const UIKit::Animation c_ScreenAnimation = 3;
const UIKit::Animation c_ReturnAnimation = 4;

} // namespace

void SlideDelegateScreen(UIKit::IDelegate& delegate, const wchar_t* screen)
{
    delegate.SetReturnAnimation(c_ReturnAnimation);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(screen, c_ScreenAnimation, &delegate, nullptr);
}

ContactDeleteDelegate::ContactDeleteDelegate()
{
    SetTitleText(Text("LB_ICONTACT_DELETE_TITLE"));
    SetMessageText(Text("LB_ICONTACT_DELETE_DESC"));
}

ContactDeleteDelegate::~ContactDeleteDelegate() {}

void ContactDeleteDelegate::AddContactToDelete(Contacts::ContactPtr contact, UIKit::Control* row)
{
    m_vecContacts.push_back(Entry(contact, wxWeakRef<UIKit::Control>(row)));
}

void ContactDeleteDelegate::doFlush()
{
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (device && controler) {
        ContactList contacts;
        for (const Entry& entry : m_vecContacts) {
            if (ContactListItemCtrl* row = dynamic_cast<ContactListItemCtrl*>(entry.second.get()))
                row->ShowWorker(true);
            contacts.push_back(entry.first);
        }
        controler->DeleteContacts(device->GetUid(), contacts);
    }
    UIKit::IDelegate::doFlush();
}

void ContactDeleteDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SlideDelegateScreen(*this, L"UICommonCtrls::QuestionScreen");
}

} // namespace UIIContact
