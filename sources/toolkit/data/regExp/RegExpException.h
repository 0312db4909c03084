// The error of a regular expression that does not compile or a search that
// fails. Thrown as smart_ptr<RegExpException, smart_ptr_policy>; catch that
// type by reference and read m_Message. Any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <exception>

namespace Toolkit {

class KX_EXPORT RegExpException : public std::exception
{
public:
    RegExpException() {}
    virtual ~RegExpException() {}

    // Builds the exception from `message` and throws it as a smart pointer;
    // never returns.
    [[noreturn]] static void Throw(const TString<wchar_t>& message);

    // UTF-8 texts.
    TString<char> m_Message;
    TString<char> m_File;
    TString<char> m_Line;
    TString<char> m_Function;
};

typedef smart_ptr<RegExpException, smart_ptr_policy> RegExpExceptionPtr;

} // namespace Toolkit
