// Text parser and writer of the XML tree. The parser makes one forward pass
// over NUL-terminated text with plain character searches. Every search that
// finds nothing ends the parse at the terminator, so broken text never makes
// it read past the end or go round in a loop; it only marks the parse as
// malformed.
//
// Deferred children. A deferred read copies the root element's text once and
// finds the end of every element in it in one pass; nodes keep their
// unparsed children as a range of that shared copy (ended by a terminator
// written over the "<" of the element's end tag, which nothing reads again).
// Completing a node parses only its own children's start tags and jumps over
// their content, so completing a whole tree costs one pass over its text
// however deep it is.
#include "UI/toolkit/xml/xml_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

struct _XML_DEFERRED_TEXT
{
    // Offsets into `text` of an element's "<" and of its end tag's "<" (the
    // end of the scanned text when it has none), by element.
    struct End
    {
        uint32_t start;
        uint32_t end;
    };

    uint32_t refs;
    char* text; // NUL-terminated; terminators are written into it as nodes take their ranges
    uint32_t length;
    std::vector<End> ends; // in document order
};

namespace {

const char c_cdataOpen[] = "<![CDATA[";
const char c_cdataClose[] = "]]>";
const char c_commentOpen[] = "<!--";
const char c_commentClose[] = "-->";
const size_t c_cdataOpenLength = 9;

struct Parser
{
    bool malformed = false;
    // Level of the element being parsed below the top of its tree.
    int depth = 0;
    // Deferred mode: the text being parsed, with the ends of its elements.
    _XML_DEFERRED_TEXT* source = nullptr;
};

// The blanks of the "C" locale, whatever locale the program runs in, and
// inline: the parser asks for every character (isspace() was a tenth of
// its time).
inline bool Space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* SkipSpace(const char* p)
{
    while (*p && Space(*p))
        ++p;
    return p;
}

const char* EndOf(const char* p) { return p + strlen(p); }

bool StartsWith(const char* p, const char* prefix) { return strncmp(p, prefix, strlen(prefix)) == 0; }

const char* After(const char* found, size_t length) { return found ? found + length : nullptr; }

// Names end at any white space (tabs and line breaks too), "/" or ">".
bool NameEnd(char c) { return c == '\0' || Space(c) || c == '/' || c == '>'; }

const char* ScanName(const char* p)
{
    while (!NameEnd(*p))
        ++p;
    return p;
}

// Markup that is neither an element nor a value, at p: a comment, a
// processing instruction ("<?" to "?>") or a declaration ("<!" to ">").
// Answers the position after it, p itself when there is none there, and
// nullptr when it is left open.
const char* SkipIgnorable(const char* p)
{
    if (p[0] != '<')
        return p;
    if (StartsWith(p, c_commentOpen))
        return After(strstr(p + 4, c_commentClose), 3);
    if (p[1] == '?')
        return After(strstr(p + 2, "?>"), 2);
    if (p[1] == '!' && !StartsWith(p, c_cdataOpen))
        return After(strchr(p + 2, '>'), 1);
    return p;
}

// The same, CDATA sections included.
const char* SkipMarkup(const char* p)
{
    if (StartsWith(p, c_cdataOpen))
        return After(strstr(p + c_cdataOpenLength, c_cdataClose), 3);
    return SkipIgnorable(p);
}

// An element's start tag ("<" then a name) at p, as opposed to an end tag,
// markup ("<!", "<?") or text.
bool ElementAt(const char* p) { return p[0] == '<' && p[1] != '/' && p[1] != '!' && p[1] != '?'; }

_XML_TAG* NewAttribute(_XML_NODE* node, const char* name, size_t length)
{
    _XML_TAG* a = nullptr;
    if (xq_failed(tag_create(&a)))
        return nullptr;
    a->name = xq_string_duplicate_with_len(name, static_cast<uint32_t>(length));
    if (!a->name || xq_failed(xq_stack_append(node->attributes, a))) {
        tag_destroy(&a);
        return nullptr;
    }
    return a;
}

void SetTextValue(_XML_NODE* node, const char* begin, const char* end)
{
    free(node->tag->value);
    node->tag->value = nullptr;
    tag_code_to_tag(node->tag, begin, static_cast<uint32_t>(end - begin));
}

// The rest of a start tag after its name, up to and with its ">": the
// attributes go to `node` when there is one (the scan of element ends only
// needs the tag's extent, and reads it exactly as the parser does). Answers
// the position after the tag, with `empty` set for "/>"; nullptr when the
// tag is left open (what was read of it is kept).
const char* ReadStartTag(Parser& parser, _XML_NODE* node, const char* p, bool& empty)
{
    empty = false;
    p = SkipSpace(p);
    for (;;) {
        if (!*p) {
            parser.malformed = true;
            return nullptr;
        }
        if (*p == '/') {
            const char* close = strchr(p, '>');
            if (!close) {
                parser.malformed = true;
                return nullptr;
            }
            empty = true;
            return close + 1;
        }
        if (*p == '>')
            return p + 1;

        const char* attrBegin = p;
        while (*p && !Space(*p) && *p != '=' && *p != '/' && *p != '>')
            ++p;
        _XML_TAG* attribute = nullptr;
        if (node && p > attrBegin)
            attribute = NewAttribute(node, attrBegin, static_cast<size_t>(p - attrBegin));
        p = SkipSpace(p);
        if (*p != '=')
            continue; // a name without "=" stays an attribute without a value
        ++p;
        if (!*p) {
            parser.malformed = true;
            return nullptr;
        }
        ++p; // the opening double quote
        const char* close = strchr(p, '"');
        const char* end = close ? close : EndOf(p);
        if (attribute && end > p)
            tag_code_to_tag(attribute, p, static_cast<uint32_t>(end - p));
        if (!close) {
            parser.malformed = true;
            return nullptr;
        }
        p = SkipSpace(close + 1);
    }
}

// Ends of the elements of a text, found in one pass. Elements are matched
// with a stack of the open ones: an end tag closes the innermost open
// element when it carries its name and is passed over otherwise (broken
// text). An element left open ends where the scan ends. Elements deeper
// than the bound are counted, not recorded: no node is ever made for them.
class EndScan
{
public:
    EndScan(Parser& parser, const char* base, int firstLevel, std::vector<_XML_DEFERRED_TEXT::End>& ends)
        : m_parser(parser), m_base(base), m_firstLevel(firstLevel), m_ends(ends)
    {
    }

