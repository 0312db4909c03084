// DeviceConfigException: a model's settings miss a key that a settings group
// cannot do without. Thrown as a smart pointer to itself by Throw; whoever
// identifies a model catches DeviceConfigException::Ptr and reads
// GetMessage().
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <exception>

namespace Devices {

class KX_EXPORT DeviceConfigException : public std::exception
{
public:
    typedef Toolkit::smart_ptr<DeviceConfigException, Toolkit::smart_ptr_policy> Ptr;

    DeviceConfigException(const TString<char>& message, int line, const char* function);
    virtual ~DeviceConfigException() {}

    // Throws a DeviceConfigException::Ptr holding `message`; never returns.
    [[noreturn]] static void Throw(const TString<char>& message);

    const TString<char>& GetMessage() const { return m_Message; }

    // The message, UTF-8; the source file that declares the exception, the
    // line of the throw as decimal text and the throwing function.
    TString<char> m_Message;
    TString<char> m_File;
    TString<char> m_Line;
    TString<char> m_Function;

    static const char* const c_szSource;
};

} // namespace Devices
