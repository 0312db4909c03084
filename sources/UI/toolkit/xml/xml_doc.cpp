// Text parser and writer of the XML tree. The parser makes one forward pass
// over NUL-terminated text with plain character searches. Every search that
// finds nothing ends the parse at the terminator, so broken text never makes
// it read past the end or go round in a loop; it only marks the parse as
// malformed.
#include "UI/toolkit/xml/xml_tree.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char c_cdataOpen[] = "<![CDATA[";
const char c_cdataClose[] = "]]>";
const char c_commentOpen[] = "<!--";
const char c_commentClose[] = "-->";
const size_t c_cdataOpenLength = 9;

// Deeper nesting than this in a full parse is taken for broken text rather
// than recursed into.
const int c_maxDepth = 512;

struct Parser
{
    bool malformed = false;
    int depth = 0;
};

bool Space(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

const char* SkipSpace(const char* p)
{
    while (*p && Space(*p))
        ++p;
    return p;
}

const char* EndOf(const char* p) { return p + strlen(p); }

bool StartsWith(const char* p, const char* prefix) { return strncmp(p, prefix, strlen(prefix)) == 0; }

// Names end at any white space (tabs and line breaks too), "/" or ">".
bool NameEnd(char c) { return c == '\0' || Space(c) || c == '/' || c == '>'; }

const char* ScanName(const char* p)
{
    while (!NameEnd(*p))
        ++p;
    return p;
}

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

// The "<" of the element's end tag among the text from its first child on,
// or the terminator when the text ends first. Only tags of the element's own
// name change the depth; the balance of all tags is checked on the way.
const char* LocateEnd(Parser& parser, const char* name, const char* p)
{
    const size_t nameLength = strlen(name);
    int depth = 1;
    int balance = 0;
    for (const char* q = strchr(p, '<'); q; q = strchr(q, '<')) {
        if (StartsWith(q, c_cdataOpen) || StartsWith(q, c_commentOpen)) {
            const bool cdata = q[2] == '[';
            const char* close = strstr(q + 4, cdata ? c_cdataClose : c_commentClose);
            if (!close)
                break;
            q = close + 3;
            continue;
        }
        const bool endTag = q[1] == '/';
        const char* s = q + (endTag ? 2 : 1);
        const char* e = ScanName(s);
        if (e == s || *s == '!' || *s == '?') {
            ++q; // a blank after "<" or other markup counts for nothing
            continue;
        }
        const bool ours = static_cast<size_t>(e - s) == nameLength && memcmp(s, name, nameLength) == 0;
        const char* close = strchr(e, '>');
        if (!close)
            break;
        if (endTag) {
            if (ours && --depth == 0) {
                if (balance != 0)
                    parser.malformed = true;
                return q;
            }
            if (--balance < 0)
                parser.malformed = true;
        } else if (close[-1] != '/') {
            ++balance;
            if (ours)
                ++depth;
        }
        q = close + 1;
    }
    parser.malformed = true;
    return EndOf(p);
}

const char* Parse(Parser& parser, _XML_NODE* node, const char* text, bool deferred);

// Content after the start tag's ">": value, children (or their deferred
// text) and the end tag. Returns the position after the end tag and the
// white space that follows it.
const char* ParseContent(Parser& parser, _XML_NODE* node, const char* p, bool deferred)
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
            const char* begin = p + c_cdataOpenLength;
            const char* close = strstr(begin, c_cdataClose);
            const char* end = close ? close : EndOf(begin);
            if (end > begin)
                tag_set_cdata_value(node->tag, begin, static_cast<uint32_t>(end - begin));
            if (!close) {
                parser.malformed = true;
                return end;
            }
            p = SkipSpace(close + 3);
            continue;
        }
        if (StartsWith(p, c_commentOpen)) {
            // A comment among the content is dropped, wherever it stands.
            const char* close = strstr(p + 4, c_commentClose);
            if (!close) {
                parser.malformed = true;
                return EndOf(p);
            }
            p = SkipSpace(close + 3);
            continue;
        }
        if (p[1] == '?') {
            // A processing instruction among the content is dropped too.
            const char* close = strchr(p, '>');
            if (!close) {
                parser.malformed = true;
                return EndOf(p);
            }
            p = SkipSpace(close + 1);
            continue;
        }
        if (*p != '<') {
            const char* lt = strchr(p, '<');
            const char* end = lt ? lt : EndOf(p);
            SetTextValue(node, p, end);
            p = end;
            continue;
        }
        if (deferred) {
            const char* end = LocateEnd(parser, node->tag->name ? node->tag->name : "", p);
            node_save_doc(node, p, end);
            p = end;
            continue;
        }
        if (parser.depth >= c_maxDepth) {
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

    const char* nameBegin = p + 1;
    p = ScanName(nameBegin);
    char* name = xq_string_duplicate_with_len(nameBegin, static_cast<uint32_t>(p - nameBegin));
    if (name) {
        free(node->tag->name);
        node->tag->name = name;
    }
    p = SkipSpace(p);

    for (;;) {
        if (!*p) {
            parser.malformed = true;
            return p;
        }
        if (*p == '/') {
            const char* close = strchr(p, '>');
            if (!close) {
                parser.malformed = true;
                return EndOf(p);
            }
            return SkipSpace(close + 1);
        }
        if (*p == '>')
            return ParseContent(parser, node, p + 1, deferred);

        const char* attrBegin = p;
        while (*p && !Space(*p) && *p != '=' && *p != '/' && *p != '>')
            ++p;
        _XML_TAG* attribute = nullptr;
        if (p > attrBegin)
            attribute = NewAttribute(node, attrBegin, static_cast<size_t>(p - attrBegin));
        p = SkipSpace(p);
        if (*p != '=')
            continue; // a name without "=" stays an attribute without a value
        ++p;
        if (!*p) {
            parser.malformed = true;
            return p;
        }
        ++p; // the opening double quote
        const char* close = strchr(p, '"');
        const char* end = close ? close : EndOf(p);
        if (attribute && end > p)
            tag_code_to_tag(attribute, p, static_cast<uint32_t>(end - p));
        if (!close) {
            parser.malformed = true;
            return end;
        }
        p = SkipSpace(close + 1);
    }
}

