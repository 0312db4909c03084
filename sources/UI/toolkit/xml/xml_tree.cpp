#include "UI/toolkit/xml/xml_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

struct Entity
{
    char character;
    const char* reference;
    uint32_t length;
};

// Tried in this order when decoding.
const Entity c_entities[] = {
    {'<', "&lt;", 4}, {'&', "&amp;", 5}, {'>', "&gt;", 4}, {'\'', "&apos;", 6}, {'"', "&quot;", 6},
};

const Entity* EntityOf(char c)
{
    for (const Entity& e : c_entities)
        if (e.character == c)
            return &e;
    return nullptr;
}

void IntText(int value, char (&buffer)[25]) { snprintf(buffer, sizeof buffer, "%d", value); }

// A path component [begin, begin+length) against a whole element name.
bool NameMatches(const char* name, const char* component, size_t length)
{
    return name && strlen(name) == length && strncasecmp(name, component, length) == 0;
}

_XML_NODE* ChildAt(_XML_NODE* node, uint32_t index)
{
    if (!node || index >= xq_stack_count(node->children))
        return nullptr;
    return static_cast<_XML_NODE*>(node->children->items[index]);
}

_XML_TAG* AttributeAt(_XML_NODE* node, uint32_t index)
{
    return static_cast<_XML_TAG*>(node->attributes->items[index]);
}

int FindAttributeIndex(_XML_NODE* node, const char* name)
{
    if (!node || !name)
        return -1;
    for (uint32_t i = 0; i < xq_stack_count(node->attributes); ++i) {
        _XML_TAG* a = AttributeAt(node, i);
        if (a->name && strcasecmp(a->name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Calls `visit` with every match of the path, depth first in document order,
// completing deferred children on the way; stops when `visit` answers true.
// With no path every child of the node is a match.
template <class Visit>
_XML_NODE* Walk(_XML_NODE* node, const char* path, Visit& visit)
{
    node_restore_doc(node);
    const char* slash = path ? strchr(path, '/') : nullptr;
    size_t length = path ? (slash ? static_cast<size_t>(slash - path) : strlen(path)) : 0;
    for (uint32_t i = 0; i < xq_stack_count(node->children); ++i) {
        _XML_NODE* child = ChildAt(node, i);
        if (path && !NameMatches(child->tag->name, path, length))
            continue;
        if (!slash) {
            if (visit(child))
                return child;
        } else if (_XML_NODE* found = Walk(child, slash + 1, visit)) {
            return found;
        }
    }
    return nullptr;
}

template <class Pred>
_XML_NODE* FindIf(_XML_NODE* node, const char* path, Pred pred)
{
    if (!node)
        return nullptr;
    return Walk(node, path, pred);
}

xq_result SetValueByKind(_XML_NODE* node, const char* value, uint32_t length, int kind)
{
    if (kind == XML_VALUE_TEXT)
        return node_set_value(node, value);
    if (kind == XML_VALUE_CDATA)
        return node_set_cdata_value(node, value, length);
    return XQ_OK;
}

void DestroyContent(_XML_NODE* node)
{
    for (uint32_t i = 0; i < xq_stack_count(node->attributes); ++i) {
        _XML_TAG* a = AttributeAt(node, i);
        tag_destroy(&a);
    }
    for (uint32_t i = 0; i < xq_stack_count(node->children); ++i) {
        _XML_NODE* c = ChildAt(node, i);
        node_destroy(&c);
    }
    xq_stack_empty(node->attributes);
    xq_stack_empty(node->children);
}

} // namespace

// Tag records.

xq_result tag_create(_XML_TAG** tag)
{
    if (!tag)
        return XQ_INVALID_ARG;
    *tag = static_cast<_XML_TAG*>(calloc(1, sizeof(_XML_TAG)));
    return *tag ? XQ_OK : XQ_NO_MEMORY;
}

xq_result tag_destroy(_XML_TAG** tag)
{
    if (!tag || !*tag)
        return XQ_INVALID_ARG;
    free((*tag)->name);
    free((*tag)->value);
    free(*tag);
    *tag = nullptr;
    return XQ_OK;
}

xq_result tag_empty(_XML_TAG* tag)
{
    if (!tag)
        return XQ_INVALID_ARG;
    free(tag->name);
    free(tag->value);
    tag->name = nullptr;
    tag->value = nullptr;
    tag->length = 0;
    tag->cdata = 0;
    return XQ_OK;
}

xq_result tag_set_name(_XML_TAG* tag, const char* name)
{
    if (!tag || !name)
        return XQ_INVALID_ARG;
    char* copy = xq_string_duplicate(name);
    if (!copy)
        return XQ_NO_MEMORY;
    free(tag->name);
    tag->name = copy;
    return XQ_OK;
}

xq_result tag_set_value(_XML_TAG* tag, const char* text)
{
    if (!tag || !text)
        return XQ_INVALID_ARG;
    char* copy = xq_string_duplicate(text);
    if (!copy)
        return XQ_NO_MEMORY;
    free(tag->value);
    tag->value = copy;
    tag->length = 0;
    tag->cdata = 0;
    return XQ_OK;
}

xq_result tag_set_value_with_len(_XML_TAG* tag, const char* text, uint32_t n)
{
    if (!tag || !text)
        return XQ_INVALID_ARG;
    char* copy = xq_string_duplicate_with_len(text, n);
    if (!copy)
        return XQ_NO_MEMORY;
    free(tag->value);
    tag->value = copy;
    tag->length = 0;
    tag->cdata = 0;
    return XQ_OK;
}

xq_result tag_set_cdata_value(_XML_TAG* tag, const char* bytes, uint32_t length)
{
    if (!tag || !bytes)
        return XQ_INVALID_ARG;
    free(tag->value);
    tag->value = nullptr;
    tag->length = length;
    if (length == 0)
        return XQ_OK;
    // One NUL after the bytes, not counted: readers that take the value as
    // text stop inside the buffer.
    tag->value = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!tag->value) {
        tag->length = 0;
        return XQ_NO_MEMORY;
    }
    memcpy(tag->value, bytes, length);
    tag->value[length] = '\0';
    tag->cdata = 1;
    return XQ_OK;
}

xq_result tag_get_cdata_value(_XML_TAG* tag, char** bytes, uint32_t* length)
{
    if (!tag || !bytes || !length)
        return XQ_INVALID_ARG;
    if (tag->cdata != 1 || tag->length == 0 || !tag->value)
        return XQ_NOT_FOUND;
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(tag->length) + 1));
    if (!copy)
        return XQ_NO_MEMORY;
    memcpy(copy, tag->value, tag->length);
    copy[tag->length] = '\0';
    *bytes = copy;
    *length = tag->length;
    return XQ_OK;
}

