// The XML text parser and writer: the accepted subset, deferred children,
// exact written bytes, copies, DOCTYPE records and broken text.
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using kxtest::Str;
using kxtest::Written;
using kxtest::XmlTree;

TEST(XMLDocTest, DeclarationCommentAndEmptyElement)
{
    // The same text goes through both read modes: false builds the whole tree at once, true keeps
    // the content below the root as text until a search needs it. This root is empty, so both
    // modes must give the same answers.
    for (bool deferred : {false, true}) {
        XmlTree t("<?xml version=\"1.0\"?>\n<!-- note -->\n<Screen name=\"home\" />", deferred);
        EXPECT_EQ(XQ_OK, t.result);
        EXPECT_EQ("Screen", Str(node_name(t)));
        // The attribute is stored as "name" and asked for as "NAME", so the lookup has to ignore
        // case.
        EXPECT_EQ("home", Str(node_attribute(t, "NAME")));
        EXPECT_EQ(1u, node_attribute_count(t));
        // A null name matches a child of any name, so a null answer here means there are no
        // children.
        EXPECT_EQ(nullptr, node_find_first(t, nullptr));
    }
}

TEST(XMLDocTest, AttributeAndTextValues)
{
    // The text covers three kinds of value: a named reference that is decoded, an empty value, and
    // a numeric reference that is kept as written. Blanks in front of element text are dropped,
    // those after it are kept.
    XmlTree t("<a v=\"1&lt;2\" e=\"\" n=\"&#65;\">  two blanks  </a>", false);
    EXPECT_EQ("1<2", Str(node_attribute(t, "v")));
    // An empty value reads as null, just like an absent attribute, yet the attribute still counts
    // among the three. Only the count or the written text tells the two cases apart.
    EXPECT_EQ(nullptr, node_attribute(t, "e"));
    EXPECT_EQ(3u, node_attribute_count(t));
    EXPECT_EQ("&#65;", Str(node_attribute(t, "n")));
    EXPECT_EQ("two blanks  ", Str(node_value(t)));
    // Written back, the character reference's "&" is escaped.
    EXPECT_EQ("<a v=\"1&lt;2\" e=\"\" n=\"&amp;#65;\">two blanks  </a>", Written(t));
}

TEST(XMLDocTest, CdataKeepsItsBytes)
{
    XmlTree t("<a><![CDATA[x<y]]></a>", false);
    ASSERT_EQ(1, node_has_cdata_value(t));
    // The tag's length counts the 3 bytes of "x<y", and the comparison goes by that length instead
    // of looking for a terminator.
    EXPECT_EQ(3u, t.get()->tag->length);
    EXPECT_EQ(0, memcmp(node_value(t), "x<y", 3));
    EXPECT_EQ("<a><![CDATA[x<y]]></a>", Written(t));
    // An empty section leaves no value at all, not a value of length zero.
    XmlTree empty("<a><![CDATA[]]></a>", false);
    EXPECT_EQ(nullptr, node_value(empty));
}

TEST(XMLDocTest, SingleQuotesDoNotDelimitValues)
{
    XmlTree t("<a v='x' w=\"y\" />", false);
    // Only the result "x" is ruled out. What v holds instead, and what becomes of w, is left open.
    EXPECT_NE("x", Str(node_attribute(t, "v")));
}

TEST(XMLDocTest, FullParseBuildsEveryChild)
{
    XmlTree t("<r>lead<a x=\"1\"><b>in</b></a>mid<c /><!-- tail --></r>", false);
    EXPECT_EQ(XQ_OK, t.result);
    ASSERT_EQ(2u, node_get_child_count(t));
    EXPECT_EQ("mid", Str(node_value(t))); // the last text piece
    // A path with slashes goes down one level per name, so this finds a under the root and then b
    // under a.
    EXPECT_EQ("in", Str(node_get_child_value(t, "a/b")));
    EXPECT_EQ(t.get(), node_parent(node_get_child_at(t, 0)));
    EXPECT_EQ("c", Str(node_name(node_get_child_at(t, 1))));
}

