// The scripted modem: plays a modem on the master side of a pseudo-terminal
// so that the real serial transport can open the slave side. A script of
// rules maps command lines (exact or a regular expression) to replies made
// of lines, unsolicited lines, raw bytes, delays, prompts for a body ended
// by Ctrl-Z, a data connection (CONNECT, then the bytes go to a peer), and
// actions on a shared state (SIM, operators and registration, packet data
// contexts, stored SMS, phonebook). Every byte received is recorded with its
// arrival time.
//
// Threads: a reader thread records what arrives and a responder thread
// plays the replies; scripting, injection and the record may be used from
// any thread at any time. Handlers run on the responder thread with the
// state's lock held. The modem keeps its own descriptor of the slave open,
// so the port survives the transport closing and opening it again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {

// What a modem knows about itself; shared by the modems of one device (one
// per port) and read or changed by the standard commands and by handlers.
// Lock `mutex` (or use ScriptedModem::WithState) from a test thread.
struct ModemState
{
    std::recursive_mutex mutex;

    std::string manufacturer = "KXTEST";
    std::string model = "KX-100";
    std::string revision = "1.0.0";
    std::string imei = "353270040000001";
    std::string imsi = "001010123456789";

    // SIM: pinState is what +CPIN? answers (READY, SIM PIN, SIM PUK, ...).
    bool simInserted = true;
    std::string pinState = "READY";
    std::string pin = "1234";
    // How long +CPIN= takes to answer, as a SIM's check of a code does.
    unsigned int codeCheckMs = 0;
    std::string puk = "12345678";
    int pinAttempts = 3;
    int pukAttempts = 10;
    // False: the modem keeps no counters of the attempts left and refuses
    // +CPINR with ERROR (as many generic modems do).
    bool pinCounters = true;
    // The network personalisation lock ("PH-NET PIN" / "PH-NET PUK"): its
    // control key and unblocking key, 16 digits as operators issue them.
    std::string networkKey = "1234567890123456";
    std::string networkPuk = "6543210987654321";
    bool pinRequest = false; // the SC facility lock
    // The card's ICCID as printed (AT+CRSM on EF ICCID gives its digits
    // swapped in pairs) and the subscriber's own number of +CNUM; an empty
    // number: the SIM holds none, +CNUM answers OK alone.
    std::string iccid = "89010100000000000000";
    std::string msisdn = "+15551234567";

    // Network. Registration as +CREG, +CGREG and +CEREG report it (mode 0
    // silent, 1 unsolicited status, 2 with location); status 1 home, 5
    // roaming, 2 searching, 3 denied, 0 not registered.
    int cregMode = 0;
    int cregStatus = 1;
    int cgregMode = 0;
    int cgregStatus = 1;
    int ceregMode = 0;
    int ceregStatus = 1;
    std::string lac = "00A1";
    std::string cellId = "0000BEEF";
    // The current operator: long, short and numeric names, access
    // technology (0 GSM, 2 UTRAN, 7 E-UTRAN...).
    std::string operatorName = "KX Network";
    std::string operatorShort = "KXN";
    std::string operatorNumeric = "00101";
    int accessTechnology = 2;
    int rssi = 20;
    // +COPS mode (0 automatic, 1 manual, 2 deregistered, 4 manual then
    // automatic) and the name format of +COPS? (0 long, 1 short, 2 numeric).
    int copsMode = 0;
    int copsFormat = 0;
    // What +COPS=? finds, in order; an operator offered on two access
    // technologies is listed twice. The first entry is where automatic
    // selection registers.
    struct Operator
    {
        std::string longName;
        std::string shortName;
        std::string numeric;
        int accessTechnology;
        bool forbidden;
        bool roaming;
    };
    std::vector<Operator> operators = {
        {"KX Network", "KXN", "00101", 2, false, false},
        {"KX Network", "KXN", "00101", 7, false, false},
        {"Other Net", "OTHER", "00102", 0, false, true},
        {"Barred Net", "BARRED", "00103", 2, true, false},
    };
    // ^SYSCFG: the radio technology the modem may use and the acquisition
    // order, as numbers of the model's settings (mode 0 automatic there).
    int sysCfgMode = 0;
    int sysCfgOrder = 0;
    // +CFUN: 1 full, 0 minimum, 4 flight mode (radio off: not registered).
    int functionality = 1;
    // Registration given back when the radio is switched on again.
    int statusBeforeRadioOff = 1;

