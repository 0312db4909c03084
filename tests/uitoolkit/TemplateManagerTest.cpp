// Control templates: registration by class name, lookups, and controls
// made from a template name.
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "support/WxGui.h"

#include <wx/frame.h>
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

class OtherCtrl : public Control
{
};

const char* c_strGroup = "<Templates>"
                         "<Control class=\"Row\" name=\"first\"><Control class=\"Row\" name=\"inner\"/></Control>"
                         "<Control class=\"Row\" name=\"second\"/>"
                         "<Control class=\"Unknown\"/>"
                         "<Control name=\"noclass\"/>"
                         "<Other class=\"Panel\"/>"
                         "<Control class=\"Panel\" id=\"ID_HOME\"/>"
                         "<Control class=\"row\"/>"
                         "</Templates>";

TEST(TemplateManagerTest, RegistersByClassTheFirstStays)
{
    kxtest::DescriptorFixture f;
    f.Register<BaseCtrlDescriptor>(L"Row");
    f.Register<BaseCtrlDescriptor>(L"row");
    f.Register<PanelCtrlDescriptor>(L"Panel");
    kxtest::Xml xml(c_strGroup);
    kxtest::Log().Clear();
    f.Templates().Load(xml.Root());
    EXPECT_EQ(3u, f.Templates().GetTemplates().size());
    EXPECT_TRUE(kxtest::Log().Contains(L"Template KEY[Row] already exists in the templates map"));
    EXPECT_EQ(1u, kxtest::Log().Lines().size()) << kxtest::Log().Text();

    BaseCtrlDescriptorPtr row = f.Templates().Get(L"Row");
    ASSERT_TRUE(row);
    EXPECT_EQ(L"first", row->m_name);
    EXPECT_TRUE(row->GetControl(L"inner")) << "nested controls belong to their template";
    EXPECT_EQ(row.get(), f.Templates().Get(L"Row").get()) << "handed out shared";
    EXPECT_NE(row.get(), f.Templates().Get(L"row").get());

    kxtest::Log().Clear();
    EXPECT_FALSE(f.Templates().Get(L"Nothing"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Template KEY[Nothing] does not exist in the templates map"));

    kxtest::Log().Clear();
    f.Templates().Load(xml.Root());
    EXPECT_EQ(3u, f.Templates().GetTemplates().size());
    EXPECT_EQ(4u, kxtest::Log().Lines().size()) << "one warning per template of the group";
    EXPECT_EQ(row.get(), f.Templates().Get(L"Row").get());
}

TEST(TemplateManagerGuiTest, ControlsOfARequestedType)
{
    KX_REQUIRE_GUI();
    kxtest::DescriptorFixture f;
    f.Register<PanelCtrlDescriptor>(L"Panel");
    kxtest::Xml xml(c_strGroup);
    f.Templates().Load(xml.Root());
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, wxT("parent"));

    Control* control = f.Factory().CreateControl<Control>(L"Panel", parent, -1);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(8003, control->GetId()) << "-1 takes the descriptor's identifier";
    EXPECT_EQ(parent, control->GetParent());
    EXPECT_EQ(nullptr, f.Factory().CreateControl<OtherCtrl>(L"Panel", parent, 5)) << "not of the requested type";

    kxtest::Log().Clear();
    EXPECT_EQ(nullptr, f.Factory().CreateControl<Control>(L"Missing", parent, -1));
    EXPECT_TRUE(kxtest::Log().Contains(L"Template KEY[Missing] does not exist in the templates map"));
    EXPECT_TRUE(kxtest::Log().Contains(L" => Missing Interface Descriptor 'Missing' !"));
    delete parent; // no event loop runs to destroy it later
}

} // namespace
