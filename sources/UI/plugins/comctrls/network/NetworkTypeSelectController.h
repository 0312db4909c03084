// UICommonCtrls::NetworkTypeSelectController: the network type screen's
// delegate and data source: of the three choices (automatic, 3G only, 2G
// only) those the modem's model can set (none: a message screen says that
// the modem chooses its network type itself), its present mode
// pre-selected, OK queues the change and closes the screen when it is
// through, or shows the error screen when the modem did not take it (whose
// OK brings the choices back); Cancel closes it.
//
// A controller that goes while the screen still holds it takes itself back
// from the screen, so the screen never calls a destroyed one.
//
// GUI thread: everything, the operation's end included (it arrives through
// the bridge, which is cut when the controller goes). Owned by the network
// type setting item, which makes a new one per opening; the screen and its
// list borrow it.
#pragma once

#include "UI/plugins/comctrls/network/NetworkTypeSelectScreen.h"
#include "UI/plugins/comctrls/network/OperationBridge.h"

#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "device/DevicePlugins.h"
#include "device/DeviceTypes.h"

#include <wx/weakref.h>

#include <utility>
#include <vector>

namespace UICommonCtrls {

class NetworkTypeSelectController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    NetworkTypeSelectController();
    ~NetworkTypeSelectController() override;

    // Queues the change of the selected choice; nothing before a selection.
    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // The row of the modem's present mode; row 0 for any other.
    bool shouldSelectIndex(unsigned int& index) override;
    bool shouldSortAtIndex(unsigned int& index, bool& ascending) override;
    void doSelectedIndex(unsigned int index) override;
    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control) override;

    // The change is through: the screen's box stored, back to the settings
    // screen, modal state left. Not taken: the error screen, the modal
    // state kept.
    void OperationEnded(unsigned long long id, Devices::NetworkManager::Error error);
    bool IsShowingError() const { return m_bError; }
    // The selected modem's model can set no network type (or it has no
    // network plug-in): no choices, the message screen says so.
    bool IsSetByModem() const { return m_vecChoices.empty(); }

    typedef std::pair<Devices::NetworkSelectionMode, TString<wchar_t>> Choice;
    const std::vector<Choice>& GetChoices() const { return m_vecChoices; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    Devices::NetworkSelectionMode GetSelectedMode() const { return m_eSelectedMode; }

    static const wchar_t* const c_szScreenName;
    static const wchar_t* const c_szErrorScreenName;
    static const wchar_t* const c_szSettingsScreenName;

private:
    // The screen of that name, made on first use; null without one.
    static NetworkTypeSelectScreen* Screen();
    // Back to the settings screen (after an error screen the return screen
    // is this one), modal state left; `applied`: by OK.
    void Leave(bool applied);

    std::vector<Choice> m_vecChoices;
    int m_nSelectedRow;
    Devices::NetworkSelectionMode m_eSelectedMode;
    // While the error screen of a change not taken shows.
    bool m_bError;
    // Opened for a selected modem: one gone by the time the change runs
    // fails the change.
    bool m_bForModem;
    std::vector<Toolkit::smart_ptr<NetworkTypeOperationBridge>> m_vecBridges;
    // The screen shown, taken back from it when this controller goes.
    wxWeakRef<NetworkTypeSelectScreen> m_pScreen;
};

} // namespace UICommonCtrls
