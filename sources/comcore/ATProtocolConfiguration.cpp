#include "comcore/ATProtocolConfiguration.h"

namespace ComCore {

const TString<char> ATProtocolConfiguration::DefaultLineTerminator("\r\n");
const TString<char> ATProtocolConfiguration::DefaultInputLineTerminator("> ");
const TString<char> ATProtocolConfiguration::DefaultErrorPattern("^ERROR$|^\\+CM[ES] ERROR: (?<result>.*)$");

namespace {

// Result codes modems send on their own; CBM and CDS carry a PDU line.
const char* const c_UnsolicitedTokens[] = {
    "RING",    "NO CARRIER", "BUSY",     "CALV",       "CCCM",    "CCWA",     "CCWV",     "CDEV",
    "CDIP",    "CIEV",       "CKEV",     "CLAV",       "CLIP",    "CRING",    "CSSU",     "CTZV",
    "ZUSIMR",  "ZPSTM",      "ZDONR",    "ZPASR",      "CMTI",    "CDS",      "INWSTATE", "NWSTATE",
    "IPDPACT", "CBM",        "PACSP0",   "PACSP1",     "EMRDY",   "OWANCALL", "CUUS1U",   "XNOTIFYDUNSTATUS",
    "XDNS",    "ENAP",       "MODE",     "BOOT",       "RSSI",    "DSFLOWRPT", "SRVST",   "LOCCHD",
    "SIMST",   "STIN",       "CREG",     "PBREADY"};

// Unsolicited even while a command with the same token runs.
const char* const c_AlwaysUnsolicitedTokens[] = {"TSTC", "TSTGC", "TSTUD", "CUSD", "EFOTAM", "EFREQ", "EFLASH"};

} // namespace

ATProtocolConfiguration::ATProtocolConfiguration()
    : lineTerminator(DefaultLineTerminator), inputLineTerminator(DefaultInputLineTerminator),
      errorPattern(new Toolkit::RegExp(DefaultErrorPattern, Toolkit::RegExpOptions::None))
{
    for (const char* token : c_UnsolicitedTokens)
        unsolicitedTokens[token] = false;
    unsolicitedTokens["CBM"] = true;
    unsolicitedTokens["CDS"] = true;
    for (const char* token : c_AlwaysUnsolicitedTokens)
        alwaysUnsolicitedTokens[token] = false;
    finalReplies.insert("OK");
}

ATProtocolConfiguration::ATProtocolConfiguration(const std::set<TString<char>>& finals,
                                                 const std::map<TString<char>, bool>& tokens,
                                                 const TString<char>& terminator,
                                                 const TString<char>& inputTerminator, const TString<char>& pattern)
    : unsolicitedTokens(tokens), lineTerminator(terminator), inputLineTerminator(inputTerminator),
      errorPattern(new Toolkit::RegExp(pattern, Toolkit::RegExpOptions::None)), finalReplies(finals)
{
}

} // namespace ComCore
