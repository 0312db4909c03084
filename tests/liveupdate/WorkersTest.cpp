// The check queue, the automatic check timer and the settings, the plug-in
// manager with the real loader, and the firmware base's package helpers.
#include "LiveUpdateWorld.h"

#include "liveupdate/CheckUpdatesThread.h"
#include "liveupdate/LiveUpdatePluginManager.h"
#include "liveupdate/Plugin.h"
#include "liveupdate/UpdatesManagerThread.h"
#include "support/Wait.h"
#include "toolkit/system/PrivateFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace LiveUpdateLib;
using lutest::LiveUpdateWorld;

class TypeRecorder : public UpdatesManagerEvent, public kxtest::Recorder<int>
{
public:
    void OnUpdatesManagerEvent(CheckUpdateType type) override { Add(type); }
};

class RequestRecorder : public LiveUpdateEvent, public kxtest::Recorder<int>
{
public:
    void OnCheckUpdateRequested() override { Add(1); }
};

TEST(CheckQueueTest, OneCheckAtATimeInOrderAndATypeAskedWhileItRunsComesOnceMore)
{
    kxtest::SettingScope<Delays> delays(lutest::FastDelays());
    UpdatesManagerThread queue;
    Toolkit::smart_ptr<TypeRecorder, Toolkit::smart_ptr_policy> heard(new TypeRecorder);
    queue.AddListener(UpdatesManagerEventPtr(heard));
    ASSERT_TRUE(queue.Start());
    queue.Add(CHECK_FIRMWARE);
    queue.Add(CHECK_SOFTWARE);
    queue.Add(CHECK_SOFTWARE);
    ASSERT_TRUE(heard->WaitForSize(1));
    EXPECT_EQ(CHECK_FIRMWARE, queue.GetCurrentType());
    // A modem found while the firmware check runs: its check waits behind,
    // once however often it is asked.
    queue.Add(CHECK_FIRMWARE);
    queue.Add(CHECK_FIRMWARE);
    EXPECT_FALSE(heard->WaitForSize(2, std::chrono::milliseconds(300)));
    queue.Resume();
    ASSERT_TRUE(heard->WaitForSize(2));
    queue.Resume();
    ASSERT_TRUE(heard->WaitForSize(3));
    queue.Resume();
    EXPECT_FALSE(heard->WaitForSize(4, std::chrono::milliseconds(300)));
    EXPECT_EQ((std::vector<int>{CHECK_FIRMWARE, CHECK_SOFTWARE, CHECK_FIRMWARE}), heard->All());
    const auto start = std::chrono::steady_clock::now();
    queue.Stop();
    EXPECT_LT(kxtest::ElapsedMs(start), 2000);
}

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override { world.Prefs()->Set("Frequency", 2); }
    void SetNext(int hoursFromNow, bool past)
    {
        Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> when(new Toolkit::DateTime());
        if (past)
            when->Remove(static_cast<unsigned int>(hoursFromNow), 0u, 0u);
        else
            when->Add(static_cast<unsigned int>(hoursFromNow), 0u, 0u);
        Toolkit::Instance<LiveUpdateSettings>()->SetNextDateTime(when);
    }
    Toolkit::DateTime Next()
    {
        Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> next;
        Toolkit::Instance<LiveUpdateSettings>()->GetNextDateTime(next);
        return *next;
    }

    LiveUpdateWorld world;
};