    // Packet data contexts (+CGDCONT) by cid, and whether each is active.
    struct Context
    {
        std::string type;
        std::string apn;
        bool active;
    };
    std::map<int, Context> contexts;
    int maxContextId = 16;
    // Dial strings of ATD, in order.
    std::vector<std::string> dialled;

    // Stored SMS in PDU mode, by index. stat: 0 unread, 1 read, 2 unsent, 3 sent.
    struct Sms
    {
        int stat;
        std::string pdu;
    };
    std::map<int, Sms> sms;
    int smsCapacity = 20;
    // Preferred message storages of +CPMS (read, write, receive) and those
    // the modem has.
    std::vector<std::string> smsMemories = {"SM", "SM", "SM"};
    std::vector<std::string> smsMemoriesKnown = {"SM", "ME", "MT"};
    std::vector<std::string> sentPdus; // bodies of AT+CMGS, in order
    int nextMessageReference = 1;
    // The stores of the other memories ("ME", "MT"...); `sms` and
    // `smsCapacity` are the "SM" one. SmsSlots and SmsCapacity give either.
    struct SmsStore
    {
        std::map<int, Sms> slots;
        int capacity = 20;
    };
    std::map<std::string, SmsStore> smsStores;
    std::map<int, Sms>& SmsSlots(const std::string& memory) { return memory == "SM" ? sms : smsStores[memory].slots; }
    int& SmsCapacity(const std::string& memory) { return memory == "SM" ? smsCapacity : smsStores[memory].capacity; }
    // +CMGF=1: the PDU-mode commands answer +CMS ERROR: 302.
    bool smsTextMode = false;
    // +CNMI=<mode>,<mt>,<bm>,<ds>,<bfr>: +CMTI is sent for a stored
    // message when mode and mt are 1 or more, +CDS when ds is 1.
    std::vector<int> cnmi = {0, 0, 0, 0, 0};
    // Whether reading an unread message (+CMGL, +CMGR) marks it read; false
    // for a store that keeps no read marks: it is listed unread again.
    bool smsKeepsReadMarks = true;
    // (memory, index) slots whose +CMGD the modem refuses (+CMS ERROR: 500).
    std::set<std::pair<std::string, int>> smsDeleteRefused;
    // Destination numbers (the digits the TPDU carries, no "+") whose
    // +CMGS the modem refuses (+CMS ERROR: 500). An address of no digit
    // is always refused (+CMS ERROR: 1).
    std::set<std::string> smsSendRefused;
    // What reading one stored message takes the modem (a SIM is slow, tens
    // to hundreds of ms): +CMGR answers after it, +CMGL lists each entry
    // after it.
    unsigned int smsReadMs = 0;
    // Messages that reach the modem from the network just as the next
    // +CMGL starts: stored as ScriptedModem::DeliverSms stores them (the
    // list, of the same store, holds them), and announced (+CMTI, when
    // +CNMI asks) in the list's reply, before its first entry.
    std::vector<std::string> smsArrivingAtNextList;
    // The +CMGL replies being played, on any port of the modem; and the
    // indexes +CMGR answered meanwhile (on another port), in order.
    int smsListsUnderWay = 0;
    std::vector<int> smsReadWhileListing;

    // SIM phonebook, by index. The fields after the name are the optional
    // ones of 3GPP TS 27.007 (group, second number and its type, second
    // text, e-mail), shown by +CPBR and taken by +CPBW only while the SIM
    // announces one of their lengths below.
    struct Contact
    {
        std::string number;
        int type;
        std::string name;
        std::string group = {};
        std::string number2 = {};
        int type2 = 129;
        std::string text2 = {};
        std::string email = {};
    };
    std::map<int, Contact> phonebook;
    std::string phonebookMemory = "SM";
    // The index range +CPBR=? announces and +CPBR, +CPBW accept; wide
    // enough for the odd ranges some modems announce, even inverted ones.
    long long phonebookFirst = 1;
    long long phonebookLast = 250;
    // When 0 or more, the used count +CPBS? reports instead of the
    // entries' number.
    long long phonebookClaimedCount = -1;
    int numberLength = 20;
    int nameLength = 14; // in characters, whatever the character set
    // +CSCS: "IRA", "GSM" (names travel as GSM default-alphabet codes
    // then) or "UCS2" (as hex of UTF-16). Names are kept in UTF-8.
    std::string charset = "IRA";
    // Group, second-text and e-mail lengths of +CPBR=?: all 0, the SIM has
    // none of these fields (+CPBR=? gives three numbers); else it has them.
    int groupLength = 0;
    int secondTextLength = 0;
    int emailLength = 0;
    // The next this many +CPBS=... answer +CME ERROR: 14 (SIM busy).
    int phonebookBusyCount = 0;
    // Writes and deletes at these indexes are refused with the given +CME
    // ERROR code (20 memory full, 24 text too long, 3 not allowed); the
    // entry stays as it was.
    std::map<int, int> phonebookRefusals;

