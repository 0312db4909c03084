// The device-aware button: built by the factory, enabled only while its
// feature flag allows, re-evaluated after the device controller's found,
// lost and updated events (not after information), and gone from the
// controller's dispatcher with its window.
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/generators/DeviceEventsButtonCtrlGenerator.h"
#include "support/SingletonScope.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <wx/frame.h>

namespace {

using namespace UIKit;

// What a plug-in's button does: the flag from what the device offers.
class OffersButton : public DeviceEventsButtonCtrl
{
public:
    // Keeps a reference, so a test changes what the next evaluation sees by writing to its own
    // local; that local must outlive the button's last evaluation.
    OffersButton(wxWindow* parent, bool& offers) : DeviceEventsButtonCtrl(parent, -1, wxRect(0, 0, 40, 20)), m_Offers(offers)
    {
    }
    void OnEnableWithDeviceFeatures(wxCommandEvent& event) override
    {
        ++evaluations;
        // The flag has to be set before Enable, because Enable(true) leaves the button disabled
        // while the flag is false.
        m_bFeatureFlag = m_Offers;
        Enable(m_bFeatureFlag);
    }
    int evaluations = 0;

private:
    bool& m_Offers;
};

class DeviceEventsButtonGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_Sample.reset(new kxtest::SampleGui);
        // As a plug-in registers it.
        m_Sample->Factory().AddGenerator(L"UIKit::DeviceEventsButtonCtrl",
                                         CtrlFactoryGeneratorPtr(new DeviceEventsButtonCtrlGenerator));
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "device button", wxPoint(10, 10), wxSize(200, 100));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        // Still null if SetUp ended before creating the frame. Destroying a top-level window is
        // deferred, so Settle runs next to let the frame and its buttons go while the sample GUI
        // still exists.
        if (m_pFrame)
            m_pFrame->Destroy();
        kxtest::Settle();
        m_Sample.reset();
    }
    // Settles after dispatching, so a test can check the button's state as soon as this returns.
    void Post(wxEventType type, unsigned long long id = 7)
    {
        UIKit::DeviceEvent event(type, id);
        m_Controller->DispatchEvent(event);
        kxtest::Settle();
    }

    // Declared first and so destroyed last, after the sample GUI.
    kxtest::SingletonScope<DCControler> m_Controller{new DCControler};
    std::unique_ptr<kxtest::SampleGui> m_Sample;
    wxFrame* m_pFrame = nullptr;
};

TEST_F(DeviceEventsButtonGuiTest, PlainButtonStaysDisabled)
{
    auto* button = kxtest::Build<DeviceEventsButtonCtrl>(
        "<Control class=\"UIKit::DeviceEventsButtonCtrl\" name=\"Thumb\" bounds=\"10,10,40,20\">"
        "<Enabled>gallery/button_enabled.png</Enabled></Control>",
        m_pFrame);
    ASSERT_TRUE(button) << "the factory builds the class";
    kxtest::Settle();
    EXPECT_FALSE(button->IsEnabled()) << "after LoadDescriptor's evaluation";
    Post(DCControler::EVT_DEVICE_FOUND);
    EXPECT_FALSE(button->IsEnabled());
    button->Enable(true);
    EXPECT_FALSE(button->IsEnabled()) << "no feature flag, no enabling";
}

TEST_F(DeviceEventsButtonGuiTest, FollowsTheSelectedDeviceThroughItsEvents)
{
    bool offers = true;
    // The parent frame owns the button and deletes it with its children, so the test needs no
    // delete.
    OffersButton* button = new OffersButton(m_pFrame, offers);
    button->LoadDescriptor(kxtest::Describe("<Control class=\"UIKit::DeviceEventsButtonCtrl\" name=\"B\" bounds=\"0,0,40,20\"/>"));
    kxtest::Settle();
    EXPECT_EQ(1, button->evaluations);
    EXPECT_TRUE(button->IsEnabled());

    offers = false;
    // The offer is already false here, so a wrongly triggered evaluation would show both in the
    // count and as a disabled button.
    Post(DCControler::EVT_DEVICE_INFO);
    EXPECT_EQ(1, button->evaluations) << "information alone is no reason";
    EXPECT_TRUE(button->IsEnabled());
    Post(DCControler::EVT_DEVICE_LOST, 0);
    EXPECT_EQ(2, button->evaluations);
    EXPECT_FALSE(button->IsEnabled());

    offers = true;
    Post(DCControler::EVT_DEVICE_UPDATED);
    EXPECT_TRUE(button->IsEnabled());
    button->Enable(false);
    EXPECT_FALSE(button->IsEnabled()) << "Enable(false) always disables";
    // The fourth evaluation: load 1, lost 2, updated 3, found 4. Enable(false) in between adds
    // none.
    Post(DCControler::EVT_DEVICE_FOUND);
    EXPECT_EQ(4, button->evaluations);

    // Destroyed: the controller posts to it no more.
    button->Destroy();
    // The button pointer is dangling by now, so nothing is read through it; the check is that
    // dispatching completes without reaching the deleted button.
    Post(DCControler::EVT_DEVICE_FOUND);
}

} // namespace