TEST(XMLDocTest, DeferredChildrenAreParsedOnFirstSearch)
{
    XmlTree t("<r>lead<e /><s>text</s>tail</r>", true);
    EXPECT_EQ(XQ_OK, t.result);
    EXPECT_EQ("lead", Str(node_value(t)));
    // Asking for the count does not complete the node: it answers for the children built so far,
    // here none, and the kept text stays.
    EXPECT_EQ(0u, node_get_child_count(t));
    EXPECT_NE(nullptr, t.get()->deferred);
    // The search completes the level first. It also ignores case, as attribute lookup does: "S"
    // finds s.
    _XML_NODE* s = node_find_first(t, "S");
    ASSERT_NE(nullptr, s);
    // One search reads the whole level and gives up the kept text, so e is there as well although
    // only s was asked for.
    EXPECT_EQ(nullptr, t.get()->deferred);
    ASSERT_EQ(2u, node_get_child_count(t));
    EXPECT_EQ("e", Str(node_name(node_get_child_at(t, 0))));
    EXPECT_EQ(s, node_get_child_at(t, 1));
    EXPECT_EQ("text", Str(node_value(s)));
    EXPECT_EQ("lead", Str(node_value(t))); // text after the children is skipped
}

TEST(XMLDocTest, DeferredEndMatchesNestedElementsOfTheSameName)
{
    // The outer g holds another g, so its end is the second closing tag. Stopping at the first
    // would cut its content to "<g><x/>" and leave y under r.
    XmlTree t("<r><g><g><x/></g><y/></g><z/></r>", true);
    _XML_NODE* g = node_find_first(t, "g");
    ASSERT_NE(nullptr, g);
    EXPECT_STREQ("<g><x/></g><y/>", g->deferred);
    EXPECT_EQ(2u, node_get_child_count(t));
    EXPECT_NE(nullptr, node_find_first(t, "g/g/x"));
    EXPECT_NE(nullptr, node_find_first(t, "g/y"));
    EXPECT_NE(nullptr, node_find_first(t, "z"));
}

TEST(XMLDocTest, DeferredTextIsWrittenInPlaceOfChildren)
{
    // The sample is already in the writer's own form, with a blank before "/>" in empty elements.
    // That is why the text is the same before completion, when kept text is copied out, and after
    // it, when the nodes are written.
    const char* text = "<r a=\"1\">v<c><d /></c><e>t</e></r>";
    XmlTree t(text, true);
    EXPECT_EQ(text, Written(t));
    EXPECT_EQ(strlen(text), node_get_doc_size(t));
    node_find_first(t, "c");
    EXPECT_EQ("<r a=\"1\">v<c><d /></c><e>t</e></r>", Written(t));
}

