// Test-only stand-in of the Icera vendor updater library
// ("IceraFirmwareUpdater.plugin", and "icerafirmware.plugin" for the
// firmware screen; never installed): the same entry points.
// It chooses the ".bin" files of the list (none with KX_TEST_ICERA_SELECT
// "none"), and its updater sends them over the given port to the scripted
// modem, reporting steps 1 to 4 with their share and 5 with 100 at the
// end (step 0 with KX_TEST_ICERA_FAIL set). With KX_TEST_ICERA_SECONDS it
// spreads its work over that many seconds. Its updater returns 1 once it
// flashed, else a failure code (KX_TEST_ICERA_FAIL's value, 0 when that
// is not a number; 4 when the modem refused an upload), as the firmware
// screen reads it.
#include "PortUpload.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::atomic<int> g_Step(1);
std::atomic<int> g_Value(0);
std::string g_LogPath;

void Log(const std::string& line)
{
    if (g_LogPath.empty())
        return;
    std::ofstream out(g_LogPath, std::ios::app);
    out << line << "\n";
}

} // namespace

extern "C" __attribute__((visibility("default"))) void CheckFirmwareVersion(const char* revision, char* files)
{
    const char* select = std::getenv("KX_TEST_ICERA_SELECT");
    std::string chosen;
    if (!(select && std::strcmp(select, "none") == 0) && revision && *revision)
        for (const std::string& file : standin::Split(files, ';'))
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bin") == 0)
                chosen += (chosen.empty() ? "" : ";") + file;
    std::strcpy(files, chosen.c_str());
}

extern "C" __attribute__((visibility("default"))) int Updater(const char* files, const char* port, int, int, int, int,
                                                               int, int, int)
{
    Log(std::string("flashing ") + files + " over " + port);
    const char* seconds = std::getenv("KX_TEST_ICERA_SECONDS");
    const std::vector<std::string> list = standin::Split(files, ';');
    standin::Port modem(port);
    g_Step = 1;
    g_Value = 0;
    int done = 0;
    for (const std::string& file : list) {
        if (!modem.IsOpen() || !modem.Upload(file)) {
            g_Step = 0;
            return 4;
        }
        ++done;
        g_Step = 2 + (done * 2) / static_cast<int>(list.size());
        g_Value = 90 * done / static_cast<int>(list.size());
    }
    if (seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
        while (std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (const char* fail = std::getenv("KX_TEST_ICERA_FAIL")) {
        g_Step = 0;
        return std::atoi(fail);
    }
    g_Value = 100;
    g_Step = 5;
    return 1;
}

extern "C" __attribute__((visibility("default"))) void Progress(int* step, int* value)
{
    *step = g_Step;
    *value = g_Value;
}

extern "C" __attribute__((visibility("default"))) void VerboseLevel(int) {}

extern "C" __attribute__((visibility("default"))) void UpdaterLogToFile(const char* path)
{
    g_LogPath = path ? path : "";
    Log("log started");
}
