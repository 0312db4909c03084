#include "support/SourceTree.h"

#include <cstdlib>

namespace kxtest {

std::string SourceTree()
{
    const char* given = std::getenv("KX_SOURCE_DIR");
    if (given && *given)
        return given;
    // The build's own path, found from the running program's place.
    return KX_TEST_SOURCE_DIR;
}

std::string SourceTreeFile(const std::string& relative)
{
    return SourceTree() + "/" + relative;
}

} // namespace kxtest
