// Bounded reading of the entries and files of an appearance pack: whole zip
// entries, and string files line by line. GUI thread (the appearance's).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/ArchiveZip.h"

#include <functional>
#include <string>
#include <vector>

namespace UIKit {
namespace internal {

// Reads the whole entry into `bytes`. False, with `bytes` empty, when the
// entry declares or turns out to hold more than the pack's bound (logged),
// or cannot be read.
KX_EXPORT bool ReadZipEntry(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, std::vector<unsigned char>& bytes);

// True when the entry declares no more than the pack's bound; logged
// otherwise.
KX_EXPORT bool ZipEntryWithinBound(const Toolkit::ArchiveZip::EntryPtr& entry);

// The lines of a string file (line ends LF, CR LF or CR), given its bytes in
// pieces of any size. Text is UTF-8, each line read as Latin-1 when it is
// not, unless a byte-order mark says UTF-16 or UTF-32. A line longer than
// c_uMaxLineBytes is refused (logged with the file's name) and skipped, so
// no line costs more than the bound whatever the file holds.
class KX_EXPORT TextLines
{
public:
    // Answers false to stop reading the file.
    typedef std::function<bool(const TString<wchar_t>&)> Handler;

    static constexpr size_t c_uMaxLineBytes = 64 * 1024;

    TextLines(const TString<wchar_t>& name, Handler handle);
    // False once the handler has asked to stop.
    bool Feed(const unsigned char* bytes, size_t n);
    // Hands over the last line when it has no line end.
    void Finish();

private:
    void TakeBom();
    void Units(const unsigned char* bytes, size_t n);
    void EndLine();
    TString<wchar_t> Decode() const;

    TString<wchar_t> m_strName;
    Handler m_handle;
    std::string m_head;   // first bytes, until the byte-order mark is known
    bool m_bomKnown = false;
    size_t m_unit = 1;    // bytes per code unit
    bool m_bigEndian = false;
    std::string m_partial; // bytes of an incomplete code unit
    std::string m_line;
    bool m_lineOpen = false;
    bool m_tooLong = false;
    bool m_afterCr = false;
    bool m_stopped = false;
};

// Feeds a zip entry to `lines`, counting the inflated bytes: past the pack's
// bound the rest is refused (logged), whatever the entry declares.
KX_EXPORT void ReadZipEntryLines(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, TextLines& lines);

} // namespace internal
} // namespace UIKit