TEST(XMLDocTest, WriterBytesAreExact)
{
    XmlTree n("n");
    // A reference already in the value is not escaped a second time: "&lt;" does not become
    // "&amp;lt;". A bare "&", as in the element value below, does become "&amp;".
    node_set_attribute(n, "a", "x&lt;y");
    EXPECT_EQ("<n a=\"x&lt;y\" />", Written(n));

    XmlTree v("v");
    node_set_value(v, "a&b");
    node_append_child(v, "e");
    EXPECT_EQ("<v>a&amp;b<e /></v>", Written(v));

    // An element set to an empty string is written with two tags, one without a value as "<e />".
    // The difference lasts for one write only: reading "<e></e>" back gives a null value, and the
    // next write is the short form.
    XmlTree e("e");
    node_set_value(e, "");
    EXPECT_EQ("<e></e>", Written(e));
    XmlTree back(Written(e), false);
    EXPECT_EQ(nullptr, node_value(back));
    EXPECT_EQ("<e />", Written(back));

    XmlTree h("h");
    node_add_header(h, "<?xml version=\"1.0\"?>");
    // This tag gets a name but no value and is put straight on the attribute stack, bypassing
    // node_set_attribute. The writer has to cope with the missing value and prints empty quotes.
    _XML_TAG* bare = nullptr;
    tag_create(&bare);
    tag_set_name(bare, "bare");
    xq_stack_append(h.get()->attributes, bare);
    // The length of 3 decides what is stored, so the zero byte in the literal stays out. "]]"
    // followed by x does not close the section, and the writer may leave it unsplit.
    node_append_child_set_value(h, "c", "]]x\0", 3, XML_VALUE_CDATA);
    // Emptying the tag takes the child's name away. The writer passes over such a child inside its
    // parent, and asking for its text alone gives XQ_NOT_FOUND.
    _XML_NODE* unnamed = node_append_child(h, "gone");
    tag_empty(unnamed->tag);
    std::string w = Written(h);
    EXPECT_EQ("<?xml version=\"1.0\"?><h bare=\"\"><c><![CDATA[]]x]]></c></h>", w);
    // The size must follow the writer in every special case used here: the header, the attribute
    // without a value, the CDATA section and the child passed over. The terminator is not counted.
    EXPECT_EQ(w.size(), node_get_doc_size(h));

    char* text = nullptr;
    EXPECT_EQ(XQ_INVALID_ARG, node_get_doc(nullptr, &text));
    EXPECT_EQ(XQ_INVALID_ARG, node_get_doc(h, nullptr));
    EXPECT_EQ(XQ_NOT_FOUND, node_get_doc(unnamed, &text));
    EXPECT_EQ(0u, node_get_doc_size(nullptr));
}

TEST(XMLDocTest, WriteAndReadBackKeepsValues)
{
    // All five predefined references appear in the attribute. The check compares one written text
    // with the next, so the writer's choice of escapes is free as long as reading it back loses
    // nothing.
    XmlTree src("<r a=\"&lt;&amp;&gt;&apos;&quot;\">x &amp; y<c k=\"v\"><![CDATA[raw<>]]></c></r>", false);
    std::string w = Written(src);
    XmlTree back(w, false);
    EXPECT_EQ(w, Written(back));
    EXPECT_EQ("<&>'\"", Str(node_attribute(back, "a")));
    EXPECT_EQ("x & y", Str(node_value(back)));
    EXPECT_EQ(1, node_has_cdata_value(node_find_first(back, "c")));
}

TEST(XMLDocTest, CopiesGoThroughTheWriter)
{
    XmlTree src("<s k=\"v\">val<c><d /></c></s>", false);
    XmlTree parent("p");
    _XML_NODE* copy = node_add_copy(parent, src, "renamed");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(copy, node_get_child_at(parent, 0));
    EXPECT_EQ("<renamed k=\"v\">val<c><d /></c></renamed>", Written(copy));
    // With a null name the copy keeps the source's own name.
    _XML_NODE* same = node_add_copy(parent, src, nullptr);
    EXPECT_EQ("s", Str(node_name(same)));
    EXPECT_EQ(nullptr, node_add_copy(nullptr, src, nullptr));
    EXPECT_EQ(nullptr, node_add_copy(parent, nullptr, nullptr));

    XmlTree dst("old");
    // The target starts with a name and a child of its own. The new name and the count of 0 below
    // show that the copy replaces both and does not add to them.
    node_append_child(dst, "gone");
    ASSERT_EQ(XQ_OK, node_copy_doc(src, dst));
    EXPECT_EQ("s", Str(node_name(dst)));
    EXPECT_EQ(0u, node_get_child_count(dst)); // deferred
    EXPECT_NE(nullptr, node_find_first(dst, "c/d"));
    EXPECT_EQ(XQ_INVALID_ARG, node_copy_doc(nullptr, dst));

    // The returned node is the one added, not the parent it was added to.
    _XML_NODE* added = node_add_doc(parent, "<x><y/></x>");
    EXPECT_EQ("x", Str(node_name(added)));
    EXPECT_EQ(1u, node_get_child_count(added)); // read in full
    EXPECT_EQ(nullptr, node_add_doc(nullptr, "<x/>"));
}

