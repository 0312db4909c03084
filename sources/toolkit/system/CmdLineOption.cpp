/*
 * Lowers an option's name once, at construction, and makes a switch an option that is never
 * required.
 */
#include "toolkit/system/CmdLineOption.h"

#include <cctype>

namespace Toolkit {

CmdLineOption::CmdLineOption(const TString<wchar_t>& name, bool required)
    : m_strName(name), m_bFound(false), m_bRequired(required)
{
    // tolower is defined only for unsigned char values and EOF, so characters above 255 stay as
    // they are.
    for (wchar_t& c : m_strName)
        if (c >= 0 && c <= 255)
            c = static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
}

CmdLineOption::~CmdLineOption() {}

CmdLineSwitch::CmdLineSwitch(const TString<wchar_t>& name) : CmdLineOption(name, false) {}

CmdLineSwitch::~CmdLineSwitch() {}

} // namespace Toolkit
