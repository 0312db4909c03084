// UISMS::PopupOnArrivalDelegate: carries an arrived message to the arrival
// pop-up panel, which recognises it by its class. Made on the thread that
// reports the message, read on the GUI thread; held by the pop-up.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "sms/Sms.h"

namespace UISMS {

class PopupOnArrivalDelegate : public UIKit::IDelegate
{
public:
    explicit PopupOnArrivalDelegate(Messages::SmsPtr sms) : m_pSms(sms) {}
    const Messages::SmsPtr& GetSms() const { return m_pSms; }

private:
    const Messages::SmsPtr m_pSms;
};

} // namespace UISMS
