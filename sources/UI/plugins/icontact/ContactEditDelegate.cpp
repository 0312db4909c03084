/*
 * Carries one contact form from opening to its end: the screen writes into the edited copy, and
 * doFlush gives that copy to the controller as an add or an update. OK and Cancel both try
 * ReturnToHandingPart first and leave through the base class when it returns false.
 */
#include "UI/plugins/icontact/ContactEditDelegate.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactDeleteDelegate.h"
#include "UI/plugins/icontact/ContactListItemCtrl.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

// As the contacts' own screens slide back.
const UIKit::Animation c_HandOverReturnAnimation = 4;

} // namespace

// Also false when there is no sequence manager, so that the callers still leave through the base
// class.
bool ReturnToHandingPart(bool handedOver)
{
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!handedOver || !sequences)
        return false;
    sequences->PreviousSequence(c_HandOverReturnAnimation);
    return true;
}

ContactEditDelegate::ContactEditDelegate(Contacts::ContactsCapsPtr caps, Contacts::ContactPtr contact,
                                         TString<wchar_t> number, UIKit::Control* row)
    : m_pRow(row), m_pStored(contact),
      m_pEdited(contact ? Contacts::Contact::Create(*contact) : Contacts::Contact::Create()), m_strNumber(number),
      m_pCaps(caps), m_nMode(contact ? ModeEdit : ModeAdd)
{
}

ContactEditDelegate::~ContactEditDelegate() {}

ContactEditDelegatePtr ContactEditDelegate::Unsaved() const
{
    // The constructor takes the mode from m_pStored, so the kept form adds or updates as this one
    // does; the copy it makes of the stored contact is replaced at once by one of the edited
    // contact.
    ContactEditDelegatePtr form(new ContactEditDelegate(m_pCaps, m_pStored, TString<wchar_t>(), nullptr));
    form->m_pEdited = Contacts::Contact::Create(*m_pEdited);
    form->m_bUnsaved = true;
    return form;
}

void ContactEditDelegate::doFlush()
{
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    // Kept before the job is started, and under the same contact object the job gets, so that a
    // failure finds the form however early it comes.
    if (controler)
        controler->KeepForRetry(m_pEdited, Unsaved());
    if (device && controler) {
        // Null when the list has replaced the row or none was given: the save then runs without a
        // busy mark.
        if (ContactListItemCtrl* row = dynamic_cast<ContactListItemCtrl*>(m_pRow.get()))
            row->ShowWorker(true);
        if (m_pStored)
            controler->UpdateContact(device->GetUid(), m_pStored, m_pEdited);
        else
            controler->AddContact(device->GetUid(), m_pEdited);
    } else if (controler) {
        // The modem went while the form showed: not saved, and told so.
        controler->ContactError(Data::DataNotAvailable, m_pEdited);
    }
    if (!ReturnToHandingPart(m_bHandedOver))
        UIKit::IDelegate::doFlush();
}

void ContactEditDelegate::doRollback()
{
    if (!ReturnToHandingPart(m_bHandedOver))
        UIKit::IDelegate::doRollback();
}

void ContactEditDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SlideDelegateScreen(*this, L"UIIContact::ContactEditScreen");
}

} // namespace UIIContact
