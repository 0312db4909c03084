// DatabaseException: the one exception of the database layer, thrown as a
// smart pointer to itself by Throw. Callers that cannot go on without a
// database (the device model lookup) throw it; the catcher reads m_Message.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <exception>

namespace DB {

class KX_EXPORT DatabaseException : public std::exception
{
public:
    typedef Toolkit::smart_ptr<DatabaseException, Toolkit::smart_ptr_policy> Ptr;

    DatabaseException(const TString<char>& message, int line, const char* function);
    virtual ~DatabaseException() {}

    // The message, UTF-8.
    const char* what() const noexcept override { return m_Message.c_str(); }

    // Throws a DatabaseException::Ptr holding `message`; never returns.
    [[noreturn]] static void Throw(const TString<char>& message);

    TString<char> m_Message;
    // The file that defines the exception, the line of the throw as decimal
    // text, and the throwing function.
    TString<char> m_File;
    TString<char> m_Line;
    TString<char> m_Function;

    static const char* const c_szSource;
};

} // namespace DB
