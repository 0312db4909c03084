/*
 * Offers contacts' phone numbers as recipients for a new message. Synchronize gathers them from
 * the selected device and from Outlook into two members that belong together: m_vRows holds the
 * row texts in list order, and m_mapNumbers leads from a row text to its number. Displaying the
 * screen does not fill them, so Synchronize has to run before rows can appear. Selecting or
 * deselecting a row adds or removes the recipient in the add controller.
 */
#include "UI/plugins/uisms/PickContactController.h"

#include "UI/plugins/uisms/AddNewSMSController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/device/DCControler.h"
#include "contacts/PersistentContactAdapters.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

namespace {

const wchar_t* const c_szPickerScreen = L"UISMS::SMSPickContactScreen";
const UIKit::Animation c_PickScreenAnimation = 1;
const UIKit::Animation c_PickReturnAnimation = 2;

} // namespace

PickContactController::PickContactController(AddNewSMSControllerPtr addController)
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(L"UIKit::ListItemCtrl"), m_pAddController(addController)
{
}

PickContactController::~PickContactController() {}

void PickContactController::Synchronize()
{
    Toolkit::smart_ptr<Contacts::PersistentContactAdapters> contacts =
        Toolkit::Instance<Contacts::PersistentContactAdapters>();
    if (!contacts)
        return;
    // Without a selected device only the Outlook contacts are merged. Nothing is cleared
    // beforehand, so a repeated call keeps the old rows and adds just those whose text is new.
    Devices::DevicePtr device;
    if (Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>())
        device = devices->GetSelectedDevice();
    if (device)
        MergeContactsFromAdapter(contacts->GetAdapter(device));
    MergeContactsFromAdapter(contacts->GetAdapter(Contacts::PimOutlook));
}

void PickContactController::MergeContactsFromAdapter(Contacts::PersistentContactAdapterPtr adapter)
{
    if (!adapter)
        return;
    Data::IDataAdapter<Contacts::Contact>& inner = *adapter;
    Data::IDataAdapter<Contacts::Contact>::Items contacts;
    // If the adapter is not ready the list stays empty and the loop below adds nothing.
    if (inner.CheckInit() == Data::DataOk)
        inner.DoImport(contacts);
    for (const Contacts::ContactPtr& contact : contacts) {
        if (!contact || !contact->GetName())
            continue;
        Contacts::TelephonesPtr telephones = contact->GetTelephones();
        if (!telephones || telephones->GetList().empty())
            continue;
        const TString<wchar_t> full = contact->GetFullName();
        if (full.empty())
            continue;
        // Each number gets its own row. A contact Ann with 100 and 200 gives "Ann - 100" and "Ann
        // - 200"; if the second source also has Ann with 100, the map insertion fails and no row
        // is added.
        for (const Contacts::TelephonePtr& telephone : telephones->GetList()) {
            if (!telephone || telephone->GetValue().empty())
                continue;
            const TString<wchar_t> row = full + L" - " + telephone->GetValue();
            // One row per row text: the same contact and number in two
            // sources, or twice in one, is listed once.
            if (m_mapNumbers.insert(std::make_pair(row, telephone->GetValue())).second)
                m_vRows.push_back(row);
        }
    }
}

void PickContactController::GetContactInfoAtIndex(unsigned int row, TString<wchar_t>& label,
                                                  TString<wchar_t>& number)
{
    // On failure both outputs stay untouched. The callers therefore start with empty strings and
    // take an empty number to mean that nothing was found.
    if (row >= m_vRows.size())
        return;
    auto found = m_mapNumbers.find(m_vRows[row]);
    if (found == m_mapNumbers.end())
        return;
    // The label is the whole row text, number included, not just the contact's name.
    label = found->first;
    number = found->second;
}

void PickContactController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::ListCtrlDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_PickReturnAnimation);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szPickerScreen, c_PickScreenAnimation, this,
                                               static_cast<UIKit::IDataSource*>(this));
}

void PickContactController::doRollback()
{
    // Going back discards the choice: the add controller's recipients are cleared before the base
    // class handles the rollback.
    if (m_pAddController)
        m_pAddController->ClearRecipients();
    UIKit::ListCtrlDelegate::doRollback();
}

bool PickContactController::shouldSortAtIndex(unsigned int& row, bool& ascending)
{
    // Sorts on column 0, the row text, so the list runs alphabetically by contact name.
    row = 0;
    ascending = true;
    return true;
}

unsigned int PickContactController::getRowCount()
{
    return static_cast<unsigned int>(m_vRows.size());
}

void PickContactController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item)
{
    // A row outside the list leaves the item's label as it is.
    if (row < m_vRows.size())
        item.SetControlLabel(m_vRows[row]);
}

void PickContactController::doSelectedIndex(unsigned int row)
{
    UIKit::ListCtrlDataSource::doSelectedIndex(row);
    TString<wchar_t> label, number;
    GetContactInfoAtIndex(row, label, number);
    if (m_pAddController && !number.empty())
        m_pAddController->AddRecipient(label, number);
}

void PickContactController::doDeselectedIndex(unsigned int row)
{
    UIKit::ListCtrlDataSource::doDeselectedIndex(row);
    TString<wchar_t> label, number;
    GetContactInfoAtIndex(row, label, number);
    // Removal goes by the number alone; the label is fetched only because the lookup returns both.
    if (m_pAddController && !number.empty())
        m_pAddController->RemoveRecipient(number);
}

} // namespace UISMS
