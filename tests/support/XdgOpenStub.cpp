/*
 * Lays out a temporary folder with a link to the stub and a folder for its records, points child
 * processes at both through the environment, and reads the records afresh on each Calls().
 */
#include "support/XdgOpenStub.h"

#include "support/DialupFakes.h"
#include "support/SourceTree.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxtest {

XdgOpenStub::XdgOpenStub()
{
    const std::string bin = m_Dir.File("bin");
    const std::string record = m_Dir.File("calls");
    mkdir(bin.c_str(), 0755);
    mkdir(record.c_str(), 0755);
    symlink(SourceTreeFile("tests/support/gui/xdg-open").c_str(),
            (bin + "/xdg-open").c_str());
    const char* path = std::getenv("PATH");
    // The previous PATH stays behind the stub's folder, so other programs are still found by name.
    m_Env.Set("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));
    m_Env.Set("KX_FAKE_XDG_OPEN_RECORD", record);
}

std::vector<std::vector<std::string>> XdgOpenStub::Calls() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_Dir.File("calls").c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // "call.7" is taken, "call.7.part" is passed over.
            if (name.compare(0, 5, "call.") == 0 && name.find(".part") == std::string::npos)
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir gives no set order; oldest first rests on the names sorting as text in call order.
    std::sort(names.begin(), names.end());
    std::vector<std::vector<std::string>> calls;
    for (const std::string& name : names)
        calls.push_back(SplitNul(ReadFile(m_Dir.File("calls/" + name))));
    return calls;
}

} // namespace kxtest
