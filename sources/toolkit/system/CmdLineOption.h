// Command-line options as the caller registers them with CmdLineParser and
// reads them back after parsing: a name (lowered at construction), the
// value given on the command line, whether it was found, whether it is
// required. Used by one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT CmdLineOption
{
public:
    // `name` without the dash; lowered with the C locale's tolower.
    CmdLineOption(const TString<wchar_t>& name, bool required);
    virtual ~CmdLineOption();

    const TString<wchar_t>& GetName() const { return m_strName; }
    const TString<wchar_t>& GetValue() const { return m_strValue; }
    bool IsFound() const { return m_bFound; }
    bool IsRequired() const { return m_bRequired; }

    // For the parser.
    void SetFound() { m_bFound = true; }
    void SetValue(const TString<wchar_t>& value) { m_strValue = value; }

private:
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strValue;
    bool m_bFound;
    bool m_bRequired;
};

// An option used as a flag: callers read only whether it was found. Never
// required; parsed like any other option.
class KX_EXPORT CmdLineSwitch : public CmdLineOption
{
public:
    explicit CmdLineSwitch(const TString<wchar_t>& name);
    virtual ~CmdLineSwitch();
};

} // namespace Toolkit
