// Target nm_stored: what the NetworkManager plug-in reads from files: the
// package database of its version check (dpkg's "available") and its own
// list of the connections it added ("nmwifi-connections"). The input is
// either file.
// Properties: a version is found only where a "Version: " line with it
// stands; the list holds exactly the input's lines that are uuids in the
// plug-in's own form, and a uuid added or removed is found so by the next
// reader of the file, with the others kept.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "wifi/LinuxNMWifi/OwnedConnections.h"
#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

using namespace LinuxNMWifi;

namespace {

bool IsUuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash != (c == '-') || (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))))
            return false;
    }
    return true;
}

void CheckPackageDatabase(const std::string& input)
{
    for (const char* prefix : {"0.7", "0.8", ""}) {
        std::istringstream in(input);
        if (FirstNetworkManagerRecordHasVersion(in, prefix))
            KX_FUZZ_CHECK(input.compare(0, 9 + std::strlen(prefix), std::string("Version: ") + prefix) == 0 ||
                          input.find(std::string("\nVersion: ") + prefix) != std::string::npos);
    }
}

void CheckOwnedConnections(const std::string& input)
{
    static const kxfuzz::InputFile file("-connections");
    const std::string& path = file.Write(input);
    std::set<TString<char>> expected;
    for (const std::string& line : kxfuzz::Split(input, '\n'))
        if (IsUuid(line))
            expected.insert(line);
    OwnedConnections owned(path);
    KX_FUZZ_CHECK(owned.All() == expected);

    const TString<char> added("0f8fad5b-d9cb-469f-a165-70867728950e");
    owned.Add(added);
    expected.insert(added);
    KX_FUZZ_CHECK(OwnedConnections(path).All() == expected);
    if (!expected.empty()) {
        const TString<char> removed = *expected.begin();
        owned.Remove(removed);
        expected.erase(removed);
        KX_FUZZ_CHECK(OwnedConnections(path).All() == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckPackageDatabase(input);
    CheckOwnedConnections(input);
    return 0;
}