uint32_t tag_tag_to_code(_XML_TAG* tag, char** position)
{
    if (!tag || !tag->value)
        return 0;
    const char* v = tag->value;
    size_t n = strlen(v);
    size_t special = strcspn(v, "<&>'\"");
    if (special == n) {
        if (position) {
            memcpy(*position, v, n);
            *position += n;
        }
        return static_cast<uint32_t>(n);
    }
    uint32_t total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Entity* e = EntityOf(v[i]);
        if (e) {
            if (position) {
                memcpy(*position, e->reference, e->length);
                *position += e->length;
            }
            total += e->length;
        } else {
            if (position)
                *(*position)++ = v[i];
            ++total;
        }
    }
    return total;
}

uint32_t tag_code_to_tag(_XML_TAG* tag, const char* text, uint32_t n)
{
    if (!tag || !text)
        return 0;
    char* out = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!out)
        return 0;
    uint32_t w = 0;
    for (uint32_t i = 0; i < n;) {
        const Entity* found = nullptr;
        if (text[i] == '&') {
            for (const Entity& e : c_entities) {
                if (e.length <= n - i && memcmp(text + i, e.reference, e.length) == 0) {
                    found = &e;
                    break;
                }
            }
        }
        if (found) {
            out[w++] = found->character;
            i += found->length;
        } else {
            out[w++] = text[i++];
        }
    }
    out[w] = '\0';
    tag->value = out;
    tag->length = 0;
    tag->cdata = 0;
    return w;
}

// Nodes.

