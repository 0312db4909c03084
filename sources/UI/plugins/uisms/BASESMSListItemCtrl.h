// UISMS::BASESMSListItemCtrl: what the conversation list controller asks
// of a conversation row: show this conversation. GUI thread; the window
// belongs to its list.
#pragma once

#include "UI/plugins/uisms/SMSThread.h"
#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UISMS {

class BASESMSListItemCtrl : public UIKit::ListItemCtrl
{
public:
    BASESMSListItemCtrl(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ListItemCtrl(parent, id, bounds) {}
    virtual void SetInformation(SMSThreadPtr thread) = 0;
};

} // namespace UISMS
