// The base control descriptor: common attributes, nested controls and
// templates through the factory, lookups and template copies.
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/xml/xml_tree.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using UIKit::BaseCtrlDescriptor;
using UIKit::BaseCtrlDescriptorPtr;
using UIKit::Drawing::ContentAlignment;

TEST(BaseCtrlDescriptorTest, AnEmptyElementGivesTheDefaults)
{
    kxtest::DescriptorFixture f;
    Toolkit::smart_ptr<BaseCtrlDescriptor> d = f.Read<BaseCtrlDescriptor>("<Control/>");
    EXPECT_TRUE(d->m_class.empty());
    EXPECT_TRUE(d->m_name.empty());
    // -1 stands for no id, and is also the result for an id that is not recognised.
    EXPECT_EQ(-1, d->m_id);
    EXPECT_EQ(wxRect(0, 0, 0, 0), d->m_bounds);
    EXPECT_EQ(wxSize(0, 0), d->m_minSize);
    EXPECT_EQ(wxSize(0, 0), d->m_maxSize);
    EXPECT_TRUE(d->m_visible && d->m_enable && d->m_tab);
    // Colours that are not given stay invalid, so IsOk tells an unset colour from a chosen one.
    EXPECT_FALSE(d->m_backColor.IsOk());
    EXPECT_FALSE(d->m_foreSelectedColor.IsOk());
    EXPECT_FALSE(d->m_hasPadding);
    // An element without a position gives MiddleRight, whereas a descriptor copied from a null
    // pointer gives MiddleLeft, as TemplateCopy shows.
    EXPECT_EQ(ContentAlignment::MiddleRight, d->m_parentPosition);
    EXPECT_TRUE(d->m_controls.empty() && d->m_templates.empty());
}

TEST(BaseCtrlDescriptorTest, CommonAttributes)
{
    kxtest::DescriptorFixture f;
    // The text mixes spellings on purpose: NAME in capitals and a lower-case color element are
    // both accepted, and sizes may be separated by a semicolon or a comma.
    Toolkit::smart_ptr<BaseCtrlDescriptor> d = f.Read<BaseCtrlDescriptor>(
        "<Control class=\"UIKit::PanelCtrl\" NAME=\"main\" bounds=\"1,2,300,40\" id=\"ID_OK\" min_size=\"5;6\" "
        "max_size=\"7,8\" visible=\"true\" enable=\"no\" tab=\"yes\" padding=\"0,0,0,1\">"
        "<color back=\"255,0,0,255\" back_alt=\"0,255,0,255\" fore=\"0,0,255,255\" foreSelected=\"1,2,3\"/>"
        "<Style parent_position=\"BottomCenter\"/></Control>");
    EXPECT_EQ(L"UIKit::PanelCtrl", d->m_class);
    EXPECT_EQ(L"main", d->m_name);
    EXPECT_EQ(wxRect(1, 2, 300, 40), d->m_bounds);
    // The symbolic name ID_OK is turned into its number.
    EXPECT_EQ(8020, d->m_id);
    EXPECT_EQ(wxSize(5, 6), d->m_minSize);
    EXPECT_EQ(wxSize(7, 8), d->m_maxSize);
    EXPECT_FALSE(d->m_visible) << "only \"yes\" is true";
    EXPECT_FALSE(d->m_enable);
    EXPECT_TRUE(d->m_tab);
    // Colours are read as red, green, blue, alpha, and all four numbers are required; "1,2,3"
    // leaves the colour unset.
    EXPECT_EQ(*wxRED, d->m_backColor);
    EXPECT_EQ(wxColour(0, 255, 0, 255), d->m_backAltColor);
    EXPECT_EQ(wxColour(0, 0, 255, 255), d->m_foreColor);
    EXPECT_FALSE(d->m_foreSelectedColor.IsOk()) << "three numbers are no colour";
    // One non-zero side is enough to set the flag, while "0,0,0,0" at the end of this test counts
    // as no padding.
    EXPECT_TRUE(d->m_hasPadding);
    EXPECT_EQ(wxRect(0, 0, 0, 1), d->m_padding);
    EXPECT_EQ(ContentAlignment::BottomCenter, d->m_parentPosition);

    // Ids are accepted by exact name only: the number as text, an unknown name and a lower-case
    // name all give -1.
    for (const char* id : {"id=\"8020\"", "id=\"ID_UNKNOWN\"", "id=\"id_ok\""})
        EXPECT_EQ(-1, f.Read<BaseCtrlDescriptor>(std::string("<Control ") + id + "/>")->m_id) << id;
    EXPECT_FALSE(f.Read<BaseCtrlDescriptor>("<Control padding=\"0,0,0,0\"/>")->m_hasPadding);
}

