// UISMS::PickContactController: the contact picker behind
// "UISMS::SMSPickContactScreen": one row per distinct row text (a
// contact's full name, " - ", one of its numbers) of the selected modem's
// SIM contacts and of the personal-information source; selecting a row
// adds its number to the composition at once, deselecting takes it off,
// Cancel drops every pick of this picker.
//
// GUI thread only (Synchronize waits for the contacts adapters, the first
// time for the device). Owned by the compose screen; holds its
// composition, which may be replaced by another while the picker shows:
// picks then go to the one it was made for, never to a freed one.
#pragma once

#include "UI/plugins/uisms/AddNewSMSController.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "contacts/PersistentContactAdapter.h"

#include <map>
#include <vector>

namespace UISMS {

class PickContactController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    explicit PickContactController(AddNewSMSControllerPtr addController);
    ~PickContactController() override;

    // Fills the rows: the device's contacts first, then the PIM's.
    void Synchronize();
    void MergeContactsFromAdapter(Contacts::PersistentContactAdapterPtr adapter);
    // Outputs untouched for a row that does not exist.
    void GetContactInfoAtIndex(unsigned int row, TString<wchar_t>& label, TString<wchar_t>& number);

    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    void doRollback() override;
    bool shouldDoMultiSelection() override { return true; }
    // Every row ascending by its text.
    bool shouldSortAtIndex(unsigned int& row, bool& ascending) override;

    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override;
    void doSelectedIndex(unsigned int row) override;
    void doDeselectedIndex(unsigned int row) override;

    const std::vector<TString<wchar_t>>& GetRows() const { return m_vRows; }

private:
    std::map<TString<wchar_t>, TString<wchar_t>> m_mapNumbers;
    std::vector<TString<wchar_t>> m_vRows;
    const AddNewSMSControllerPtr m_pAddController;
};

typedef Toolkit::smart_ptr<PickContactController, Toolkit::smart_ptr_policy> PickContactControllerPtr;

} // namespace UISMS