xq_result node_create(_XML_NODE** node, const char* name, const char* ns)
{
    if (!node || !name)
        return XQ_NOT_FOUND;
    _XML_NODE* n = static_cast<_XML_NODE*>(calloc(1, sizeof(_XML_NODE)));
    if (!n)
        return XQ_NOT_FOUND;
    if (xq_failed(tag_create(&n->tag)) || xq_failed(xq_stack_create(&n->attributes)) ||
        xq_failed(xq_stack_create(&n->children)) || xq_failed(tag_set_name(n->tag, name))) {
        if (n->tag)
            tag_destroy(&n->tag);
        if (n->attributes)
            xq_stack_destroy(&n->attributes);
        if (n->children)
            xq_stack_destroy(&n->children);
        free(n);
        return XQ_NOT_FOUND;
    }
    if (ns)
        node_set_namespace(n, ns);
    *node = n;
    return XQ_OK;
}

xq_result node_destroy(_XML_NODE** node)
{
    if (!node || !*node)
        return XQ_INVALID_ARG;
    _XML_NODE* n = *node;
    node_empty(n, nullptr);
    xq_stack_destroy(&n->attributes);
    xq_stack_destroy(&n->children);
    tag_destroy(&n->tag);
    free(n);
    *node = nullptr;
    return XQ_OK;
}

xq_result node_empty(_XML_NODE* node, const char* name)
{
    if (!node)
        return XQ_INVALID_ARG;
    DestroyContent(node);
    free(node->header);
    node->header = nullptr;
    node_drop_deferred(node);
    tag_empty(node->tag);
    if (name)
        tag_set_name(node->tag, name);
    return XQ_OK;
}

xq_result node_set_name(_XML_NODE* node, const char* name)
{
    if (!node || !name)
        return XQ_INVALID_ARG;
    return tag_set_name(node->tag, name);
}

xq_result node_add_header(_XML_NODE* node, const char* text)
{
    if (!node)
        return XQ_INVALID_ARG;
    char* copy = nullptr;
    if (text && !(copy = xq_string_duplicate(text)))
        return XQ_NO_MEMORY;
    free(node->header);
    node->header = copy;
    return XQ_OK;
}

xq_result node_set_namespace(_XML_NODE* node, const char* ns)
{
    if (!node || !ns)
        return XQ_INVALID_ARG;
    return node_set_attribute(node, "xmlns", ns);
}

const char* node_name(_XML_NODE* node) { return node ? node->tag->name : nullptr; }

const char* node_value(_XML_NODE* node) { return node ? node->tag->value : nullptr; }

int node_has_cdata_value(_XML_NODE* node) { return node && node->tag->cdata == 1 ? 1 : 0; }

_XML_NODE* node_parent(_XML_NODE* node) { return node ? node->parent : nullptr; }

_XML_NODE* node_root(_XML_NODE* node)
{
    if (!node)
        return nullptr;
    while (node->parent)
        node = node->parent;
    return node;
}

int node_ivalue(_XML_NODE* node, int def)
{
    const char* v = node_value(node);
    return v ? xq_string_to_int(v) : def;
}

uint32_t node_get_child_count(_XML_NODE* node) { return node ? xq_stack_count(node->children) : 0; }

uint32_t node_attribute_count(_XML_NODE* node) { return node ? xq_stack_count(node->attributes) : 0; }

_XML_NODE* node_get_child_at(_XML_NODE* node, uint32_t index) { return ChildAt(node, index); }

xq_result node_get_attribute(_XML_NODE* node, uint32_t index, _XML_TAG** attribute)
{
    if (!node || !attribute)
        return XQ_INVALID_ARG;
    void* element = nullptr;
    xq_result r = xq_stack_get_at(node->attributes, index, &element);
    *attribute = static_cast<_XML_TAG*>(element);
    return r;
}

// Values.

xq_result node_set_value(_XML_NODE* node, const char* text)
{
    if (!node || !text)
        return XQ_INVALID_ARG;
    return tag_set_value(node->tag, text);
}

xq_result node_set_ivalue(_XML_NODE* node, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_set_value(node, buffer);
}

xq_result node_set_cdata_value(_XML_NODE* node, const char* bytes, uint32_t length)
{
    if (!node)
        return XQ_INVALID_ARG;
    return tag_set_cdata_value(node->tag, bytes, length);
}

xq_result node_get_cdata_value(_XML_NODE* node, char** bytes, uint32_t* length)
{
    if (!node)
        return XQ_INVALID_ARG;
    return tag_get_cdata_value(node->tag, bytes, length);
}

// Attributes.

const char* node_attribute(_XML_NODE* node, const char* name)
{
    int i = FindAttributeIndex(node, name);
    return i < 0 ? nullptr : AttributeAt(node, static_cast<uint32_t>(i))->value;
}

