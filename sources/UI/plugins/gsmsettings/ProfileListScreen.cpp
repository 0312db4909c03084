#include "UI/plugins/gsmsettings/ProfileListScreen.h"

namespace UIGsmSettings {

ProfileListScreen::ProfileListScreen(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : UIKit::ScreenCtrl(parent, id, rect, usesWorker)
{
}

ProfileListScreen::~ProfileListScreen() {}

void ProfileListScreen::OnListItemSelected(wxCommandEvent&)
{
    if (UIKit::IDelegate* delegate = GetDelegate())
        delegate->doFlush();
}

} // namespace UIGsmSettings
