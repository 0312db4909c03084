#include "support/SourceTree.h"

#include <cstdlib>

namespace kxtest {

std::string SourceTree()
{
    const char* given = std::getenv("KX_SOURCE_DIR");
    if (given && *given)
        return given;
    // The build's own path, found from the running program's place (a
    // folder above the build's comes with a trailing slash).
    std::string tree = KX_TEST_SOURCE_DIR;
    while (tree.size() > 1 && tree.back() == '/')
        tree.pop_back();
    return tree;
}

std::string SourceTreeFile(const std::string& relative)
{
    return SourceTree() + "/" + relative;
}

} // namespace kxtest
