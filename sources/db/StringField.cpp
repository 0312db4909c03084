/*
 * Converts wide text to and from the UTF-8 the base field holds; HasValue, not the text, tells
 * NULL from empty.
 */
#include "db/StringField.h"

#include "toolkit/core/UTF8.h"

namespace DB {

StringField::StringField(const TString<wchar_t>& value)
    : DataField<TString<char> >(Toolkit::UTF8::ToUTF8(value))
{
}

TString<wchar_t> StringField::GetUValue() const
{
    return Toolkit::UTF8::ToUNICODE(m_Value);
}

void StringField::SetUValue(const TString<wchar_t>& value)
{
    SetValue(Toolkit::UTF8::ToUTF8(value));
}

} // namespace DB