    // Scans from p to the terminator; with `oneElement`, p is an element's
    // start tag and the scan stops after its end tag. Answers where it
    // stopped.
    const char* Run(const char* p, bool oneElement)
    {
        for (const char* q = strchr(p, '<'); q;) {
            const char* next = q[1] == '/' ? EndTag(q) : Tag(q);
            if (!next)
                return Finish(EndOf(q));
            if (oneElement && m_open.empty() && m_deeper == 0)
                return Finish(next);
            q = strchr(next, '<');
        }
        return Finish(EndOf(p));
    }

private:
    struct Open
    {
        size_t entry;
        const char* name;
        size_t nameLength;
    };

    uint32_t Offset(const char* p) const { return static_cast<uint32_t>(p - m_base); }

    // A start tag or markup at q: the position after it, nullptr when it is
    // left open.
    const char* Tag(const char* q)
    {
        const char* after = SkipMarkup(q);
        if (after != q) {
            if (!after)
                m_parser.malformed = true;
            return after;
        }
        const char* name = q + 1;
        const char* nameEnd = ScanName(name);
        bool empty = false;
        after = ReadStartTag(m_parser, nullptr, nameEnd, empty);
        if (!after || empty)
            return after;
        if (m_deeper > 0 || m_firstLevel + static_cast<int>(m_open.size()) > XML_MAX_DEPTH) {
            m_parser.malformed = true;
            ++m_deeper;
            return after;
        }
        m_ends.push_back({Offset(q), 0});
        m_open.push_back({m_ends.size() - 1, name, static_cast<size_t>(nameEnd - name)});
        return after;
    }

