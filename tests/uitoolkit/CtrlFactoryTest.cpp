// The control factory: the registry of generators, descriptors and
// controls through it.
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "support/WxGui.h"

#include <wx/frame.h>
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

// Takes the control factory from its name table up to real windows: first generators are added,
// looked up and removed, then descriptors are made from XML nodes, then controls from descriptors.
// In the last two tests DescriptorFixture supplies the factory and its test generators, and a
// node's class attribute picks the generator by name. A name without a usable generator gives an
// empty pointer or no entry.
TEST(CtrlFactoryTest, Registry)
{
    kxtest::WxScope wx;
    CtrlFactory factory;
    CtrlFactoryGeneratorPtr first(new kxtest::TestGenerator<BaseCtrlDescriptor>);
    CtrlFactoryGeneratorPtr second(new kxtest::TestGenerator<BaseCtrlDescriptor>);
    EXPECT_TRUE(factory.AddGenerator(L"UIKit::PanelCtrl", first));
    EXPECT_FALSE(factory.AddGenerator(L"UIKit::PanelCtrl", second));
    EXPECT_EQ(first.get(), factory.GetGenerator(L"UIKit::PanelCtrl").get());
    // Names are compared with their case, so the lower-case spelling is a free name that can be
    // registered beside the first.
    EXPECT_FALSE(factory.GetGenerator(L"uikit::panelctrl"));
    EXPECT_TRUE(factory.AddGenerator(L"uikit::panelctrl", second));

    EXPECT_FALSE(factory.RemoveGenerator(L"Never"));
    EXPECT_TRUE(factory.RemoveGenerator(L"UIKit::PanelCtrl"));
    EXPECT_FALSE(factory.RemoveGenerator(L"UIKit::PanelCtrl"));

    // GetGenerator answers the same for a blocked name as for an unknown one; the refused second
    // AddGenerator tells them apart.
    EXPECT_TRUE(factory.AddGenerator(L"Blocked", CtrlFactoryGeneratorPtr()));
    EXPECT_FALSE(factory.AddGenerator(L"Blocked", first)) << "an empty registration holds the name";
    EXPECT_FALSE(factory.GetGenerator(L"Blocked"));
}

TEST(CtrlFactoryTest, DescriptorsByClass)
{
    kxtest::DescriptorFixture f;
    f.Register<PanelCtrlDescriptor>(L"Panel");
    f.Factory().AddGenerator(L"Blocked", CtrlFactoryGeneratorPtr());
    kxtest::Xml xml("<D><Control class=\"Panel\" name=\"p\"/><Control class=\"Other\"/><Control/>"
                    "<Control class=\"Blocked\"/></D>");
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    xml.Loader().GetNodes(nodes, "Control");
    ASSERT_EQ(4u, nodes.size());
    // What the setup may have logged must not count in the silence check below.
    kxtest::Log().Clear();
    BaseCtrlDescriptorPtr panel = f.Factory().CreateDescriptor(nodes[0]);
    ASSERT_TRUE(panel.DynamicCast<PanelCtrlDescriptor>());
    EXPECT_EQ(L"p", panel->m_name);
    // Node 1 names an unregistered class, node 2 has no class attribute, node 3 names the blocked
    // one.
    for (size_t i = 1; i < nodes.size(); ++i)
        EXPECT_FALSE(f.Factory().CreateDescriptor(nodes[i])) << i;
    EXPECT_FALSE(f.Factory().CreateDescriptor(Toolkit::smart_ptr<XMLNode>()));
    EXPECT_TRUE(kxtest::Log().Lines().empty()) << "misses are silent";
}

TEST(CtrlFactoryGuiTest, ControlsFromDescriptors)
{
    KX_REQUIRE_GUI();
    kxtest::DescriptorFixture f;
    f.Register<BaseCtrlDescriptor>(L"Box");
    kxtest::Xml xml("<D><Control class=\"Box\" id=\"ID_OK\"/><Control class=\"Gone\"/>"
                    "<Control class=\"Box\" id=\"ID_NO\"/></D>");
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    xml.Loader().GetNodes(nodes, "Control");
    CtrlDescriptorList descriptors;
    // Built directly, as the factory would give no descriptor for "Gone" and the list needs one.
    for (auto& n : nodes)
        descriptors.push_back(BaseCtrlDescriptorPtr(new BaseCtrlDescriptor(n)));
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, wxT("parent"));

    // Five stale entries go in and two come out: the result replaces the old content.
    std::vector<Control*> controls(5, nullptr);
    f.Factory().CreateControls(controls, descriptors, parent, -1);
    ASSERT_EQ(2u, controls.size()) << "the class without generator leaves no entry";
    // With -1 the identifier comes from the descriptor; entry 1 belongs to the third descriptor,
    // as "Gone" was skipped.
    EXPECT_EQ(8020, controls[0]->GetId());
    EXPECT_EQ(8019, controls[1]->GetId());

    Control* explicitId = f.Factory().CreateControl(descriptors[0], parent, 4321);
    ASSERT_NE(nullptr, explicitId);
    EXPECT_EQ(4321, explicitId->GetId());
    EXPECT_EQ(nullptr, f.Factory().CreateControl(BaseCtrlDescriptorPtr(), parent, -1));
    EXPECT_EQ(nullptr, f.Factory().CreateControl(CtrlFactoryGeneratorPtr(), descriptors[0], parent, -1));
    // This descriptor is of class "Gone", yet a control results, because the generator is handed
    // in and no lookup by class is needed.
    EXPECT_NE(nullptr, f.Factory().CreateControl(f.Factory().GetGenerator(L"Box"), descriptors[1], parent, -1));

    f.Factory().CreateControls(controls, CtrlDescriptorList(), parent, -1);
    EXPECT_TRUE(controls.empty());
    // The parent deletes its child controls too, so none of them is freed here.
    delete parent; // no event loop runs to destroy it later
}

} // namespace
