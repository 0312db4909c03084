// Plain text helpers of the AT engine: no port, no state. The engine and
// ATCommand call them; tests feed them tables of lines.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace ComCore {
namespace detail {

// The token of a line: the characters after the first of + ^ % * _ $ up to
// the first of : ? = CR LF; the whole line when it has no prefix.
//   "+CREG: 0,1" -> CREG   "^RSSI:17" -> RSSI   "RING" -> RING
//   "AT+CSQ\r" -> CSQ      "ATD*99#" -> 99#     "ATZ\r" -> "ATZ\r"
KX_EXPORT TString<char> ExtractToken(const TString<char>& line);

// True when the last two characters of `line` are `terminator`; a
// terminator that is not two characters long never matches.
KX_EXPORT bool EndsWith(const TString<char>& line, const TString<char>& terminator);

// True when `line`, apart from leading CR and LF, is exactly the prompt: a
// prompt starts a line, so "> " inside a reply line is not one.
KX_EXPORT bool IsPrompt(const TString<char>& line, const TString<char>& prompt);

// Removes CR and LF at both ends; other characters (blanks) stay.
KX_EXPORT void TrimLineEnds(TString<char>& line);

// Called after each byte appended to a line being read: of two CR or LF
// at its start, drops the first. Line ends before the text are trimmed
// anyway, and the last of them may begin the terminator, so a line never
// holds more than one: a modem that sends nothing but line ends costs the
// same per byte as any other line, and they count nothing against its
// length limit.
KX_EXPORT void DropRepeatedLeadingLineEnd(TString<char>& line);

// What goes on the wire for a command text: the text and CR, or, when the
// text holds "\x" followed by two hex digits (the last such "\x"), the text
// before it and that one byte, without CR ("...\x1A" ends an SMS body).
// A "\x" without two hex digits is sent as it stands, with CR.
KX_EXPORT TString<char> WireText(const TString<char>& text);

// False for a value that would change what a command does once filled in:
// control characters (CR, LF, Ctrl-Z, ESC, NUL...), DEL, a double quote or
// a backslash.
KX_EXPORT bool IsSafeParameterValue(const TString<char>& value);

// True when `pos` of `text` lies between double quotes.
KX_EXPORT bool IsInsideQuotes(const TString<char>& text, size_t pos);

// True when a line read after a command is no part of its reply: an empty
// line, or the echo of the command's text or of its wire text (a body
// sent after a prompt is echoed without the byte that ends it, or with
// it).
KX_EXPORT bool IsEchoLine(const TString<char>& text, const TString<char>& wire, const TString<char>& line);

// True when a line with an unsolicited token, read during a command whose
// own token is `commandToken`, is passed on as unsolicited: always for the
// tokens that are never a reply, otherwise when it is not the command's
// own token ("+CREG: 1" during AT+CREG? is the reply).
KX_EXPORT bool IsUnsolicitedDuringCommand(const TString<char>& token, const TString<char>& commandToken,
                                          bool always);

// What a reply line does to the command: it is added to the reply, and the
// reply goes on (a reply that waits for its final line, or keeps reading)
// or ends with it; a final line the command waits for ends the reply
// without being added.
enum class ReplyLineStep
{
    Add,
    AddAndEnd,
    End,
};
KX_EXPORT ReplyLineStep AfterReplyLine(bool waitFinalReply, bool keepReading, bool finalLine);

// The longest reply line kept; the rest of a longer one is discarded.
const size_t c_MaxReplyLineLength = 64 * 1024;

// Masks the parameters of the commands in `text` that carry a PIN, PUK or
// password by their verb (+CPIN=, +CPIN2=, +CPWD=, +CLCK= with a password,
// the data-connection authentication commands...), whatever the values are
// called: each such field becomes `mask` ("\"<mask>\"" when quoted). Sets
// `found` when a secret field was there.
//   AT+CPWD="SC","1234","4321" -> AT+CPWD="SC","********","********"
//   AT+CLCK="SC",2             -> unchanged, found false
// A field that is still an unfilled placeholder ("{pin}", "\"{pin}\"")
// holds no secret and stays. `filled` marks, per character of `text`, what
// came from a filled-in value (empty: nothing did): a value shaped like a
// placeholder ("{bob}") is a value all the same, and masked.
KX_EXPORT TString<char> MaskSecretFields(const TString<char>& text, const char* mask, bool& found,
                                         const std::vector<bool>& filled = std::vector<bool>());

} // namespace detail
} // namespace ComCore