TEST_F(TimerTest, AsksAgainWheneverTheStoredTimeHasPassedAndMovesItOn)
{
    CheckUpdatesThreadPtr timer = CheckUpdatesThread::Create(2);
    Toolkit::smart_ptr<RequestRecorder, Toolkit::smart_ptr_policy> heard(new RequestRecorder);
    timer->AddListener(LiveUpdateEventPtr(heard));
    EXPECT_FALSE(timer->IsChecked());
    ASSERT_TRUE(heard->WaitForSize(1));
    timer->SetChecked(true);
    EXPECT_TRUE(timer->IsChecked());
    Toolkit::DateTime soon;
    soon.Add(1u, 0u, 0u);
    EXPECT_GT(Next(), soon) << "the next check lies one period (2 h) ahead";
    EXPECT_FALSE(heard->WaitForSize(2, std::chrono::milliseconds(300)));

    SetNext(3, true);
    ASSERT_TRUE(heard->WaitForSize(2));
    EXPECT_GT(Next(), soon);
    EXPECT_FALSE(heard->WaitForSize(3, std::chrono::milliseconds(300)));
    timer->Stop(false);
}

TEST_F(TimerTest, StoppedEarlyItAsksNothing)
{
    Delays slow = lutest::FastDelays();
    slow.timerFirstRequestAfter = 10000;
    kxtest::SettingScope<Delays> delays(slow);
    CheckUpdatesThreadPtr timer = CheckUpdatesThread::Create(24);
    Toolkit::smart_ptr<RequestRecorder, Toolkit::smart_ptr_policy> heard(new RequestRecorder);
    timer->AddListener(LiveUpdateEventPtr(heard));
    timer->SetChecked(true);
    timer->Stop(false);
    EXPECT_TRUE(heard->Empty());
    EXPECT_FALSE(timer->IsChecked());
}

TEST_F(TimerTest, SettingsDefaultsUrlsAndFolders)
{
    auto settings = Toolkit::Instance<LiveUpdateSettings>();
    ASSERT_TRUE(settings);
    bool on = false;
    int hours = 0;
    settings->GetUpdateCheckValue(on);
    EXPECT_TRUE(on);
    settings->GetUpdateFrequencyValue(hours);
    EXPECT_EQ(2, hours);
    LiveUpdateMode mode = TestModeWithoutChecking;
    settings->GetDownloadMode(mode);
    EXPECT_EQ(ProductionMode, mode);
    TString<wchar_t> url, name;
    settings->GetSWUrlProduction(url);
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(TString<char>((world.server.Url("q") + "/linux/").c_str())), url);
    settings->GetFWUrlTest(url);
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(TString<char>((world.server.Url("t") + "/fw/linux/").c_str())), url);
    settings->GetFirmwareDescriptorName(name);
    EXPECT_EQ(L"fwdescriptors.xml", std::wstring(name.c_str()));
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(TString<char>((world.DataFolder() + "/fwdownload").c_str())),
              settings->GetDownloadDir(LiveUpdateSettings::FIRMWARE, L""));
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(TString<char>((world.DataFolder() + "/swdownload-X").c_str())),
              settings->GetDownloadDir(static_cast<LiveUpdateSettings::DownloadDir>(7), L"X"));
    // The built-in servers: https, on a host a build without one never
    // reaches.
    const std::wstring builtIn(LiveUpdateSettings::DefaultProductionUrl().c_str());
    EXPECT_EQ(0u, builtIn.find(L"https://"));
    EXPECT_NE(std::wstring::npos, builtIn.find(L"/quorrel/prod/vardo/win/"));
}

