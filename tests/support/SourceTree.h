// The checkout's source tree, for tests and benchmarks that read its files
// (fake programs, scripts, data). CTest gives it as KX_SOURCE_DIR; a
// program started by hand (a benchmark from build/benchmarks/bin) finds it
// from its own build folder, so nothing has to be set for it. Any thread.
#pragma once

#include <string>

namespace kxtest {

// The folder, without a trailing slash.
std::string SourceTree();
// `relative` (no leading slash) below it.
std::string SourceTreeFile(const std::string& relative);

} // namespace kxtest
