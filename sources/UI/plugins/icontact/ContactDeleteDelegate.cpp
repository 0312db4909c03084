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

// Who the question names: the contact's name, else its first number.
TString<wchar_t> Called(const Contacts::Contact& contact)
{
    if (Contacts::NamePtr name = contact.GetName()) {
        if (!name->GetFullName().empty())
            return name->GetFullName();
    }
    Contacts::TelephonesPtr telephones = contact.GetTelephones();
    if (telephones && !telephones->GetList().empty() && telephones->GetList().front())
        return telephones->GetList().front()->GetValue();
    return TString<wchar_t>();
}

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
    // One contact chosen: the title says one and the question names it.
    const TString<wchar_t> called =
        m_vecContacts.size() == 1 && m_vecContacts.front().first ? Called(*m_vecContacts.front().first)
                                                                 : TString<wchar_t>();
    SetTitleText(Text(m_vecContacts.size() == 1 ? "LB_ICONTACT_DELETE_ONE_TITLE" : "LB_ICONTACT_DELETE_TITLE"));
    TString<wchar_t> question = Text(called.empty() ? "LB_ICONTACT_DELETE_DESC" : "LB_ICONTACT_DELETE_ONE_DESC");
    const size_t at = question.find(L"{name}");
    if (!called.empty() && at != TString<wchar_t>::npos)
        question.replace(at, 6, called);
    SetMessageText(question);
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SlideDelegateScreen(*this, L"UICommonCtrls::QuestionScreen");
}

} // namespace UIIContact
