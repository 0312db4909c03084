// The gallery as the real factory builds it: every control its
// description names is on the frame, of the class the description gives.
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
// Buttons, states box, toolbar, pickers and edit text.
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "uitoolkit/GalleryFixture.h"

#include <functional>
#include <map>

namespace {

using namespace UIKit;
using kxtest::GalleryGuiTest;

template <class T>
std::function<bool(wxWindow*)> Is()
{
    return [](wxWindow* w) { return dynamic_cast<T*>(w) != nullptr; };
}

// Each class of the gallery and the control class its generator builds.
const std::map<std::wstring, std::function<bool(wxWindow*)>>& Classes()
{
    static const std::map<std::wstring, std::function<bool(wxWindow*)>> classes = {
        // Base controls, images, progress and static text.
        {L"UIKit::PanelCtrl", Is<PanelCtrl>()},
        {L"UIKit::StaticTextCtrl", Is<StaticTextCtrl>()},
        {L"UIKit::ProgressBarCtrl", Is<ProgressBarCtrl>()},
        {L"UIKit::AnimatedCtrl", Is<AnimatedCtrl>()},
        // Buttons, states box, toolbar, pickers and edit text.
        {L"UIKit::ButtonCtrl", Is<ButtonCtrl>()},
        {L"UIKit::StatesBoxCtrl", Is<StatesBoxCtrl>()},
        {L"UIKit::ToolBar", Is<ToolBar>()},
        {L"UIKit::MonthPickerCtrl", Is<MonthPickerCtrl>()},
        {L"UIKit::NumericUpDownCtrl", Is<NumericUpDownCtrl>()},
        {L"UIKit::EditTextCtrl", Is<EditTextCtrl>()},
    };
    return classes;
}

void CheckBuilt(wxWindow* frame, const BaseCtrlDescriptorPtr& descriptor, int& count)
{
    for (const BaseCtrlDescriptorPtr& child : descriptor->m_controls) {
        ++count;
        const std::wstring cls = child->m_class;
        wxWindow* window = wxWindow::FindWindowByName(wxString(child->m_name.c_str()), frame);
        ASSERT_NE(nullptr, window) << Toolkit::UTF8::ToUTF8(child->m_name) << " was not built";
        auto is = Classes().find(cls);
        ASSERT_NE(Classes().end(), is) << Toolkit::UTF8::ToUTF8(cls) << ": add the class to this table";
        EXPECT_TRUE(is->second(window)) << Toolkit::UTF8::ToUTF8(child->m_name) << " is no " << wxString(cls);
        EXPECT_EQ(child->m_bounds, window->GetRect()) << Toolkit::UTF8::ToUTF8(child->m_name);
        CheckBuilt(frame, child, count);
    }
}

TEST_F(GalleryGuiTest, EveryControlIsBuiltByTheFactory)
{
    int count = 0;
    CheckBuilt(m_pFrame, m_pFrame->GetDescriptor(), count);
    EXPECT_GE(count, 16);
    EXPECT_EQ(wxSize(480, 360), m_pFrame->GetClientSize());
    // Centred on the 1024 x 768 screen.
    EXPECT_EQ(wxPoint((1024 - 480) / 2, (768 - 360) / 2), m_pFrame->GetScreenPosition());
}

} // namespace
