// The XML document tree: records, attributes, values, children and searches.
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kxtest::Str;
using kxtest::XmlTree;

TEST(XMLTreeTest, NamesMatchWithoutCaseInSearchesAndExactlyInTests)
{
    XmlTree r("r");
    _XML_NODE* control = node_append_child(r, "Control");
    _XML_NODE* list = node_append_child(r, "ControlList");
    EXPECT_EQ(control, node_find_first(r, "control"));
    EXPECT_EQ(0, node_has_name(control, "control"));
    EXPECT_EQ(1, node_has_name(control, "Control"));
    EXPECT_EQ(control, node_find_first(r, "Control"));
    EXPECT_EQ(list, node_find_first(r, "ControlList"));
    EXPECT_EQ(nullptr, node_find_first(r, "Contr"));
    EXPECT_EQ(control, node_find_first(r, nullptr));
    EXPECT_EQ(list, node_find_next(r, nullptr, control));
    EXPECT_EQ(nullptr, node_find_next(r, nullptr, list));
    EXPECT_EQ(r.get(), node_parent(control));
    EXPECT_EQ(r.get(), node_root(node_append_child(control, "deep")));
    EXPECT_EQ(1, node_has_parent_name(node_find_first(r, "Control/deep"), "r"));
    EXPECT_EQ(0, node_has_parent_name(node_find_first(r, "Control/deep"), "R"));
}

TEST(XMLTreeTest, PathIterationIsDepthFirstInDocumentOrder)
{
    XmlTree r("r");
    _XML_NODE* a1 = node_append_child(r, "a");
    _XML_NODE* b1 = node_append_child(a1, "b");
    node_append_child(a1, "c");
    _XML_NODE* b2 = node_append_child(a1, "B");
    _XML_NODE* a2 = node_append_child(r, "A");
    _XML_NODE* b3 = node_append_child(a2, "b");

    std::vector<_XML_NODE*> seen;
    for (_XML_NODE* n = node_find_first(r, "a/b"); n; n = node_find_next(r, "a/b", n))
        seen.push_back(n);
    EXPECT_EQ((std::vector<_XML_NODE*>{b1, b2, b3}), seen);
    EXPECT_EQ(nullptr, node_find_next(r, "a/b", b3));
    EXPECT_EQ(nullptr, node_find_next(r, "a/b", a1)); // not a match at all
}

TEST(XMLTreeTest, AttributesDecodeSetReplaceAndRemove)
{
    XmlTree n("n");
    ASSERT_EQ(XQ_OK, node_set_attribute(n, "Text", "a &amp; b &lt;c&gt; &#65; &quot;"));
    EXPECT_EQ("a & b <c> &#65; \"", Str(node_attribute(n, "text")));
    ASSERT_EQ(XQ_OK, node_set_attribute(n, "TEXT", "second"));
    EXPECT_EQ(1u, node_attribute_count(n));
    EXPECT_EQ("second", Str(node_attribute(n, "Text")));

    node_set_iattribute(n, "two", -12);
    node_set_attribute(n, "three", "3");
    EXPECT_EQ(-12, node_iattribute(n, "two", 5));
    EXPECT_EQ(5, node_iattribute(n, "missing", 5));
    ASSERT_EQ(XQ_OK, node_remove_attribute(n, "two"));
    EXPECT_EQ(XQ_NOT_FOUND, node_remove_attribute(n, "two"));
    _XML_TAG* a = nullptr;
    ASSERT_EQ(XQ_OK, node_get_attribute(n, 1, &a));
    EXPECT_EQ("three", Str(a->name));
    ASSERT_EQ(XQ_OK, node_get_attribute(n, 0, &a));
    EXPECT_EQ("Text", Str(a->name));

    EXPECT_EQ(XQ_NOT_FOUND, node_get_attribute(n, 2, &a));
    EXPECT_EQ(nullptr, a);
    EXPECT_EQ(XQ_INVALID_ARG, node_get_attribute(n, 0, nullptr));
    XmlTree bare("bare");
    EXPECT_EQ(XQ_INVALID_ARG, node_get_attribute(bare, 0, &a)); // no slot array yet

    EXPECT_EQ(1, node_has_attribute(n, "three", "3"));
    EXPECT_EQ(0, node_has_attribute(n, "TEXT", "SECOND"));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_attribute(n, "x", nullptr));
    EXPECT_EQ(2u, node_attribute_count(n));

    XmlTree parsed("<e empty=\"\" full=\"v\" />", false);
    EXPECT_EQ(nullptr, node_attribute(parsed, "empty"));
    EXPECT_EQ(0, node_has_attribute(parsed, "empty", ""));
}

