/*
 * Checks how the output and exit statuses of the dial-up programs become lines, statuses and
 * causes, without starting a process. Bytes go one at a time through DialupLineReader; finished
 * lines are classified by the pppd or wvdial patterns, tested for sudo's own messages or searched
 * for the exit status wvdial reports. An exit status then gives a cause with its reason, and the
 * cause alone gives the final status. The tests are tables that share no state, so a newly
 * observed message can be covered by adding a row.
 */
#include "connection/LinuxPPPConnection/DialupOutput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Connection;

namespace {

// A new reader for each call keeps an unfinished line of one case out of the next. What is still
// open after the last byte is not returned.
std::vector<std::string> Lines(const std::string& bytes, bool afterChat = false)
{
    DialupLineReader reader(afterChat);
    std::vector<std::string> lines;
    // As unsigned char a byte above 127 arrives as 128 to 255 and not as a negative number.
    for (unsigned char b : bytes) {
        // A byte completes at most one line, and the line is fetched before the next byte goes in.
        // For "CONNECTchat:  Dec 29" this hands over "CONNECT" while the report behind it is still
        // open.
        if (reader.Feed(b))
            lines.push_back(reader.Line());
    }
    return lines;
}

} // namespace

TEST(DialupOutputTest, BytesBecomeLinesOfPrintableText)
{
    // "\r\n" ends one line, not two: the carriage return is dropped like other control bytes and
    // the line feed ends the line.
    EXPECT_EQ((std::vector<std::string>{"Using interface ppp0", "next"}), Lines("Using interface ppp0\r\nnext\n"));
    // A tab inside a line disappears; bytes above 125 and controls too.
    EXPECT_EQ((std::vector<std::string>{"Usinginterfaceppp0"}), Lines("Using\tinterface\x7e\x7f\xc3\xa9ppp0\n"));
    // A line of dropped bytes only, or empty lines, give nothing.
    EXPECT_TRUE(Lines("\t\x01\xff\r\n\r\n\n").empty());
    // Without a final line end nothing is handed on.
    EXPECT_TRUE(Lines("Connection terminated.").empty());
}