TEST(XMLDocTest, SaveDocCompletesEarlierDeferredText)
{
    // The root still holds "<a />" as unread text when more text is handed to it.
    XmlTree t("<r><a /></r>", true);
    const char more[] = "<b /><c />";
    // The end pointer is exclusive: "<b />" takes 5 bytes, so "<c />" lies outside the range and
    // is not kept. The earlier text is parsed first, which keeps a in front of b.
    ASSERT_EQ(XQ_OK, node_save_doc(t, more, more + 5));
    EXPECT_EQ(1u, node_get_child_count(t)); // a, parsed before the new text was kept
    EXPECT_STREQ("<b />", t.get()->deferred);
    node_restore_doc(t);
    EXPECT_EQ(2u, node_get_child_count(t));
    node_restore_doc(nullptr);
}

TEST(XMLDocTest, RemovingAllChildrenDropsDeferredText)
{
    XmlTree t("<r><a /><b /></r>", true);
    // A null child stands for all children. Text not yet parsed has to go too, or the next search
    // would bring a and b back.
    ASSERT_EQ(XQ_OK, node_remove_child_by_node(t, nullptr));
    EXPECT_EQ(nullptr, node_find_first(t, "a"));
    EXPECT_EQ("<r />", Written(t));
}

TEST(XMLDocTest, DoctypeRecords)
{
    _XML_DOCTYPE* d = nullptr;
    ASSERT_EQ(XQ_OK, doctype_parse("<!DOCTYPE html PUBLIC \"-//W3C//DTD\" \"http://x/y.dtd\"><html/>", &d));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("html", Str(d->name));
    EXPECT_EQ("-//W3C//DTD", Str(d->public_id));
    EXPECT_EQ("http://x/y.dtd", Str(d->system_id));
    // Destroying the record also clears the caller's pointer, so the same variable can be used for
    // the next parse.
    doctype_destroy(&d);
    EXPECT_EQ(nullptr, d);

    // Text without a DOCTYPE is no error: the result is XQ_OK and the pointer stays null. Callers
    // have to test the pointer, not just the result.
    EXPECT_EQ(XQ_OK, doctype_parse("<!-- comment -->", &d));
    EXPECT_EQ(nullptr, d);
    // One literal only: the root's attribute values are not taken for the second.
    ASSERT_EQ(XQ_OK, doctype_parse("<!DOCTYPE r SYSTEM \"r.dtd\"><r a=\"1\"/>", &d));
    // Literals are stored in the order they come, so a single one fills public_id and leaves
    // system_id null.
    EXPECT_EQ("r.dtd", Str(d->public_id));
    EXPECT_EQ(nullptr, d->system_id);
    doctype_destroy(&d);
    EXPECT_EQ(XQ_INVALID_ARG, doctype_parse(nullptr, &d));
    // The pointer is already null from the call before, and destroying nothing is reported as an
    // invalid argument.
    EXPECT_EQ(XQ_INVALID_ARG, doctype_destroy(&d));

    _XML_NODE* n = nullptr;
    node_create(&n, "x");
    d = nullptr;
    EXPECT_EQ(XQ_OK, node_set_doc(n, "<!DOCTYPE a PUBLIC \"p\" \"s\"><!DOCTYPE b PUBLIC \"q\" \"t\"><a/>", &d, 0));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("b", Str(d->name)); // each declaration replaces the record
    doctype_destroy(&d);
    node_destroy(&n);

    ASSERT_EQ(XQ_OK, doctype_create("n", nullptr, "s", &d));
    EXPECT_EQ(nullptr, d->public_id);
    doctype_destroy(&d);
}

