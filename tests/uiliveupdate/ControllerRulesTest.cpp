// The live update controller's own rules, fed as the library feeds them
// (no library controller: the commands that would reach it do nothing):
// the found lists, the pop-up rule with its 15 seconds on a test clock,
// the installation queue and the mode hot keys, read as a window gets the
// events: queued copies processed on this thread.
#include "EventLog.h"

#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using LiveUpdateLib::LiveUpdateInfos;
using LiveUpdateLib::LiveUpdateInfosPtr;
using UILiveUpdate::UILiveUpdateController;

// A controller on a clock of the test's own, counting its pop-ups.
class ClockedController : public UILiveUpdateController
{
public:
    // Pop-ups the controller asked for so far. QueuePopup below only counts, so the tests read the
    // rule's decision and no window opens.
    int popups = 0;
    // The time the controller sees through Now. It moves only by Advance, so intervals are exact
    // however slow the machine is.
    Toolkit::DateTime now;
    void Advance(unsigned int seconds) { now.Add(0, 0, seconds); }

protected:
    Toolkit::DateTime Now() const override { return now; }
    void QueuePopup() override { ++popups; }
};

// A found record as the library would deliver it. The tests vary only the id and the state; the
// package name is the same for all of them.
LiveUpdateInfosPtr Update(unsigned int id, LiveUpdateLib::UpgradeState state)
{
    LiveUpdateInfosPtr infos(new LiveUpdateInfos);
    infos->m_uPluginId = id;
    infos->m_eUpgradeState = state;
    infos->m_strName = L"pkg.bin";
    return infos;
}

typedef uilutest::EventLog EventLog;

// The order of the members matters: wx is up before the controller and the log are built, and the
// log is destroyed first, while the controller it takes itself off as a listener still exists.
class ControllerRulesTest : public ::testing::Test
{
protected:
    kxtest::WxScope wx;
    ClockedController controller;
    EventLog log{controller};
};

typedef std::vector<std::string> Lines;

TEST_F(ControllerRulesTest, FoundUpdatesAreSortedAndAnnouncedOnce)
{
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_UPGRADE_READY));
    // A null record is ignored: the four calls leave only three status and found pairs in the log.
    controller.OnUpdateFound(LiveUpdateInfosPtr());
    // NONE is reported as "found 0" but enters neither list, and it does not take back the
    // availability set by the records before it.
    controller.OnUpdateFound(Update(0, LiveUpdateLib::NONE));
    EXPECT_EQ(1, controller.popups);
    EXPECT_EQ((Lines{"status", "found 1", "status", "found 3", "status", "found 0"}), log.Take());
    // Both records have id 1 and both are kept: the list does not merge records by id.
    EXPECT_EQ(2u, controller.GetSoftwareUpdates().size());
    EXPECT_TRUE(controller.GetFirmwareUpdates().empty());
    EXPECT_TRUE(controller.IsUpdatesAvailable());

    // A cleared software list found again: announced already.
    controller.OnClearPreviousSoftwareUpdatesFound();
    EXPECT_FALSE(controller.IsUpdatesAvailable());
    // A minute is well past the fifteen seconds, so the count staying at 1 comes from the earlier
    // announcement and not from the interval.
    controller.Advance(60);
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    EXPECT_EQ(1, controller.popups);
    EXPECT_EQ((Lines{"status", "clear sw", "status", "found 1"}), log.Take());
}

TEST_F(ControllerRulesTest, TwoPopupsAreMoreThanFifteenSecondsApart)
{
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    controller.Advance(10);
    controller.OnUpdateFound(Update(1000, LiveUpdateLib::FW_DOWNLOAD_NEW));
    EXPECT_EQ(1, controller.popups) << "firmware 10 s after";
    // The firmware list emptied (a modem removed) and found again later.
    controller.OnPluginRemoved(1000);
    EXPECT_EQ((Lines{"status", "found 1", "status", "found 4", "status", "clear fw", "plugin 1000 1"}), log.Take());
    controller.Advance(6);
    // The clock is at 10 + 6 = 16 s. The find at 10 s showed no pop-up and so must not restart the
    // interval: counted from there, only 6 s would have passed and this one would be held back
    // too.
    controller.OnUpdateFound(Update(1000, LiveUpdateLib::FW_DOWNLOAD_NEW));
    EXPECT_EQ(2, controller.popups) << "firmware 16 s after the first pop-up";
}