TEST_F(TimerTest, ThePluginManagerLoadsUpgradersByFileAndManufacturer)
{
    LiveUpdatePluginManager manager;
    EXPECT_FALSE(manager.GetSWFirstPlugin());
    ASSERT_TRUE(manager.LoadSWUpgrader());
    EXPECT_EQ(1u, manager.GetSWFirstPlugin()->GetId());
    ASSERT_TRUE(manager.LoadSWUpgrader());
    LiveUpdatePluginPtr software = manager.GetSWFirstPlugin();
    EXPECT_EQ(2u, software->GetId());
    EXPECT_EQ(L"Tolvance", std::wstring(software->GetManufacturer().c_str()));
    EXPECT_EQ(0u, software->GetImei());
    EXPECT_EQ(0, software->GetManagmentPortsMode());
    EXPECT_FALSE(software->Start());

    EXPECT_TRUE(manager.LoadFWUpgrader(L"KXTest", 11));
    EXPECT_FALSE(manager.LoadFWUpgrader(L"KXTest", 11));
    EXPECT_TRUE(manager.LoadFWUpgrader(L"KXTest", 12));
    EXPECT_FALSE(manager.LoadFWUpgrader(L"kxtest", 13));
    EXPECT_FALSE(manager.LoadFWUpgrader(L"", 14));
    EXPECT_EQ(1000u, manager.FindFWUpgrader(L"KXTest", 11));
    EXPECT_EQ(1001u, manager.FindFWUpgrader(L"KXTest", 12));
    EXPECT_EQ(1, manager.FindManagmentPortsMode(1000));
    EXPECT_EQ(0, manager.FindManagmentPortsMode(2));
    EXPECT_EQ(0u, manager.UnloadFWUpgrader(L"", 11));
    EXPECT_EQ(1000u, manager.UnloadFWUpgrader(L"KXTest", 11));
    EXPECT_EQ(0u, manager.FindFWUpgrader(L"KXTest", 11));
    EXPECT_EQ(1u, manager.GetFWPlugins().size());
}

// A firmware upgrader's package helpers, for the vendor upgraders' flashes.
class PackageHelpersTest : public TimerTest
{
protected:
    FWPlugin upgrader;
};

