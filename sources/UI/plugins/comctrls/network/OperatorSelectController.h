// UICommonCtrls::OperatorSelectController: the operator screen's delegate
// and data source. Opening it queues the operator search and slides the
// screen in; the search's result fills the list (the automatic row first,
// then the operators in alphabetical order); OK queues the selection of the
// chosen row and closes the screen once the modem accepted it, or shows the
// error screen when it refused, or when it did not answer in time and is
// not registered with that operator (not told as a refusal). While the
// modem searches or registers, the screen says it waits and its buttons
// are off: a registration the modem has begun cannot be called back.
//
// A controller that goes while the screen still holds it takes itself back
// from the screen, so the screen never calls a destroyed one.
//
// GUI thread: everything, the operations' results included (they arrive
// through the bridges, which are cut when the controller goes, so a late
// result reaches nobody). Owned by the operator setting item, which makes a
// new one per opening; the screen and its list borrow it.
#pragma once

#include "UI/plugins/comctrls/network/OperationBridge.h"
#include "UI/plugins/comctrls/network/OperatorSelectScreen.h"

#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "device/Device.h"

#include <wx/weakref.h>

#include <utility>
#include <vector>

namespace UICommonCtrls {


class OperatorSelectController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    OperatorSelectController();
    ~OperatorSelectController() override;

    // OK on the operator screen (selection) or on the error screen (back to
    // the list).
    void doFlush() override;
    // Cancel: back to the settings screen, modal state left.
    void doRollback() override;
    // Queues the search and slides the screen in (modal).
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // Pre-selects the current operator's row in manual mode, else row 0.
    bool shouldSelectIndex(unsigned int& index) override;
    // Sorts below the automatic row.
    bool shouldSortAtIndex(unsigned int& index, bool& ascending) override;
    void doSelectedIndex(unsigned int index) override;
    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control) override;

    // The operator's display name with its technology: false for an empty
    // operator or one without any name (text untouched).
    bool FormatOperatorName(Devices::OperatorPtr op, TString<wchar_t>& text);

    // The results of the operations, delivered on the GUI thread. A
    // selection taken stores the screen's box before the screen closes.
    void GetOperationEnded(unsigned long long id, Devices::OperatorPtr current,
                           std::vector<Devices::OperatorPtr>& operators);
    void SetOperationEnded(unsigned long long id, Devices::OperatorPtr op, Devices::NetworkManager::Error error);

    typedef std::pair<TString<wchar_t>, Devices::OperatorPtr> Row;
    const std::vector<Row>& GetRows() const { return m_vecRows; }
    Devices::OperatorPtr GetCurrentOperator() const { return m_pCurrent; }
    bool IsShowingError() const { return m_bError; }

    static const wchar_t* const c_szScreenName;
    static const wchar_t* const c_szErrorScreenName;
    static const wchar_t* const c_szSettingsScreenName;

private:
    // Every bridge handed out, cut in the destructor.
    template <class Bridge>
    Toolkit::smart_ptr<Bridge> NewBridge();

    Devices::OperatorPtr m_pCurrent;
    std::vector<Row> m_vecRows;
    // Weak: the screen belongs to the dashboard, which may go first.
    wxWeakRef<OperatorSelectScreen> m_pScreen;
    bool m_bError;
    std::vector<Toolkit::smart_ptr<OperationBridge<OperatorSelectController>>> m_vecBridges;
};

} // namespace UICommonCtrls