TEST_F(ControllerRulesTest, AConnectionErrorClearsAvailabilityButNotTheLists)
{
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    // The error arrives as a found record with state 7. It is passed on to the listeners but not
    // added to the software list, which keeps its one entry.
    controller.OnUpdateFound(Update(2, LiveUpdateLib::UPGRADE_CXN_ERROR));
    EXPECT_FALSE(controller.IsUpdatesAvailable());
    EXPECT_EQ(1u, controller.GetSoftwareUpdates().size());
    EXPECT_EQ((Lines{"status", "found 1", "status", "found 7"}), log.Take());
}

// Whether the server was reached is the answer of the check under way:
// each check's start forgets the one before, so a check that asks nobody
// (an empty record) does not show the last check's error. A modem taken
// away starts no check and keeps it.
TEST_F(ControllerRulesTest, EachCheckForgetsWhetherTheLastOneReachedTheServer)
{
    // Lambdas without captures convert to plain function pointers, so both kinds of check run
    // through the same steps below.
    const struct
    {
        const char* name;
        void (*start)(UILiveUpdateController&);
    } starts[] = {
        {"software check", [](UILiveUpdateController& c) { c.OnClearPreviousSoftwareUpdatesFound(); }},
        {"firmware check", [](UILiveUpdateController& c) { c.OnClearPreviousFirmwareUpdatesFound(); }},
    };
    for (const auto& start : starts) {
        controller.OnUpdateFound(Update(2, LiveUpdateLib::UPGRADE_CXN_ERROR));
        ASSERT_TRUE(controller.IsServerUnreached()) << start.name;
        start.start(controller);
        EXPECT_FALSE(controller.IsServerUnreached()) << start.name;
        controller.OnUpdateFound(Update(0, LiveUpdateLib::NONE));
        EXPECT_FALSE(controller.IsServerUnreached()) << start.name << ": an empty record asked nobody";
        controller.OnUpdateFound(Update(2, LiveUpdateLib::UPGRADE_CXN_ERROR));
        EXPECT_TRUE(controller.IsServerUnreached()) << start.name << ": its own answer counts";
        // Leaves the flag cleared, so the assertion at the top of the next round, and the one
        // after the loop, see an error set anew.
        start.start(controller);
    }
    controller.OnUpdateFound(Update(2, LiveUpdateLib::UPGRADE_CXN_ERROR));
    controller.OnPluginRemoved(1000);
    EXPECT_TRUE(controller.IsServerUnreached()) << "a modem taken away is no check";
}