int node_iattribute(_XML_NODE* node, const char* name, int def)
{
    const char* v = node_attribute(node, name);
    return v ? xq_string_to_int(v) : def;
}

xq_result node_set_attribute(_XML_NODE* node, const char* name, const char* text)
{
    if (!node || !name || !text)
        return XQ_INVALID_ARG;
    int i = FindAttributeIndex(node, name);
    if (i >= 0) {
        _XML_TAG* a = AttributeAt(node, static_cast<uint32_t>(i));
        free(a->value);
        a->value = nullptr;
        tag_code_to_tag(a, text, static_cast<uint32_t>(strlen(text)));
        return a->value ? XQ_OK : XQ_NO_MEMORY;
    }
    _XML_TAG* a = nullptr;
    if (xq_failed(tag_create(&a)))
        return XQ_NO_MEMORY;
    if (xq_failed(tag_set_name(a, name))) {
        tag_destroy(&a);
        return XQ_NO_MEMORY;
    }
    tag_code_to_tag(a, text, static_cast<uint32_t>(strlen(text)));
    xq_result r = a->value ? xq_stack_append(node->attributes, a) : XQ_NO_MEMORY;
    if (xq_failed(r))
        tag_destroy(&a);
    return r;
}

xq_result node_set_iattribute(_XML_NODE* node, const char* name, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_set_attribute(node, name, buffer);
}

xq_result node_remove_attribute(_XML_NODE* node, const char* name)
{
    if (!node)
        return XQ_INVALID_ARG;
    int i = FindAttributeIndex(node, name);
    if (i < 0)
        return XQ_NOT_FOUND;
    void* a = nullptr;
    xq_stack_remove(node->attributes, static_cast<uint32_t>(i), &a);
    _XML_TAG* tag = static_cast<_XML_TAG*>(a);
    tag_destroy(&tag);
    return XQ_OK;
}

int node_has_attribute(_XML_NODE* node, const char* name, const char* value)
{
    return xq_string_is_equal(node_attribute(node, name), value);
}

// Tests.

int node_has_name(_XML_NODE* node, const char* name) { return xq_string_is_equal(node_name(node), name); }

int node_has_value(_XML_NODE* node, const char* text) { return xq_string_is_equal(node_value(node), text); }

int node_has_parent_name(_XML_NODE* node, const char* name)
{
    for (_XML_NODE* p = node_parent(node); p; p = p->parent)
        if (node_has_name(p, name))
            return 1;
    return 0;
}

// Children.

_XML_NODE* node_append_child(_XML_NODE* node, const char* name)
{
    _XML_NODE* child = nullptr;
    if (!node || xq_failed(node_create(&child, name)))
        return nullptr;
    if (xq_failed(xq_stack_append(node->children, child))) {
        node_destroy(&child);
        return nullptr;
    }
    child->parent = node;
    return child;
}

_XML_NODE* node_prepend_child(_XML_NODE* node, const char* name)
{
    _XML_NODE* child = nullptr;
    if (!node || xq_failed(node_create(&child, name)))
        return nullptr;
    if (xq_failed(xq_stack_prepend(node->children, child))) {
        node_destroy(&child);
        return nullptr;
    }
    child->parent = node;
    return child;
}

_XML_NODE* node_append_child_set_value(_XML_NODE* node, const char* name, const char* value, uint32_t length,
                                       int kind, const char* ns)
{
    _XML_NODE* child = node_append_child(node, name);
    if (!child)
        return nullptr;
    SetValueByKind(child, value, length, kind);
    if (ns)
        node_set_namespace(child, ns);
    return child;
}

_XML_NODE* node_append_child_set_ivalue(_XML_NODE* node, const char* name, int value, const char* ns)
{
    char buffer[25];
    IntText(value, buffer);
    return node_append_child_set_value(node, name, buffer, 0, XML_VALUE_TEXT, ns);
}

_XML_NODE* node_hook_node(_XML_NODE* node, _XML_NODE* existing)
{
    if (!node || !existing)
        return nullptr;
    return xq_failed(xq_stack_append(node->children, existing)) ? nullptr : existing;
}

