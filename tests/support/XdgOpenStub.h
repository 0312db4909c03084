// A recording xdg-open for one test: a private bin folder with the stub
// (tests/support/gui/xdg-open) first on PATH, so code that runs "xdg-open"
// by name starts it; each call's arguments are recorded in the test's
// folder, nothing is opened. As DialupFakes does for the dial-up programs.
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace kxtest {

class XdgOpenStub
{
public:
    XdgOpenStub();

    // The arguments of every call so far, oldest first.
    std::vector<std::vector<std::string>> Calls() const;

private:
    TempDir m_Dir;
    ScopedEnv m_Env;
};

} // namespace kxtest
