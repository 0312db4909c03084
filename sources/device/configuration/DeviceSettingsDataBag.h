// The typed values of one settings group of a model, by key, as the model
// reader found them in the device parameters database. A bag lives only
// while its group loads; groups read it with the six operations below and
// never change it. Keys are compared byte by byte (case counts).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <map>

namespace Devices {

// One typed value. Codes: 0 boolean (stored as 0 or 1), 1 integer, 2 text
// (UTF-8), 3 integer of key type 3. Readers take the integer or the text
// directly, whatever the code.
class KX_EXPORT ChameleonData
{
public:
    enum Type : int32_t
    {
        TypeBool = 0,
        TypeInt = 1,
        TypeString = 2,
        TypeInt3 = 3
    };

    ChameleonData(int32_t type, int32_t value, const TString<char>& text) : m_iType(type), m_iValue(value), m_strValue(text) {}

    int32_t m_iType;
    int32_t m_iValue;
    TString<char> m_strValue;
};

typedef Toolkit::smart_ptr<ChameleonData, Toolkit::smart_ptr_policy> ChameleonDataPtr;

class KX_EXPORT DeviceSettingsDataBag : public std::map<TString<char>, ChameleonDataPtr>
{
public:
    // Present: `out` = the entry's text, true. Absent: false, `out` kept.
    bool TrySetString(const TString<char>& key, TString<char>& out) const;
    // As TrySetString, the text decoded from UTF-8.
    bool TrySetUString(const TString<char>& key, TString<wchar_t>& out) const;
    // Present: `out` = the entry's integer (its bits as unsigned), true.
    bool TrySetUint32(const TString<char>& key, unsigned int& out) const;
    // Present: `out` = (the entry's integer is not 0), true.
    bool TrySetBool(const TString<char>& key, bool& out) const;
    // The entry's integer; a missing key throws DeviceConfigException.
    unsigned int GetUint32(const TString<char>& key) const;
    // `out` = the entry's text; a missing key throws DeviceConfigException.
    void SetString(const TString<char>& key, TString<char>& out) const;

private:
    const ChameleonData* Find(const TString<char>& key) const;
};

} // namespace Devices
