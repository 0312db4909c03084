/*
 * Inflates zip entries in pieces of 64 KB, counting them against Appearance::c_uMaxEntrySize, and
 * either collects the bytes or passes them to a TextLines. There Feed holds back the first four
 * bytes until TakeBom has chosen the code unit, Units cuts the bytes into code units and lines,
 * and EndLine decodes each accepted line for the handler. Unfinished units, lines and CR LF pairs
 * are kept in members, so pieces may be cut anywhere. Finish belongs after the last Feed.
 */
#include "UI/toolkit/appearance/PackEntry.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "toolkit/core/ILogger.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <cstring>

namespace UIKit {
namespace internal {

bool ZipEntryWithinBound(const Toolkit::ArchiveZip::EntryPtr& entry)
{
    if (entry.IsNull())
        return false;
    const wxFileOffset declared = entry->GetSize();
    // An unknown size is negative and passes here, leaving the bound to the count made while
    // inflating.
    if (declared > 0 && static_cast<unsigned long long>(declared) > Appearance::c_uMaxEntrySize) {
        KX_LOG_ERROR("Refusing pack entry larger than " << Appearance::c_uMaxEntrySize
                                                        << " bytes : " << TString<wchar_t>(entry->GetName().wc_str()));
        return false;
    }
    return true;
}

bool ReadZipEntry(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!ZipEntryWithinBound(entry))
        return false;
    Toolkit::smart_ptr<Toolkit::ZipInputStream, Toolkit::smart_ptr_policy> stream = zip.GetZipInputStream(entry);
    if (stream.IsNull() || !stream->GetZipStream())
        return false;
    // Mutes wxWidgets' own log messages until the function returns.
    wxLogNull quiet;
    wxZipInputStream* input = stream->GetZipStream();
    // The declared size may lie: the bound holds for what is inflated.
    unsigned char buffer[65536];
    for (;;) {
        input->Read(buffer, sizeof buffer);
        const size_t n = input->LastRead();
        // Zero bytes means the end or an error; GetLastError tells them apart after the loop.
        if (n == 0)
            break;
        // Tested before the insert, so the vector never grows past the bound; an entry of exactly
        // that size is accepted.
        if (bytes.size() + n > Appearance::c_uMaxEntrySize) {
            KX_LOG_ERROR("Refusing pack entry expanding past " << Appearance::c_uMaxEntrySize
                                                               << " bytes : " << TString<wchar_t>(entry->GetName().wc_str()));
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (input->GetLastError() == wxSTREAM_READ_ERROR) {
        bytes.clear();
        return false;
    }
    return true;
}

TextLines::TextLines(const TString<wchar_t>& name, Handler handle) : m_strName(name), m_handle(handle) {}

bool TextLines::Feed(const unsigned char* bytes, size_t n)
{
    if (m_stopped)
        return false;
    if (!m_bomKnown) {
        const size_t take = std::min(n, 4 - m_head.size());
        m_head.append(reinterpret_cast<const char*>(bytes), take);
        bytes += take;
        n -= take;
        // Fewer than four bytes cannot settle the mark: FF FE may be UTF-16 or the start of
        // UTF-32's FF FE 00 00.
        if (m_head.size() < 4)
            return true;
        TakeBom();
    }
    Units(bytes, n);
    return !m_stopped;
}

void TextLines::Finish()
{
    // A file shorter than four bytes has its mark judged, and its text read, only here.
    if (!m_bomKnown)
        TakeBom();
    if (!m_stopped && m_lineOpen)
        EndLine();
}

// A byte-order mark picks the code unit; the bytes after it are text.
void TextLines::TakeBom()
{
    m_bomKnown = true;
    // The first match wins, so the four-byte FF FE 00 00 must stand before FF FE, which is its
    // prefix.
    static const struct
    {
        const char* mark;
        size_t length;
        size_t unit;
        bool bigEndian;
    } marks[] = {{"\xff\xfe\0\0", 4, 4, false}, {"\0\0\xfe\xff", 4, 4, true}, {"\xef\xbb\xbf", 3, 1, false},
                 {"\xff\xfe", 2, 2, false},     {"\xfe\xff", 2, 2, true}};
    size_t skip = 0;
    for (const auto& m : marks) {
        if (m_head.size() >= m.length && memcmp(m_head.data(), m.mark, m.length) == 0) {
            skip = m.length;
            m_unit = m.unit;
            m_bigEndian = m.bigEndian;
            break;
        }
    }
    // What follows the mark is text already taken from the caller's piece, so it goes through
    // Units before the rest of that piece.
    const std::string rest = m_head.substr(skip);
    m_head.clear();
    Units(reinterpret_cast<const unsigned char*>(rest.data()), rest.size());
}

void TextLines::Units(const unsigned char* bytes, size_t n)
{
    size_t i = 0;
    while (i < n && !m_stopped) {
        // The next whole code unit, across pieces.
        unsigned char unit[4];
        // At most three bytes are carried over, always fewer than m_unit, so they fit in the
        // four-byte buffer.
        size_t have = m_partial.size();
        memcpy(unit, m_partial.data(), have);
        while (have < m_unit && i < n)
            unit[have++] = bytes[i++];
        if (have < m_unit) {
            m_partial.assign(reinterpret_cast<const char*>(unit), have);
            return;
        }
        m_partial.clear();
        uint32_t value = 0;
        // The lowest byte comes first: big-endian 00 0A takes 0A, then 00 shifted by 8, giving
        // 0x0A, a line feed.
        for (size_t k = 0; k < m_unit; ++k)
            value |= static_cast<uint32_t>(unit[m_bigEndian ? m_unit - 1 - k : k]) << (8 * k);
        // The CR already ended the line, so its LF is swallowed, even when it arrives in the next
        // piece. "a", CR LF, CR LF, "b" gives "a", an empty line and "b".
        if (value == '\n' && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = value == '\r';
        if (value == '\n' || value == '\r') {
            EndLine();
            continue;
        }
        m_lineOpen = true;
        if (m_tooLong)
            continue;
        // A line of exactly 65536 bytes is kept. Beyond that the text is dropped and units are
        // skipped until the next line end.
        if (m_line.size() + m_unit > c_uMaxLineBytes) {
            KX_LOG_ERROR("Refusing string line longer than " << static_cast<unsigned long long>(c_uMaxLineBytes)
                                                             << " bytes : " << m_strName);
            m_tooLong = true;
            m_line.clear();
            continue;
        }
        m_line.append(reinterpret_cast<const char*>(unit), m_unit);
    }
}

void TextLines::EndLine()
{
    // The flags are reset before the early return, so a refused line does not affect the next one.
    // An empty line does reach the handler.
    const bool refused = m_tooLong;
    m_tooLong = false;
    m_lineOpen = false;
    if (refused)
        return;
    const TString<wchar_t> line = Decode();
    m_line.clear();
    if (!m_handle(line))
        m_stopped = true;
}

TString<wchar_t> TextLines::Decode() const
{
    if (m_line.empty())
        return TString<wchar_t>();
    wxString text;
    if (m_unit == 1) {
        text = wxString::FromUTF8(m_line.data(), m_line.size());
        // The line is not empty here, so an empty result means that it was not valid UTF-8.
        if (text.empty())
            text = wxString(m_line.data(), wxConvISO8859_1, m_line.size());
    } else if (m_unit == 2) {
        text = m_bigEndian ? wxString(m_line.data(), wxMBConvUTF16BE(), m_line.size())
                           : wxString(m_line.data(), wxMBConvUTF16LE(), m_line.size());
    } else {
        text = m_bigEndian ? wxString(m_line.data(), wxMBConvUTF32BE(), m_line.size())
                           : wxString(m_line.data(), wxMBConvUTF32LE(), m_line.size());
    }
    return TString<wchar_t>(text.ToStdWstring());
}

// Lines reach the handler while the entry is still being inflated, so those before a refusal or
// read error have already been handled.
void ReadZipEntryLines(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, TextLines& lines)
{
    if (!ZipEntryWithinBound(entry))
        return;
    Toolkit::smart_ptr<Toolkit::ZipInputStream, Toolkit::smart_ptr_policy> stream = zip.GetZipInputStream(entry);
    if (stream.IsNull() || !stream->GetZipStream())
        return;
    wxLogNull quiet;
    wxZipInputStream* input = stream->GetZipStream();
    unsigned char buffer[65536];
    unsigned long long read = 0;
    for (;;) {
        input->Read(buffer, sizeof buffer);
        const size_t n = input->LastRead();
        if (n == 0)
            break;
        read += n;
        // Checked before Feed, so the piece that crosses the bound is dropped whole and Finish is
        // not called.
        if (read > Appearance::c_uMaxEntrySize) {
            KX_LOG_ERROR("Refusing pack entry expanding past " << Appearance::c_uMaxEntrySize
                                                               << " bytes : " << TString<wchar_t>(entry->GetName().wc_str()));
            return;
        }
        if (!lines.Feed(buffer, n))
            return;
    }
    // A read error loses only the line it cut.
    if (input->GetLastError() != wxSTREAM_READ_ERROR)
        lines.Finish();
}

} // namespace internal
} // namespace UIKit