    const char* EndTag(const char* q)
    {
        const char* name = q + 2;
        const char* nameEnd = ScanName(name);
        const char* close = strchr(nameEnd, '>');
        if (!close) {
            m_parser.malformed = true;
            return nullptr;
        }
        const size_t length = static_cast<size_t>(nameEnd - name);
        if (m_deeper > 0) {
            --m_deeper;
        } else if (!m_open.empty() && m_open.back().nameLength == length &&
                   memcmp(m_open.back().name, name, length) == 0) {
            m_ends[m_open.back().entry].end = Offset(q);
            m_open.pop_back();
        } else {
            m_parser.malformed = true;
        }
        return close + 1;
    }

    const char* Finish(const char* stop)
    {
        if (!m_open.empty() || m_deeper > 0)
            m_parser.malformed = true;
        for (const Open& o : m_open)
            m_ends[o.entry].end = Offset(stop);
        m_open.clear();
        return stop;
    }

    Parser& m_parser;
    const char* m_base;
    int m_firstLevel;
    std::vector<_XML_DEFERRED_TEXT::End>& m_ends;
    std::vector<Open> m_open;
    int m_deeper = 0; // open elements past the depth bound
};

// A shared copy of n bytes of text (one reference, the caller's).
_XML_DEFERRED_TEXT* NewDeferredText(const char* begin, size_t n)
{
    if (n >= std::numeric_limits<uint32_t>::max())
        return nullptr;
    _XML_DEFERRED_TEXT* d = new (std::nothrow) _XML_DEFERRED_TEXT();
    if (!d)
        return nullptr;
    d->text = xq_string_duplicate_with_len(begin, static_cast<uint32_t>(n));
    if (!d->text) {
        delete d;
        return nullptr;
    }
    d->refs = 1;
    d->length = static_cast<uint32_t>(n);
    return d;
}

void ReleaseDeferredText(_XML_DEFERRED_TEXT* d)
{
    if (d && --d->refs == 0) {
        free(d->text);
        delete d;
    }
}

// Gives the node the range [begin, end) of the shared text as its deferred
// children; end becomes a terminator.
void SetDeferred(_XML_NODE* node, _XML_DEFERRED_TEXT* source, const char* begin, const char* end)
{
    node_drop_deferred(node);
    char* text = source->text + (begin - source->text);
    text[end - begin] = '\0';
    node->deferred = text;
    node->deferred_text = source;
    ++source->refs;
}

// Where the element starting at `element` ends in the shared text (its end
// tag's "<"), at or after p.
const char* DeferredEnd(Parser& parser, const char* element, const char* p)
{
    const _XML_DEFERRED_TEXT* source = parser.source;
    if (!source) {
        parser.malformed = true;
        return EndOf(p);
    }
    const uint32_t offset = static_cast<uint32_t>(element - source->text);
    auto it = std::lower_bound(source->ends.begin(), source->ends.end(), offset,
                               [](const _XML_DEFERRED_TEXT::End& e, uint32_t o) { return e.start < o; });
    if (it == source->ends.end() || it->start != offset) {
        // Only a tree changed by hand after it was read gets here.
        parser.malformed = true;
        return EndOf(p);
    }
    const char* end = source->text + it->end;
    return end < p ? p : end;
}

// Levels between the node and the top of its tree (counted up to one past
// the bound).
int Level(_XML_NODE* node)
{
    int level = 0;
    for (_XML_NODE* n = node->parent; n && level <= XML_MAX_DEPTH; n = n->parent)
        ++level;
    return level;
}

// True when the markup and white space from p lead to an element's start
// tag; `stop` is where they end.
bool MarkupLeadsToElement(const char* p, const char*& stop)
{
    for (;;) {
        const char* after = SkipIgnorable(p);
        if (!after) {
            stop = p;
            return false;
        }
        if (after == p) {
            stop = p;
            return ElementAt(p);
        }
        p = SkipSpace(after);
    }
}

const char* Parse(Parser& parser, _XML_NODE* node, const char* text, bool deferred);

// Deferred mode, at the first child of `element` (or at the comments in
// front of it): the content up to the element's end tag is kept as the
// node's deferred children. Answers the position after the end tag.
const char* Defer(Parser& parser, _XML_NODE* node, const char* element, const char* p)
{
    const char* end = DeferredEnd(parser, element, p);
    // The end tag is read before its "<" becomes the range's terminator.
    const char* close = end[0] == '<' && end[1] == '/' ? strchr(end, '>') : nullptr;
    if (end > p)
        SetDeferred(node, parser.source, p, end);
    if (!close) {
        parser.malformed = true;
        return end + strlen(end);
    }
    return SkipSpace(close + 1);
}

// A CDATA section at p: its bytes become the node's value. Answers the
// position after it and the white space that follows; the terminator when
// it is left open.
const char* ReadCdata(Parser& parser, _XML_NODE* node, const char* p)
{
    const char* begin = p + c_cdataOpenLength;
    const char* close = strstr(begin, c_cdataClose);
    const char* end = close ? close : EndOf(begin);
    if (end > begin)
        tag_set_cdata_value(node->tag, begin, static_cast<uint32_t>(end - begin));
    if (!close) {
        parser.malformed = true;
        return end;
    }
    return SkipSpace(close + 3);
}

// Full parse: the child element at p, one level down unless that passes the
// bound (then the parse ends). Answers the position after the child.
const char* ParseChild(Parser& parser, _XML_NODE* node, const char* p)
{
    if (parser.depth >= XML_MAX_DEPTH) {
        parser.malformed = true;
        return EndOf(p);
    }
    _XML_NODE* child = node_append_child(node, "root");
    if (!child) {
        parser.malformed = true;
        return EndOf(p);
    }
    ++parser.depth;
    p = Parse(parser, child, p, false);
    --parser.depth;
    return p;
}

// Content after the start tag's ">" of the element at `element`: value,
// children (or their deferred text) and the end tag. Returns the position
// after the end tag and the white space that follows it.
const char* ParseContent(Parser& parser, _XML_NODE* node, const char* element, const char* p, bool deferred)
{
    p = SkipSpace(p);
    for (;;) {
        if (!*p) {
            parser.malformed = true;
            return p;
        }
        if (p[0] == '<' && p[1] == '/') {
            const char* close = strchr(p, '>');
            if (!close) {
                parser.malformed = true;
                return EndOf(p);
            }
            return SkipSpace(close + 1);
        }
        if (StartsWith(p, c_cdataOpen)) {
            p = ReadCdata(parser, node, p);
            continue;
        }
        if (*p != '<') {
            const char* lt = strchr(p, '<');
            const char* end = lt ? lt : EndOf(p);
            SetTextValue(node, p, end);
            p = end;
            continue;
        }
        if (SkipIgnorable(p) != p) {
            // Comments and processing instructions are dropped, except in
            // front of a deferred element's first child: its deferred text
            // starts with them, so it is written back as it was read.
            const char* stop = p;
            const bool leadsToChild = MarkupLeadsToElement(p, stop);
            if (!SkipIgnorable(stop)) {
                parser.malformed = true;
                return EndOf(stop);
            }
            if (!(deferred && leadsToChild)) {
                p = stop;
                continue;
            }
            return Defer(parser, node, element, p);
        }
        if (deferred)
            return Defer(parser, node, element, p);
        p = ParseChild(parser, node, p);
    }
}

// One element from its "<" (or from in front of it, past comments).
const char* Parse(Parser& parser, _XML_NODE* node, const char* text, bool deferred)
{
    const char* p = strchr(text, '<');
    while (p && StartsWith(p, c_commentOpen)) {
        const char* close = strstr(p + 4, c_commentClose);
        p = close ? strchr(close + 3, '<') : nullptr;
    }
    if (!p) {
        parser.malformed = true;
        return EndOf(text);
    }

    const char* element = p;
    const char* nameBegin = p + 1;
    p = ScanName(nameBegin);
    char* name = xq_string_duplicate_with_len(nameBegin, static_cast<uint32_t>(p - nameBegin));
    if (name) {
        free(node->tag->name);
        node->tag->name = name;
    }
    bool empty = false;
    const char* content = ReadStartTag(parser, node, p, empty);
    if (!content)
        return EndOf(p); // left open
    if (empty)
        return SkipSpace(content);
    return ParseContent(parser, node, element, content, deferred);
}

// The next element of a deferred text: text, comments, CDATA sections,
// processing instructions and stray end tags are passed over. None when only
// those are left.
const char* NextElement(const char* p)
{
    const char* q = strchr(p, '<');
    while (q) {
        if (ElementAt(q))
            return q;
        const char* after = q[1] == '/' ? After(strchr(q, '>'), 1) : SkipMarkup(q);
        q = after ? strchr(after, '<') : nullptr;
    }
    return nullptr;
}

// The root element's "<" after the prolog: XML declarations, processing
// instructions, comments and DOCTYPE declarations, in any order. The last
// DOCTYPE read goes to `doctype` when asked for.
const char* SkipProlog(const char* text, _XML_DOCTYPE** doctype)
{
    _XML_DOCTYPE* found = nullptr;
    const char* p = strchr(text, '<');
    while (p && (p[1] == '!' || p[1] == '?')) {
        if (doctype && StartsWith(p, "<!DOCTYPE")) {
            _XML_DOCTYPE* record = nullptr;
            if (doctype_parse(p, &record) == XQ_OK && record) {
                if (found)
                    doctype_destroy(&found);
                found = record;
                *doctype = record;
            }
        }
        const char* after = SkipMarkup(p);
        p = after ? strchr(after, '<') : nullptr;
    }
    return p;
}

uint32_t EscapedLength(_XML_TAG* tag) { return tag_tag_to_code(tag, nullptr); }

bool HasContent(_XML_NODE* node)
{
    return xq_stack_count(node->children) > 0 || node->tag->value || node->deferred;
}

bool CdataValue(_XML_NODE* node) { return node->tag->cdata == 1 && node->tag->length > 0 && node->tag->value; }

void Put(char*& w, const char* s, size_t n)
{
    memcpy(w, s, n);
    w += n;
}

void Put(char*& w, const char* s) { Put(w, s, strlen(s)); }

void Write(_XML_NODE* node, char*& w)
{
    const char* name = node->tag->name;
    if (!name)
        return;
    if (node->header)
        Put(w, node->header);
    *w++ = '<';
    Put(w, name);
    for (uint32_t i = 0; i < xq_stack_count(node->attributes); ++i) {
        _XML_TAG* a = static_cast<_XML_TAG*>(node->attributes->items[i]);
        if (!a->name)
            continue;
        *w++ = ' ';
        Put(w, a->name);
        Put(w, "=\"", 2);
        tag_tag_to_code(a, &w);
        *w++ = '"';
    }
    if (!HasContent(node)) {
        Put(w, " />", 3);
        return;
    }
    *w++ = '>';
    if (CdataValue(node)) {
        Put(w, c_cdataOpen, c_cdataOpenLength);
        Put(w, node->tag->value, node->tag->length);
        Put(w, c_cdataClose, 3);
    } else if (node->tag->cdata != 1) {
        tag_tag_to_code(node->tag, &w);
    }
    for (uint32_t i = 0; i < xq_stack_count(node->children); ++i)
        Write(static_cast<_XML_NODE*>(node->children->items[i]), w);
    if (node->deferred)
        Put(w, node->deferred);
    Put(w, "</", 2);
    Put(w, name);
    *w++ = '>';
}

} // namespace

