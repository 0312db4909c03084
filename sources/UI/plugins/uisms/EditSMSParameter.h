// UISMS::EditSMSParameter: the state parameter that asks the SMS screens
// to open the conversation of one message (the arrival pop-up's OK).
// Held through smart pointers; read on the thread of the navigation.
#pragma once

#include "UI/toolkit/navigation/StateParameters.h"
#include "sms/Sms.h"

namespace UISMS {

class EditSMSParameter : public UIKit::IStateParameter
{
public:
    explicit EditSMSParameter(Messages::SmsPtr sms) : m_pSms(sms) {}
    const Messages::SmsPtr m_pSms;
};

} // namespace UISMS
