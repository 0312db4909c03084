// The application object as the process-wide access point: one that goes
// takes itself out of it, so nothing reaches an object that is gone.
#include "app/App.h"
#include "support/WxGui.h"

namespace kxtest {
namespace {

TEST(ApplicationObjectTest, OneThatGoesLeavesNoAccessPointBehind)
{
    wxApp* const saved = UIKit::App::m_wxApp;
    UIKit::App::m_wxApp = nullptr;
    {
        SideApp<UITandle::App> app;
        ASSERT_TRUE(app->UIKit::App::OnInit());
        EXPECT_EQ(app.get(), UIKit::App::m_wxApp);
    }
    EXPECT_EQ(nullptr, UIKit::App::m_wxApp);
    UIKit::App::m_wxApp = saved;
}

} // namespace
} // namespace kxtest
