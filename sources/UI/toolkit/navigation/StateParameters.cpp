#include "UI/toolkit/navigation/StateParameters.h"

#include <utility>

namespace UIKit {

IStateParameter::~IStateParameter() {}

PreviousSequenceParameter::PreviousSequenceParameter(Animation animation) : m_animation(animation) {}

DeviceNameParameter::DeviceNameParameter(unsigned long long device, const TString<wchar_t>& name)
    : m_device(device), m_strName(name)
{
}

SecurityCodeRequiredParameter::SecurityCodeRequiredParameter(unsigned long long device, const TString<wchar_t>& name,
                                                             Devices::SecurityCode code, unsigned int retries,
                                                             bool invalid, bool unanswered)
    : DeviceNameParameter(device, name), m_code(code), m_retries(retries), m_bInvalidCode(invalid),
      m_bUnanswered(unanswered)
{
}

DeviceInitializationErrorParameter::DeviceInitializationErrorParameter(unsigned long long device,
                                                                       const TString<wchar_t>& name,
                                                                       Devices::InitializationStep step)
    : DeviceNameParameter(device, name), m_step(step)
{
}

ConnectProcessParameter::ConnectProcessParameter(TString<wchar_t> text, bool flag)
    : m_strText(std::move(text)), m_bFlag(flag)
{
}

ConnectUrlParameter::ConnectUrlParameter(TString<wchar_t> url, bool flag) : m_strUrl(std::move(url)), m_bFlag(flag) {}

AddContactParameter::AddContactParameter(TString<wchar_t> number) : m_strNumber(std::move(number)) {}

ContactSendSMSParameter::ContactSendSMSParameter(TString<wchar_t> number) : m_strNumber(std::move(number)) {}

} // namespace UIKit
