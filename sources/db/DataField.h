// DataField: one value crossing the database boundary, with a flag telling
// whether it holds a value. A field made from a value binds that value; a
// default-made field binds NULL and receives a column, whose NULL leaves the
// flag clear. Plain value type; no locking.
#pragma once

namespace DB {

template <class T>
class DataField
{
public:
    typedef T value_type;

    DataField() : m_Value(), m_bHasValue(false) {}
    explicit DataField(const T& value) : m_Value(value), m_bHasValue(true) {}
    virtual ~DataField() {}

    const T& GetValue() const { return m_Value; }
    bool HasValue() const { return m_bHasValue; }

    void SetValue(const T& value)
    {
        m_Value = value;
        m_bHasValue = true;
    }

    // Back to the default-made state: no value, T's default.
    void Clear()
    {
        m_Value = T();
        m_bHasValue = false;
    }

protected:
    T m_Value;
    bool m_bHasValue;
};

} // namespace DB
