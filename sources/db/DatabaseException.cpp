/*
 * Throws the database layer's error as a smart pointer, so a handler must name
 * DatabaseException::Ptr; catching std::exception by reference does not match it.
 */
#include "db/DatabaseException.h"

namespace DB {

const char* const DatabaseException::c_szSource = "sources/db/Database.Exceptions";

DatabaseException::DatabaseException(const TString<char>& message, int line, const char* function)
    : m_Message(message), m_File(c_szSource), m_Line(line), m_Function(function)
{
}

void DatabaseException::Throw(const TString<char>& message)
{
    Ptr exception(new DatabaseException(message, __LINE__, __func__));
    throw exception;
}

} // namespace DB
