// UISMS::BASESMSThreadListItemCtrl: what the conversation screen asks of a
// message row, whichever look it has: show this message, from this name,
// with this delivery time (empty: none applies). GUI thread; the window
// belongs to its list.
#pragma once

#include "UI/toolkit/lists/ListItemCtrl.h"
#include "sms/Sms.h"
#include "toolkit/data/DateTime.h"

namespace UISMS {

class BASESMSThreadListItemCtrl : public UIKit::ListItemCtrl
{
public:
    BASESMSThreadListItemCtrl(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ListItemCtrl(parent, id, bounds)
    {
    }
    ~BASESMSThreadListItemCtrl() override {}
    virtual void SetSms(const TString<wchar_t>& name, Messages::SmsPtr sms,
                        Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime) = 0;
};

} // namespace UISMS
