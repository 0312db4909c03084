// A fresh temporary folder as the process's working folder for the scope,
// the previous one back at its end; for tests that check nothing is written
// where the program was started. One thread at a time: the working folder
// is the process's.
#pragma once

#include "support/TempDir.h"

#include <string>
#include <unistd.h>

namespace kxtest {

class WorkingFolderScope
{
public:
    WorkingFolderScope()
    {
        char previous[4096];
        if (::getcwd(previous, sizeof(previous)))
            m_strPrevious = previous;
        m_bEntered = ::chdir(m_Folder.Path().c_str()) == 0;
    }
    ~WorkingFolderScope()
    {
        if (m_bEntered && !m_strPrevious.empty() && ::chdir(m_strPrevious.c_str()) != 0)
            m_bEntered = false;
    }
    bool Entered() const { return m_bEntered; }
    // The folder's entries, one a line ("ls -A").
    std::string Listing() const
    {
        std::string listing;
        RunCommand({"ls", "-A", m_Folder.Path()}, &listing);
        return listing;
    }

    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

private:
    TempDir m_Folder;
    std::string m_strPrevious;
    bool m_bEntered = false;
};

} // namespace kxtest
