// The typed messages that travel with a state's activation: a device and
// its security code for the PIN and PUK screens, a phone number for the
// contact and message screens, an animation for a state re-activated by
// going back. A state finds out what it received with DynamicCast to the
// class it expects; an empty parameter is a plain activation. Set by the
// constructor, read only afterwards, so they are shared between threads
// without a lock.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT IStateParameter
{
public:
    virtual ~IStateParameter();
};

typedef Toolkit::smart_ptr<IStateParameter, Toolkit::smart_ptr_policy> IStateParameterPtr;

// The state becomes current again because the sequence above it was left.
class KX_EXPORT PreviousSequenceParameter : public IStateParameter
{
public:
    explicit PreviousSequenceParameter(Animation animation);
    const Animation m_animation;
};

class KX_EXPORT DeviceNameParameter : public IStateParameter
{
public:
    DeviceNameParameter(unsigned long long device, const TString<wchar_t>& name);
    const unsigned long long m_device;
    const TString<wchar_t> m_strName;
};

// A PIN or PUK is asked for; `invalid` when the code entered last was
// rejected, `unanswered` when the modem did not answer it in time (it may
// have been taken or refused: the attempts are those read since).
class KX_EXPORT SecurityCodeRequiredParameter : public DeviceNameParameter
{
public:
    SecurityCodeRequiredParameter(unsigned long long device, const TString<wchar_t>& name,
                                  Devices::SecurityCode code, unsigned int retries, bool invalid,
                                  bool unanswered = false);
    const Devices::SecurityCode m_code;
    const unsigned int m_retries;
    const bool m_bInvalidCode;
    const bool m_bUnanswered;
};

class KX_EXPORT DeviceInitializationErrorParameter : public DeviceNameParameter
{
public:
    DeviceInitializationErrorParameter(unsigned long long device, const TString<wchar_t>& name,
                                       Devices::InitializationStep step);
    const Devices::InitializationStep m_step;
};

class KX_EXPORT ConnectProcessParameter : public IStateParameter
{
public:
    ConnectProcessParameter(TString<wchar_t> text, bool flag);
    const TString<wchar_t> m_strText;
    const bool m_bFlag;
};

class KX_EXPORT ConnectUrlParameter : public IStateParameter
{
public:
    ConnectUrlParameter(TString<wchar_t> url, bool flag);
    const TString<wchar_t> m_strUrl;
    const bool m_bFlag;
};

class KX_EXPORT AddContactParameter : public IStateParameter
{
public:
    explicit AddContactParameter(TString<wchar_t> number);
    const TString<wchar_t> m_strNumber;
};

class KX_EXPORT ContactSendSMSParameter : public IStateParameter
{
public:
    explicit ContactSendSMSParameter(TString<wchar_t> number);
    const TString<wchar_t> m_strNumber;
};

} // namespace UIKit
