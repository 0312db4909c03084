// The text descriptor of an update server ("update.txt"): lines of
//   key#value
// for example
//   version#1.2.200.0
//   size#52428800
//   name#ArdentoneQuorrel-1.2.200.0.zip
//   crc#3735928559
//   sha256#9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
// Encoding from a byte-order mark (UTF-8, UTF-16 either way), else UTF-8;
// lines end at LF, CR LF or a lone CR. The key is what comes before the
// first "#", the value all that follows (a further "#" included); nothing
// is trimmed; keys are lower-cased (A to Z only); empty lines, lines
// without "#" and lines whose key or value is empty are skipped; the first
// line of a key wins. A line that is not valid text is skipped, and so is
// one holding a control character other than the tab (a NUL included: it
// ends no line), with a log line. Any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstddef>
#include <map>

namespace WebClient {

typedef std::map<TString<wchar_t>, TString<wchar_t>> KeyValueMap;

// The pairs of `size` bytes of descriptor text.
KX_EXPORT KeyValueMap ParseKeyValueText(const char* data, size_t size);

// The file at `path` (read without following a link, at most `limit`
// bytes: a longer file gives nothing) parsed as above. False when it
// cannot be read or holds no pair.
KX_EXPORT bool ReadKeyValueFile(const TString<wchar_t>& path, KeyValueMap& pairs, size_t limit = 64 * 1024);

} // namespace WebClient