TEST(XMLTreeTest, ValuesTextIntegerAndCdata)
{
    XmlTree n("n");
    node_set_value(n, "a &amp; b");
    EXPECT_EQ("a &amp; b", Str(node_value(n))); // stored unchanged
    EXPECT_EQ(1, node_has_value(n, "a &amp; b"));
    char* bytes = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(XQ_NOT_FOUND, node_get_cdata_value(n, &bytes, &length));

    node_set_ivalue(n, 42);
    EXPECT_EQ(42, node_ivalue(n, 7));
    node_set_value(n, "x12");
    EXPECT_EQ(0, node_ivalue(n, 7));

    XmlTree fresh("f");
    EXPECT_EQ(7, node_ivalue(fresh, 7));
    ASSERT_EQ(XQ_OK, node_set_cdata_value(fresh, "abc", 0));
    EXPECT_EQ(nullptr, node_value(fresh));
    EXPECT_EQ(0, node_has_cdata_value(fresh));

    const char raw[] = {'x', '\0', 'y'};
    ASSERT_EQ(XQ_OK, node_set_cdata_value(n, raw, 3));
    EXPECT_EQ(1, node_has_cdata_value(n));
    ASSERT_EQ(XQ_OK, node_get_cdata_value(n, &bytes, &length));
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0, memcmp(bytes, raw, 3));
    free(bytes);
    node_set_value(n, "text");
    EXPECT_EQ(0, node_has_cdata_value(n));
}

TEST(XMLTreeTest, CdataValueIsTerminatedWithinItsBuffer)
{
    // Read as text, a CDATA value must end inside its own buffer (ASan
    // reports the overflow otherwise).
    XmlTree n("n");
    const char bytes[] = {'a', 'b', 'c', 'd'};
    node_set_cdata_value(n, bytes, 4);
    EXPECT_EQ(4u, strlen(node_value(n)));
    EXPECT_EQ(1, node_has_value(n, "abcd"));
    XmlTree r("r");
    _XML_NODE* c = node_append_child_set_value(r, "c", "xyz", 3, XML_VALUE_CDATA);
    EXPECT_EQ(c, node_find_by_value(r, "c", "XYZ"));
}

TEST(XMLTreeTest, ChildrenAppendPrependHookAndRemove)
{
    XmlTree r("r");
    _XML_NODE* b = node_append_child(r, "b");
    _XML_NODE* a = node_prepend_child(r, "a");
    EXPECT_EQ(a, node_get_child_at(r, 0));
    EXPECT_EQ(b, node_get_child_at(r, 1));
    EXPECT_EQ(nullptr, node_get_child_at(r, 2));

    _XML_NODE* v = node_append_child_set_value(r, "v", "text", 0, XML_VALUE_TEXT, "urn:x");
    EXPECT_EQ("text", Str(node_value(v)));
    EXPECT_EQ("urn:x", Str(node_attribute(v, "xmlns")));
    _XML_NODE* none = node_append_child_set_value(r, "none", "text", 0, 7);
    EXPECT_EQ(nullptr, node_value(none));
    EXPECT_EQ(-3, node_ivalue(node_append_child_set_ivalue(r, "i", -3), 0));

    _XML_NODE* loose = nullptr;
    node_create(&loose, "loose");
    EXPECT_EQ(loose, node_hook_node(r, loose));
    EXPECT_EQ(nullptr, node_parent(loose)); // hooked, parent left as it was

    EXPECT_EQ(6u, node_get_child_count(r));
    XmlTree stranger("s");
    EXPECT_EQ(XQ_OK, node_remove_child_by_node(r, stranger));
    EXPECT_EQ(6u, node_get_child_count(r));
    EXPECT_EQ(XQ_OK, node_remove_child_by_node(r, a));
    EXPECT_EQ(b, node_get_child_at(r, 0));

    node_set_value(b, "Key");
    EXPECT_EQ(XQ_NOT_FOUND, node_remove_child_by_named_value(r, "b", "other"));
    EXPECT_EQ(5u, node_get_child_count(r));
    EXPECT_EQ(XQ_OK, node_remove_child_by_named_value(r, "b", "key"));
    EXPECT_EQ(4u, node_get_child_count(r));

    EXPECT_EQ(XQ_OK, node_remove_child_by_node(r, nullptr));
    EXPECT_EQ(0u, node_get_child_count(r));
    EXPECT_EQ(XQ_INVALID_ARG, node_remove_child_by_node(nullptr, nullptr));
}

