// The network-mode and selection jobs' decisions and readings, with the
// numbers of real models' tables.
#include "deviceplugins/NetworkReplies.h"

#include "deviceplugins/ReplyTestSupport.h"

#include <gtest/gtest.h>

using namespace Devices;
using kxtest::Fields;

namespace {

// Each call returns its own model, so a test can change or erase table entries without affecting
// another model. A dereferenced temporary such as *NetworkModel() lives until the end of the full
// expression, which is enough for an argument; a model that is edited or used again needs a named
// owner.
std::unique_ptr<InfoSettings> NetworkModel()
{
    return kxtest::InfoModel();
}

} // namespace

TEST(NetworkModeJobTest, ReadsModeReplies)
{
    // The number may be empty, but the ": " is required, so a bare "+CFUN" does not match and
    // yields no mode group.
    const std::string cfun = "\\+CFUN: (?<mode>\\d*)";
    auto limitedAtFourModel = NetworkModel();
    const InfoSettings& limitedAtFour = *limitedAtFourModel;
    // The limited number works as a lower bound, not only as an exact value: with 4 here, a reply
    // of 5 reads as limited. An exact match comes first, so 7 is still flight although it is above
    // 4 too.
    limitedAtFourModel->m_NetworkModes[NetworkModeLimited] = 4;
    limitedAtFourModel->m_NetworkModes[NetworkModeFlight] = 7;
    auto noLimitedModel = NetworkModel();
    const InfoSettings& noLimited = *noLimitedModel;
    // Zero means the model has no limited number. The bound must then be off, otherwise 5 would
    // read as limited instead of NetworkModeNone.
    noLimitedModel->m_NetworkModes[NetworkModeLimited] = 0;
    struct Row
    {
        const char* name;
        const InfoSettings* model;
        std::string line;
        uint32_t result;
        uint32_t mode;
    } rows[] = {
        {"full", &limitedAtFour, "+CFUN: 1", 0, NetworkModeFull},
        {"at or above the limited number", &limitedAtFour, "+CFUN: 5", 0, NetworkModeLimited},
        {"flight above the limited number", &limitedAtFour, "+CFUN: 7", 0, NetworkModeFlight},
        {"no limited number, unknown value", &noLimited, "+CFUN: 5", 0, NetworkModeNone},
        {"no mode group", &noLimited, "+CFUN", 3, 99},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // 99 shows whether the output was written. An unknown number is a successful read that
        // stores NetworkModeNone, while a reply without the group returns 3 and must leave 99 in
        // place.
        uint32_t mode = 99;
        EXPECT_EQ(r.result, ReadNetworkModeReply(*r.model, Fields(cfun, r.line), mode));
        EXPECT_EQ(r.mode, mode);
    }

    // The switch counts the opposite way to the flag: 0 means flight mode is on, 1 means it is
    // off. Only the first number is captured, so "0,1" gives true and "1,1" gives false.
    const std::string rfSwitch = "\\^RFSWITCH: (?<mode>\\d+)";
    bool flight = false;
    EXPECT_TRUE(ReadPersistentFlightModeReply(*NetworkModel(), Fields(rfSwitch, "^RFSWITCH: 0,1"), flight));
    EXPECT_TRUE(flight);
    EXPECT_TRUE(ReadPersistentFlightModeReply(*NetworkModel(), Fields(rfSwitch, "^RFSWITCH: 1,1"), flight));
    EXPECT_FALSE(flight);
    EXPECT_FALSE(ReadPersistentFlightModeReply(*NetworkModel(), Fields(rfSwitch, "^RFSWITCH:"), flight));
}

TEST(NetworkModeJobTest, PlansWhatSettingAModeSends)
{
    // One plan serves all the calls, so a later call must overwrite what an earlier one decided:
    // sendPersistent has to go back to false after the full-mode plan set it. ASSERT_EQ stops the
    // test on a refusal, because the checks after it would read stale values.
    SetModePlan plan;
    EXPECT_EQ(1u, PlanSetMode(*NetworkModel(), NetworkModeNone, true, plan)) << "mode 0 has no number: nothing opened";
    EXPECT_EQ(1u, PlanSetMode(*NetworkModel(), 9, false, plan));

    // With the persistent switch allowed, flight mode needs that command alone, and its number is
    // 0, matching the reading above.
    ASSERT_EQ(0u, PlanSetMode(*NetworkModel(), NetworkModeFlight, true, plan));
    EXPECT_TRUE(plan.sendPersistent);
    EXPECT_TRUE(plan.persistentOnly);
    EXPECT_EQ("0", plan.persistentNumber);

    // Full mode has to send both: persistent number 1 to leave persistent flight mode, then the
    // model's own mode number.
    ASSERT_EQ(0u, PlanSetMode(*NetworkModel(), NetworkModeFull, true, plan));
    EXPECT_TRUE(plan.sendPersistent);
    EXPECT_FALSE(plan.persistentOnly);
    EXPECT_EQ("1", plan.persistentNumber);
    EXPECT_EQ("1", plan.modeNumber);

    // Without the persistent switch, flight mode falls back to the model's ordinary mode number,
    // 4.
    ASSERT_EQ(0u, PlanSetMode(*NetworkModel(), NetworkModeFlight, false, plan));
    EXPECT_FALSE(plan.sendPersistent);
    EXPECT_EQ("4", plan.modeNumber);

    ASSERT_EQ(0u, PlanSetMode(*NetworkModel(), NetworkModeLimited, true, plan));
    EXPECT_FALSE(plan.sendPersistent);
    EXPECT_EQ("5", plan.modeNumber);
}