TEST_F(PackageHelpersTest, ExtractionStaysInItsFolderSkipsLinksAndMasksModes)
{
    kxtest::TempDir work;
    ASSERT_EQ(0, mkdir(work.File("src").c_str(), 0755));
    ASSERT_EQ(0, mkdir(work.File("src/a").c_str(), 0755));
    kxtest::WriteFile(work.File("src/a/b.bin"), "firmware");
    kxtest::WriteFile(work.File("src/run.sh"), "#!/bin/sh\n");
    chmod(work.File("src/run.sh").c_str(), 04777);
    chmod(work.File("src/a/b.bin").c_str(), 0666);
    ASSERT_EQ(0, symlink("/etc/passwd", work.File("src/link").c_str()));
    ASSERT_EQ(0, kxtest::RunCommand({"sh", "-c", "cd " + work.File("src") + " && zip -qry ../p.zip a run.sh link"}));
    TString<wchar_t> folder;
    ASSERT_TRUE(upgrader.GetUniqueTempFolder(L"KXTest-", folder));
    struct stat st;
    const std::string out = Toolkit::UTF8::ToUTF8(folder).c_str();
    ASSERT_EQ(0, lstat(out.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
    int count = 0;
    ASSERT_TRUE(upgrader.ExtractZipFileIntoDirectory(true, Toolkit::UTF8::ToUNICODE(TString<char>(work.File("p.zip").c_str())),
                                                     folder, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ("firmware", kxtest::ReadFile(out + "/a/b.bin"));
    ASSERT_EQ(0, lstat((out + "/run.sh").c_str(), &st));
    EXPECT_EQ(0755u, st.st_mode & 07777);
    ASSERT_EQ(0, lstat((out + "/a/b.bin").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 07777);
    EXPECT_NE(0, lstat((out + "/link").c_str(), &st)) << "a link entry is skipped";

    // Removal spares the named file at every depth and follows no link.
    ASSERT_EQ(0, symlink(work.Path().c_str(), (out + "/outside").c_str()));
    kxtest::WriteFile(out + "/a/FOTA.TXT", "tag");
    EXPECT_TRUE(upgrader.RemoveSubDirectory(folder, TString<wchar_t>(L"fota.txt")));
    EXPECT_EQ((std::vector<std::string>{"a"}), kxtest::ListFolder(out));
    EXPECT_EQ((std::vector<std::string>{"FOTA.TXT"}), kxtest::ListFolder(out + "/a"));
    EXPECT_EQ("firmware", kxtest::ReadFile(work.File("src/a/b.bin")));
    upgrader.RemoveSubDirectory(folder, TString<wchar_t>());
    EXPECT_TRUE(upgrader.RemoveDirectory(folder));
    EXPECT_NE(0, lstat(out.c_str(), &st));
    EXPECT_EQ(0ULL, upgrader.GetFileSize(L"/nonexistent/file"));
}

TEST_F(PackageHelpersTest, AnArchiveOverItsBoundsOrWithUnsafeNamesExtractsNothingOutside)
{
    kxtest::TempDir work;
    // A name climbing out of the folder, written by python3's zipfile.
    ASSERT_EQ(0, kxtest::RunCommand({"/usr/bin/python3", "-c",
                                     "import zipfile,sys\n"
                                     "with zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                                     " z.writestr('../escaped.bin','x')\n z.writestr('ok.bin','y')\n"
                                     "with zipfile.ZipFile(sys.argv[2],'w') as z:\n"
                                     " [z.writestr('f%d'%i,'') for i in range(4097)]\n",
                                     work.File("climb.zip"), work.File("many.zip")}));
    ASSERT_EQ(0, mkdir(work.File("out").c_str(), 0700));
    const std::wstring out = Toolkit::UTF8::ToUNICODE(TString<char>(work.File("out").c_str())).c_str();
    int count = 0;
    EXPECT_TRUE(upgrader.ExtractZipFileIntoDirectory(false, Toolkit::UTF8::ToUNICODE(TString<char>(work.File("climb.zip").c_str())),
                                                     out, count));
    EXPECT_EQ(1, count);
    struct stat st;
    EXPECT_NE(0, lstat(work.File("escaped.bin").c_str(), &st));
    EXPECT_FALSE(upgrader.ExtractZipFileIntoDirectory(true, Toolkit::UTF8::ToUNICODE(TString<char>(work.File("many.zip").c_str())),
                                                      out, count));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(kxtest::ListFolder(work.File("out")).empty());
    EXPECT_FALSE(upgrader.LoadFirmwareUpgraderComponent(L"Missing.plugin"));
    EXPECT_FALSE(upgrader.LoadFirmwareUpgraderComponent(L"../lib/x.so"));
}

TEST_F(PackageHelpersTest, AFreshFirmwareBaseAndItsIdentifiers)
{
    unsigned long long a = 1, b = 1, c = 1;
    EXPECT_EQ(0u, upgrader.GetId());
    EXPECT_EQ(0, upgrader.GetUIMode());
    EXPECT_EQ(1, upgrader.GetManagmentPortsMode());
    EXPECT_EQ(FAILED, upgrader.GetProgress(a, b, c));
    EXPECT_EQ(0ULL, a + b + c);
    upgrader.AddImei(5);
    upgrader.AddImei(5);
    upgrader.AddImei(6);
    EXPECT_EQ(5ULL, upgrader.GetImei());
    EXPECT_TRUE(upgrader.DeleteImei(5));
    EXPECT_TRUE(upgrader.DeleteImei(9));
    EXPECT_FALSE(upgrader.DeleteImei(6));
    struct Row
    {
        FWPlugin::CompareMethod method;
        const wchar_t* installed;
        const wchar_t* offered;
        int expected;
    };
    const Row rows[] = {
        {FWPlugin::REVISION, L"R1.2", L"1.10", 1},   {FWPlugin::REVISION, L"1.9", L"1.10", 1},
        {FWPlugin::REVISION, L"1.10", L"1.11", -1},  {FWPlugin::IDENTIFIER, L"abc", L"ABC", 0},
        {FWPlugin::TEXT, L"a", L"b", -1},            {FWPlugin::VERSION, L"1.2.3", L"1.2.10", -1},
        {FWPlugin::VERSION, L"", L"1", 0},           {static_cast<FWPlugin::CompareMethod>(9), L"1", L"2", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, upgrader.CompareFWToUpdate(row.method, row.installed, row.offered))
            << row.installed << " " << row.offered;
}

} // namespace
