// Target update_packages: a downloaded firmware package as the upgraders
// unpack it (FWPlugin::ExtractZipFileIntoDirectory): the input is the zip
// file, whose central directory is also scanned for link entries; it is
// extracted into an emptied folder inside a folder of its own.
// Properties: the result says whether a file was written; every path
// handed to the upgrader lies inside the folder and is a regular file of
// mode 0644 or 0755; no link is made inside the folder, and nothing
// beside it.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "liveupdate/Plugin.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Upgrader : public LiveUpdateLib::FWPlugin
{
public:
    std::string Extracted(int i) const { return Toolkit::UTF8::ToUTF8(m_pExtractedFiles.get()[i]).c_str(); }
};

// The names in `folder`, "." and ".." aside.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// No link anywhere under `folder` (links are not followed).
bool HoldsNoLink(const std::string& folder, int depth)
{
    for (const std::string& name : Names(folder)) {
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            return false;
        if (S_ISDIR(st.st_mode) && (depth > 64 || !HoldsNoLink(path, depth + 1)))
            return false;
    }
    return true;
}

void RemoveTree(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        for (const std::string& name : Names(path))
            RemoveTree(path + "/" + name);
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

struct Folders
{
    std::string home;
    std::string out;
};

const Folders& Work()
{
    static const Folders folders = [] {
        const char* tmp = std::getenv("TMPDIR");
        Folders f;
        f.home = std::string(tmp && *tmp ? tmp : "/tmp") + "/kx-fuzz-" + std::to_string(::getpid()) + "-package";
        f.out = f.home + "/out";
        return f;
    }();
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::StartWx();
    Toolkit::PathManager::s_pInstance =
        new Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>(new Toolkit::PathManager);
    (*Toolkit::PathManager::s_pInstance)->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(KX_FUZZ_CONFIG_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kxfuzz::InputFile package(".zip");
    static Upgrader upgrader;
    const Folders& work = Work();
    // Made and removed for each input: libFuzzer ends its processes
    // without running their exit handlers.
    ::mkdir(work.home.c_str(), 0700);
    const TString<wchar_t> zip =
        Toolkit::UTF8::ToUNICODE(package.Write(std::string(reinterpret_cast<const char*>(data), size)));
    const TString<wchar_t> out = Toolkit::UTF8::ToUNICODE(TString<char>(work.out.c_str()));
    int count = -1;
    const bool extracted = upgrader.ExtractZipFileIntoDirectory(true, zip, out, count);
    KX_FUZZ_CHECK(count >= 0 && extracted == (count > 0));
    for (int i = 0; i < count; ++i) {
        const std::string path = upgrader.Extracted(i);
        KX_FUZZ_CHECK(path.compare(0, work.out.size() + 1, work.out + "/") == 0 &&
                      path.find("/../") == std::string::npos);
        struct stat st;
        KX_FUZZ_CHECK(::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        KX_FUZZ_CHECK((st.st_mode & 07777) == 0644 || (st.st_mode & 07777) == 0755);
    }
    KX_FUZZ_CHECK(HoldsNoLink(work.out, 0));
    const std::vector<std::string> beside = Names(work.home);
    KX_FUZZ_CHECK(beside.empty() || (beside.size() == 1 && beside[0] == "out"));
    RemoveTree(work.home);
    return 0;
}