TEST(BaseCtrlDescriptorTest, ParentPositionNames)
{
    // Each position is a single bit: 1, 2, 4 for the top row, 16, 32, 64 for the middle and 256,
    // 512, 1024 for the bottom. The two fallbacks differ: empty text gives 64 (MiddleRight), but a
    // name that is unknown or in the wrong case gives 16 (MiddleLeft).
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"TopLeft", 1},       {L"TopCenter", 2},      {L"TopRight", 4},       {L"MiddleLeft", 16},
        {L"MiddleCenter", 32}, {L"MiddleRight", 64},   {L"BottomLeft", 256},   {L"BottomCenter", 512},
        {L"BottomRight", 1024}, {L"", 64},             {L"bottomcenter", 16},  {L"Centre", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, BaseCtrlDescriptor::ParentPositionFromText(c.first)) << c.first;
}

// The names t1, t2 and a occur twice on purpose. Only the later ones carry an id, so a lookup that
// returns -1 as id has found the earlier one. Changing the order or the ids changes what the
// lookup test proves.
const char* c_strTree =
    "<Control class=\"Box\" name=\"outer\">"
    "  <Control class=\"Box\" name=\"a\">"
    "    <Template class=\"Box\" name=\"t1\"/>"
    "    <Control class=\"Box\" name=\"a1\"><Template class=\"Box\" name=\"t2\"/></Control>"
    "  </Control>"
    "  <Control class=\"Unknown\" name=\"skipped\"/>"
    "  <Control name=\"noclass\"/>"
    "  <control class=\"Box\" name=\"b\"><Template class=\"Box\" name=\"t1\" id=\"ID_NO\"/>"
    "    <Template class=\"Box\" name=\"t2\" id=\"ID_YES\"/></control>"
    "  <Control class=\"Box\" name=\"a\" id=\"ID_BACK\"/>"
    "  <Template class=\"Box\" name=\"own\"/>"
    "</Control>";

TEST(BaseCtrlDescriptorTest, NestedControlsAndTemplatesComeThroughTheFactory)
{
    kxtest::DescriptorFixture f;
    std::shared_ptr<kxtest::TestGenerator<BaseCtrlDescriptor>> box = f.Register<BaseCtrlDescriptor>(L"Box");
    Toolkit::smart_ptr<BaseCtrlDescriptor> d = f.Read<BaseCtrlDescriptor>(c_strTree);
    // Five nested controls are written, but "Unknown" has no generator and "noclass" names no
    // class. The lower-case control element is accepted.
    ASSERT_EQ(3u, d->m_controls.size()) << "classes without generator are left out";
    EXPECT_EQ(L"a", d->m_controls[0]->m_name);
    EXPECT_EQ(L"b", d->m_controls[1]->m_name);
    EXPECT_EQ(L"a", d->m_controls[2]->m_name);
    ASSERT_EQ(1u, d->m_templates.size());
    // The tree has ten Box elements. The outer one is read directly by the fixture and not through
    // the generator, which leaves nine.
    EXPECT_EQ(9, box->m_nDescriptors) << "every Box element, depth first";

    EXPECT_EQ(d->m_controls[0].get(), d->GetControl(L"a").get()) << "the first of two names";
    EXPECT_FALSE(d->GetControl(L"a1")) << "direct children only";
    EXPECT_FALSE(d->GetControl(L"A"));
    EXPECT_EQ(d->m_templates[0].get(), d->GetTemplate(L"own", false).get());

    // Without the recursive flag only the control's own templates are searched, and t1 belongs to
    // its child "a".
    EXPECT_FALSE(d->GetTemplate(L"t1", false));
    BaseCtrlDescriptorPtr t1 = d->GetTemplate(L"t1", true);
    ASSERT_TRUE(t1);
    EXPECT_EQ(-1, t1->m_id) << "the first subtree wins";
    // One t2 lies in outer, a, a1 and the other directly in b. The search finishes the whole
    // subtree of "a" before it turns to "b", so the deeper one, without an id, is found.
    BaseCtrlDescriptorPtr t2 = d->GetTemplate(L"t2", true);
    ASSERT_TRUE(t2);
    EXPECT_EQ(-1, t2->m_id) << "a grandchild of the first wins over the second";
    EXPECT_FALSE(d->GetTemplate(L"none", true));
}