TEST(XMLTreeTest, FindByLookupAndChildAccessors)
{
    XmlTree r("r");
    _XML_NODE* i1 = node_append_child(r, "item");
    node_set_attribute(i1, "id", "One");
    node_set_ivalue(i1, 1);
    _XML_NODE* i2 = node_append_child(r, "item");
    node_set_iattribute(i2, "id", 2);
    node_set_value(i2, "Two");

    EXPECT_EQ(i1, node_find_by_attribute(r, "item", "ID", "one"));
    EXPECT_EQ(i2, node_find_by_iattribute(r, "item", "id", 2));
    EXPECT_EQ(i1, node_find_by_attribute(r, "item", "id", nullptr));
    EXPECT_EQ(nullptr, node_find_by_attribute(r, "item", "id", "three"));
    EXPECT_EQ(i2, node_find_by_value(r, "item", "two"));
    EXPECT_EQ(i1, node_find_by_ivalue(r, "item", 1));

    _XML_NODE* made = node_lookup(r, "new");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, node_lookup(r, "NEW"));
    EXPECT_EQ(3u, node_get_child_count(r));
    EXPECT_EQ(i1, node_lookup_by_value(r, "item", "changed", 0, XML_VALUE_TEXT));
    EXPECT_EQ("changed", Str(node_value(i1)));
    node_lookup_by_ivalue(r, "count", 9);
    EXPECT_EQ(9, node_get_child_ivalue(r, "count", 0));

    EXPECT_EQ("changed", Str(node_get_child_value(r, "item")));
    EXPECT_EQ(0, node_get_child_ivalue(r, "item", 5)); // no leading digits
    EXPECT_EQ(5, node_get_child_ivalue(r, "missing", 5));
    EXPECT_EQ(5, node_get_child_ivalue(r, "new", 5)); // no value
    EXPECT_EQ("One", Str(node_get_child_attribute(r, "item", "id")));
    EXPECT_EQ(4, node_get_child_iattribute(r, "missing", "id", 4));

    EXPECT_EQ(XQ_OK, node_set_child_value(r, "new", "v", 0, XML_VALUE_TEXT));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_child_value(r, "absent", "v", 0, XML_VALUE_TEXT));
    EXPECT_EQ(XQ_OK, node_set_child_ivalue(r, "new", 11));
    EXPECT_EQ(11, node_get_child_ivalue(r, "new", 0));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_child_ivalue(nullptr, "new", 1));
    EXPECT_EQ(XQ_OK, node_set_child_attribute(r, "new", "k", "x&lt;y"));
    EXPECT_EQ("x<y", Str(node_get_child_attribute(r, "new", "K")));
    EXPECT_EQ(XQ_OK, node_set_child_iattribute(r, "new", "n", 3));
    EXPECT_EQ(3, node_get_child_iattribute(r, "new", "n", 0));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_child_attribute(r, "absent", "k", "x"));
}