// The next element of a deferred text: text, comments, CDATA sections,
// processing instructions and stray end tags are passed over. None when only
// those are left.
const char* NextElement(const char* p)
{
    const char* q = strchr(p, '<');
    while (q) {
        const char* close = nullptr;
        if (StartsWith(q, c_commentOpen))
            close = strstr(q + 4, c_commentClose);
        else if (StartsWith(q, c_cdataOpen))
            close = strstr(q + c_cdataOpenLength, c_cdataClose);
        else if (q[1] == '/' || q[1] == '?' || q[1] == '!')
            close = strchr(q, '>');
        else
            return q;
        q = close ? strchr(close + 1, '<') : nullptr;
    }
    return nullptr;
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

    const char* p = strchr(text, '<');
    if (p && p[1] == '?')
        p = strchr(p + 1, '<');
    _XML_DOCTYPE* found = nullptr;
    while (p && p[1] == '!') {
        if (doctype && StartsWith(p, "<!DOCTYPE")) {
            _XML_DOCTYPE* record = nullptr;
            if (doctype_parse(p, &record) == XQ_OK && record) {
                if (found)
                    doctype_destroy(&found);
                found = record;
                *doctype = record;
            }
        }
        if (StartsWith(p, c_commentOpen)) {
            const char* close = strstr(p + 4, c_commentClose);
            p = close ? strchr(close + 3, '<') : nullptr;
        } else {
            p = strchr(p + 1, '<');
        }
    }
    if (!p)
        return XQ_NOT_FOUND; // no element: the node stays an empty "root"
    if (!node_is_well_formated(node, text))
        return XQ_NOT_FOUND;

    Parser parser;
    Parse(parser, node, p, deferred != 0);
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
    char* copy = xq_string_duplicate_with_len(begin, static_cast<uint32_t>(end - begin));
    if (!copy)
        return XQ_NO_MEMORY;
    node->deferred = copy;
    return XQ_OK;
}

void node_restore_doc(_XML_NODE* node)
{
    if (!node || !node->deferred)
        return;
    char* text = node->deferred;
    node->deferred = nullptr;
    Parser parser;
    for (const char* p = NextElement(text); p; p = NextElement(p)) {
        _XML_NODE* child = node_append_child(node, "root");
        if (!child)
            break;
        p = Parse(parser, child, p, true);
    }
    free(text);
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
