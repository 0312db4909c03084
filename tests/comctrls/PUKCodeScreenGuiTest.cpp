// The PUK screen on a device's request: its texts, when OK may be pressed,
// the PUK and the new PIN handed to the device controller in that order
// and never logged; and on the user's own request (the request-PUK event)
// no answer to the controller.
#include "CodeScreensFixture.h"

#include "support/LogCapture.h"

namespace {

using kxtest::CodeScreensTest;

const unsigned long long c_uPukDevice = 353270040000001ULL;
const wchar_t* const c_szPukCodeScreen = L"UICommonCtrls::PUKCodeScreen";

class PUKCodeScreenGuiTest : public CodeScreensTest
{
};

TEST_F(PUKCodeScreenGuiTest, DeviceRequestHandsThePukAndTheNewPinToTheController)
{
    Fire(8011, Code(c_uPukDevice, Devices::SimPuk, 10));
    ASSERT_EQ(c_szPukCodeScreen, dashboard->Current());
    EXPECT_EQ(L"PUKCode/UICommonCtrls::PUKCodeState", f->Current());
    EXPECT_EQ(Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPUK"), Label(L"TitleLabel"));
    EXPECT_EQ(Str("LB_ENTER_CODE") + L" " + Str("LB_SIMPUK"), Label(L"PUKLabel"));
    EXPECT_EQ(L"KX-100 modem", Label(L"DeviceLabel"));
    EXPECT_EQ(Str("LB_PINCODE_RETRIESCOUNTS") + L" 10", Label(L"InformationLabel")) << "one blank, as on the PIN screens";

    const struct
    {
        const wchar_t* puk;
        const wchar_t* pin1;
        const wchar_t* pin2;
        bool ok;
    } cases[] = {
        {L"123", L"1111", L"1111", false},       // PUK too short
        {L"1234", L"1111", L"1111", true},       //
        {L"12345678", L"11111", L"1111", false}, // repetition shorter
        {L"12345678", L"1111", L"1112", false},  // repetition differs
        {L"12345678", L"111", L"111", false},    // new PIN too short
        {L"12x34", L"9876", L"9876", true},      // the letter is filtered away
        {L"12345678", L"9876", L"9876", true},
    };
    for (const auto& c : cases) {
        Type(L"PUK", c.puk);
        Type(L"PIN1", c.pin1);
        Type(L"PIN2", c.pin2);
        EXPECT_EQ(c.ok, Usable(c_nOk)) << Field(L"PUK") << " " << Field(L"PIN1") << " " << Field(L"PIN2");
    }
    EXPECT_EQ(L"12345678", Field(L"PUK"));

    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    TString<char> newPin;
    EXPECT_EQ("12345678", controller->GetPUKCode(c_uPukDevice, newPin));
    EXPECT_EQ("9876", newPin);
    EXPECT_EQ(L"PUKCode/UICommonCtrls::PUKCodeState", f->Current()) << "waits for the modem";
    EXPECT_EQ(c_szPukCodeScreen, dashboard->Current());
    EXPECT_FALSE(Screen()->IsEnabled());
    EXPECT_TRUE(dashboard->IsModal());
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* secret : {L"12345678", L"9876"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << "a code in the log";
}

TEST_F(PUKCodeScreenGuiTest, CancelAnswersEmptyCodesAndUnknownCodesSayIt)
{
    Fire(8011, Code(c_uPukDevice, static_cast<Devices::SecurityCode>(0x40000002), 1, true));
    ASSERT_EQ(c_szPukCodeScreen, dashboard->Current());
    EXPECT_EQ(Str("LB_INVALID_CODE") + Str("LB_SIMPUK"), Label(L"TitleLabel"));
    EXPECT_EQ(Str("LB_CODE_REFUSED") + L" " + Str("LB_PINCODE_LASTRETRY"), Said(L"InformationLabel"))
        << "the last code was refused";
    EXPECT_TRUE(Whole(L"InformationLabel"));
    Type(L"PUK", L"12345678");
    ASSERT_TRUE(Press(c_nCancel));
    kxtest::Settle();
    TString<char> newPin = "untouched";
    EXPECT_EQ("", controller->GetPUKCode(c_uPukDevice, newPin)) << "an empty answer is no answer";
    EXPECT_EQ(L"Main/Test::Home", f->Current());
}

// The request-PUK event of the user's own PIN operations: the same screen,
// but nothing is handed to the device controller.
TEST_F(PUKCodeScreenGuiTest, UserRequestNeverAnswersTheController)
{
    Fire(8014, Code(c_uPukDevice, Devices::SimPuk, 0xFFFFFFFF, true));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !Screen()->IsWorkerBusy(); }));
    kxtest::Settle();
    ASSERT_EQ(c_szPukCodeScreen, dashboard->Current());
    EXPECT_EQ(L"RequestPUKCode/UICommonCtrls::RequestPUKCodeState", f->Current());
    // No device to read the count from: the count stays unknown, and no
    // error (it would come back at every return from the error screen).
    EXPECT_EQ(Str("LB_CODE_REFUSED") + L" " + Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS"), Said(L"InformationLabel"));
    EXPECT_EQ(0u, dashboard->Asked(L"UICommonCtrls::ErrorScreen"));
    Type(L"PUK", L"12345678");
    Type(L"PIN1", L"4321");
    Type(L"PIN2", L"4321");
    // No device selected: OK leaves without any device work.
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    TString<char> newPin;
    EXPECT_EQ("", controller->GetPUKCode(c_uPukDevice, newPin));
    EXPECT_EQ(L"Main/Test::Home", f->Current());
}

} // namespace
