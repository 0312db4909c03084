// StringField: a text field kept as narrow UTF-8, the form the database
// stores; the wide accessors convert on the way in and out.
#pragma once

#include "db/DataField.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace DB {

class KX_EXPORT StringField : public DataField<TString<char> >
{
public:
    StringField() {}
    explicit StringField(const TString<char>& value) : DataField<TString<char> >(value) {}
    explicit StringField(const TString<wchar_t>& value);
    virtual ~StringField() {}

    // The text as wide characters; text that is not valid UTF-8 gives an
    // empty string.
    TString<wchar_t> GetUValue() const;
    void SetUValue(const TString<wchar_t>& value);
};

} // namespace DB
