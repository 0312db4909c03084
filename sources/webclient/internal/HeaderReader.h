// HeaderReader: the header block of an HTTP response as the transfer hands
// it over, one line at a time (status line, header lines, the empty line).
// Pure: text in, fields out; no I/O.
//
// Accepted forms (RFC 9112):
//   HTTP/1.1 302 Found             a status line; it starts a new block
//                                  (an interim 100 Continue came first)
//   Location: http://gw/login      name, ":", optional blanks, value
//   X-Long: first                  a line starting with a blank or a tab
//     second                       continues the previous value (obsolete
//                                  folding, joined with one blank)
// A line without ":" and a name with a blank or a control character are
// dropped. Line ends (CR LF or LF) are not part of the value; trailing
// blanks are trimmed. Names are compared without regard to ASCII case.
//
// Bounded: at most c_uMaxHeaderBytes of header text per response; more
// makes Overflowed() true and the response unusable.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace WebClient {
namespace detail {

class KX_EXPORT HeaderReader
{
public:
    static constexpr size_t c_uMaxHeaderBytes = 64 * 1024;

    HeaderReader() : m_iStatus(0), m_uBytes(0), m_bOverflowed(false) {}

    // One line of the block, with or without its line end. False once the
    // header text is over the bound.
    bool Line(const char* data, size_t size);

    // The status of the last status line; 0 before any.
    int GetStatus() const { return m_iStatus; }
    // The first value of the field `name` (any case); empty when absent.
    TString<char> GetValue(const TString<char>& name) const;
    // (name as sent, value) of every field of the last block, in order.
    const std::vector<std::pair<TString<char>, TString<char>>>& GetFields() const { return m_Fields; }
    bool Overflowed() const { return m_bOverflowed; }

    // Field names compare equal apart from ASCII case.
    static bool SameName(const TString<char>& a, const TString<char>& b);
    // Reads "HTTP/<version> <3 digits>..." into its status; false for any
    // other text.
    static bool ReadStatusLine(const TString<char>& line, int& status);

private:
    int m_iStatus;
    size_t m_uBytes;
    bool m_bOverflowed;
    std::vector<std::pair<TString<char>, TString<char>>> m_Fields;
};

} // namespace detail
} // namespace WebClient