TEST_F(ControllerRulesTest, TheQueueWarnsForEachReadyItemInTurn)
{
    // An empty selection starts nothing and returns false.
    EXPECT_FALSE(controller.StartUpdateInstallation({}));
    // The pending item is passed over without a warning. The first warning is for id 2, and
    // UpdateInstallation then moves on to the firmware item; with nothing left it returns false
    // and posts no event.
    EXPECT_TRUE(controller.StartUpdateInstallation({Update(1, LiveUpdateLib::SW_DOWNLOAD_PENDING),
                                                    Update(2, LiveUpdateLib::SW_UPGRADE_READY),
                                                    Update(1001, LiveUpdateLib::FW_UPGRADE_READY)}));
    EXPECT_EQ((Lines{"sw warning"}), log.Take());
    EXPECT_TRUE(controller.UpdateInstallation());
    EXPECT_EQ((Lines{"fw warning"}), log.Take());
    EXPECT_FALSE(controller.UpdateInstallation());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ControllerRulesTest, AFinishedFlashGoesOnWithTheQueueThenResets)
{
    controller.OnUpdateFound(Update(1000, LiveUpdateLib::FW_UPGRADE_READY));
    // The queue is what the caller hands in, not the found list: 1001 was never reported as found
    // and still gets its turn.
    ASSERT_TRUE(controller.StartUpdateInstallation(
        {Update(1000, LiveUpdateLib::FW_UPGRADE_READY), Update(1001, LiveUpdateLib::FW_UPGRADE_READY)}));
    // Drops the lines of the find and the first item's warning, so the next Take shows only what
    // the finished flash caused.
    log.Take();
    controller.OnFirmwareUpdateCompleted(true);
    EXPECT_EQ((Lines{"fw warning"}), log.Take());
    // The queue is empty now, so this completion clears both lists and only then reports "fw
    // completed". The one before it just raised the warning for 1001.
    controller.OnFirmwareUpdateCompleted(true);
    EXPECT_EQ((Lines{"status", "clear sw", "status", "clear fw", "fw completed"}), log.Take());
    EXPECT_FALSE(controller.IsFirmwareUpdateRunning());
    EXPECT_TRUE(controller.GetFirmwareUpdates().empty());
}

TEST_F(ControllerRulesTest, ModeHotKeysClearTheListsAndTheAnnouncements)
{
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    log.Take();
    // An unknown key name posts no event and leaves the list alone.
    controller.OnKeyPressed(L"SomethingElse");
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(1u, controller.GetSoftwareUpdates().size());
    controller.OnKeyPressed(L"TestModeWithoutChecking");
    EXPECT_EQ((Lines{"status", "clear sw", "status", "clear fw", "switch"}), log.Take());
    // Announced again at once: the hot key forgot the last pop-up too.
    controller.OnUpdateFound(Update(1, LiveUpdateLib::SW_DOWNLOAD_NEW));
    // The clock has not moved since the first pop-up, so a second one needs both the announcement
    // and the time of the last pop-up forgotten.
    EXPECT_EQ(2, controller.popups);
}

TEST_F(ControllerRulesTest, ListenersGetTheirOwnEventsSharingOneRecord)
{
    EventLog second(controller);
    LiveUpdateLib::DownloadInfosPtr infos(new LiveUpdateLib::DownloadInfos);
    infos->m_uPluginId = 7;
    UILiveUpdate::UIDownloadInfosEvent event(UILiveUpdateController::EVT_DOWNLOAD_INFOS, infos);
    // Clone hands ownership to the caller. The casts below rely on it returning the event's own
    // class; the copies are separate objects, but their record pointer is the same.
    std::unique_ptr<wxEvent> a(event.Clone()), b(event.Clone());
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(infos.get(), static_cast<UILiveUpdate::UIDownloadInfosEvent*>(a.get())->m_pDownloadInfos.get());
    EXPECT_EQ(infos.get(), static_cast<UILiveUpdate::UIDownloadInfosEvent*>(b.get())->m_pDownloadInfos.get());
    UILiveUpdate::UIPluginEvent removed(UILiveUpdateController::EVT_PLUGIN_ACTION, 7, 1);
    std::unique_ptr<wxEvent> copy(removed.Clone());
    auto* plugin = static_cast<UILiveUpdate::UIPluginEvent*>(copy.get());
    EXPECT_EQ(7u, plugin->m_nPluginId);
    EXPECT_EQ(1u, plugin->m_nAction);
    EXPECT_EQ(UILiveUpdateController::EVT_PLUGIN_ACTION, copy->GetEventType());

    controller.OnDownload(infos);
    // A null record adds no line, so each log holds just one. The 9 and 0 in it are the status and
    // byte count of a freshly built DownloadInfos.
    controller.OnDownload(LiveUpdateLib::DownloadInfosPtr());
    EXPECT_EQ((Lines{"download 9 0"}), log.Take());
    // Taking the lines of the first log took nothing from the second: each listener has its own
    // queue of copies.
    EXPECT_EQ((Lines{"download 9 0"}), second.Take());
}

} // namespace
