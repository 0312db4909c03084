// The typed readers over a description file, the element handles and the
// padding value.
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/xml/xml_tree.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

using UIKit::XMLLoader;
using UIKit::XMLNode;

namespace {

const char* const c_description =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Dashboard Title=\"main\" empty=\"\" flag=\"yes\" Flag2=\"Yes\" num=\" -12px\" word=\"abc\">\n"
    "  Dashboard text\n"
    "  <Control class=\"Panel\" name=\"top\" id=\"ID_CHECKBOX\">\n"
    "    <Size value=\"10, 20\" />\n"
    "    <Control class=\"Text\" name=\"inner\" label=\"caf\xc3\xa9\" />\n"
    "  </Control>\n"
    "  <control class=\"Button\" name=\"\" id=\"ID_CHECKBOX_LICENCE\" />\n"
    "  <Geometry colour=\"255,0,0,255\" wrap=\"256;0;0;255\" three=\"1,2,3\" size=\"10;;20\" one=\"7\"\n"
    "            rect=\"1,2,3,4,5\" point=\"-3, 9\" pad=\"1,2,3,4\" short=\"1,2,3\" blanks=\"5, ,6\" big=\"70000,0,0,0\" />\n"
    "  <Note><![CDATA[abc]]></Note>\n"
    "</Dashboard>\n";

class XMLLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::WriteFile(dir.File("d.xml"), c_description);
        ASSERT_TRUE(loader.LoadFromFile(dir.WFile("d.xml")));
    }

    kxtest::TempDir dir;
    XMLLoader loader;
};

} // namespace

TEST_F(XMLLoaderTest, StringsFromAttributesAndText)
{
    EXPECT_EQ(L"Dashboard text\n  ", loader.ReadString("", ""));
    EXPECT_EQ(L"main", loader.ReadString("", "title"));
    EXPECT_EQ(L"", loader.ReadString("", "empty"));
    EXPECT_EQ(L"", loader.ReadString("", "missing"));
    EXPECT_EQ(L"", loader.ReadString("Missing", ""));
    EXPECT_EQ(L"caf\u00e9", loader.ReadString("Control/Control", "LABEL"));
    EXPECT_EQ(L"10, 20", loader.ReadString("control/size", "value"));
    EXPECT_EQ(L"abc", loader.ReadString("Note", ""));
    // Without an appearance, a label shows as written.
    EXPECT_EQ(L"main", loader.ReadLabel("", "Title"));
    EXPECT_FALSE(loader.ReadImage("", "missing").IsOk());
}

TEST_F(XMLLoaderTest, FlagsAndIntegers)
{
    EXPECT_TRUE(loader.ReadBool("", "flag", false));
    EXPECT_FALSE(loader.ReadBool("", "flag2", true));
    EXPECT_TRUE(loader.ReadBool("", "missing", true));
    EXPECT_FALSE(loader.ReadBool("", "empty", false));
    EXPECT_EQ(-12, loader.ReadInt("", "num", 5));
    EXPECT_EQ(0, loader.ReadInt("", "word", 5));
    EXPECT_EQ(5, loader.ReadInt("", "empty", 5));
    EXPECT_EQ(5, loader.ReadInt("", "missing", 5));
}

