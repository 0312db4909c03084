// UIGsmSettings::AddNewProfileController: the road that adds a profile:
// the country list (a blank profile on top, then the countries of the
// operator database), the chosen country's operators, the chosen
// operator's profiles. A picked operator profile is stored at once and
// offered as the selected modem's default; the blank one goes to the edit
// screen, whose controller ends the road. The delegate and data source of
// the three list screens; it draws nothing itself.
//
// GUI thread only; held by the favourites entry or the no-profile
// controller until the next add.
#pragma once

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "connection/ConnectionProfile.h"

#include <utility>
#include <vector>

namespace UIGsmSettings {

class AddNewProfileController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    AddNewProfileController();
    ~AddNewProfileController() override;

    // True when the pack describes the country list screen.
    static bool SupportPickingProfile();

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    bool shouldRefresh() override;
    // The first row stays on top, the rest sorted ascending.
    bool shouldSortAtIndex(unsigned int& from, bool& ascending) override;

    unsigned int getRowCount() override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override;
    void doSelectedIndex(unsigned int row) override;

    // The road runs inside a UI sequence: its end leaves the sequence.
    bool m_inSequence;

    // (label, country code); row 0 is the blank profile.
    std::vector<std::pair<TString<wchar_t>, TString<wchar_t> > > m_countries;
    TString<wchar_t> m_country;
    bool m_refresh;
    CPSettingsControler::OperatorList m_operators;
    TString<wchar_t> m_operator;
    Connection::ConnectionProfileList m_profiles;
    Connection::ConnectionProfilePtr m_pProfile;
    TString<wchar_t> m_originScreen;
    Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy> m_pEditController;

    static const wchar_t* const c_szCountryScreen;
    static const wchar_t* const c_szOperatorScreen;
    static const wchar_t* const c_szProfileScreen;

private:
    void Leave();
    void SlideTo(const wchar_t* screen, UIKit::Animation animation);
};

typedef Toolkit::smart_ptr<AddNewProfileController, Toolkit::smart_ptr_policy> AddNewProfileControllerPtr;

} // namespace UIGsmSettings
