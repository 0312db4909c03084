// Commands, replies, line helpers and the protocol configuration: plain
// text in, results out.
#include "comcore/ATCommand.h"
#include "comcore/ATProtocol.h"
#include "comcore/ATProtocolConfiguration.h"
#include "comcore/internal/ATLine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using ComCore::ATCommand;
using ComCore::ATProtocolConfiguration;
namespace detail = ComCore::detail;

namespace {

// The fixed arguments are the same for every command here, so a case differs only in its text, its
// reply pattern and firstLineOnly. An empty pattern asks nothing of the reply: such a command
// matches even with no line.
ATCommand Command(const char* text, const char* pattern = "", bool firstLineOnly = false)
{
    return ATCommand(text, pattern, 1000, 1000, true, false, true, firstLineOnly);
}

// The token starts after the mark that follows an optional AT and stops at a colon, an equals
// sign, a question mark or a CR. Without a mark the line comes back whole, CR included: "AT+CSQ\r"
// gives "CSQ" but "ATZ\r" stays "ATZ\r". A space does not end a token, so "$SRVST 2" gives "SRVST
// 2".
TEST(ATLine, Tokens)
{
    struct Case
    {
        const char* line;
        const char* token;
    } cases[] = {
        {"+CREG: 0,1", "CREG"},   {"^RSSI:17", "RSSI"},      {"RING", "RING"},       {"AT+CSQ\r", "CSQ"},
        {"ATD*99#", "99#"},       {"ATZ\r", "ATZ\r"},        {"+CMTI: \"SM\",3", "CMTI"},
        {"NO CARRIER", "NO CARRIER"}, {"AT+CPBR=?", "CPBR"}, {"%XDNS:1", "XDNS"},   {"+", ""},
        {"", ""},                 {"$SRVST 2", "SRVST 2"},   {"_OWANCALL: 1", "OWANCALL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.token, detail::ExtractToken(c.line)) << c.line;
}

TEST(ATLine, WireText)
{
    struct Case
    {
        const char* name;
        // The doubled backslash puts the four characters \x1A into the text; the wire column holds
        // the single byte 0x1A that they turn into. A text that ends in such a suffix gets no CR
        // added.
        std::string text;
        std::string wire;
    } cases[] = {
        {"plain command gets CR", "AT+CSQ", "AT+CSQ\r"},
        {"raw suffix replaces the line end", "0011AB\\x1A", std::string("0011AB\x1a")},
        {"lower-case hex", "X\\x1b", std::string("X\x1b")},
        {"characters after the digits are dropped", "AB\\x1Azz", std::string("AB\x1a")},
        {"the last \\x counts", "A\\x41B\\x0D", std::string("A\\x41B\r")},
        {"not hex: sent as it stands", "AT\\xZZ", "AT\\xZZ\r"},
        {"one digit only", "AT\\x1", "AT\\x1\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wire, detail::WireText(c.text)) << c.name;
}

TEST(ATLine, PromptOnlyStartsALine)
{
    EXPECT_TRUE(detail::IsPrompt("> ", "> "));
    EXPECT_TRUE(detail::IsPrompt("\r\n> ", "> "));
    // The prompt's characters may also end a quoted name in a phonebook line. Text before them on
    // the same line rules the prompt out.
    EXPECT_FALSE(detail::IsPrompt("+CPBR: 1,\"a> ", "> "));
    // What follows the line ends must equal the prompt exactly; here the line has a space that the
    // given prompt lacks.
    EXPECT_FALSE(detail::IsPrompt("> ", ">"));
    EXPECT_TRUE(detail::EndsWith("OK\r\n", "\r\n"));
    EXPECT_FALSE(detail::EndsWith("OK\r\n", "\n"));
    // A text shorter than the ending it is tested for is a plain false.
    EXPECT_FALSE(detail::EndsWith("\n", "\r\n"));
    TString<char> line("\r\n\r\n+CSQ: 1 \r\n");
    // Trims in place and at both ends, but only CR and LF: the space after the 1 stays.
    detail::TrimLineEnds(line);
    EXPECT_EQ("+CSQ: 1 ", line);
}

// A line built byte by byte keeps one line end before its text: the last,
// which may begin the terminator.
TEST(ATLine, OneLeadingLineEndIsKept)
{
    struct Case
    {
        const char* bytes;
        // The line as it stands after the last byte. In "\n\r\n\r" each new line end pushes out
        // the one before it, which leaves the final "\r". In "OK\r\r\n" text came first, so
        // nothing is dropped.
        const char* line;
    } cases[] = {
        {"\n\n\n\nOK", "\nOK"}, {"\r\r\r", "\r"}, {"\n\r\n\r", "\r"},
        {"\r\n", "\n"},           {"OK\r\r\n", "OK\r\r\n"}, {"A\n\n", "A\n\n"},
    };
    for (const Case& c : cases) {
        TString<char> line;
        for (const char* b = c.bytes; *b; ++b) {
            line.push_back(*b);
            // Called after every byte, because the helper looks at the line built so far; a single
            // call at the end would not test the way a line grows.
            detail::DropRepeatedLeadingLineEnd(line);
        }
        // PrintToString writes CR and LF as escapes, so a failing case can be read.
        EXPECT_EQ(c.line, line) << testing::PrintToString(std::string(c.bytes));
    }
}

// The lines the engine reads after writing a command, and what each is to
// the command.
TEST(ATLine, EchoesAreNoPartOfTheReply)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* line;
        bool echo;
    } cases[] = {
        {"the command's echo", "AT+CSQ", "AT+CSQ", true},
        {"an empty line", "AT+CSQ", "", true},
        {"the reply", "AT+CSQ", "+CSQ: 17,99", false},
        {"the echo of another command", "AT+CSQ", "AT+CREG?", false},
        {"a body echoed without its Ctrl-Z", "0011000B91\\x1A", "0011000B91", true},
        {"a body echoed with its Ctrl-Z", "0011000B91\\x1A", "0011000B91\x1a", true},
        {"the body's text as written", "0011000B91\\x1A", "0011000B91\\x1A", true},
        {"part of the body", "0011000B91\\x1A", "0011000B9", false},
        {"the echo with its CR", "AT", "AT\r", true},
    };
    // The received line is held against both the text as written and its wire form, and must equal
    // one of them in full: "0011000B9" is one digit short of the body and stays a reply line. An
    // empty line counts as echo whatever the command.
    for (const Case& c : cases)
        EXPECT_EQ(c.echo, detail::IsEchoLine(c.text, detail::WireText(c.text), c.line)) << c.name;
}

TEST(ATLine, UnsolicitedTokensDuringACommand)
{
    // The always flag decides first. Without it, a token that begins with the command's own token
    // is taken for the reply, so "CREGX" belongs to AT+CREG? while "CMTI" does not belong to
    // AT+CSQ.
    struct Case
    {
        const char* name;
        const char* token;
        const char* command;
        bool always;
        bool unsolicited;
    } cases[] = {
        {"another command's token", "CMTI", "AT+CSQ", false, true},
        {"the command's own token: its reply", "CREG", "AT+CREG?", false, false},
        {"a longer token starting with the command's", "CREGX", "AT+CREG?", false, false},
        {"the command's own token, never a reply", "CREG", "AT+CREG?", true, true},
        {"a command without a token", "RING", "ATZ", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.unsolicited,
                  detail::IsUnsolicitedDuringCommand(c.token, detail::ExtractToken(detail::WireText(c.command)),
                                                     c.always))
            << c.name;
}

TEST(ATLine, ReplyLinesEndTheReplyAsTheCommandAsks)
{
    using Step = detail::ReplyLineStep;
    // waitFinal rules: when it is set, lines are added until a final one, and that one is not
    // added. When it is clear, a final-looking line gets no special treatment and keepReading
    // chooses between going on and ending after this line.
    struct Case
    {
        const char* name;
        bool waitFinal, keepReading, finalLine;
        Step step;
    } cases[] = {
        {"first line ends a command without a final reply", false, false, false, Step::AddAndEnd},
        {"a final-looking line is a line when none is awaited", false, false, true, Step::AddAndEnd},
        {"a command that keeps reading", false, true, false, Step::Add},
        {"a line before the final one", true, false, false, Step::Add},
        {"the final line ends the reply unadded", true, false, true, Step::End},
        {"the final line ends a reading command too", true, true, true, Step::End},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step, detail::AfterReplyLine(c.waitFinal, c.keepReading, c.finalLine)) << c.name;
}

// A modem frames every line in line ends: the one empty line between two
// lines is not counted, a run of empty lines is. Each case repeats a unit
// that counts as one line up to the limit; its last line passes it.
TEST(ATLine, ReplyLinesAreCountedWithoutTheirFraming)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lead; // counted as `leadLines` lines
        size_t leadLines;
        std::vector<std::string> unit; // counted as one line
        std::string last;
    } cases[] = {
        {"framed lines", {}, 0, {"", "+CPBR: 1"}, "+CPBR: 2"},
        {"lines without framing", {}, 0, {"+CPBR: 1"}, "+CPBR: 2"},
        {"a flood of empty lines", {""}, 0, {""}, ""},
        {"a line, its framing, then a flood", {"+CPBR: 1", ""}, 1, {""}, "+CPBR: 2"},
    };
    for (const Case& c : cases) {
        // The counter carries its count and whether the last line was framing, so each case needs
        // a fresh one.
        ComCore::detail::ReplyLineCounter counter;
        bool kept = true;
        for (const std::string& line : c.lead)
            kept = counter.Add(line) && kept;
        // Brings the count to one below the limit. With a limit of 10 and leadLines 1, i runs from
        // 2 to 9 and adds 8 units, which makes 9 lines with the lead.
        for (size_t i = 1 + c.leadLines; i < ComCore::detail::c_MaxReplyLines; ++i)
            for (const std::string& line : c.unit)
                kept = counter.Add(line) && kept;
        EXPECT_TRUE(kept) << c.name;
        // Only the last string of the unit is needed: a text line counts as one with or without an
        // empty line before it.
        EXPECT_TRUE(counter.Add(c.unit.back())) << c.name; // the limit itself
        EXPECT_FALSE(counter.Add(c.last)) << c.name;
    }
}

// What a modem sends while the port gets back in step, in every result
// mode: verbose lines (V1) framed in CR LF, numeric codes (V0) ended by CR
// alone, echo ended by CR, a line that only reads like a code, and a line
// past the limit. A "#" marks a line taken as a numeric result code.
TEST(ATLine, ResyncLinesInEveryResultMode)
{
    // One character over the longest line that is kept. The splitter must drop it whole and still
    // deliver the OK behind it.
    const std::string tooLong(detail::c_MaxReplyLineLength + 1, 'x');
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines; // once the modem keeps quiet
    } cases[] = {
        {"verbose", "\r\n+CSQ: 20,99\r\n\r\nOK\r\n", {"+CSQ: 20,99", "OK"}},
        {"numeric, V.250", "0\r", {"#0"}},
        {"numeric, two in a row", "0\r4\r", {"#0", "#4"}},
        {"numeric after its echo and a text line", "AT+CSQ\r+CSQ: 20,99\r\n0\r", {"AT+CSQ", "+CSQ: 20,99", "#0"}},
        {"a verbose line that reads like a code", "\r\n0\r\n\r\n4\r\n", {"0", "4"}},
        {"other digits are no result code", "3\r12\r", {"3", "12"}},
        {"the prompt, then OK", "\r\n> \r\nOK\r\n", {"> ", "OK"}},
        {"a line past the limit is dropped", tooLong + "\r\nOK\r\n", {"OK"}},
        {"no line end at all", "xyzxyz", {}},
    };
    for (const Case& c : cases) {
        // The splitter keeps an unfinished line between bytes, so it is fed one byte at a time and
        // never shared between cases.
        detail::ResyncLineSplitter splitter;
        std::vector<std::string> got;
        TString<char> line;
        bool numeric = false;
        for (unsigned char byte : c.bytes)
            if (splitter.Add(byte, line, numeric))
                got.push_back((numeric ? "#" : "") + line);
        // With no further byte to settle it, silence does: a lone "0\r" comes out here. Text
        // without any line end, such as "xyzxyz", is not delivered even now.
        if (splitter.Quiet(line, numeric))
            got.push_back((numeric ? "#" : "") + line);
        EXPECT_EQ(c.lines, got) << c.name;
    }
}

// A line cut short by silence that ends in a numeric result code: the
// modem answered, in a form the engine does not read.
TEST(ATLine, NumericFinalAtTheEndOfACutLine)
{
    // The code must be a 0 or a 4, fill its line alone and have its CR. "+CSQ: 20\r" also ends in
    // "0\r", but there the 0 is the last digit of a longer text.
    struct Case
    {
        const char* name;
        const char* partial;
        bool numeric;
    } cases[] = {
        {"OK", "0\r", true},
        {"ERROR after the echo", "AT+CSQ\r4\r", true},
        {"after a text line", "+CSQ: 20,99\r\n0\r", true},
        {"no CR yet", "0", false},
        {"a number in a line", "+CSQ: 20\r", false},
        {"another code", "3\r", false},
        {"empty", "", false},
        {"a lone CR", "\r", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.numeric, detail::EndsInNumericFinal(c.partial)) << c.name;
    // Text entry ends with Ctrl-Z (0x1A) to send or ESC (0x1B) to drop. AT+CMGS=23 goes out with a
    // CR and only opens the entry, so it does not count.
    EXPECT_TRUE(detail::ClosesTextEntry(detail::WireText("0011000B91\\x1A")));
    EXPECT_TRUE(detail::ClosesTextEntry(detail::WireText("\\x1B")));
    EXPECT_FALSE(detail::ClosesTextEntry(detail::WireText("AT+CMGS=23")));
    EXPECT_FALSE(detail::ClosesTextEntry(""));
}

TEST(ATLine, SafeParameterValues)
{
    struct Case
    {
        const char* name;
        // A std::string, not a pointer, because the NUL case needs its length given: as a C string
        // it would stop after the "a".
        std::string value;
        bool safe;
    } cases[] = {
        {"apn", "internet.example", true},  {"number", "+4912345", true},
        {"UCS2 hex", "00480065", true},      {"empty", "", true},
        {"CR", "1234\rAT+CFUN=0", false},    {"LF", "a\nb", false},
        {"Ctrl-Z", "pdu\x1a", false},        {"ESC", "\x1b", false},
        {"NUL", std::string("a\0b", 3), false}, {"quote", "a\",\"b", false},
        {"backslash", "00\\x1A", false},     {"tab", "a\tb", false},
        {"DEL", "a\x7f", false},             {"UTF-8 letter", "M\xc3\xbcller", true},
    };
    // Control bytes and DEL could end the line or the text entry, a quote could close the field,
    // and a backslash could form a \x suffix that WireText turns into a byte. Bytes from 0x80 up
    // are let through, so UTF-8 names work, and so is an empty value.
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, detail::IsSafeParameterValue(c.value)) << c.name;
}

TEST(ATCommand, SetParam)
{
    ATCommand c = Command("AT+CPBR={index},{index}");
    // One call fills every occurrence of the placeholder.
    EXPECT_TRUE(c.SetParam("index", "3"));
    EXPECT_EQ("AT+CPBR=3,3", c.text);
    // The placeholder is used up by now. A false result therefore also means that there was
    // nothing to fill, not just that the value was refused.
    EXPECT_FALSE(c.SetParam("index", "4"));
    EXPECT_EQ("AT+CPBR=3,3", c.text);

    // A value holding its own placeholder is inserted once, literally.
    ATCommand literal = Command("AT+CGDCONT=1,\"IP\",\"{apn}\"");
    EXPECT_TRUE(literal.SetParam("apn", "{apn}x"));
    EXPECT_EQ("AT+CGDCONT=1,\"IP\",\"{apn}x\"", literal.text);
    EXPECT_TRUE(literal.GetRefusedParam().empty());
}

TEST(ATCommand, ValuesThatWouldChangeTheCommandAreRefused)
{
    ATCommand c = Command("AT+CGDCONT=1,\"IP\",\"{apn}\"");
    EXPECT_FALSE(c.SetParam("apn", "x\"\r\nAT+CFUN=0"));
    // A refusal leaves the text as it was, with the placeholder still open.
    EXPECT_EQ("AT+CGDCONT=1,\"IP\",\"{apn}\"", c.text);
    EXPECT_EQ("apn", c.GetRefusedParam());
    EXPECT_TRUE(kxtest::Log().Contains(L"Refused value for parameter apn"));
    // The log names the parameter but must not repeat the refused value.
    EXPECT_FALSE(kxtest::Log().Contains(L"CFUN"));

    ATCommand raw = Command("{pdu}\\x1A");
    EXPECT_FALSE(raw.SetParam("pdu", "00\\x0D"));
    // After a refusal the same placeholder can still take an acceptable value, yet GetRefusedParam
    // goes on reporting the earlier one, so a caller can check once after filling everything.
    EXPECT_TRUE(raw.SetParam("pdu", "0011"));
    EXPECT_EQ("pdu", raw.GetRefusedParam()); // the first refusal stays
}

TEST(ATCommand, SecretsAreMaskedInTheLogText)
{
    ATCommand pin = Command("AT+CPIN=\"{pin}\"");
    EXPECT_FALSE(pin.IsSensitive());
    EXPECT_TRUE(pin.SetParam("pin", "1234"));
    EXPECT_EQ("AT+CPIN=\"1234\"", pin.text);
    EXPECT_TRUE(pin.IsSensitive());
    // The mask has eight stars whatever the length of the value: this four-digit PIN and the
    // eight-digit PUK below look alike in the log.
    EXPECT_EQ("AT+CPIN=\"********\"", pin.GetLogText());

    ATCommand puk = Command("AT+CPIN=\"{puk}\",\"{pin}\"");
    puk.SetParam("puk", "87654321");
    puk.SetParam("pin", "1111");
    EXPECT_EQ("AT+CPIN=\"********\",\"********\"", puk.GetLogText());

    ATCommand mixed = Command("AT+CLCK=\"SC\",{enable},\"{pin}\"");
    mixed.SetParam("enable", "1");
    mixed.SetParam("pin", "1234");
    EXPECT_EQ("AT+CLCK=\"SC\",1,\"********\"", mixed.GetLogText());

    ATCommand marked = Command("AT^SECRET=42,7");
    marked.SetSensitive(true);
    // With SetSensitive and no field known to be secret, everything after the equals sign goes,
    // the 7 included.
    EXPECT_EQ("AT^SECRET=********", marked.GetLogText());

    ATCommand plain = Command("AT+CPBR={index}");
    plain.SetParam("index", "2");
    EXPECT_FALSE(plain.IsSensitive());
    EXPECT_EQ("AT+CPBR=2", plain.GetLogText());

    // Case does not matter, and the word may be part of a longer name, as in "PIN2" and "newpin".
    for (const char* name : {"pin", "PIN2", "puk", "newpin", "password", "Passwd", "pwd"})
        EXPECT_TRUE(ATCommand::IsSecretParamName(name)) << name;
    for (const char* name : {"index", "apn", "number", "user"})
        EXPECT_FALSE(ATCommand::IsSecretParamName(name)) << name;
}

// Commands known to carry a PIN, PUK or password by their verb are masked
// whatever their placeholders are called, and only in their secret fields.
TEST(ATCommand, SecretBearingVerbsAreMaskedWhateverTheirPlaceholders)
{
    // The verb is recognised in lower case, behind + or ^ and later in a chain: in
    // "AT+CFUN=1;+CPIN=..." only the CPIN part is masked. The fields are picked by position, so
    // CLCK is sensitive only when its third field, the password, is there. An empty secret field
    // gets the same stars as a filled one.
    struct Case
    {
        const char* text;
        const char* logged;
        bool sensitive;
    } cases[] = {
        {"AT+CPWD=\"SC\",\"1234\",\"4321\"", "AT+CPWD=\"SC\",\"********\",\"********\"", true},
        {"AT+CPIN=1234", "AT+CPIN=********", true},
        {"at+cpin=\"12345678\",\"1111\"", "at+cpin=\"********\",\"********\"", true},
        {"AT+CPIN2=\"4321\"", "AT+CPIN2=\"********\"", true},
        {"AT^CPIN=\"12345678\",\"1111\"", "AT^CPIN=\"********\",\"********\"", true},
        {"AT+CLCK=\"SC\",1,\"1234\"", "AT+CLCK=\"SC\",1,\"********\"", true},
        {"AT+CLCK=\"SC\",2", "AT+CLCK=\"SC\",2", false},
        {"AT+CGAUTH=1,1,\"user\",\"secret\"", "AT+CGAUTH=1,1,\"********\",\"********\"", true},
        {"AT$QCPDPP=1,1,\"secret\",\"user\"", "AT$QCPDPP=1,1,\"********\",\"********\"", true},
        {"AT^AUTHDATA=1,2,\"\",\"secret\",\"user\"", "AT^AUTHDATA=1,2,\"********\",\"********\",\"********\"", true},
        {"AT*EIAAUW=1,1,\"user\",\"secret\"", "AT*EIAAUW=1,1,\"********\",\"********\"", true},
        {"AT+CFUN=1;+CPIN=\"1234\";+CSQ", "AT+CFUN=1;+CPIN=\"********\";+CSQ", true},
        {"AT+CPIN?", "AT+CPIN?", false},
        {"AT+CPBR=2", "AT+CPBR=2", false},
    };
    for (const Case& c : cases) {
        // No SetParam is called, so neither a parameter name nor a filled position can cause the
        // masking; it comes from the verb alone.
        ATCommand command = Command(c.text);
        EXPECT_EQ(c.logged, command.GetLogText()) << c.text;
        EXPECT_EQ(c.sensitive, command.IsSensitive()) << c.text;
    }

    // The change-PIN command of the device database names its values "old"
    // and "new".
    ATCommand change = Command("AT+CPWD=\"SC\",\"{old}\",\"{new}\"");
    change.SetParam("old", "1234");
    change.SetParam("new", "4321");
    EXPECT_TRUE(change.IsSensitive());
    EXPECT_EQ("AT+CPWD=\"SC\",\"********\",\"********\"", change.GetLogText());

    // Marked secret without parameters: all but the prefix is hidden.
    ATCommand bare = Command("AT^SECRET1234");
    bare.SetSensitive(true);
    EXPECT_EQ("AT********", bare.GetLogText());
}

// A contact written to the phonebook and a message sent or stored are the
// user's own: the log keeps the verb, the index and a PDU's length, never a
// number, a name (UCS-2 hex included) or a body.
TEST(ATCommand, ContactsAndMessagesAreMaskedInTheLogText)
{
    // For CPBW all fields after the index are masked, quoted or not, and an index left empty stays
    // empty. For CMGS and CMGW a quoted first field is a number and is masked, while a bare one is
    // a length and stays. A body is hidden up to its \x1A or \x1B, which stays so that the log
    // tells sending from dropping.
    struct Case
    {
        const char* text;
        const char* logged;
        bool sensitive;
    } cases[] = {
        {"AT+CPBW=3,\"+4915112345678\",145,\"005A006F00E9\"", "AT+CPBW=3,\"********\",********,\"********\"", true},
        {"AT+CPBW=3,\"0612\",129,\"Zoe\",\"Work\",\"0613\",129,\"note\",\"z@x.org\",0",
         "AT+CPBW=3,\"********\",********,\"********\",\"********\",\"********\",********,\"********\","
         "\"********\",********",
         true},
        {"AT+CPBW=,\"0612\",129,\"Zoe\"", "AT+CPBW=,\"********\",********,\"********\"", true},
        {"AT+CPBW=3", "AT+CPBW=3", false}, // a delete
        {"AT^CPBW=3,\"0612\",129,\"005A\",1", "AT^CPBW=3,\"********\",********,\"********\",********", true},
        {"AT+CMGS=23", "AT+CMGS=23", false}, // PDU mode: the length
        {"AT+CMGS=\"+4915112345678\",145", "AT+CMGS=\"********\",145", true}, // text mode
        {"AT+CMGW=\"+4915112345678\",145,\"STO UNSENT\"", "AT+CMGW=\"********\",145,\"********\"", true},
        {"AT+CMGW=23,2", "AT+CMGW=23,2", false},
        {"AT+CMSS=4", "AT+CMSS=4", false},
        {"AT+CMSS=4,\"+4915112345678\"", "AT+CMSS=4,\"********\"", true},
        {"0011000D91945111325476F80000AA05E8329BFD06\\x1A", "********\\x1A", true},
        {"Hello Zoe\\x1A", "********\\x1A", true}, // a text-mode body
        {"0011000D9194511132\\x1B", "********\\x1B", true}, // dropped with ESC
        {"{data}\\x1A", "{data}\\x1A", false},
        {"\\x1A", "\\x1A", false},
        {"AT+CPBR=1,250", "AT+CPBR=1,250", false},
    };
    for (const Case& c : cases) {
        ATCommand command = Command(c.text);
        EXPECT_EQ(c.logged, command.GetLogText()) << c.text;
        EXPECT_EQ(c.sensitive, command.IsSensitive()) << c.text;
    }

    // As the device tables give them, filled in.
    ATCommand write = Command("AT+CPBW={id},\"{tel}\",{type},\"{name}\"");
    // An unfilled template holds nothing of the user's, so it is logged as written.
    EXPECT_EQ("AT+CPBW={id},\"{tel}\",{type},\"{name}\"", write.GetLogText());
    ASSERT_TRUE(write.SetParam("id", "7"));
    ASSERT_TRUE(write.SetParam("tel", "+33612345678"));
    ASSERT_TRUE(write.SetParam("type", "145"));
    // The value is the same as its own placeholder. The text does not change by it, yet the field
    // must now count as filled and be masked.
    ASSERT_TRUE(write.SetParam("name", "{name}"));
    EXPECT_TRUE(write.IsSensitive());
    EXPECT_EQ("AT+CPBW=7,\"********\",********,\"********\"", write.GetLogText());

    ATCommand body = Command("{data}\\x1A");
    EXPECT_FALSE(body.IsSensitive());
    ASSERT_TRUE(body.SetParam("data", "{data}"));
    EXPECT_TRUE(body.IsSensitive());
    EXPECT_EQ("********\\x1A", body.GetLogText());
}

// Filled values are known by their place, not by their look: a user name
// or a PIN shaped like a placeholder ("{bob}", "{old}") is masked and makes
// the command sensitive; a value is never searched for placeholders, so one
// naming another placeholder does not pull a later value in with it.
TEST(ATCommand, FilledValuesAreKnownByPositionNotByTheirLook)
{
    ATCommand change = Command("AT+CPWD=\"SC\",\"{old}\",\"{new}\"");
    EXPECT_FALSE(change.IsSensitive());  // nothing filled in yet
    EXPECT_EQ("AT+CPWD=\"SC\",\"{old}\",\"{new}\"", change.GetLogText());
    // The text reads the same before and after this call; only the remembered position tells the
    // two states apart. The still open {new} therefore stays readable in the log below.
    ASSERT_TRUE(change.SetParam("old", "{old}"));
    EXPECT_TRUE(change.IsSensitive());
    EXPECT_EQ("AT+CPWD=\"SC\",\"********\",\"{new}\"", change.GetLogText());

    ATCommand auth = Command("AT+CGAUTH={cid},1,\"{user}\",\"{secret}\"");
    ASSERT_TRUE(auth.SetParam("user", "{secret}"));
    // The user field now holds the characters {secret} too. The value has to go into the real
    // placeholder behind it, not into the earlier value.
    ASSERT_TRUE(auth.SetParam("secret", "s3cret"));
    // Filled last although it stands first: "{cid}" shrinks to "{x}", which moves the values
    // behind it two characters to the left. Their remembered positions must move along, or the
    // mask would cover the wrong characters.
    ASSERT_TRUE(auth.SetParam("cid", "{x}"));
    EXPECT_EQ("AT+CGAUTH={x},1,\"{secret}\",\"s3cret\"", auth.text);
    EXPECT_TRUE(auth.IsSensitive());
    EXPECT_EQ("AT+CGAUTH={x},1,\"********\",\"********\"", auth.GetLogText());
    EXPECT_FALSE(auth.SetParam("user", "again"));  // filled already

    // The same with a placeholder whose name says it is secret.
    ATCommand pin = Command("AT+XPIN=\"{user}\",\"{pin}\"");
    ASSERT_TRUE(pin.SetParam("user", "{pin}"));
    ASSERT_TRUE(pin.SetParam("pin", "1234"));
    EXPECT_EQ("AT+XPIN=\"{pin}\",\"1234\"", pin.text);
    // The XPIN verb does not mark its fields as secret, so only the parameter name counts: the
    // value of user stays readable and the value of pin is masked.
    EXPECT_EQ("AT+XPIN=\"{pin}\",\"********\"", pin.GetLogText());
}

// An unquoted ";" would chain a second command; inside quotes it is text.
TEST(ATCommand, SemicolonOutsideQuotesIsRefused)
{
    ATCommand index = Command("AT+CPBR={index}");
    EXPECT_FALSE(index.SetParam("index", "1;+CFUN=0"));
    EXPECT_EQ("index", index.GetRefusedParam());
    EXPECT_EQ("AT+CPBR={index}", index.text);
    EXPECT_TRUE(kxtest::Log().Contains(L"would chain another command"));

    ATCommand number = Command("ATD{number};");
    // The semicolon of the template itself is allowed; the check is on the value that is put in.
    EXPECT_FALSE(number.SetParam("number", "123;+CFUN=0"));

    // The same placeholder once quoted and once not is refused too.
    ATCommand both = Command("AT+X=\"{v}\",{v}");
    // One unquoted use is enough to refuse the value for all uses, so the text is never filled in
    // halfway.
    EXPECT_FALSE(both.SetParam("v", "a;b"));

    ATCommand apn = Command("AT+CGDCONT=1,\"IP\",\"{apn}\"");
    EXPECT_TRUE(apn.SetParam("apn", "web;site"));
    EXPECT_EQ("AT+CGDCONT=1,\"IP\",\"web;site\"", apn.text);
    EXPECT_TRUE(apn.GetRefusedParam().empty());
}

TEST(ATCommand, ReplyMatching)
{
    ATCommand none = Command("AT");
    EXPECT_TRUE(none.IsReplyMatching()); // no pattern, no lines

    ATCommand csq = Command("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
    EXPECT_FALSE(csq.IsReplyMatching()); // a pattern and no line
    csq.AddLine("+CSQ: 20,99");
    csq.AddLine("junk");
    csq.AddLine("+CSQ: 1,2");
    // Every line has to match, so "junk" in the middle fails the whole reply.
    EXPECT_FALSE(csq.IsReplyMatching());
    TString<char> value = "untouched";
    EXPECT_TRUE(csq.replies.front()->GetParam("rssi", value));
    EXPECT_EQ("20", value);
    EXPECT_TRUE(csq.replies.back()->GetParam("ber", value)); // every line was matched
    EXPECT_EQ("2", value);

    // No $ at the end of this pattern, so ",99" may follow the number. With firstLineOnly set,
    // only the first line decides and the later ones are not matched at all.
    ATCommand first = Command("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+)", true);
    first.AddLine("+CSQ: 7,99");
    first.AddLine("junk");
    EXPECT_TRUE(first.IsReplyMatching());
    value = "untouched";
    // GetParam leaves the output alone when it returns false; callers can rely on a default they
    // set beforehand.
    EXPECT_FALSE(first.replies.back()->GetParam("rssi", value)); // never matched
    EXPECT_EQ("untouched", value);

    first.Clear();
    EXPECT_TRUE(first.replies.empty());
}

TEST(ATReply, GetParam)
{
    // Both outer groups are optional, so "B" matches while a and c take no part. GetParam reports
    // such a group with false and not as an empty value.
    ATCommand c = Command("AT+X", "^(?<a>A)?(?<b>B)(?<c>C)?$");
    c.AddLine("B");
    ASSERT_TRUE(c.IsReplyMatching());
    ComCore::ATReply& reply = *c.replies.front();
    TString<char> value = "untouched";
    EXPECT_TRUE(reply.GetParam("b", value));
    EXPECT_EQ("B", value);
    value = "untouched";
    EXPECT_FALSE(reply.GetParam("a", value)); // took no part, before a group that did
    EXPECT_FALSE(reply.GetParam("c", value)); // took no part, last
    EXPECT_FALSE(reply.GetParam("zz", value)); // no such group
    EXPECT_EQ("untouched", value);

    // The groups exist only after a match has been run, even though pattern and line would fit.
    ComCore::ATReply unmatched(c.replyPattern, "B");
    EXPECT_FALSE(unmatched.GetParam("b", value)); // not matched yet
}

TEST(ATReply, BrokenPatternOrGarbledLineIsAnErrorNotACrash)
{
    // The pattern is invalid: the parenthesis is never closed and the + has nothing to repeat. It
    // must show as a failed match and a log entry, not as an exception that leaves
    // IsReplyMatching.
    ATCommand broken = Command("AT+X", "^(+CSQ");
    broken.AddLine("+CSQ: 1");
    EXPECT_FALSE(broken.IsReplyMatching());
    EXPECT_TRUE(kxtest::Log().Contains(L"Error while parsing AT response"));

    // Without this the entry of the first half would satisfy the second check as well.
    kxtest::Log().Clear();
    ATCommand csq = Command("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+)");
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, as line noise may produce them.
    csq.AddLine("+CSQ: \xff\xfe");
    EXPECT_FALSE(csq.IsReplyMatching());
    EXPECT_TRUE(kxtest::Log().Contains(L"Error while parsing AT response"));
}

TEST(ATCommand, RetryErrors)
{
    ATCommand c = Command("AT+CPBR=1");
    // Until retry codes are set, no error is one to retry on.
    EXPECT_FALSE(c.IsErrorSupported("+CME ERROR: 14"));
    // Two retries, a delay of 50, and the codes that allow a retry; code 10 is not among them and
    // is refused below.
    c.SetRetryOnErrorParameters(2, 50, {"14", "515"});
    EXPECT_EQ(2u, c.retryCount);
    EXPECT_EQ(50u, c.retryDelay);
    EXPECT_TRUE(c.IsErrorSupported("+CME ERROR: 14"));
    EXPECT_TRUE(c.IsErrorSupported("+CME ERROR: 515"));
    EXPECT_FALSE(c.IsErrorSupported("+CME ERROR: 10"));
}

TEST(ATConfiguration, Defaults)
{
    ATProtocolConfiguration config;
    // The counts pin the built-in tables: whoever adds or removes a default token has to change
    // them here too.
    EXPECT_EQ(44u, config.unsolicitedTokens.size());
    EXPECT_EQ(7u, config.alwaysUnsolicitedTokens.size());
    for (const auto& entry : config.unsolicitedTokens)
        EXPECT_EQ(entry.first == "CBM" || entry.first == "CDS", entry.second) << entry.first;
    EXPECT_EQ(1u, config.alwaysUnsolicitedTokens.count("CUSD"));
    EXPECT_EQ(std::set<TString<char>>{"OK"}, config.finalReplies);
    EXPECT_EQ("\r\n", config.lineTerminator);
    EXPECT_EQ("> ", config.inputLineTerminator);
    // ERROR has to be the whole line, and only the CME and CMS forms may carry a result. "ERROR:
    // 3" is therefore no error reply in the cases below.
    EXPECT_EQ("^ERROR$|^\\+CM[ES] ERROR: (?<result>.*)$", ATProtocolConfiguration::DefaultErrorPattern);

    // Built on nullptr: the checks below hand it nothing but lines of text to classify.
    ComCore::ATProtocol protocol(nullptr);
    struct Case
    {
        const char* line;
        bool error;
        bool unsolicited;
        bool pdu;
    } cases[] = {
        {"OK", false, false, false},          {"ERROR", true, false, false},
        {"+CME ERROR: 10", true, false, false}, {"+CMS ERROR: 321", true, false, false},
        {"ERROR: 3", false, false, false},     {"+CMTI: \"SM\",4", false, true, false},
        {"+CDS: 25", false, true, true},       {"RING", false, true, false},
        {"+CSQ: 20,99", false, false, false},  {"+CUSD: 0,\"x\",15", false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error, protocol.IsErrorReply(c.line)) << c.line;
        TString<char> token;
        // Reset for each line, since the flags are outputs and a true from "+CDS: 25" must not
        // carry over to the next case.
        bool pdu = false, always = false;
        EXPECT_EQ(c.unsolicited, protocol.IsUnsolicitedCommand(c.line, token, pdu, always)) << c.line;
        EXPECT_EQ(c.pdu, pdu) << c.line;
    }
    EXPECT_TRUE(protocol.IsReplyEnd("OK"));
    // Final replies are compared with case.
    EXPECT_FALSE(protocol.IsReplyEnd("ok"));
    auto match = config.errorPattern->Match(TString<char>("+CME ERROR: 10"));
    ASSERT_TRUE(match->m_Groups[TString<char>("result")]);
    EXPECT_EQ("10", match->m_Groups[TString<char>("result")]->m_Value);

    // The given tables replace the defaults and are not merged with them: CUSD is listed as
    // unsolicited, but without the default list it is no longer always unsolicited.
    ATProtocolConfiguration custom({"OK", "DONE"}, {{"CUSD", false}}, "\r\n", "> ", "^FAIL$");
    EXPECT_TRUE(custom.alwaysUnsolicitedTokens.empty());
    EXPECT_EQ(2u, custom.finalReplies.size());
}

} // namespace