TEST(SelectionModeJobTest, ReadsSelectionAndAcquisition)
{
    const std::string sysCfg = "\\^SYSCFG: (?<mode>\\d+),(?<acqorder>\\d+)";
    const std::string single = "\\+SELMODE: (?<mode>\\d+)";
    auto sharedModel = NetworkModel();
    const InfoSettings& shared = *sharedModel;
    // Both tables now share numbers. A reply with no acqorder group has its single number looked
    // up in each table, so 13 gives 2G for selection and for acquisition, and 2 gives automatic
    // for both.
    sharedModel->m_NetworkAcquisitionModes = {{NetworkAcquisitionModeAutomatic, 2}, {NetworkAcquisitionMode2G, 13}};
    struct Row
    {
        const char* name;
        // Null selects the unmodified model created before the loop.
        const InfoSettings* model;
        std::string pattern, line;
        uint32_t result, selection, acquisition;
    } rows[] = {
        {"Huawei 3G only", nullptr, sysCfg, "^SYSCFG: 14,2,3FFFFFFF,1,2", 0, NetworkSelectionMode3G, 0},
        {"Huawei automatic, 2G first", nullptr, sysCfg, "^SYSCFG: 2,1,3FFFFFFF,1,2", 0, NetworkSelectionModeAutomatic,
         NetworkAcquisitionMode2G},
        {"unknown numbers leave 0", nullptr, sysCfg, "^SYSCFG: 16,3", 0, 0, 0},
        {"one number for both", &shared, single, "+SELMODE: 13", 0, NetworkSelectionMode2G, NetworkAcquisitionMode2G},
        {"one number, automatic", &shared, single, "+SELMODE: 2", 0, NetworkSelectionModeAutomatic,
         NetworkAcquisitionModeAutomatic},
        {"no mode", nullptr, sysCfg, "^SYSCFG: ", 3, 0, 0},
    };
    const auto model = NetworkModel();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        uint32_t selection = 0, acquisition = 0;
        EXPECT_EQ(r.result, ReadSelectionModeReply(r.model ? *r.model : *model, Fields(r.pattern, r.line), selection,
                                                   acquisition));
        EXPECT_EQ(r.selection, selection);
        EXPECT_EQ(r.acquisition, acquisition);
    }
}

TEST(SelectionModeJobTest, PlansWhatSettingTheSelectionSends)
{
    SelectionPlan plan;
    EXPECT_EQ(1u, PlanSelectionMode(*NetworkModel(), 1, 0, plan)) << "1 has no number: refused, not automatic";
    EXPECT_EQ(1u, PlanSelectionMode(*NetworkModel(), NetworkSelectionMode2G, 5, plan))
        << "acquisition 5 has no number: refused, not automatic";
    ASSERT_EQ(0u, PlanSelectionMode(*NetworkModel(), NetworkSelectionModeAutomatic, NetworkAcquisitionModeAutomatic,
                                    plan));
    EXPECT_EQ("2", plan.selectionNumber);

    // Selection number 2 and acquisition number 1 compete for a single field here. ModeText(false)
    // returns the acquisition number, since sending 2 would lose the 2G preference; ModeText(true)
    // keeps 2 because acquisition has its own place.
    ASSERT_EQ(0u, PlanSelectionMode(*NetworkModel(), NetworkSelectionModeAutomatic, NetworkAcquisitionMode2G, plan));
    EXPECT_EQ("1", plan.ModeText(false)) << "no acqorder placeholder: the acquisition number stands for both";
    EXPECT_EQ("2", plan.ModeText(true));
    EXPECT_EQ("1", plan.acquisitionNumber);

    // The acquisition number replaces only an automatic selection. With an explicit 3G selection
    // the text stays 14, although 2G acquisition was asked for.
    ASSERT_EQ(0u, PlanSelectionMode(*NetworkModel(), NetworkSelectionMode3G, NetworkAcquisitionMode2G, plan));
    EXPECT_EQ("14", plan.ModeText(false));

    ASSERT_EQ(0u, PlanSelectionMode(*NetworkModel(), NetworkSelectionMode2G, NetworkAcquisitionModeAutomatic, plan));
    EXPECT_EQ(uint32_t(NetworkAcquisitionModeAutomatic), plan.acquisition);
    EXPECT_EQ("0", plan.acquisitionNumber);

    // Losing the automatic entry matters only to a request that needs it: 3G is still planned, and
    // the unknown selection 1 is refused as before.
    auto noAutomatic = NetworkModel();
    noAutomatic->m_NetworkSelectionModes.erase(NetworkSelectionModeAutomatic);
    EXPECT_EQ(1u, PlanSelectionMode(*noAutomatic, 1, 0, plan));
    EXPECT_EQ(0u, PlanSelectionMode(*noAutomatic, NetworkSelectionMode3G, 0, plan));
    auto noAcquisition = NetworkModel();
    // The same 3G request with acquisition 0 passed just above; with an empty acquisition table it
    // is refused, so both numbers must be found.
    noAcquisition->m_NetworkAcquisitionModes.clear();
    EXPECT_EQ(1u, PlanSelectionMode(*noAcquisition, NetworkSelectionMode3G, 0, plan));
}
