// The subscription panel's rows built by the factory from descriptions
// under a shown dashboard, over the real user settings (preferences
// store): what they show from the store, every change stored at once, the
// other limit left alone, values out of range shown and stored clamped,
// and the warning switches on their own ids only.
#include "comctrls/ComCtrlsGuiFixture.h"

#include "UI/plugins/gsmsettings/LimitItems.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "connection/UserSettings.h"
#include "support/SingletonScope.h"

namespace {

using UIGsmSettings::BillingItem;
using UIGsmSettings::DurationItem;
using UIGsmSettings::VolumeItem;

// Builds the description of one spinner, with its Down button, value field and Up button. The name
// is a parameter because a row holds its spinner under its own name, such as DurationMax or
// BillingPeriod, and the tests look it up by that same name.
std::string Spinner(const std::string& name)
{
    return R"(<Control class="UIKit::NumericUpDownCtrl" name=")" + name + R"(" bounds="100,2,100,24">
      <Control class="UIKit::ButtonCtrl" name="Down" bounds="2,4,16,16" id="ID_DOWN"><Enabled>gallery/arrow_enabled.png</Enabled></Control>
      <Control class="UIKit::EditTextCtrl" name="Value" bounds="20,3,60,18"><Label placement="RIGHT"></Label>
        <Font name="DejaVu Sans" ptsize="9" fore="0,0,0,255"/><Filter>Num</Filter></Control>
      <Control class="UIKit::ButtonCtrl" name="Up" bounds="82,4,16,16" id="ID_UP"><Enabled>gallery/arrow_enabled.png</Enabled></Control>
    </Control>)";
}

// A limit row with its spinner, check box (id) and states box.
std::string LimitRow(const std::string& cls, const std::string& spinner, int checkBoxId)
{
    // The spinner's text is spliced in as the row's first child, so it must be a complete element.
    // The class is given without its namespace, which is added here; the result has to equal a
    // name registered in SetUp. The check box id goes in as a decimal number, unlike the spinner
    // buttons' symbolic ids.
    return R"(<Control class="UIGsmSettings::)" + cls + R"(" name="Row" bounds="0,0,300,28">)" + Spinner(spinner) +
           R"(<Control class="UIKit::ButtonCtrl" name="CheckBox" bounds="210,4,16,16" id=")" +
           std::to_string(checkBoxId) + R"("><Enabled>gallery/arrow_enabled.png</Enabled></Control>
      <Control class="UIKit::StatesBoxCtrl" name="StatesBox" bounds="230,4,60,16"><Label>LB_HOME</Label></Control>
    </Control>)";
}

class LimitItemsGuiTest : public kxtest::ComCtrlsGuiTest
{
protected:
    void SetUp() override
    {
        kxtest::ComCtrlsGuiTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here before anything is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // In place before any row is loaded, since the rows read their first values from this
        // store.
        settings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
        // The factory picks a generator by the class attribute of a description, so these three
        // names must be registered before the first Load.
        factory->AddGenerator(L"UIGsmSettings::DurationItem",
                              UIKit::CtrlFactoryGeneratorPtr(new UIGsmSettings::DurationItemCtrlGenerator));
        factory->AddGenerator(L"UIGsmSettings::VolumeItem",
                              UIKit::CtrlFactoryGeneratorPtr(new UIGsmSettings::VolumeItemCtrlGenerator));
        factory->AddGenerator(L"UIGsmSettings::BillingItem",
                              UIKit::CtrlFactoryGeneratorPtr(new UIGsmSettings::BillingItemCtrlGenerator));
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that returned early, so the factory may be missing
        // here.
        if (auto factory = Toolkit::Instance<UIKit::CtrlFactory>())
            for (const wchar_t* name :
                 {L"UIGsmSettings::DurationItem", L"UIGsmSettings::VolumeItem", L"UIGsmSettings::BillingItem"})
                factory->RemoveGenerator(name);
        kxtest::ComCtrlsGuiTest::TearDown();
        // Released only after the base has torn down its own part, so the settings outlast it.
        settings.reset();
    }
    Connection::UserSettings& Settings() { return **settings; }
    // Volume comes first and duration second, in the order of the store's call: (500, 241) means
    // 500 MB and 241 minutes.
    std::pair<unsigned long long, unsigned long long> Limits()
    {
        unsigned long long volume = 0, duration = 0;
        Settings().GetStatisticsMaximums(volume, duration);
        return {volume, duration};
    }
    // A row loaded, its spinner's reports handled.
    template <class Row>
    Row* Load(const std::string& text)
    {
        Row* row = Make<Row>(text);
        // A value corrected on loading reaches the store only through these reports, so a test may
        // read Limits() right after Load.
        kxtest::Settle();
        return row;
    }
    template <class T>
    static T* Child(wxWindow* row, const wchar_t* name)
    {
        return UIKit::Util::FindControl<T>(row, name, true);
    }
    static void Step(UIKit::NumericUpDownCtrl* spinner, int id)
    {
        // The click is handed straight to the spinner, without a pointer; the id alone decides
        // between up and down. Settling afterwards lets the row hear of the new value and store it
        // before the caller reads the store.
        wxCommandEvent click(wxEVT_BUTTON, id);
        spinner->OnEvent(click);
        kxtest::Settle();
    }
    static void Press(wxWindow* row, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        // ProcessEvent runs the handlers before it returns, so the callers check the store and the
        // controls at once, with no settling.
        row->GetEventHandler()->ProcessEvent(click);
    }

    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> settings;
};