int node_is_well_formated(_XML_NODE* node, const char* text) { return 1; }

xq_result node_set_doc(_XML_NODE* node, const char* text, _XML_DOCTYPE** doctype, int deferred)
{
    if (!node || !text)
        return XQ_INVALID_ARG;
    node_empty(node, "root");

    const char* p = SkipProlog(text, doctype);
    if (!p)
        return XQ_NOT_FOUND; // no element: the node stays an empty "root"
    if (!node_is_well_formated(node, text))
        return XQ_NOT_FOUND;

    Parser parser;
    parser.depth = Level(node);
    if (!deferred) {
        Parse(parser, node, p, false);
        return parser.malformed ? XQ_NOT_FOUND : XQ_OK;
    }

    // One pass finds the root element's extent and every end in it; the
    // extent is copied once and shared by the nodes' deferred ranges.
    std::vector<_XML_DEFERRED_TEXT::End> ends;
    _XML_DEFERRED_TEXT* source = nullptr;
    try {
        const char* stop = EndScan(parser, p, parser.depth, ends).Run(p, true);
        source = NewDeferredText(p, static_cast<size_t>(stop - p));
    } catch (const std::bad_alloc&) {
        source = nullptr;
    }
    if (!source)
        return XQ_NO_MEMORY;
    source->ends.swap(ends);
    parser.source = source;
    Parse(parser, node, source->text, true);
    ReleaseDeferredText(source);
    return parser.malformed ? XQ_NOT_FOUND : XQ_OK;
}