    // Anything else a test's handlers want to keep.
    std::map<std::string, std::string> values;
};

struct ModemCommand
{
    std::string text;                // the command line, without its CR
    std::vector<std::string> groups; // sub-matches of a pattern rule (1..n)
};

// A body sent after a prompt: the bytes before Ctrl-Z (submitted) or ESC.
struct ModemBody
{
    std::string text;
    bool submitted;
};

class ModemReply;
typedef std::function<ModemReply(const ModemCommand&, ModemState&)> ModemHandler;
typedef std::function<ModemReply(const ModemBody&, ModemState&)> ModemBodyHandler;

// What the modem does in answer to one command, step by step. An empty
// reply is silence.
class ModemReply
{
public:
    ModemReply() {}

    // CR LF text CR LF, as a modem in verbose mode frames each line.
    ModemReply& Line(const std::string& text);
    ModemReply& Lines(const std::vector<std::string>& lines);
    ModemReply& Ok() { return Line("OK"); }
    ModemReply& Error() { return Line("ERROR"); }
    ModemReply& CmeError(int code) { return Line("+CME ERROR: " + std::to_string(code)); }
    ModemReply& CmsError(int code) { return Line("+CMS ERROR: " + std::to_string(code)); }
    // A line the modem sends on its own; framed like any other line.
    ModemReply& Unsolicited(const std::string& text) { return Line(text); }
    // A line and the PDU line that belongs to it (+CMT, +CDS, +CMGR...):
    // CR LF header CR LF pdu CR LF, no blank line between the two.
    ModemReply& LineWithPdu(const std::string& header, const std::string& pdu)
    {
        return Raw("\r\n" + header + "\r\n" + pdu + "\r\n");
    }
    // Exactly these bytes, no framing.
    ModemReply& Raw(const std::string& bytes);
    // Lines `text` + 1, `text` + 2... framed as Line frames them, `count`
    // of them; with a negative count without end, until the host sends a
    // byte (a modem drops the command it runs at any character from the
    // host) or the modem stops. A runaway modem, a trace left on.
    ModemReply& Stream(const std::string& text, long count = -1);
    // `bytes` again and again, no framing, until the host sends a byte or
    // the modem stops: a device that sends without ever ending a line.
    ModemReply& RawStream(const std::string& bytes);
    ModemReply& Delay(unsigned int ms);
    // CR LF "> ", then reads a body up to Ctrl-Z or ESC and plays what
    // `then` answers (OK when no handler is given).
    ModemReply& Prompt(ModemBodyHandler then = ModemBodyHandler());
    ModemReply& Do(std::function<void(ModemState&)> action);
    // A reply made when its turn comes, from the state as it is then (the
    // state's lock held while it is made), and played at once: what the
    // modem sends late in a long reply may depend on what another port of
    // it did meanwhile.
    ModemReply& Later(std::function<ModemReply(ModemState&)> make);
    // CR LF `text` CR LF, then data mode: the bytes of the port go to the
    // modem's data peer and back until the peer ends, the line is dropped
    // (DropLine) or the host escapes with "+++" (OK, online command mode:
    // ATO resumes, ATH hangs up). NO CARRIER when the call ends.
    ModemReply& Connect(const std::string& text = "CONNECT");
    // Appends the steps of another reply.
    ModemReply& Then(const ModemReply& more);

    bool IsSilent() const { return m_Steps.empty(); }