// chat -V echoes the modem's lines but leaves the last one open when its
// script ends: in pppd's output chat's report or pppd's next message
// follows it on the same pipe and is a line of its own (the bytes are
// chat's and pppd's as they write them).
TEST(DialupOutputTest, ChatsOpenLastLineEndsWhereTheNextWritersLineStarts)
{
    // Lines is already the name of the helper function, hence the underscore on the type.
    typedef std::vector<std::string> Lines_;
    // In the first row the empty lines vanish and "OK" comes twice; "CONNECTchat:  Dec" is then
    // divided before "chat:". The two blanks after the colon are what marks chat's report: with
    // one blank, "CONNECTchat: 1" stays a single line. A report at the start of a line must not
    // produce an empty line before it.
    struct Case
    {
        const char* name;
        std::string bytes;
        Lines_ lines;
    } cases[] = {
        {"chat's report after the echoed CONNECT",
         "\nOK\n\nOK\n\nCONNECTchat:  Dec 29 20:11:47 CONNECT 7200000\n",
         {"OK", "OK", "CONNECT", "chat:  Dec 29 20:11:47 CONNECT 7200000"}},
        {"pppd's failure after the NO CARRIER chat aborted on", "\nOK\n\nNO CARRIERConnect script failed\n",
         {"OK", "NO CARRIER", "Connect script failed"}},
        {"pppd's next line after a CONNECT without report", "\nCONNECTSerial connection established.\nUsing interface ppp0\n",
         {"CONNECT", "Serial connection established.", "Using interface ppp0"}},
        {"pppd stopped while chat waited", "\nOK\n\nOKTerminating on signal 15\n",
         {"OK", "OK", "Terminating on signal 15"}},
        {"a report that starts its own line stays whole", "chat:  Dec 29 20:11:47 CONNECT\n",
         {"chat:  Dec 29 20:11:47 CONNECT"}},
        {"one blank is not chat's report", "CONNECTchat: 1\n", {"CONNECTchat: 1"}},
        {"an open line and a report without its line end", "\nCONNECTchat:  Dec 29", {"CONNECT"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, Lines(c.bytes, true)) << c.name;
    // wvdial's messages have no chat before them: taken as they come.
    EXPECT_EQ((Lines_{"--> pppd: Terminating on signal 15"}), Lines("--> pppd: Terminating on signal 15\n"));
}

TEST(DialupOutputTest, PppdLinesGiveTheirStatusAndTheFirstPatternWins)
{
    PppOutputPatterns patterns;
    // "Initializing modem then Connection terminated" fits two patterns and gives 2, not 7, so the
    // order of the patterns is part of the result. The interface pattern ignores case and needs no
    // blank, so "interfaceppp12 up" gives "ppp12"; the modem messages do depend on case, and
    // "initializing modem" gives 0. An interface that is not a ppp one, such as eth0, gives 0 too.
    struct Case
    {
        const char* line;
        ConnectionStatus status;
        // Compared only in rows with status 5, and spelled as in the line: "PPP1" stays in
        // capitals.
        const char* interfaceName;
    } cases[] = {
        {"Using interface ppp0", 5, "ppp0"},
        {"Using interface PPP1", 5, "PPP1"},
        {"INTERFACE ppp2", 5, "ppp2"},
        {"interfaceppp12 up", 5, "ppp12"},
        {"Initializing modem", 2, ""},
        {"--> Modem initialized and more", 3, ""},
        {"Initializing modem then Connection terminated", 2, ""},
        {"Connection terminated.", 7, ""},
        {"+CME: NOT SUPPORTED NOW", 11, ""},
        {"Using interface eth0", 0, ""},
        {"Connect: ppp0 <--> /dev/ttyUSB0", 0, ""},
        {"initializing modem", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // A marker that no line contains: it shows that Classify() writes the name for status 5
        // and leaves the caller's string alone otherwise.
        std::string name = "unchanged";
        EXPECT_EQ(c.status, patterns.Classify(c.line, name)) << c.line;
        if (c.status == 5)
            EXPECT_EQ(c.interfaceName, name) << c.line;
        else
            EXPECT_EQ("unchanged", name) << c.line;
    }
}

TEST(DialupOutputTest, WvdialMessagesGiveTheirStatusAndWhetherToGoOn)
{
    WvdialOutputPatterns patterns;
    // The failures and the disconnect (7, 11 and 15) stop the reading, while progress and unknown
    // lines go on. "CONNECT --> Pid of pppd: 1" fits two patterns and gives 5, not 6, and
    // "connect" in small letters fits none.
    struct Case
    {
        const char* line;
        ConnectionStatus status;
        bool goOn;
    } cases[] = {
        {"--> Initializing modem.", 2, true},
        {"--> Modem initialized.", 3, true},
        {"CONNECT 7200000", 5, true},
        {"--> Pid of pppd: 4242", 6, true},
        {"CONNECT --> Pid of pppd: 1", 5, true},
        {"--> Disconnecting at Mon Dec 14", 7, false},
        {"--> Bad init string.", 11, false},
        {"--> pppd: Connection terminated by peer", 15, false},
        {"--> Modem not responding.", 11, false},
        {"--> Sending: ATZ", 0, true},
        {"connect", 0, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if Classify() does not
        // write it. Unlike the interface name above, it must be set for status 0 as well.
        bool goOn = !c.goOn;
        EXPECT_EQ(c.status, patterns.Classify(c.line, goOn)) << c.line;
        EXPECT_EQ(c.goOn, goOn) << c.line;
    }
}

// sudo 1.9's words (C locale) when it will not run the program, each a
// refusal that needs the sudo rule; its words when it finds no program;
// and lines of pppd and chat that are neither.
TEST(DialupOutputTest, SudosRefusalsAndMissingProgramsAreToldApart)
{
    // No row is both a refusal and a missing program. Refusals cannot be known by a "sudo:"
    // prefix, since "Sorry, user alice..." has none. The words alone do not suffice either: chat's
    // line ends in "command not found" and is still neither. "Permission denied" on executing the
    // program counts as missing, not as a refusal.
    struct Case
    {
        const char* name;
        const char* line;
        bool refusal;
        bool missing;
    } cases[] = {
        {"sudo -n, a rule with a password", "sudo: a password is required", true, false},
        {"no rule for the command", "Sorry, user alice is not allowed to execute '/usr/sbin/pppd connect' as root on box.",
         true, false},
        {"user without any rule, sudo 1.8", "alice is not in the sudoers file.  This incident will be reported.", true,
         false},
        {"user without any rule, sudo 1.9.15", "alice is not in the sudoers file.", true, false},
        {"a listed user without commands", "Sorry, user alice may not run sudo on box.", true, false},
        {"Defaults requiretty", "sudo: sorry, you must have a tty to run sudo", true, false},
        {"pppd not on sudo's path", "sudo: pppd: command not found", false, true},
        {"pppd not executable", "sudo: unable to execute /usr/sbin/pppd: Permission denied", false, true},
        {"pppd's own end", "Connect script failed", false, false},
        {"pppd's options", "pppd: unrecognized option 'novj'", false, false},
        {"chat's words, not sudo's", "chat:  Dec 30 23:59:01 alarm command not found", false, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.refusal, IsSudoRefusal(c.line));
        EXPECT_EQ(c.missing, IsSudoProgramMissing(c.line));
    }
}

// pppd's exit statuses (its manual page, EXIT STATUS) grouped by what the
// user can do, each with the stage its end reports.
TEST(DialupOutputTest, EachPppdExitStatusHasItsCauseAndStage)
{
    // The statuses 20 and -1 stand for values outside pppd's list: they still get a cause,
    // c_uCauseProgramFailed, and a reason that says so. 126 and 127 count as a program that could
    // not be started.
    struct Case
    {
        int status;
        ConnectionCause cause;
        ConnectionStatus end;
        // Only a piece of the reason, so the sentence around it can be reworded without touching
        // the table.
        const char* reasonNames;
    } cases[] = {
        {0, c_uCauseNone, c_uStatusFailed, "peer's request"},
        {1, c_uCauseProgramFailed, c_uStatusFailed, "fatal"},
        {2, c_uCauseNotPermitted, c_uStatusFailed, "options"},
        {3, c_uCauseNotPermitted, c_uStatusFailed, "setuid-root"},
        {4, c_uCauseProgramMissing, c_uStatusFailed, "kernel"},
        {5, c_uCauseProgramFailed, c_uStatusFailed, "signal"},
        {6, c_uCausePort, c_uStatusFailedInitializing, "locked"},
        {7, c_uCausePort, c_uStatusFailedInitializing, "could not be opened"},
        {8, c_uCauseNoAnswer, c_uStatusFailedDialing, "connect script"},
        {9, c_uCauseProgramFailed, c_uStatusFailed, "pty"},
        {10, c_uCauseNoAnswer, c_uStatusFailedDialing, "negotiation"},
        {11, c_uCauseAuthentication, c_uStatusFailedAuthenticating, "authenticate itself"},
        {12, c_uCauseLineCut, c_uStatusFailed, "idle"},
        {13, c_uCauseLineCut, c_uStatusFailed, "time limit"},
        {14, c_uCauseProgramFailed, c_uStatusFailed, "callback"},
        {15, c_uCauseLineCut, c_uStatusFailed, "echo"},
        {16, c_uCauseLineCut, c_uStatusFailed, "hung up"},
        {17, c_uCauseProgramFailed, c_uStatusFailed, "loopback"},
        {18, c_uCauseProgramFailed, c_uStatusFailed, "init script"},
        {19, c_uCauseAuthentication, c_uStatusFailedAuthenticating, "user or the password"},
        {20, c_uCauseProgramFailed, c_uStatusFailed, "does not document"},
        {126, c_uCauseProgramMissing, c_uStatusFailed, "could not be started"},
        {127, c_uCauseProgramMissing, c_uStatusFailed, "could not be started"},
        {-1, c_uCauseProgramFailed, c_uStatusFailed, "does not document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const ProgramEnd end = PppdExitCause(c.status);
        EXPECT_EQ(c.cause, end.cause);
        EXPECT_NE(std::string::npos, std::string(end.reason).find(c.reasonNames)) << end.reason;
        // The stage comes from the cause and not from the status: 8 gives c_uCauseNoAnswer and
        // that gives c_uStatusFailedDialing, just as 10 does. Moving a status to another cause
        // therefore can also change the stage reported at the end.
        EXPECT_EQ(c.end, StatusOfCause(end.cause));
    }
}

// wvdial's line on its pppd's end (WvDial's "The PPP daemon has died: ...
// (exit code = N)"), malformed ones included.
TEST(DialupOutputTest, WvdialTellsItsPppdsExitStatus)
{
    // Both the words about the daemon's death and a closed, short number are needed. "Something
    // (exit code = 3)" lacks the first, "(exit code = 16" the bracket, and 123456 is too long;
    // each gives -1. The leading "--> " may be absent, as in the row with 8.
    struct Case
    {
        const char* name;
        const char* line;
        // -1 means that no status was told. It lies outside the exit statuses, so it cannot be
        // confused with 0, which is a status of its own in the table above.
        int status;
    } cases[] = {
        {"hang-up", "--> The PPP daemon has died: A modem hung up the phone (exit code = 16)", 16},
        {"authentication", "--> The PPP daemon has died: Authentication error. (exit code = 19)", 19},
        {"no reason", "The PPP daemon has died. (exit code = 8)", 8},
        {"no code", "--> The PPP daemon has died: A modem hung up the phone", -1},
        {"code not ended", "The PPP daemon has died (exit code = 16", -1},
        {"code not a number", "The PPP daemon has died (exit code = x)", -1},
        {"code too long", "The PPP daemon has died (exit code = 123456)", -1},
        {"another line with a code", "Something (exit code = 3)", -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, WvdialPppdExitStatus(c.line));
    }
}