// Nothing stored: 240 minutes, 500 MB, day 1, warnings off. A step stores
// this row's limit and writes the other back as it was.
TEST_F(LimitItemsGuiTest, RowsShowTheStoreAndStoreEachStep)
{
    // All three rows are loaded before the first step, so each one is already showing its values
    // while another row changes the store.
    auto* duration = Load<DurationItem>(LimitRow("DurationItem", "DurationMax", DurationItem::c_nCheckBoxId));
    auto* volume = Load<VolumeItem>(LimitRow("VolumeItem", "VolumeMax", VolumeItem::c_nCheckBoxId));
    // The billing row has a spinner only, with no check box or states box, so LimitRow does not
    // fit it.
    auto* billing = Load<BillingItem>(R"(<Control class="UIGsmSettings::BillingItem" name="Row" bounds="0,0,300,28">)" +
                                      Spinner("BillingPeriod") + "</Control>");
    ASSERT_TRUE(duration && volume && billing);
    auto* durationSpinner = Child<UIKit::NumericUpDownCtrl>(duration, L"DurationMax");
    auto* volumeSpinner = Child<UIKit::NumericUpDownCtrl>(volume, L"VolumeMax");
    auto* daySpinner = Child<UIKit::NumericUpDownCtrl>(billing, L"BillingPeriod");
    ASSERT_TRUE(durationSpinner && volumeSpinner && daySpinner);
    EXPECT_EQ(240, durationSpinner->m_nValue);
    EXPECT_EQ(500, volumeSpinner->m_nValue);
    EXPECT_EQ(1, daySpinner->m_nValue);
    EXPECT_EQ((std::pair<long long, long long>(0, 65535)),
              std::make_pair(durationSpinner->m_nMinimum, durationSpinner->m_nMaximum));
    EXPECT_EQ((std::pair<long long, long long>(1, 31)), std::make_pair(daySpinner->m_nMinimum, daySpinner->m_nMaximum));
    EXPECT_FALSE(Child<UIKit::ButtonCtrl>(duration, L"CheckBox")->IsSelected());
    EXPECT_EQ(UIKit::StatesBoxCtrl::c_nInactive, Child<UIKit::StatesBoxCtrl>(duration, L"StatesBox")->m_state);

    // 240 goes up to 241 while the volume stays at 500.
    Step(durationSpinner, UIKit::NumericUpDownCtrl::c_nUpId);
    EXPECT_EQ((std::pair<unsigned long long, unsigned long long>(500, 241)), Limits());
    // 500 goes down to 499. The duration must still be 241: a volume row writing back the 240 that
    // was stored when it was loaded would undo the previous step.
    Step(volumeSpinner, UIKit::NumericUpDownCtrl::c_nDownId);
    EXPECT_EQ((std::pair<unsigned long long, unsigned long long>(499, 241)), Limits());
    Step(daySpinner, UIKit::NumericUpDownCtrl::c_nUpId);
    EXPECT_EQ(2u, Settings().GetBillingDay());
}

// Stored values out of range are shown and stored clamped once loaded.
TEST_F(LimitItemsGuiTest, OutOfRangeValuesAreClampedAndStored)
{
    // Both limits lie above the maximum of 65535, and the store takes them as they are. Loading
    // one row at a time then shows which row corrected which value.
    Settings().SetStatisticsMaximums(70000, 70000);
    auto* duration = Load<DurationItem>(LimitRow("DurationItem", "DurationMax", DurationItem::c_nCheckBoxId));
    ASSERT_TRUE(duration);
    EXPECT_EQ(65535, Child<UIKit::NumericUpDownCtrl>(duration, L"DurationMax")->m_nValue);
    // Only the duration row exists so far, so 70000 becomes 65535 for the duration, while the
    // volume is written back as 70000 although it is out of range too.
    EXPECT_EQ((std::pair<unsigned long long, unsigned long long>(70000, 65535)), Limits()) << "the volume untouched";
    // Loading the volume row corrects the remaining 70000, and the duration keeps its 65535.
    auto* volume = Load<VolumeItem>(LimitRow("VolumeItem", "VolumeMax", VolumeItem::c_nCheckBoxId));
    ASSERT_TRUE(volume);
    EXPECT_EQ((std::pair<unsigned long long, unsigned long long>(65535, 65535)), Limits());
}

// Each row's warning answers its own id only; the check box and the states
// box (0 on, 1 off) follow every toggle, and so does the store.
TEST_F(LimitItemsGuiTest, WarningsToggleOnTheirOwnIds)
{
    auto* duration = Load<DurationItem>(LimitRow("DurationItem", "DurationMax", DurationItem::c_nCheckBoxId));
    ASSERT_TRUE(duration);
    auto* check = Child<UIKit::ButtonCtrl>(duration, L"CheckBox");
    auto* states = Child<UIKit::StatesBoxCtrl>(duration, L"StatesBox");
    ASSERT_TRUE(check && states);
    // The other row's id is sent to this row on purpose: neither warning may change.
    Press(duration, VolumeItem::c_nCheckBoxId);
    EXPECT_FALSE(Settings().GetWarningOnDurationOverflow());
    EXPECT_FALSE(Settings().GetWarningOnVolumeOverflow()) << "8050 belongs to the volume row";
    // The warning starts off, so the first press turns it on and the second off again. Both
    // directions are checked in the store, the check box and the states box.
    for (bool on : {true, false}) {
        Press(duration, DurationItem::c_nCheckBoxId);
        EXPECT_EQ(on, Settings().GetWarningOnDurationOverflow());
        EXPECT_EQ(on, check->IsSelected());
        EXPECT_EQ(on ? UIKit::StatesBoxCtrl::c_nActive : UIKit::StatesBoxCtrl::c_nInactive, states->m_state);
    }
    // Checked again after both toggles, since the duration row must not have touched the volume
    // warning on the way.
    EXPECT_FALSE(Settings().GetWarningOnVolumeOverflow());
}

} // namespace
