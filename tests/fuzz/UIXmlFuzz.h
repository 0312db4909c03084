// One pass of the parser over arbitrary bytes, as the fuzz test and the
// libFuzzer target run it: full and deferred parse, every deferred child
// completed, the tree written and its size checked, the written text read
// back. Any read past the text shows under AddressSanitizer.
#pragma once

#include "UI/toolkit/xml/xml_tree.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kxtest {

// Completes and visits the whole tree; answers the number of elements.
inline size_t CompleteAll(_XML_NODE* node)
{
    size_t count = 1;
    node_find_first(node, nullptr);
    for (uint32_t i = 0; i < node_get_child_count(node); ++i)
        count += CompleteAll(node_get_child_at(node, i));
    node_find_first(node, "a/b"); // a path search over completed children
    return count;
}

// False when the writer's size and its bytes disagree.
inline bool FuzzXmlOnce(const char* data, size_t size)
{
    // An allocation of exactly the text and its terminator.
    std::unique_ptr<char[]> text(new char[size + 1]);
    memcpy(text.get(), data, size);
    text[size] = '\0';
    bool ok = true;
    for (int deferred = 0; deferred < 2; ++deferred) {
        _XML_NODE* root = nullptr;
        node_create(&root, "root");
        node_set_doc(root, text.get(), nullptr, deferred);
        if (deferred) {
            // Written once before completion (deferred text in place).
            char* early = nullptr;
            uint32_t earlySize = 0;
            if (node_get_doc(root, &early, &earlySize) == XQ_OK) {
                ok = ok && earlySize == node_get_doc_size(root);
                free(early);
            }
        }
        CompleteAll(root);
        char* written = nullptr;
        uint32_t writtenSize = 0;
        if (node_get_doc(root, &written, &writtenSize) == XQ_OK) {
            ok = ok && writtenSize == node_get_doc_size(root);
            _XML_NODE* back = nullptr;
            node_create(&back, "root");
            node_set_doc(back, written, nullptr, 0);
            node_destroy(&back);
            free(written);
        }
        node_destroy(&root);
    }
    return ok;
}

} // namespace kxtest
