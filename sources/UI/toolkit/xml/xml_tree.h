// The XML document tree of the UI descriptions, its text parser and its
// writer. Byte strings are kept exactly as they stand in the text (UTF-8);
// nothing is converted. Element and attribute names are matched without
// regard to ASCII case in every search; node_has_* compare byte for byte.
//
// The parser reads the subset of XML the descriptions use and can defer an
// element's children as raw text until they are first searched. Malformed
// text (no element, something left open at the end, unbalanced tags, more
// than XML_MAX_DEPTH levels) ends the parse cleanly: what was read stays in
// the tree and node_set_doc answers XQ_NOT_FOUND so the caller can say which
// description was broken. No node ever stands more than XML_MAX_DEPTH levels
// below the top of its tree, in either mode, so everything that walks a tree
// recursively has a bounded depth.
//
// Single thread per tree (the GUI thread).
#pragma once

#include "UI/toolkit/xml/xq_stack.h"
#include "toolkit/core/Export.h"

// A name with a text or CDATA value. A CDATA value is `length` bytes, always
// followed by one NUL byte that is not counted, so it can be read as text
// without running past the buffer.
struct KX_EXPORT _XML_TAG
{
    char* name;
    char* value;
    uint32_t length;
    int32_t cdata;
};

// The text deferred children are kept in (private to the parser): one copy
// of what was read, shared by every node whose children still wait in it.
struct _XML_DEFERRED_TEXT;

struct KX_EXPORT _XML_NODE
{
    _XML_TAG* tag;
    xq_stack* attributes; // of _XML_TAG*
    xq_stack* children;   // of _XML_NODE*
    _XML_NODE* parent;    // not owned
    char* header;         // written verbatim in front of the element
    char* deferred;       // raw text of children not parsed yet (inside deferred_text)
    _XML_DEFERRED_TEXT* deferred_text; // one reference on the text `deferred` lies in
};

struct KX_EXPORT _XML_DOCTYPE
{
    char* name;
    char* public_id;
    char* system_id;
};

// Levels below the top node of a tree that the parser builds nodes for.
const int XML_MAX_DEPTH = 512;

// Value kinds of the set-by-kind functions.
const int XML_VALUE_TEXT = 0;
const int XML_VALUE_CDATA = 1;

// Tag records.
KX_EXPORT xq_result tag_create(_XML_TAG** tag);
KX_EXPORT xq_result tag_destroy(_XML_TAG** tag);
KX_EXPORT xq_result tag_empty(_XML_TAG* tag);
KX_EXPORT xq_result tag_set_name(_XML_TAG* tag, const char* name);
KX_EXPORT xq_result tag_set_value(_XML_TAG* tag, const char* text);
KX_EXPORT xq_result tag_set_value_with_len(_XML_TAG* tag, const char* text, uint32_t n);
KX_EXPORT xq_result tag_set_cdata_value(_XML_TAG* tag, const char* bytes, uint32_t length);
// The copy is the caller's to free (it carries a NUL after its length).
KX_EXPORT xq_result tag_get_cdata_value(_XML_TAG* tag, char** bytes, uint32_t* length);
// Escapes the value; without a write position only the length is computed.
KX_EXPORT uint32_t tag_tag_to_code(_XML_TAG* tag, char** position = nullptr);
// Decodes the first n bytes of text into a new value of the record.
KX_EXPORT uint32_t tag_code_to_tag(_XML_TAG* tag, const char* text, uint32_t n);

// Nodes.
KX_EXPORT xq_result node_create(_XML_NODE** node, const char* name, const char* ns = nullptr);
KX_EXPORT xq_result node_destroy(_XML_NODE** node);
KX_EXPORT xq_result node_empty(_XML_NODE* node, const char* name);
KX_EXPORT xq_result node_set_name(_XML_NODE* node, const char* name);
KX_EXPORT xq_result node_add_header(_XML_NODE* node, const char* text);
KX_EXPORT xq_result node_set_namespace(_XML_NODE* node, const char* ns);
KX_EXPORT const char* node_name(_XML_NODE* node);
KX_EXPORT const char* node_value(_XML_NODE* node);
KX_EXPORT int node_has_cdata_value(_XML_NODE* node);
KX_EXPORT _XML_NODE* node_parent(_XML_NODE* node);
KX_EXPORT _XML_NODE* node_root(_XML_NODE* node);
KX_EXPORT int node_ivalue(_XML_NODE* node, int def);
KX_EXPORT uint32_t node_get_child_count(_XML_NODE* node);
KX_EXPORT uint32_t node_attribute_count(_XML_NODE* node);
KX_EXPORT _XML_NODE* node_get_child_at(_XML_NODE* node, uint32_t index);
KX_EXPORT xq_result node_get_attribute(_XML_NODE* node, uint32_t index, _XML_TAG** attribute);

KX_EXPORT xq_result node_set_value(_XML_NODE* node, const char* text);
KX_EXPORT xq_result node_set_ivalue(_XML_NODE* node, int value);
KX_EXPORT xq_result node_set_cdata_value(_XML_NODE* node, const char* bytes, uint32_t length);
KX_EXPORT xq_result node_get_cdata_value(_XML_NODE* node, char** bytes, uint32_t* length);

