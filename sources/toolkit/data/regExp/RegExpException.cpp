/*
 * Builds the exception with its message in UTF-8 and throws it inside a smart pointer.
 */
#include "toolkit/data/regExp/RegExpException.h"

#include "toolkit/core/UTF8.h"

namespace Toolkit {

void RegExpException::Throw(const TString<wchar_t>& message)
{
    smart_ptr<RegExpException, smart_ptr_policy> e(new RegExpException());
    e->m_Message = UTF8::ToUTF8(message);
    // File, function and line describe Throw itself, not its caller; only the message tells
    // failures apart.
    e->m_File = "sources/toolkit/regExp/RegExp.Exceptions";
    e->m_Function = "Throw";
    e->m_Line = TString<char>(static_cast<int>(__LINE__)); throw e;
}

} // namespace Toolkit