TEST(BaseCtrlDescriptorTest, WithoutAFactoryNestedElementsAreLeftOut)
{
    // The descriptor is built here without DescriptorFixture, so no factory is at hand. Its own
    // attributes are still read; just the nested elements are dropped.
    kxtest::WxScope wx;
    kxtest::Xml xml(c_strTree);
    BaseCtrlDescriptor d(xml.Root());
    EXPECT_TRUE(d.m_controls.empty());
    EXPECT_EQ(L"outer", d.m_name);
}

TEST(BaseCtrlDescriptorTest, TemplateCopy)
{
    kxtest::DescriptorFixture f;
    f.Register<BaseCtrlDescriptor>(L"Box");
    Toolkit::smart_ptr<BaseCtrlDescriptor> source = f.Read<BaseCtrlDescriptor>(
        "<Control class=\"Box\" name=\"n\" id=\"ID_HOME\" bounds=\"1,2,3,4\" visible=\"no\" padding=\"1,2,3,4\">"
        "<Color fore=\"1,2,3,4\"/><Style parent_position=\"TopRight\"/>"
        "<Control class=\"Box\" name=\"c\"/><Template class=\"Box\" name=\"t\"/></Control>");
    // Plain values are copied, while nested controls and templates are the same objects as in the
    // source, so a change made to one through the copy shows in the source too.
    BaseCtrlDescriptor copy(source);
    EXPECT_EQ(L"Box", copy.m_class);
    EXPECT_EQ(L"n", copy.m_name);
    EXPECT_EQ(8003, copy.m_id);
    EXPECT_EQ(wxRect(1, 2, 3, 4), copy.m_bounds);
    EXPECT_FALSE(copy.m_visible);
    EXPECT_TRUE(copy.m_hasPadding);
    EXPECT_EQ(wxColour(1, 2, 3, 4), copy.m_foreColor);
    EXPECT_EQ(ContentAlignment::TopRight, copy.m_parentPosition);
    EXPECT_EQ(source->GetControl(L"c").get(), copy.GetControl(L"c").get()) << "nested descriptors are shared";
    EXPECT_EQ(source->GetTemplate(L"t", false).get(), copy.GetTemplate(L"t", false).get());

    // The braces matter: with parentheses this line would declare a function. A null source is
    // accepted and gives an empty descriptor.
    BaseCtrlDescriptor empty{BaseCtrlDescriptorPtr()};
    EXPECT_TRUE(empty.m_class.empty());
    EXPECT_EQ(ContentAlignment::MiddleLeft, empty.m_parentPosition);
    EXPECT_FALSE(empty.m_backColor.IsOk());
    EXPECT_TRUE(empty.m_controls.empty());
}

} // namespace

// A description nested far past the parser's bound: logged as malformed,
// read down to the bound, and its descriptors built without running out of
// stack.
TEST(BaseCtrlDescriptorTest, NestingPastTheBoundIsLoggedAndCut)
{
    kxtest::DescriptorFixture f;
    f.Register<BaseCtrlDescriptor>(L"Box");
    // The tags are balanced, so depth is the only thing the parser can object to.
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "<Control class=\"Box\">";
    for (int i = 0; i < 10000; ++i)
        text += "</Control>";
    // Cleared before the Xml object is built, since that is where the text is parsed and the
    // message logged.
    kxtest::Log().Clear();
    kxtest::Xml xml(text);
    EXPECT_TRUE(kxtest::Log().Contains(L"Malformed description")) << kxtest::Log().Text();
    BaseCtrlDescriptorPtr d = f.Factory().CreateDescriptor(xml.Root());
    int levels = 0;
    // Each level has at most one child, so following the first control down to an empty list
    // measures the depth.
    for (BaseCtrlDescriptorPtr c = d; c; c = c->m_controls.empty() ? BaseCtrlDescriptorPtr() : c->m_controls[0])
        ++levels;
    // The root comes on top of the bounded levels, hence the extra one.
    EXPECT_EQ(XML_MAX_DEPTH + 1, levels);
}
