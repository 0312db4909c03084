// The settings bundle, the data bag and the exception of a missing key.
#include "support/DeviceConfigSupport.h"

#include "device/configuration/DeviceConfigException.h"
#include "device/configuration/Parameters.h"

#include <gtest/gtest.h>

using Devices::DeviceConfigException;
using Devices::DeviceSettingsDataBag;
using kxtest::PutNumber;
using kxtest::PutText;

namespace {

// The exception a call throws; fails the test when it throws none.
template <class F>
DeviceConfigException::Ptr Thrown(F f)
{
    try {
        f();
    } catch (DeviceConfigException::Ptr& e) {
        return e;
    }
    ADD_FAILURE() << "no DeviceConfigException";
    return DeviceConfigException::Ptr();
}

TEST(ParametersTest, ListsTheSevenLoadableGroupsInLoadingOrderSharingTheTypedOnes)
{
    Devices::Parameters p;
    const Devices::SettingsList& list = p.GetSettingsList();
    ASSERT_EQ(7u, list.size());
    const int indices[] = {11, 1, 6, 12, 2, 5, 11};
    const Devices::ISettings* groups[] = {&p.GetDeviceSettings(),     &p.GetATCmdSettings(),
                                          &p.GetCommunicationSettings(), &p.GetMessagesSettings(),
                                          &p.GetConnectionSettings(), &p.GetContactsSettings(),
                                          &p.GetInfoSettings()};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(indices[i], list[i].first) << i;
        EXPECT_EQ(groups[i], list[i].second.get()) << i;
        EXPECT_EQ(2, list[i].second.GetRefCount()) << "the list and the typed field share one count";
    }
    EXPECT_TRUE(p.GetFullName().empty());
    EXPECT_TRUE(p.GetManufacturerName().empty());
    EXPECT_TRUE(p.GetModelName().empty());
    // The placeholders exist and are never listed.
    (void)p.GetEventsSettings();
    (void)p.GetTodosSettings();
    (void)p.GetFilesSettings();
    (void)p.GetVoiceCallsSettings();
}

TEST(ParametersTest, GroupsOutliveTheBundleWhileAListEntryHoldsThem)
{
    Devices::ISettingsPtr kept;
    {
        Devices::Parameters p;
        kept = p.GetSettingsList()[2].second;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(1, kept.GetRefCount());
    EXPECT_EQ(3000u, dynamic_cast<Devices::CommunicationSettings&>(*kept).m_uPortAccessTimeout);
}

TEST(DataBagTest, ReadsPresentKeysAndLeavesOutputsOfAbsentOnes)
{
    DeviceSettingsDataBag bag;
    PutText(bag, "Text", "h\xC3\xA9llo");
    PutNumber(bag, "Number", 2);
    PutNumber(bag, "Zero", 0);
    PutNumber(bag, "Minus", -1);

    TString<char> narrow("kept");
    EXPECT_TRUE(bag.TrySetString("Text", narrow));
    EXPECT_EQ("h\xC3\xA9llo", narrow);
    EXPECT_TRUE(bag.TrySetString("Number", narrow)) << "a number entry has an empty text";
    EXPECT_EQ("", narrow);
    narrow = "kept";
    EXPECT_FALSE(bag.TrySetString("text", narrow)) << "keys are case-sensitive";
    EXPECT_EQ("kept", narrow);

    TString<wchar_t> wide(L"kept");
    EXPECT_TRUE(bag.TrySetUString("Text", wide));
    EXPECT_EQ(L"h\u00e9llo", wide) << "UTF-8 decoded to one wide character";
    wide = L"kept";
    EXPECT_FALSE(bag.TrySetUString("Absent", wide));
    EXPECT_EQ(L"kept", wide);

    unsigned int u = 7;
    EXPECT_TRUE(bag.TrySetUint32("Minus", u));
    EXPECT_EQ(4294967295u, u);
    u = 7;
    EXPECT_FALSE(bag.TrySetUint32("Absent", u));
    EXPECT_EQ(7u, u);
    EXPECT_EQ(2u, bag.GetUint32("Number"));

    bool b = false;
    EXPECT_TRUE(bag.TrySetBool("Number", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(bag.TrySetBool("Zero", b));
    EXPECT_FALSE(b);
    b = true;
    EXPECT_FALSE(bag.TrySetBool("Absent", b));
    EXPECT_TRUE(b);

    TString<char> out;
    bag.SetString("Text", out);
    EXPECT_EQ("h\xC3\xA9llo", out);
}

TEST(DataBagTest, MissingMandatoryKeysThrowTheExceptionWithItsExactText)
{
    DeviceSettingsDataBag bag;
    PutNumber(bag, "persistentFlightModeEnabled", 1);

    DeviceConfigException::Ptr e = Thrown([&] { bag.GetUint32("PersistentFlightModeEnabled"); });
    ASSERT_TRUE(e);
    EXPECT_EQ("Get'PersistentFlightModeEnabled' #decType data is not present!", e->GetMessage());
    EXPECT_EQ("sources/device/configuration/DeviceConfig.Exceptions", e->m_File);
    EXPECT_EQ("Throw", e->m_Function);
    EXPECT_FALSE(e->m_Line.empty());

    TString<char> out("kept");
    e = Thrown([&] { bag.SetString("CREG_Q_CMD", out); });
    ASSERT_TRUE(e);
    EXPECT_EQ("Set'CREG_Q_CMD' #decType data is not present!", e->GetMessage());
    EXPECT_EQ("kept", out);
}

} // namespace