_XML_NODE* node_add_doc(_XML_NODE* parent, const char* text)
{
    _XML_NODE* child = node_append_child(parent, "dummy");
    if (child)
        node_set_doc(child, text, nullptr, 0);
    return child;
}

xq_result node_save_doc(_XML_NODE* node, const char* begin, const char* end)
{
    if (!node || !begin || !end || end < begin)
        return XQ_INVALID_ARG;
    node_restore_doc(node);
    _XML_DEFERRED_TEXT* source = NewDeferredText(begin, static_cast<size_t>(end - begin));
    if (!source)
        return XQ_NO_MEMORY;
    try {
        Parser parser;
        EndScan(parser, source->text, Level(node) + 1, source->ends).Run(source->text, false);
    } catch (const std::bad_alloc&) {
        ReleaseDeferredText(source);
        return XQ_NO_MEMORY;
    }
    SetDeferred(node, source, source->text, source->text + source->length);
    ReleaseDeferredText(source);
    return XQ_OK;
}

void node_restore_doc(_XML_NODE* node)
{
    if (!node || !node->deferred)
        return;
    Parser parser;
    parser.depth = Level(node) + 1;
    if (parser.depth > XML_MAX_DEPTH)
        return;
    // The node's reference on the text passes to this completion.
    const char* text = node->deferred;
    parser.source = node->deferred_text;
    node->deferred = nullptr;
    node->deferred_text = nullptr;
    for (const char* p = NextElement(text); p; p = NextElement(p)) {
        _XML_NODE* child = node_append_child(node, "root");
        if (!child)
            break;
        p = Parse(parser, child, p, true);
    }
    ReleaseDeferredText(parser.source);
}