TEST_F(XMLLoaderTest, WindowIdentifiers)
{
    EXPECT_EQ(8048, loader.ReadId("Control", "id"));
    EXPECT_EQ(-1, loader.ReadId("", "missing"));
    struct Case
    {
        const wchar_t* text;
        int id;
    } cases[] = {
        {L"ID_CHECKBOX_LICENCE", 8049}, {L"ID_FRAME_CLOSE", 5201}, {L"ID_FRAME_MINIMIZE", 5205},
        {L"ID_FRAME_MAXIMIZE", 5204},   {L"ID_OK", 8020},          {L"id_ok", -1},
        {L"8020", -1},                  {L"ID_ALL", 8060},         {L"PIdBrowser", 0},
        {L"PIDSms", 4},                 {L"PIdSms", -1},           {L"PIdCommonCtrls", 16},
        {L"PIdDeviceUnlock", 11},       {L"ID_REFRESH", 8040},     {L"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, XMLLoader::IdFromName(c.text)) << c.text;
}

TEST_F(XMLLoaderTest, NumberLists)
{
    EXPECT_EQ(wxColour(255, 0, 0, 255), loader.ReadColor("Geometry", "colour"));
    EXPECT_EQ(wxColour(0, 0, 0, 255), loader.ReadColor("Geometry", "wrap"));
    EXPECT_FALSE(loader.ReadColor("Geometry", "three").IsOk());
    EXPECT_FALSE(loader.ReadColor("Geometry", "missing").IsOk());

    EXPECT_EQ(wxSize(10, 20), loader.ReadSize("Geometry", "size"));
    EXPECT_EQ(wxSize(10, 20), loader.ReadSize("Control/Size", "value"));
    EXPECT_EQ(wxSize(0, 0), loader.ReadSize("Geometry", "one"));
    EXPECT_EQ(wxSize(5, 0), loader.ReadSize("Geometry", "blanks")); // an item of blanks reads 0
    EXPECT_EQ(wxPoint(-3, 9), loader.ReadPoint("Geometry", "point"));
    EXPECT_EQ(wxPoint(0, 0), loader.ReadPoint("Geometry", "one"));
    EXPECT_EQ(wxRect(1, 2, 3, 4), loader.ReadRect("Geometry", "rect"));
    EXPECT_EQ(wxRect(0, 0, 0, 0), loader.ReadRect("Geometry", "three"));
}

TEST_F(XMLLoaderTest, PaddingsNeverChangeTheSharedEmptyOne)
{
    Toolkit::smart_ptr<UIKit::Padding> p = loader.ReadPadding("Geometry", "pad");
    EXPECT_EQ(1, p->m_left);
    EXPECT_EQ(2, p->m_top);
    EXPECT_EQ(3, p->m_right);
    EXPECT_EQ(4, p->m_bottom);
    Toolkit::smart_ptr<UIKit::Padding> none = loader.ReadPadding("Geometry", "missing");
    Toolkit::smart_ptr<UIKit::Padding> shortList = loader.ReadPadding("Geometry", "short");
    EXPECT_EQ(UIKit::Padding::_EmptyPadding.get(), none.get());
    EXPECT_EQ(none.get(), shortList.get());
    EXPECT_EQ(0, none->m_left + none->m_top + none->m_right + none->m_bottom);
    Toolkit::smart_ptr<UIKit::Padding> big = loader.ReadPadding("Geometry", "big");
    EXPECT_EQ(static_cast<int16_t>(70000 & 0xFFFF), big->m_left);
}

TEST_F(XMLLoaderTest, FindingElements)
{
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes;
    loader.GetNodes(nodes, "");
    ASSERT_EQ(4u, nodes.size());
    EXPECT_EQ(L"Control", nodes[0]->m_elementName);
    EXPECT_EQ(L"Panel", nodes[0]->m_classAttribute);
    EXPECT_EQ(L"top", nodes[0]->m_nameAttribute);
    EXPECT_EQ(L"Note", nodes[3]->m_elementName);

    loader.GetNodes(nodes, "CONTROL");
    ASSERT_EQ(2u, nodes.size());
    EXPECT_EQ(L"control", nodes[1]->m_elementName);
    loader.GetNodes(nodes, "Control/Control");
    ASSERT_EQ(1u, nodes.size());
    EXPECT_EQ(L"inner", nodes[0]->m_nameAttribute);
    loader.GetNodes(nodes, "Nothing");
    EXPECT_TRUE(nodes.empty());

    EXPECT_EQ(L"top", loader.GetNode("Control", "", "")->m_nameAttribute);
    EXPECT_EQ(L"Button", loader.GetNode("Control", "class", "Button")->m_classAttribute);
    EXPECT_TRUE(loader.GetNode("Control", "class", "button").IsNull());
    // An attribute written empty does not qualify.
    EXPECT_EQ(L"top", loader.GetNode("Control", "name", "")->m_nameAttribute);
    EXPECT_TRUE(loader.GetNode("", "", "").IsNull());

    XMLNode absent(nullptr);
    EXPECT_TRUE(absent.m_elementName.empty());
    EXPECT_TRUE(absent.m_classAttribute.empty());
}

TEST_F(XMLLoaderTest, BorrowingLoaderReadsTheSameTreeAndFreesNothing)
{
    {
        XMLLoader inner(loader.GetNode("Control", "", ""));
        EXPECT_TRUE(inner.m_borrowed);
        EXPECT_EQ(L"10, 20", inner.ReadString("Size", "value"));
        EXPECT_EQ(L"Panel", inner.ReadString("", "class"));
    }
    EXPECT_EQ(L"Panel", loader.ReadString("Control", "class"));
    XMLLoader none{Toolkit::smart_ptr<XMLNode>()};
    EXPECT_EQ(nullptr, none.m_pXmlNode);
    EXPECT_EQ(L"", none.ReadString("", ""));
    EXPECT_EQ(3, none.ReadInt("", "x", 3));
    std::vector<Toolkit::smart_ptr<XMLNode>> nodes(2);
    none.GetNodes(nodes, "");
    EXPECT_TRUE(nodes.empty());
}

TEST_F(XMLLoaderTest, TreeIsParsedPieceByPiece)
{
    EXPECT_EQ(0u, node_get_child_count(loader.m_pXmlNode));
    loader.ReadString("Note", "");
    EXPECT_EQ(4u, node_get_child_count(loader.m_pXmlNode));
    _XML_NODE* top = node_get_child_at(loader.m_pXmlNode, 0);
    EXPECT_EQ(0u, node_get_child_count(top)); // not searched yet
}

TEST(XMLLoaderFileTest, MissingEmptyAndNonXmlFiles)
{
    kxtest::TempDir dir;
    XMLLoader missing;
    EXPECT_FALSE(missing.LoadFromFile(dir.WFile("none.xml")));
    EXPECT_EQ(nullptr, missing.m_pXmlNode);

    kxtest::WriteFile(dir.File("empty.xml"), "");
    XMLLoader empty;
    EXPECT_FALSE(empty.LoadFromFile(dir.WFile("empty.xml")));
    EXPECT_EQ(nullptr, empty.m_pXmlNode);

    kxtest::Log().Clear();
    kxtest::WriteFile(dir.File("plain.xml"), "just text");
    XMLLoader plain;
    EXPECT_TRUE(plain.LoadFromFile(dir.WFile("plain.xml")));
    EXPECT_EQ(L"", plain.ReadString("", ""));
    EXPECT_TRUE(kxtest::Log().Contains(L"plain.xml"));

    XMLLoader loader;
    EXPECT_FALSE(loader.LoadFromAppearance(L"dashboard")); // no appearance pack in use
}

TEST(XMLLoaderFileTest, BrokenDescriptionIsLoggedWithItsNameAndReadAsFarAsItGoes)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("broken.xml"), "<Dashboard a=\"1\"><Control class=\"Panel\"><Size value=\"1,2\"");
    kxtest::Log().Clear();
    XMLLoader loader;
    ASSERT_TRUE(loader.LoadFromFile(dir.WFile("broken.xml")));
    EXPECT_TRUE(kxtest::Log().Contains(L"broken.xml")) << kxtest::Log().Text();
    EXPECT_EQ(1, loader.ReadInt("", "a", 0));
    EXPECT_EQ(L"Panel", loader.ReadString("Control", "class"));
    EXPECT_EQ(L"1,2", loader.ReadString("Control/Size", "value"));

    kxtest::Log().Clear();
    kxtest::WriteFile(dir.File("good.xml"), c_description);
    XMLLoader good;
    ASSERT_TRUE(good.LoadFromFile(dir.WFile("good.xml")));
    EXPECT_FALSE(kxtest::Log().Contains(L"good.xml")) << kxtest::Log().Text();
}

TEST(XMLLoaderFileTest, CdataIsReadWithinItsLength)
{
    // A CDATA value of a tree built in code: read as a string it must stop at
    // its stored length.
    _XML_NODE* root = nullptr;
    node_create(&root, "r");
    _XML_NODE* c = node_append_child(root, "c");
    const char bytes[] = {'a', 'b', 'c', 'd', 'e'};
    node_set_cdata_value(c, bytes, 3);
    XMLLoader loader{Toolkit::smart_ptr<XMLNode>(new XMLNode(root))};
    EXPECT_EQ(L"abc", loader.ReadString("c", ""));
    node_destroy(&root);
}