// Broken text ends the parse cleanly: no read past the end (ASan), no loop,
// what was read is kept and the parse is reported as malformed.
TEST(XMLDocTest, MalformedTextEndsTheParse)
{
    struct Case
    {
        const char* text;
        xq_result full;
        // The two modes differ in one row only, the stray "</b>", which a deferred read reports
        // while it looks for the root's end.
        xq_result deferred;
        // The name the root node has afterwards. "root" occurs in none of the texts, so it shows
        // that no element was read; "r" shows that the name survived even though the parse failed
        // later.
        const char* name;
    } cases[] = {
        {"", XQ_NOT_FOUND, XQ_NOT_FOUND, "root"},
        {"no element here", XQ_NOT_FOUND, XQ_NOT_FOUND, "root"},
        {"<?xml version=\"1.0\"?>", XQ_NOT_FOUND, XQ_NOT_FOUND, "root"},
        {"<!-- open comment", XQ_NOT_FOUND, XQ_NOT_FOUND, "root"},
        {"<r", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r a=\"1", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r a=", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r><a>", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r>text", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r><![CDATA[open", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r><a/><!-- open", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r><a></r>", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r><a/></b></r>", XQ_OK, XQ_NOT_FOUND, "r"}, // a full parse does not compare end tags
        {"<r><a/></r", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        {"<r/", XQ_NOT_FOUND, XQ_NOT_FOUND, "r"},
        // Not broken: handled as the subset allows.
        {"<r><a/><!-- after the last child --></r>", XQ_OK, XQ_OK, "r"},
        {"<r><a/>text after the last child</r>", XQ_OK, XQ_OK, "r"},
        {"<r\tk=\"v\"\n><a\r\n/></r>", XQ_OK, XQ_OK, "r"},
    };
    for (const Case& c : cases) {
        for (bool deferred : {false, true}) {
            XmlTree t(c.text, deferred);
            EXPECT_EQ(deferred ? c.deferred : c.full, t.result) << c.text << (deferred ? " deferred" : "");
            EXPECT_EQ(c.name, Str(node_name(t))) << c.text;
            // Searching completes whatever deferred text there is.
            node_find_first(t, "a");
            node_find_first(t, "x/y");
            // Nothing is compared here: the search and the write only have to finish on a tree
            // that may have been left incomplete.
            Written(t);
        }
    }
}

TEST(XMLDocTest, CommentOrTextAfterTheLastChildAddsNoChild)
{
    for (bool deferred : {false, true}) {
        // The element after the root's end is not read: it neither spoils the result nor turns up
        // in the written text.
        XmlTree t("<r><a/><!-- c -->tail<!-- d --></r><after/>", deferred);
        EXPECT_EQ(XQ_OK, t.result);
        node_find_first(t, "a");
        EXPECT_EQ(1u, node_get_child_count(t)) << deferred;
        // A full parse keeps the last text piece as the value.
        EXPECT_EQ(deferred ? "<r><a /></r>" : "<r>tail<a /></r>", Written(t));
    }
}

TEST(XMLDocTest, MarkupBetweenLaterChildrenIsNoChild)
{
    // The CDATA section and the comment hold "<y>" and "<w/>", which a plain search for "<" would
    // take for elements.
    const char* text = "<r><a/><![CDATA[x<y>]]><?pi data?><!-- <w/> --><b/></r>";
    XmlTree full(text, false);
    XmlTree deferred(text, true);
    for (_XML_NODE* t : {full.get(), deferred.get()}) {
        // For the deferred tree this search builds the level; for the full one it is a mere
        // lookup. Without it the count below would be 0 in the deferred case.
        node_find_first(t, "b");
        ASSERT_EQ(2u, node_get_child_count(t));
        EXPECT_EQ("a", Str(node_name(node_get_child_at(t, 0))));
        EXPECT_EQ("b", Str(node_name(node_get_child_at(t, 1))));
    }
    EXPECT_EQ(1, node_has_cdata_value(full)); // a full parse reads every value
}

TEST(XMLDocTest, NamesEndAtTabsAndLineBreaks)
{
    for (bool deferred : {false, true}) {
        // Tabs, line feeds and a carriage return follow element names in opening and closing tags
        // alike. If one became part of the name, neither the lookup of "Control" nor the match of
        // the end tags would work.
        XmlTree t("<r\n  k=\"v\"\t><Control\tclass=\"Panel\"\n/><Control\r\nclass=\"Text\"></Control\n></r\t>", deferred);
        EXPECT_EQ(XQ_OK, t.result);
        EXPECT_EQ("r", Str(node_name(t)));
        EXPECT_EQ("v", Str(node_attribute(t, "k")));
        _XML_NODE* first = node_find_first(t, "Control");
        ASSERT_NE(nullptr, first);
        EXPECT_EQ("Panel", Str(node_attribute(first, "class")));
        // The search goes on behind the node given, so the second Control is found and not the
        // first again.
        _XML_NODE* second = node_find_next(t, "Control", first);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ("Text", Str(node_attribute(second, "class")));
    }
}

namespace {

// For example, Nested(2, "x") gives "<a><a>x</a></a>".
std::string Nested(int levels, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// Completes the chain of first children, without recursion; answers the
// level of the deepest node.
int DeepestLevel(_XML_NODE* node)
{
    int level = 0;
    // A null name takes the first child whatever it is called, and the search completes each
    // deferred level on the way down. The starting node is level 0.
    while (_XML_NODE* child = node_find_first(node, nullptr)) {
        node = child;
        ++level;
    }
    return level;
}

} // namespace

TEST(XMLDocTest, NestingIsBoundAtTheSameDepthInBothModes)
{
    // The root is level 0, so XML_MAX_DEPTH + 1 nested elements just fit and one more is too many.
    for (int levels : {XML_MAX_DEPTH + 1, XML_MAX_DEPTH + 2, 10000}) {
        const std::string text = Nested(levels, "x");
        for (bool deferred : {false, true}) {
            XmlTree t(text, deferred);
            EXPECT_EQ(levels > XML_MAX_DEPTH + 1 ? XQ_NOT_FOUND : XQ_OK, t.result) << levels << " " << deferred;
            // With XML_MAX_DEPTH + 1 elements the deepest is at level XML_MAX_DEPTH. One element
            // more gives the same answer, because the levels past the bound are not built.
            EXPECT_EQ(std::min(levels - 1, XML_MAX_DEPTH), DeepestLevel(t)) << levels << " " << deferred;
            if (deferred) {
                // The levels past the bound stay unread, not lost.
                EXPECT_EQ(text, Written(t)) << levels;
            }
        }
    }
    // A tree read under a parent counts from the parent's top.
    XmlTree parent("p");
    // The document element is read into child itself, which is already at level 1. XML_MAX_DEPTH
    // nested elements therefore end exactly at the bound, and one more goes past it, with either
    // value of the last argument.
    _XML_NODE* child = node_append_child(parent, "c");
    EXPECT_EQ(XQ_OK, node_set_doc(child, Nested(XML_MAX_DEPTH).c_str(), nullptr, 1));
    EXPECT_EQ(XQ_NOT_FOUND, node_set_doc(child, Nested(XML_MAX_DEPTH + 1).c_str(), nullptr, 1));
    EXPECT_EQ(XQ_NOT_FOUND, node_set_doc(child, Nested(XML_MAX_DEPTH + 1).c_str(), nullptr, 0));
}

// Each level of a deferred tree is completed from the ends found when the
// text was read, and keeps its children as a range of that one copy: the
// content below is neither scanned nor copied again, so completing every
// level over a large innermost content costs one pass, not one per level.
TEST(XMLDocTest, CompletingEveryLevelDoesNotRescanTheContentBelow)
{
    // Each element is 10 bytes long, so the innermost content is about 10 MB, enough to make one
    // scan per level costly.
    std::string inner;
    for (int i = 0; i < 1 << 20; ++i)
        inner += "<b x=\"1\"/>";
    const std::string text = Nested(XML_MAX_DEPTH, inner);
    XmlTree t(text, true);
    ASSERT_EQ(XQ_OK, t.result);
    // The start and the length have to be taken now. Completing the root clears its pointer, and
    // the ranges below end with terminators inside this same text, so a later strlen would stop
    // early.
    const char* read = t.get()->deferred;
    ASSERT_NE(nullptr, read);
    const size_t length = strlen(read);
    _XML_NODE* node = t;
    // The root is the first of the XML_MAX_DEPTH elements, so one step fewer reaches the
    // innermost: with 3 levels, 2 steps.
    for (int level = 1; level < XML_MAX_DEPTH; ++level) {
        node = node_find_first(node, "a");
        ASSERT_NE(nullptr, node) << level;
    }
    EXPECT_EQ(0u, node_get_child_count(node)); // the innermost content, still deferred
    ASSERT_NE(nullptr, node->deferred);
    EXPECT_TRUE(node->deferred >= read && node->deferred < read + length) << "a range of the text read, not a copy";
    EXPECT_EQ(inner, std::string(node->deferred));
    // The inner elements have no blank before "/>", which the writer would add for built nodes.
    // Equal text thus also shows that the innermost content was left unparsed.
    EXPECT_EQ(text, Written(t));
}

TEST(XMLDocTest, TextEndingInAQuestionMarkIsText)
{
    for (bool deferred : {false, true}) {
        // The closing tags come right after a question mark and still have to close their
        // elements, otherwise Tooltip would end up inside Label and the count would fall below 3.
        XmlTree t("<r><Label>A?</Label><Tooltip>T</Tooltip><b>?</b></r>", deferred);
        EXPECT_EQ(XQ_OK, t.result) << deferred;
        EXPECT_EQ("A?", Str(node_get_child_value(t, "Label")));
        EXPECT_EQ("T", Str(node_get_child_value(t, "Tooltip"))) << "a sibling, not a child of Label";
        EXPECT_EQ("?", Str(node_get_child_value(t, "b")));
        EXPECT_EQ(3u, node_get_child_count(t));
        EXPECT_EQ("<r><Label>A?</Label><Tooltip>T</Tooltip><b>?</b></r>", Written(t));
    }
}

// The prolog may hold declarations, processing instructions, comments and
// DOCTYPEs in any order; none of them is the document element.
TEST(XMLDocTest, PrologMarkupInAnyOrder)
{
    // Some rows hide an element inside a processing instruction or a CDATA section, and neither b
    // nor x may become the root. As in the table of broken texts, "root" means that no element was
    // found.
    struct Case
    {
        const char* text;
        xq_result result;
        const char* name;
    } cases[] = {
        {"<!--c--><?p?><a/>", XQ_OK, "a"},
        {"<?xml version=\"1.0\"?><!DOCTYPE a PUBLIC \"p\" \"s\"><?pi x?><!-- c --><a k=\"v\"/>", XQ_OK, "a"},
        {"<!DOCTYPE a><?p <b/> ?><a/>", XQ_OK, "a"},
        {"<![CDATA[<x/>]]><a/>", XQ_OK, "a"},
        {"<!<?/>", XQ_NOT_FOUND, "root"},
        {"<?p", XQ_NOT_FOUND, "root"},
        {"<!--c--><?p", XQ_NOT_FOUND, "root"},
    };
    for (const Case& c : cases) {
        for (bool deferred : {false, true}) {
            XmlTree t(c.text, deferred);
            EXPECT_EQ(c.result, t.result) << c.text;
            EXPECT_EQ(c.name, Str(node_name(t))) << c.text;
            if (t.result == XQ_OK) {
                // The written text is compared with its own second pass and not with the row's
                // text, so the check does not depend on how much of the prolog is written.
                XmlTree back(Written(t), deferred);
                EXPECT_EQ(Written(t), Written(back)) << c.text;
            }
        }
    }
}

// A ">" inside a quoted attribute value does not end the tag, also where a
// deferred read looks for an element's end.
TEST(XMLDocTest, GreaterThanInAnAttributeValueDoesNotEndTheTag)
{
    // The values hold both ">" and "/>". Taken as markup, the latter would make the last C look
    // empty and leave its real closing tag without a partner.
    const char* text = "<r><C a=\"x>y\"/><C><C b=\"1>2\"/><C c=\"/>\"></C></C><D/></r>";
    for (bool deferred : {false, true}) {
        XmlTree t(text, deferred);
        EXPECT_EQ(XQ_OK, t.result) << deferred;
        // A full tree writes its empty elements with a blank before "/>", so only the deferred
        // tree can give back the sample byte for byte.
        if (deferred) {
            EXPECT_EQ(text, Written(t)) << "each element's deferred text is its own";
        }
        _XML_NODE* first = node_find_first(t, "C");
        ASSERT_NE(nullptr, first);
        EXPECT_EQ("x>y", Str(node_attribute(first, "a")));
        // A ">" taken for the end of the tag left the empty element open,
        // and it swallowed the elements after it.
        EXPECT_EQ(nullptr, node_find_first(first, nullptr)) << deferred;
        EXPECT_EQ(0u, node_get_child_count(first)) << deferred;
        _XML_NODE* second = node_find_next(t, "C", first);
        ASSERT_NE(nullptr, second);
        EXPECT_NE(nullptr, node_find_first(t, "D")) << "D stays a child of r";
        EXPECT_EQ(3u, node_get_child_count(t)) << deferred;
        // Called for its effect: second has to be completed before its children can be counted.
        node_find_first(second, nullptr);
        EXPECT_EQ(2u, node_get_child_count(second)) << deferred;
        EXPECT_EQ("1>2", Str(node_get_child_attribute(second, "C", "b")));
        _XML_NODE* inner = node_find_first(second, "C");
        ASSERT_NE(nullptr, inner);
        EXPECT_EQ(nullptr, node_find_first(inner, nullptr)) << "the inner empty element is empty";
        _XML_NODE* last = node_find_next(second, "C", inner);
        ASSERT_NE(nullptr, last);
        EXPECT_EQ("/>", Str(node_attribute(last, "c")));
        EXPECT_EQ(nullptr, node_find_first(last, nullptr)) << deferred;
    }
}

// Before completion a deferred element is written as it was read, comments
// in front of its first child included; a comment in front of a value does
// not hide the value.
TEST(XMLDocTest, DeferredContentIsWrittenAsReadWithItsLeadingComments)
{
    const char* text = "<r>v<!-- first --> <?pi?><a/><!-- between --><b>t</b></r>";
    XmlTree t(text, true);
    EXPECT_EQ(XQ_OK, t.result);
    // This has to come before any search for a child, since completing the root loses the comments
    // and the instruction, as the last write shows.
    EXPECT_EQ(text, Written(t));
    EXPECT_EQ(strlen(text), node_get_doc_size(t));
    EXPECT_EQ("v", Str(node_value(t)));
    // Looking for b completes the root. From here on the text comes from the nodes, so "<a/>"
    // turns into "<a />".
    EXPECT_EQ("t", Str(node_get_child_value(t, "b")));
    EXPECT_EQ("<r>v<a /><b>t</b></r>", Written(t));

    for (bool deferred : {false, true}) {
        // The blank between the first comment and the text is dropped like any leading blank, and
        // the second comment ends the value without adding to it.
        XmlTree label("<Label><!-- note --> LB_OK<!-- end --></Label>", deferred);
        EXPECT_EQ(XQ_OK, label.result);
        EXPECT_EQ("LB_OK", Str(node_value(label))) << deferred;
        EXPECT_EQ(nullptr, node_find_first(label, nullptr));
    }
}

TEST(XMLDocTest, SetDocArguments)
{
    XmlTree t("x");
    // The null in third place is not what fails: the nesting test passes null there too and gets
    // XQ_OK. It is the missing node here, and the missing text in the next call, that are refused.
    EXPECT_EQ(XQ_INVALID_ARG, node_set_doc(nullptr, "<a/>", nullptr, 0));
    EXPECT_EQ(XQ_INVALID_ARG, node_set_doc(t, nullptr, nullptr, 0));
    EXPECT_EQ(1, node_is_well_formated(t, "anything"));
}