    struct Step
    {
        enum Kind { Bytes, Wait, AskBody, Action, Data, Lines, Make } kind;
        std::string bytes;
        unsigned int ms = 0;
        ModemBodyHandler bodyHandler;
        std::function<void(ModemState&)> action;
        long count = 0; // of Lines: how many, negative without end
        std::function<ModemReply(ModemState&)> make;
        bool raw = false; // of Lines: the bytes as they are, no framing
    };
    const std::vector<Step>& Steps() const { return m_Steps; }

private:
    std::vector<Step> m_Steps;
};

struct ReceivedByte
{
    std::chrono::steady_clock::time_point at;
    unsigned char byte;
};

class ScriptedModem
{
public:
    struct Options
    {
        bool standardCommands = true; // AT, ATE, identity, SIM, network, SMS, phonebook
        bool echo = true;
    };

    ScriptedModem();
    explicit ScriptedModem(const Options& options, std::shared_ptr<ModemState> state = nullptr);
    ~ScriptedModem();

    // The slave side, for the serial transport.
    const std::string& Path() const { return m_SlavePath; }
    std::wstring WPath() const;

    // Rules are tried in the order they were added, before the standard
    // commands; `times` < 0 means for ever, else the rule expires after
    // that many uses. Exact rules compare the whole command line.
    ScriptedModem& On(const std::string& command, const ModemReply& reply, int times = -1);
    ScriptedModem& On(const std::string& command, ModemHandler handler, int times = -1);
    // `pattern` is an ECMAScript regular expression matched against the
    // whole command line; its groups reach the handler.
    ScriptedModem& OnMatch(const std::string& pattern, const ModemReply& reply, int times = -1);
    ScriptedModem& OnMatch(const std::string& pattern, ModemHandler handler, int times = -1);
    // The answer to a command that no rule takes (ERROR at start).
    void SetDefaultReply(const ModemReply& reply);

    void SetEcho(bool on);
    bool GetEcho() const;
    // Whether the body after a prompt is echoed too, while echo is on (on
    // at start, as a modem does).
    void SetEchoBody(bool on);
    // Stops or resumes reading the port; while stopped, what the transport
    // writes piles up in the pseudo-terminal until its buffer is full, and
    // is answered once reading resumes: a modem that stalls (as one does
    // while it registers) and answers late. Stopping takes effect at once:
    // nothing written after the call returns is read before resuming.
    void SetReading(bool on);

    // Sends an unsolicited line now (CR LF line CR LF), from any thread.
    void Inject(const std::string& line);
    void InjectRaw(const std::string& bytes);
    // Closes the master side: the port behaves like an unplugged device (its
    // node is gone, opening the path fails), and, as a device node's name,
    // the pseudo-terminal's number serves no other one soon (the process
    // keeps it; so it does at the modem's end). Bounded: false when the
    // modem did not let go within `timeoutMs`.
    bool Vanish(unsigned int timeoutMs = 5000);
    // Plugs the modem in again after Vanish: a new pseudo-terminal (Path()
    // changes), the same rules and state, no call up. False on failure.
    bool Plug();

    // The other end of data calls: a descriptor (a socket, a pipe end, a
    // pseudo-terminal) the modem reads and writes but does not close; its
    // end of file ends the call. -1: no peer, ATD gets NO CARRIER.
    void SetDataPeer(int fd);
    bool HasDataPeer() const;
    // Whether a call is up (in data mode or online command mode).
    bool InCall() const;
    // The host dropped DTR: the call ends with NO CARRIER. A pseudo-terminal
    // has no modem lines; the modem takes the host discarding the port's
    // output (the transport's close, pppd leaving the link: where HUPCL or
    // pppd's "modem" would drop DTR) as the drop and calls this itself.
    void DropLine();
    // Silence after "+++" before it counts as an escape (ms).
    void SetEscapeGuard(unsigned int ms);
    // Changes the registration status of +CREG, +CGREG and +CEREG at once
    // and sends the unsolicited reports their modes ask for.
    void SetRegistration(int status);
    // The network side of SMS (ModemSmsCommands.cpp): a message stored in
    // the receive store's first free slot (its index; 0 when full, the
    // message lost), announced with +CMTI: "<mem>",<index> when +CNMI asks;
    // a status report sent as +CDS: <length> and its PDU line when +CNMI
    // asks (nothing stored).
    int DeliverSms(const std::string& pdu);
    void DeliverStatusReport(const std::string& pdu);

