// Test-only stand-in of the Samsung vendor component
// ("SamsungFirmwareUpdater.plugin"; never installed): the same entry
// points. Check answers KX_TEST_SAMSUNG_CHECK (3 by default); Update sends
// the table's files over the port KX_TEST_FIRMWARE_PORT to the scripted
// modem, calling the progress callback (step 1 while it sends, step 2 with
// the value at the maximum at the end), and answers KX_TEST_SAMSUNG_UPDATE
// (0 by default).
#include "PortUpload.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

int EnvNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// The paths of the table: 20 buffers, 32-bit characters.
std::vector<std::string> Paths(char** table)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        std::string path;
        for (int c = 0; c < 256; ++c) {
            uint32_t ch = 0;
            std::memcpy(&ch, table[i] + c * 4, 4);
            if (ch == 0)
                break;
            path += static_cast<char>(ch < 0x80 ? ch : '?');
        }
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int HeaderVersion()
{
    return EnvNumber("KX_TEST_SAMSUNG_HEADER", 1);
}

extern "C" __attribute__((visibility("default"))) int Check(int, char** table)
{
    return Paths(table).empty() ? 4 : EnvNumber("KX_TEST_SAMSUNG_CHECK", 3);
}

extern "C" __attribute__((visibility("default"))) int Update(int, char** table, void (*progress)(int, int, int, int))
{
    const std::vector<std::string> paths = Paths(table);
    const char* port = std::getenv("KX_TEST_FIRMWARE_PORT");
    standin::Port modem(port ? port : "");
    int done = 0;
    for (const std::string& path : paths) {
        if (!modem.IsOpen() || !modem.Upload(path))
            return 3;
        ++done;
        progress(0, 100, 90 * done / static_cast<int>(paths.size()), 1);
    }
    progress(0, 100, 100, 2);
    return EnvNumber("KX_TEST_SAMSUNG_UPDATE", 0);
}

extern "C" __attribute__((visibility("default"))) int GetStatus()
{
    return 0;
}