void node_drop_deferred(_XML_NODE* node)
{
    if (!node)
        return;
    ReleaseDeferredText(node->deferred_text);
    node->deferred = nullptr;
    node->deferred_text = nullptr;
}

uint32_t node_get_doc_size(_XML_NODE* node)
{
    if (!node || !node->tag->name)
        return 0;
    const uint32_t nameLength = static_cast<uint32_t>(strlen(node->tag->name));
    uint32_t n = node->header ? static_cast<uint32_t>(strlen(node->header)) : 0;
    n += 1 + nameLength;
    for (uint32_t i = 0; i < xq_stack_count(node->attributes); ++i) {
        _XML_TAG* a = static_cast<_XML_TAG*>(node->attributes->items[i]);
        if (a->name)
            n += static_cast<uint32_t>(strlen(a->name)) + EscapedLength(a) + 4;
    }
    if (!HasContent(node))
        return n + 3;
    n += 1;
    if (CdataValue(node))
        n += node->tag->length + 12;
    else if (node->tag->cdata != 1)
        n += EscapedLength(node->tag);
    for (uint32_t i = 0; i < xq_stack_count(node->children); ++i)
        n += node_get_doc_size(static_cast<_XML_NODE*>(node->children->items[i]));
    if (node->deferred)
        n += static_cast<uint32_t>(strlen(node->deferred));
    return n + 2 + nameLength + 1;
}

