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

// The most lines one command reads as its reply, whatever they are (reply,
// echo, unsolicited): a modem that keeps sending lines fails the command
// there instead of holding it and growing its reply. No modem's answer
// comes near it; a SIM phonebook of 500 entries read at once is 502 lines.
const size_t c_MaxReplyLines = 4096;

// Counts the lines read for one reply against c_MaxReplyLines. A modem
// frames each line in line ends, so one empty line between two lines is
// framing and not counted; an empty line after an empty one is (a flood of
// line ends holds a command as well as one of text).
class KX_EXPORT ReplyLineCounter
{
public:
    // False once the line read makes the reply longer than the limit.
    bool Add(const TString<char>& line);

private:
    size_t m_Count = 0;
    bool m_bLastEmpty = false;
};

// Masks the parameters of the commands in `text` that carry a PIN, PUK or
// password by their verb (+CPIN=, +CPIN2=, +CPWD=, +CLCK= with a password,
// the data-connection authentication commands...), or a contact or a
// message's address (+CPBW= after its index, the quoted fields of +CMGS=,
// +CMGW= and +CMSS=), whatever the values are called: each such field
// becomes `mask` ("\"<mask>\"" when quoted). Sets `found` when a secret
// field was there.
//   AT+CPWD="SC","1234","4321" -> AT+CPWD="SC","********","********"
//   AT+CLCK="SC",2             -> unchanged, found false
//   AT+CPBW=3,"+331",145,"Zoe" -> AT+CPBW=3,"********",********,"********"
//   AT+CPBW=3                  -> unchanged (a delete), found false
//   AT+CMGS=23                 -> unchanged (a PDU's length), found false
// A field that is still an unfilled placeholder ("{pin}", "\"{pin}\"")
// holds no secret and stays. `filled` marks, per character of `text`, what
// came from a filled-in value (empty: nothing did): a value shaped like a
// placeholder ("{bob}") is a value all the same, and masked.
KX_EXPORT TString<char> MaskSecretFields(const TString<char>& text, const char* mask, bool& found,
                                         const std::vector<bool>& filled = std::vector<bool>());

// Bytes that end a message body sent after the prompt: Ctrl-Z sends it,
// ESC drops it.
const int c_CtrlZ = 0x1A;
const int c_Esc = 0x1B;

// True when the wire text ends a text entry the prompt opened: its last
// byte is Ctrl-Z (the body sent) or ESC (dropped).
KX_EXPORT bool ClosesTextEntry(const TString<char>& wire);

// The final result codes of a modem in numeric mode (V0) that answer a
// command: "0" (OK) and "4" (ERROR). The modem ends them with CR alone
// ("0\r"), where a verbose line ends with CR LF.
KX_EXPORT bool IsNumericFinal(const TString<char>& text);
// True when the bytes of a line cut short by silence end in such a code:
// "0\r", "AT+CSQ\r4\r" (echo first), "+CSQ: 20,99\r\n0\r".
KX_EXPORT bool EndsInNumericFinal(const TString<char>& partial);

// Cuts what a modem sends into lines while the port gets back in step,
// whatever its result mode: lines framed in CR and LF (verbose, V1), and
// numeric codes ended by CR alone (V0), told apart by the byte after the
// CR ("\r\n0\r\n" is a line "0", "0\r4\r" two numeric codes). A line
// longer than the line limit is dropped up to its end.
class KX_EXPORT ResyncLineSplitter
{
public:
    // Takes the next byte; true when it completed a line, which is then in
    // `line` (never empty, no CR or LF), `numeric` when it was a numeric
    // result code.
    bool Add(unsigned char byte, TString<char>& line, bool& numeric);
    // The modem kept quiet: a numeric code whose CR came last is complete.
    bool Quiet(TString<char>& line, bool& numeric);

private:
    TString<char> m_Line;
    TString<char> m_Numeric; // a code ended by CR, waiting for the next byte
    bool m_bDiscarding = false;
};

// Masks a message body sent after the prompt of +CMGS or +CMGW: a text
// that ends in the raw-byte form of Ctrl-Z or ESC (see WireText) is all
// body, a PDU (recipient and text) or a text-mode message, and everything
// before that form becomes `mask`. Sets `found` when it did. A body that
// is still its unfilled placeholder stays, as in MaskSecretFields.
//   0011000B91...\x1A -> ********\x1A
//   {data}\x1A        -> unchanged, found false
KX_EXPORT TString<char> MaskMessageBody(const TString<char>& text, const char* mask, bool& found,
                                        const std::vector<bool>& filled = std::vector<bool>());

} // namespace detail
} // namespace ComCore