    // The record.
    std::vector<ReceivedByte> Received() const;
    std::string ReceivedText() const;
    std::vector<std::string> Commands() const;
    std::vector<ModemBody> Bodies() const;
    void ClearRecord();

    // Waits (with a deadline) until the condition holds; false on time-out.
    bool WaitForCommand(const std::string& command, unsigned int timeoutMs);
    bool WaitForCommandCount(size_t count, unsigned int timeoutMs);
    bool WaitForByteCount(size_t count, unsigned int timeoutMs);
    // Everything received has been answered and no reply is being played.
    bool WaitIdle(unsigned int timeoutMs);

    std::shared_ptr<ModemState> SharedState() const { return m_pState; }
    template <class F>
    auto WithState(F f)
    {
        std::lock_guard<std::recursive_mutex> lock(m_pState->mutex);
        return f(*m_pState);
    }

    // Used by the standard command set; also open to tests that want a
    // fallback rule below their own.
    ScriptedModem& AddStandardRule(const std::string& pattern, ModemHandler handler);

    ScriptedModem(const ScriptedModem&) = delete;
    ScriptedModem& operator=(const ScriptedModem&) = delete;

private:
    struct Rule;

    void ReaderLoop();
    void ResponderLoop();
    void PeerLoop();
    bool NextByte(unsigned char& byte); // responder side; false when stopping
    // 1 a byte, 0 nothing within timeoutMs (or the call ended), -1 stopping.
    int NextByteFor(unsigned char& byte, unsigned int timeoutMs);
    void DataMode(const std::string& connectLine);
    void EndCall(bool noCarrier);
    bool OpenPty();
    void Answer(const std::string& command);
    void Play(const ModemReply& reply, int depth);
    void WriteOut(const std::string& bytes);
    void StreamLines(const std::string& text, long count, bool raw);
    bool SleepFor(unsigned int ms);
    void Wake();
    template <class Pred>
    bool WaitFor(unsigned int timeoutMs, Pred pred);

    Options m_Options;
    std::shared_ptr<ModemState> m_pState;
    std::string m_SlavePath;
    int m_Master = -1;
    int m_SlaveHolder = -1;
    int m_WakePipe[2] = {-1, -1};

    mutable std::mutex m_Mutex; // guards everything below and the record
    std::condition_variable m_Changed;
    std::mutex m_WriteMutex; // one writer on the master at a time
    std::vector<std::shared_ptr<Rule>> m_Rules;
    std::vector<std::shared_ptr<Rule>> m_Standard;
    ModemReply m_DefaultReply;
    bool m_bEcho;
    bool m_bEchoBody = true;
    bool m_bReading = true;
    bool m_bStop = false;
    bool m_bVanish = false;
    bool m_bVanished = false;
    bool m_bBusy = false;
    int m_DataPeer = -1;
    bool m_bInCall = false;  // a call is up
    bool m_bInData = false;  // and the port's bytes go to the peer
    bool m_bCallEnded = false; // the peer ended or the line dropped
    unsigned int m_EscapeGuardMs = 200;
    std::deque<unsigned char> m_Pending;
    std::vector<ReceivedByte> m_Received;
    std::vector<std::string> m_Commands;
    std::vector<ModemBody> m_Bodies;

    std::thread m_Reader;
    std::thread m_Responder;
    std::thread m_Peer;
};

// Installs the standard command set (called by the constructor unless the
// options turn it off), family by family.
void InstallStandardCommands(ScriptedModem& modem);
void InstallIdentityCommands(ScriptedModem& modem);
void InstallSimCommands(ScriptedModem& modem);
void InstallNetworkCommands(ScriptedModem& modem);
void InstallSmsCommands(ScriptedModem& modem);
void InstallPhonebookCommands(ScriptedModem& modem);

// The +COPS=? line of the state's operators (without OK), for a test that
// answers the search itself (later, or only once).
std::string OperatorListLine(const ModemState& state);
// `count` operators "Operator 01"... in a scrambled order, UTRAN and GSM in
// turn, none forbidden: a crowded network search. `count` up to 96.
std::vector<ModemState::Operator> NumberedOperators(size_t count);

// Sets the status of +CREG, +CGREG and +CEREG and appends to `reports` the
// unsolicited lines their modes ask for (the state is locked by the caller).
void ChangeRegistration(ModemState& state, int status, ModemReply& reports);

} // namespace kxtest