xq_result node_get_doc(_XML_NODE* node, char** text, uint32_t* size)
{
    if (!node || !text)
        return XQ_INVALID_ARG;
    const uint32_t n = node_get_doc_size(node);
    if (n == 0)
        return XQ_NOT_FOUND;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!buffer)
        return XQ_NO_MEMORY;
    char* w = buffer;
    Write(node, w);
    *w = '\0';
    *text = buffer;
    if (size)
        *size = n;
    return XQ_OK;
}

_XML_NODE* node_add_copy(_XML_NODE* parent, _XML_NODE* source, const char* name)
{
    if (!parent || !source)
        return nullptr;
    char* text = nullptr;
    if (xq_failed(node_get_doc(source, &text)))
        return nullptr;
    _XML_NODE* copy = node_add_doc(parent, text);
    free(text);
    if (copy && name)
        node_set_name(copy, name);
    return copy;
}

xq_result node_copy_doc(_XML_NODE* source, _XML_NODE* destination)
{
    if (!source || !destination)
        return XQ_INVALID_ARG;
    char* text = nullptr;
    if (xq_failed(node_get_doc(source, &text)))
        return XQ_NOT_FOUND;
    xq_result r = node_set_doc(destination, text, nullptr, 1);
    free(text);
    return xq_failed(r) ? XQ_NOT_FOUND : XQ_OK;
}

xq_result doctype_create(const char* name, const char* public_id, const char* system_id, _XML_DOCTYPE** doctype)
{
    if (!doctype)
        return XQ_INVALID_ARG;
    _XML_DOCTYPE* d = static_cast<_XML_DOCTYPE*>(calloc(1, sizeof(_XML_DOCTYPE)));
    if (!d)
        return XQ_NOT_FOUND;
    d->name = xq_string_duplicate(name);
    d->public_id = xq_string_duplicate(public_id);
    d->system_id = xq_string_duplicate(system_id);
    if ((name && !d->name) || (public_id && !d->public_id) || (system_id && !d->system_id)) {
        doctype_destroy(&d);
        return XQ_NOT_FOUND;
    }
    *doctype = d;
    return XQ_OK;
}

xq_result doctype_destroy(_XML_DOCTYPE** doctype)
{
    if (!doctype || !*doctype)
        return XQ_INVALID_ARG;
    free((*doctype)->name);
    free((*doctype)->public_id);
    free((*doctype)->system_id);
    free(*doctype);
    *doctype = nullptr;
    return XQ_OK;
}

xq_result doctype_parse(const char* text, _XML_DOCTYPE** doctype)
{
    if (!text || !doctype)
        return XQ_INVALID_ARG;
    const char* bang = strchr(text, '!');
    if (!bang)
        return XQ_OK;
    const char* keywordEnd = bang;
    while (*keywordEnd && *keywordEnd != ' ')
        ++keywordEnd;
    if (keywordEnd - bang != 8 || strncmp(bang, "!DOCTYPE", 8) != 0)
        return XQ_OK;

    const char* nameBegin = SkipSpace(keywordEnd);
    const char* nameEnd = nameBegin;
    while (*nameEnd && !Space(*nameEnd) && *nameEnd != '>' && *nameEnd != '[')
        ++nameEnd;
    // Literals are looked for inside this declaration only.
    const char* declEnd = strchr(nameEnd, '>');
    if (!declEnd)
        declEnd = EndOf(nameEnd);

    char* literals[2] = {nullptr, nullptr};
    const char* p = nameEnd;
    for (char*& literal : literals) {
        const char* open = static_cast<const char*>(memchr(p, '"', static_cast<size_t>(declEnd - p)));
        if (!open)
            break;
        const char* close = static_cast<const char*>(memchr(open + 1, '"', static_cast<size_t>(declEnd - open - 1)));
        if (!close)
            break;
        literal = xq_string_duplicate_with_len(open + 1, static_cast<uint32_t>(close - open - 1));
        p = close + 1;
    }
    char* name = xq_string_duplicate_with_len(nameBegin, static_cast<uint32_t>(nameEnd - nameBegin));
    xq_result r = doctype_create(name, literals[0], literals[1], doctype);
    free(name);
    free(literals[0]);
    free(literals[1]);
    return xq_failed(r) ? XQ_NOT_FOUND : XQ_OK;
}
