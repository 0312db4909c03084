// SystemStartUp: starting the program with the desktop session, through a
// desktop entry in the user's autostart folder (~/.config/autostart) named
// after the executable with ".desktop". The entry exists exactly while
// automatic start is on. Outcomes are only logged. One thread at a time;
// the program folders singleton (PathManager) must exist.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT SystemStartUp
{
public:
    SystemStartUp() {}

    // An entry file exists (its contents are not read).
    bool IsAutoStart() const;
    // Removes any entry; with `enable`, writes a new one.
    void SetAutoStart(bool enable);

    // ~/.config/autostart
    static TString<wchar_t> GetAutoStartFolder();
    // The entry of the running executable in that folder.
    static TString<wchar_t> GetEntryPath();

    // Filled by the application shell; the entry does not use them.
    TString<wchar_t> m_strCompanyName;
    TString<wchar_t> m_strDisplayName;
};

} // namespace Toolkit