TEST(XMLTreeTest, LifeCycleAndAbsentArguments)
{
    _XML_NODE* n = nullptr;
    EXPECT_EQ(XQ_NOT_FOUND, node_create(&n, nullptr));
    EXPECT_EQ(nullptr, n);
    EXPECT_EQ(XQ_NOT_FOUND, node_create(nullptr, "x"));
    ASSERT_EQ(XQ_OK, node_create(&n, "x", "urn:ns"));
    EXPECT_EQ("urn:ns", Str(node_attribute(n, "xmlns")));
    node_add_header(n, "<?xml version=\"1.0\"?>");
    node_append_child(n, "c");
    node_set_value(n, "v");
    ASSERT_EQ(XQ_OK, node_empty(n, "fresh"));
    EXPECT_EQ("fresh", Str(node_name(n)));
    EXPECT_EQ(nullptr, node_value(n));
    EXPECT_EQ(0u, node_get_child_count(n));
    EXPECT_EQ(0u, node_attribute_count(n));
    EXPECT_EQ(nullptr, n->header);
    EXPECT_EQ(XQ_OK, node_set_name(n, "renamed"));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_name(n, nullptr));
    ASSERT_EQ(XQ_OK, node_destroy(&n));
    EXPECT_EQ(nullptr, n);
    EXPECT_EQ(XQ_INVALID_ARG, node_destroy(&n));

    EXPECT_EQ(nullptr, node_name(nullptr));
    EXPECT_EQ(nullptr, node_value(nullptr));
    EXPECT_EQ(nullptr, node_root(nullptr));
    EXPECT_EQ(3, node_ivalue(nullptr, 3));
    EXPECT_EQ(nullptr, node_find_first(nullptr, "a"));
    EXPECT_EQ(nullptr, node_find_next(nullptr, "a", nullptr));
    EXPECT_EQ(nullptr, node_lookup(nullptr, "a"));
    EXPECT_EQ(nullptr, node_append_child(nullptr, "a"));
    EXPECT_EQ(nullptr, node_attribute(nullptr, "a"));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_value(nullptr, "a"));
    EXPECT_EQ(XQ_INVALID_ARG, node_empty(nullptr, "a"));
    EXPECT_EQ(XQ_INVALID_ARG, node_get_attribute(nullptr, 0, nullptr));
    EXPECT_EQ(0, node_has_name(nullptr, "a"));
}

TEST(XMLTreeTest, TagRecordsEscapeAndDecode)
{
    _XML_TAG* t = nullptr;
    ASSERT_EQ(XQ_OK, tag_create(&t));
    EXPECT_EQ(0u, tag_tag_to_code(t)); // no value
    tag_set_value(t, "a<b&c>'d\"\n\x01\xc3\xa9");
    EXPECT_EQ(strlen("a&lt;b&amp;c&gt;&apos;d&quot;\n\x01\xc3\xa9"), tag_tag_to_code(t));
    char buffer[64] = {};
    char* w = buffer;
    tag_tag_to_code(t, &w);
    EXPECT_STREQ("a&lt;b&amp;c&gt;&apos;d&quot;\n\x01\xc3\xa9", buffer);
    EXPECT_EQ(buffer + strlen(buffer), w);

    free(t->value);
    t->value = nullptr;
    const char* coded = "&lt;&amp;&gt;&apos;&quot;&#38;&unknown;&am";
    uint32_t n = tag_code_to_tag(t, coded, static_cast<uint32_t>(strlen(coded)));
    EXPECT_STREQ("<&>'\"&#38;&unknown;&am", t->value);
    EXPECT_EQ(strlen(t->value), n);
    free(t->value);
    t->value = nullptr;
    // Only the first n bytes are decoded: a reference cut by n stays text.
    tag_code_to_tag(t, "x&amp;", 4);
    EXPECT_STREQ("x&am", t->value);

    tag_set_value_with_len(t, "abcdef", 3);
    EXPECT_STREQ("abc", t->value);
    EXPECT_EQ(XQ_OK, tag_empty(t));
    EXPECT_EQ(nullptr, t->name);
    EXPECT_EQ(XQ_OK, tag_destroy(&t));
    EXPECT_EQ(nullptr, t);
    EXPECT_EQ(XQ_INVALID_ARG, tag_destroy(&t));
    EXPECT_EQ(XQ_INVALID_ARG, tag_create(nullptr));
}
