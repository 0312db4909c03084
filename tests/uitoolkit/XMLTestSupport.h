// Small helpers for tests of the XML library: a tree that frees itself, and
// the written text of a node.
#pragma once

#include "UI/toolkit/xml/xml_tree.h"

#include <cstdlib>
#include <string>

namespace kxtest {

class XmlTree
{
public:
    explicit XmlTree(const char* name = "root") { node_create(&m_node, name); }
    // Reads `text` into the tree; `result` keeps what node_set_doc answered.
    XmlTree(const std::string& text, bool deferred)
    {
        node_create(&m_node, "root");
        result = node_set_doc(m_node, text.c_str(), nullptr, deferred ? 1 : 0);
    }
    ~XmlTree()
    {
        if (m_node)
            node_destroy(&m_node);
    }
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    _XML_NODE* get() const { return m_node; }
    operator _XML_NODE*() const { return m_node; }

    xq_result result = XQ_OK;

private:
    _XML_NODE* m_node = nullptr;
};

inline std::string Written(_XML_NODE* node)
{
    char* text = nullptr;
    uint32_t size = 0;
    if (node_get_doc(node, &text, &size) != XQ_OK)
        return std::string();
    std::string out(text, size);
    free(text);
    return out;
}

inline std::string Str(const char* s) { return s ? s : "(none)"; }

} // namespace kxtest
