// The UI plug-ins' toolbar buttons: plug-ins with a descriptor id up to 9
// (or none, or one the reader did not know) put theirs before the spacer,
// the others after the last item, in plug-in order and list order; empty
// descriptors are passed over.
#include "app/ShellFixture.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/plugins/Plugin.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "uitoolkit/DescriptorFixture.h"

namespace kxtest {
namespace {

// Starts the shell with a four-item dashboard and hand-made plug-ins, then compares the order of
// the toolbar's item names with a fixed list. The plug-ins go straight into the plug-in manager's
// map, so no plug-in files are loaded for them. Each button is named after its number, which lets
// one list of names show both where a button landed and which plug-in gave it. Files and plug-ins
// have to be in place before ApplicationDidInit, as nothing after it adds buttons.
const char* const c_szDashboard =
    "<Dashboard><Control class=\"UIKit::FrameCtrl\" name=\"MainFrame\" bounds=\"0,0,400,300\">"
    "<Control class=\"UIKit::ToolBar\" name=\"Toolbar\" bounds=\"0,0,400,24\" id=\"ID_TOOLBAR\">"
    "<Control class=\"UIKit::ButtonCtrl\" name=\"First\" bounds=\"0,0,20,20\"/>"
    "<Control class=\"UIKit::ButtonCtrl\" name=\"Spacer\" bounds=\"0,0,20,20\" id=\"ID_SPACER\"/>"
    "<Control class=\"UIKit::ButtonCtrl\" name=\"Last\" bounds=\"0,0,20,20\"/>"
    "</Control>"
    "<Control class=\"UIKit::PanelCtrl\" name=\"Screens\" bounds=\"0,24,400,276\" id=\"ID_CTRLPLACEHOLDER\"/>"
    "</Control></Dashboard>";

// A plug-in with a descriptor id (or no descriptor) and toolbar buttons
// named after the numbers given (0: an empty descriptor).
class ButtonsPlugin : public UIKit::Plugin
{
public:
    ButtonsPlugin(const char* id, std::vector<int> buttons) : UIKit::Plugin(L"Buttons"), m_Buttons(buttons)
    {
        // With a null id, m_pDescriptor stays as the base constructor left it, which is the case
        // of a plug-in without a descriptor. The id goes into the XML unescaped, so it must hold
        // no quotes or markup.
        if (id) {
            Xml root(std::string("<Plugin namespace=\"Test\" name=\"Buttons\" id=\"") + id + "\"/>");
            m_pDescriptor = Toolkit::smart_ptr<UIKit::PluginDescriptor, Toolkit::smart_ptr_policy>(
                new UIKit::PluginDescriptor(root.Root()));
        }
    }
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override
    {
        // Built anew on each call, so callers never share descriptors.
        UIKit::CtrlDescriptorList list;
        for (int id : m_Buttons) {
            if (id == 0) {
                // An empty pointer keeps its place in the list: {9101, 0, 9111} gives three
                // entries, the middle one null.
                list.push_back(UIKit::BaseCtrlDescriptorPtr());
                continue;
            }
            Xml button("<Control class=\"UIKit::ButtonCtrl\" name=\"" + std::to_string(id) +
                       "\" bounds=\"0,0,20,20\"/>");
            list.push_back(UIKit::BaseCtrlDescriptorPtr(new UIKit::ButtonCtrlDescriptor(button.Root())));
        }
        return list;
    }

private:
    std::vector<int> m_Buttons;
};

class ToolbarButtonsGuiTest : public ShellGuiTest
{
};

TEST_F(ToolbarButtonsGuiTest, PluginButtonsAroundTheSpacer)
{
    WriteFile(Pack("dashboard.xml"), c_szDashboard);
    WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n");
    UIKit::PluginManager::Plugins& plugins = Toolkit::Instance<UIKit::PluginManager>()->m_plugins;
    // The null entry sits between two real ones, so stopping at it would lose 9111.
    plugins[L"1a"] = UIKit::PluginPtr(new ButtonsPlugin("PIdUIEula", {9101, 0, 9111}));
    plugins[L"2b"] = UIKit::PluginPtr(new ButtonsPlugin("PIdLiveUpdate", {9102}));
    plugins[L"3c"] = UIKit::PluginPtr(new ButtonsPlugin(nullptr, {9103}));
    plugins[L"4d"] = UIKit::PluginPtr(new ButtonsPlugin("PIdNobodyKnows", {9104}));

    ASSERT_TRUE(m_App->ApplicationDidInit());
    UITandle::Dashboard* dashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
    ASSERT_NE(nullptr, dashboard);
    UIKit::ToolBar* toolbar =
        dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(UITandle::Dashboard::c_nToolBarId));
    ASSERT_NE(nullptr, toolbar);
    std::vector<std::string> names;
    // A null item becomes "null" and fails the comparison below instead of crashing the test.
    for (UIKit::ButtonCtrl* item : toolbar->GetItems())
        names.push_back(item ? item->GetName().ToStdString() : std::string("null"));
    // 9101 and 9111 come from 1a, 9103 from 3c and 9104 from 4d, all ahead of Spacer; only 9102,
    // from 2b, follows Last.
    EXPECT_EQ((std::vector<std::string>{"First", "9101", "9111", "9103", "9104", "Spacer", "Last", "9102"}), names);
}

} // namespace
} // namespace kxtest
