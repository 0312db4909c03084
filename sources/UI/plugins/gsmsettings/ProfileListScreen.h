// UIGsmSettings::ProfileListScreen: the list of an operator's profiles
// while adding one. Choosing a row confirms the screen at once, as OK
// would: the data source has learnt the row first, so one click picks the
// profile and stores it. GUI thread; owned by the dashboard's screen
// placeholder.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIGsmSettings {

class ProfileListScreen : public UIKit::ScreenCtrl
{
public:
    ProfileListScreen(wxWindow* parent, int id, const wxRect& rect, bool usesWorker);
    ~ProfileListScreen() override;

    // The delegate's OK, whatever list or row.
    void OnListItemSelected(wxCommandEvent& event) override;
};

class ProfileListScreenGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, ProfileListScreen, UIKit::GeneratorStyle::WithoutWorker>
{
};

} // namespace UIGsmSettings
