// A settable table (a class with static Get and Set, such as a library's
// table of delays) holding other values for a scope; the values it held
// come back when the scope ends, also after a failed assertion.
#pragma once

namespace kxtest {

template <class Table>
class SettingScope
{
public:
    explicit SettingScope(const Table& values) : m_Previous(Table::Get()) { Table::Set(values); }
    ~SettingScope() { Table::Set(m_Previous); }

    SettingScope(const SettingScope&) = delete;
    SettingScope& operator=(const SettingScope&) = delete;

private:
    Table m_Previous;
};

} // namespace kxtest