KX_EXPORT const char* node_attribute(_XML_NODE* node, const char* name);
KX_EXPORT int node_iattribute(_XML_NODE* node, const char* name, int def);
// The text is taken as escaped XML: the five entity references are decoded.
KX_EXPORT xq_result node_set_attribute(_XML_NODE* node, const char* name, const char* text);
KX_EXPORT xq_result node_set_iattribute(_XML_NODE* node, const char* name, int value);
KX_EXPORT xq_result node_remove_attribute(_XML_NODE* node, const char* name);
KX_EXPORT int node_has_attribute(_XML_NODE* node, const char* name, const char* value);

KX_EXPORT int node_has_name(_XML_NODE* node, const char* name);
KX_EXPORT int node_has_value(_XML_NODE* node, const char* text);
KX_EXPORT int node_has_parent_name(_XML_NODE* node, const char* name);

KX_EXPORT _XML_NODE* node_append_child(_XML_NODE* node, const char* name);
KX_EXPORT _XML_NODE* node_prepend_child(_XML_NODE* node, const char* name);
KX_EXPORT _XML_NODE* node_append_child_set_value(_XML_NODE* node, const char* name, const char* value, uint32_t length,
                                       int kind, const char* ns = nullptr);
KX_EXPORT _XML_NODE* node_append_child_set_ivalue(_XML_NODE* node, const char* name, int value, const char* ns = nullptr);
KX_EXPORT _XML_NODE* node_hook_node(_XML_NODE* node, _XML_NODE* existing);
KX_EXPORT xq_result node_remove_child_by_node(_XML_NODE* node, _XML_NODE* child);
KX_EXPORT xq_result node_remove_child_by_named_value(_XML_NODE* node, const char* path, const char* value);

// Searches; a path is element names separated by "/", searched depth first
// in document order. Searching completes deferred children on the way.
KX_EXPORT _XML_NODE* node_find_first(_XML_NODE* node, const char* path);
KX_EXPORT _XML_NODE* node_find_next(_XML_NODE* node, const char* path, _XML_NODE* current);
KX_EXPORT _XML_NODE* node_find_by_attribute(_XML_NODE* node, const char* path, const char* attribute, const char* value);
KX_EXPORT _XML_NODE* node_find_by_iattribute(_XML_NODE* node, const char* path, const char* attribute, int value);
KX_EXPORT _XML_NODE* node_find_by_value(_XML_NODE* node, const char* path, const char* value);
KX_EXPORT _XML_NODE* node_find_by_ivalue(_XML_NODE* node, const char* path, int value);
KX_EXPORT _XML_NODE* node_lookup(_XML_NODE* node, const char* path);
KX_EXPORT _XML_NODE* node_lookup_by_value(_XML_NODE* node, const char* path, const char* value, uint32_t length, int kind);
KX_EXPORT _XML_NODE* node_lookup_by_ivalue(_XML_NODE* node, const char* path, int value);
KX_EXPORT const char* node_get_child_value(_XML_NODE* node, const char* path);
KX_EXPORT int node_get_child_ivalue(_XML_NODE* node, const char* path, int def);
KX_EXPORT const char* node_get_child_attribute(_XML_NODE* node, const char* path, const char* attribute);
KX_EXPORT int node_get_child_iattribute(_XML_NODE* node, const char* path, const char* attribute, int def);
KX_EXPORT xq_result node_set_child_value(_XML_NODE* node, const char* path, const char* value, uint32_t length, int kind);
KX_EXPORT xq_result node_set_child_ivalue(_XML_NODE* node, const char* path, int value);
KX_EXPORT xq_result node_set_child_attribute(_XML_NODE* node, const char* path, const char* attribute, const char* text);
KX_EXPORT xq_result node_set_child_iattribute(_XML_NODE* node, const char* path, const char* attribute, int value);

// Text.
// 0 when the text was read; XQ_NOT_FOUND when it was malformed (what could be
// read is in the node); XQ_INVALID_ARG for absent arguments.
KX_EXPORT xq_result node_set_doc(_XML_NODE* node, const char* text, _XML_DOCTYPE** doctype, int deferred);
KX_EXPORT int node_is_well_formated(_XML_NODE* node, const char* text);
KX_EXPORT _XML_NODE* node_add_doc(_XML_NODE* parent, const char* text);
KX_EXPORT xq_result node_save_doc(_XML_NODE* node, const char* begin, const char* end);
// Parses the deferred children. A node already XML_MAX_DEPTH levels deep
// keeps its deferred text unread (the description was reported malformed
// when it was read).
KX_EXPORT void node_restore_doc(_XML_NODE* node);
// Drops the deferred text without reading it (the tree functions' part).
KX_EXPORT void node_drop_deferred(_XML_NODE* node);
KX_EXPORT uint32_t node_get_doc_size(_XML_NODE* node);
KX_EXPORT xq_result node_get_doc(_XML_NODE* node, char** text, uint32_t* size = nullptr);
KX_EXPORT _XML_NODE* node_add_copy(_XML_NODE* parent, _XML_NODE* source, const char* name);
KX_EXPORT xq_result node_copy_doc(_XML_NODE* source, _XML_NODE* destination);

KX_EXPORT xq_result doctype_create(const char* name, const char* public_id, const char* system_id, _XML_DOCTYPE** doctype);
KX_EXPORT xq_result doctype_destroy(_XML_DOCTYPE** doctype);
KX_EXPORT xq_result doctype_parse(const char* text, _XML_DOCTYPE** doctype);
