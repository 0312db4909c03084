// Plug-in and event descriptors.
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

// The id may be written as a name: PIdCommonCtrls reads as 16. LB_TITLE has a text in the
// fixture's strings and is replaced by it, while LB_NEW_KEY has none and comes back as its own
// key.
TEST(PluginDescriptorTest, IdentityIconsAndTexts)
{
    kxtest::DescriptorFixture f;
    kxtest::Xml xml("<Plugin namespace=\"UISample\" name=\"Sample\" id=\"PIdCommonCtrls\">"
                    "<Icon>icon.png</Icon><Title>LB_TITLE</Title><Description>LB_NEW_KEY</Description></Plugin>");
    PluginDescriptor p(xml.Root());
    EXPECT_EQ(L"UISample", p.m_namespace);
    EXPECT_EQ(L"Sample", p.m_name);
    EXPECT_EQ(16, p.m_id);
    EXPECT_EQ(8, p.m_icon.GetWidth());
    EXPECT_FALSE(p.m_iconDisabled.IsOk());
    EXPECT_EQ(L"Title text", p.m_title);
    EXPECT_EQ(L"LB_NEW_KEY", p.m_description);
    EXPECT_TRUE(f.Appearance().IsStrExist(TString<char>("LB_NEW_KEY"))) << "a missing key is added";

    // A missing id gives -1 and not 0, because 0 is an id a plug-in may really carry.
    kxtest::Xml bare("<Plugin id=\"5\"/>");
    PluginDescriptor none(bare.Root());
    EXPECT_EQ(-1, none.m_id);
    EXPECT_TRUE(none.m_title.empty() && none.m_description.empty() && none.m_namespace.empty());
}

TEST(PluginDescriptorTest, EventsAndShortcuts)
{
    kxtest::DescriptorFixture f;
    kxtest::Xml xml("<Events><Event sequence=\"Main\" state=\"Home\" id=\"ID_BACK\">text</Event>"
                    "<Shortcut sequence=\"Main\" state=\"S\" id=\"ID_OK\" transition=\"T\" hotkey=\"  112\"/></Events>");
    // The empty path returns the children of the root in document order, so nodes[0] is the Event
    // and nodes[1] the Shortcut.
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    xml.Loader().GetNodes(nodes, "");
    ASSERT_EQ(2u, nodes.size());
    EventDescriptor e(nodes[0]);
    EXPECT_EQ(L"Main", e.m_sequence);
    EXPECT_EQ(L"Home", e.m_state);
    EXPECT_EQ(8017, e.m_id);
    // Attributes that are not written leave their fields empty, and the element's own content,
    // "text", ends up in neither of them.
    EXPECT_TRUE(e.m_transition.empty() && e.m_hotkey.empty());
    EventDescriptor s(nodes[1]);
    EXPECT_EQ(8020, s.m_id);
    EXPECT_EQ(L"T", s.m_transition);
    EXPECT_EQ(L"  112", s.m_hotkey) << "stored as written";
}

} // namespace