xq_result node_remove_child_by_node(_XML_NODE* node, _XML_NODE* child)
{
    if (!node)
        return XQ_INVALID_ARG;
    if (child) {
        int i = xq_stack_pointer_to_index(node->children, child);
        if (i >= 0) {
            xq_stack_remove(node->children, static_cast<uint32_t>(i), nullptr);
            node_destroy(&child);
        }
        return XQ_OK;
    }
    for (uint32_t i = 0; i < xq_stack_count(node->children); ++i) {
        _XML_NODE* c = ChildAt(node, i);
        node_destroy(&c);
    }
    xq_stack_empty(node->children);
    node_drop_deferred(node);
    return XQ_OK;
}

xq_result node_remove_child_by_named_value(_XML_NODE* node, const char* path, const char* value)
{
    if (!node)
        return XQ_INVALID_ARG;
    _XML_NODE* found = node_find_by_value(node, path, value);
    if (!found || !found->parent)
        return XQ_NOT_FOUND;
    return node_remove_child_by_node(found->parent, found);
}

// Searches.

_XML_NODE* node_find_first(_XML_NODE* node, const char* path)
{
    return FindIf(node, path, [](_XML_NODE*) { return true; });
}

_XML_NODE* node_find_next(_XML_NODE* node, const char* path, _XML_NODE* current)
{
    bool seen = current == nullptr;
    return FindIf(node, path, [&](_XML_NODE* match) {
        if (seen)
            return true;
        if (match == current)
            seen = true;
        return false;
    });
}

_XML_NODE* node_find_by_attribute(_XML_NODE* node, const char* path, const char* attribute, const char* value)
{
    if (!value)
        return node_find_first(node, path);
    return FindIf(node, path, [&](_XML_NODE* match) {
        return xq_string_is_equal_low(node_attribute(match, attribute), value) == 1;
    });
}

_XML_NODE* node_find_by_iattribute(_XML_NODE* node, const char* path, const char* attribute, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_find_by_attribute(node, path, attribute, buffer);
}

_XML_NODE* node_find_by_value(_XML_NODE* node, const char* path, const char* value)
{
    if (!value)
        return node_find_first(node, path);
    return FindIf(node, path, [&](_XML_NODE* match) { return xq_string_is_equal_low(node_value(match), value) == 1; });
}

_XML_NODE* node_find_by_ivalue(_XML_NODE* node, const char* path, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_find_by_value(node, path, buffer);
}

_XML_NODE* node_lookup(_XML_NODE* node, const char* path)
{
    if (_XML_NODE* found = node_find_first(node, path))
        return found;
    return node_append_child(node, path);
}

_XML_NODE* node_lookup_by_value(_XML_NODE* node, const char* path, const char* value, uint32_t length, int kind)
{
    _XML_NODE* found = node_lookup(node, path);
    if (found)
        SetValueByKind(found, value, length, kind);
    return found;
}

_XML_NODE* node_lookup_by_ivalue(_XML_NODE* node, const char* path, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_lookup_by_value(node, path, buffer, 0, XML_VALUE_TEXT);
}

const char* node_get_child_value(_XML_NODE* node, const char* path) { return node_value(node_find_first(node, path)); }

int node_get_child_ivalue(_XML_NODE* node, const char* path, int def)
{
    return node_ivalue(node_find_first(node, path), def);
}

const char* node_get_child_attribute(_XML_NODE* node, const char* path, const char* attribute)
{
    return node_attribute(node_find_first(node, path), attribute);
}

int node_get_child_iattribute(_XML_NODE* node, const char* path, const char* attribute, int def)
{
    return node_iattribute(node_find_first(node, path), attribute, def);
}

xq_result node_set_child_value(_XML_NODE* node, const char* path, const char* value, uint32_t length, int kind)
{
    _XML_NODE* found = node_find_first(node, path);
    if (!found)
        return XQ_INVALID_ARG;
    return SetValueByKind(found, value, length, kind);
}

xq_result node_set_child_ivalue(_XML_NODE* node, const char* path, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_set_child_value(node, path, buffer, 0, XML_VALUE_TEXT);
}

xq_result node_set_child_attribute(_XML_NODE* node, const char* path, const char* attribute, const char* text)
{
    _XML_NODE* found = node_find_first(node, path);
    if (!found)
        return XQ_INVALID_ARG;
    return node_set_attribute(found, attribute, text);
}

xq_result node_set_child_iattribute(_XML_NODE* node, const char* path, const char* attribute, int value)
{
    char buffer[25];
    IntText(value, buffer);
    return node_set_child_attribute(node, path, attribute, buffer);
}
