// The scripted modem: plays a modem on the master side of a pseudo-terminal
// so that the real serial transport can open the slave side. A script of
// rules maps command lines (exact or a regular expression) to replies made
// of lines, unsolicited lines, raw bytes, delays, prompts for a body ended
// by Ctrl-Z, and actions on a shared state (SIM, registration, stored SMS,
// phonebook). Every byte received is recorded with its arrival time.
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
    std::string puk = "12345678";
    int pinAttempts = 3;
    int pukAttempts = 10;
    bool pinRequest = false; // the SC facility lock

    // Network.
    int cfun = 1; // +CFUN: 1 full, 4 flight (radio off), 0 minimum
    int cregMode = 0;
    int cregStatus = 1; // 1 home, 5 roaming, 2 searching, 0 not registered
    std::string operatorName = "KX Network";
    int accessTechnology = 2;
    int rssi = 20;

    // Stored SMS in PDU mode, by index. stat: 0 unread, 1 read, 2 unsent, 3 sent.
    struct Sms
    {
        int stat;
        std::string pdu;
    };
    std::map<int, Sms> sms;
    int smsCapacity = 20;
    std::vector<std::string> sentPdus; // bodies of AT+CMGS, in order
    int nextMessageReference = 1;

    // SIM phonebook, by index.
    struct Contact
    {
        std::string number;
        int type;
        std::string name;
    };
    std::map<int, Contact> phonebook;
    std::string phonebookMemory = "SM";
    int phonebookFirst = 1;
    int phonebookLast = 250;
    int numberLength = 20;
    int nameLength = 14;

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
    ModemReply& Delay(unsigned int ms);
    // CR LF "> ", then reads a body up to Ctrl-Z or ESC and plays what
    // `then` answers (OK when no handler is given).
    ModemReply& Prompt(ModemBodyHandler then = ModemBodyHandler());
    ModemReply& Do(std::function<void(ModemState&)> action);
    // Appends the steps of another reply.
    ModemReply& Then(const ModemReply& more);

    bool IsSilent() const { return m_Steps.empty(); }

    struct Step
    {
        enum Kind { Bytes, Wait, AskBody, Action } kind;
        std::string bytes;
        unsigned int ms = 0;
        ModemBodyHandler bodyHandler;
        std::function<void(ModemState&)> action;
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
    // Whether the body after a prompt is echoed too (off at start).
    void SetEchoBody(bool on);
    // Stops or resumes reading the port; while stopped, what the transport
    // writes piles up in the pseudo-terminal until its buffer is full.
    void SetReading(bool on);

    // Sends an unsolicited line now (CR LF line CR LF), from any thread.
    void Inject(const std::string& line);
    void InjectRaw(const std::string& bytes);
    // Closes the master side: the port behaves like an unplugged device.
    void Vanish();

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
    bool NextByte(unsigned char& byte); // responder side; false when stopping
    void Answer(const std::string& command);
    void Play(const ModemReply& reply, int depth);
    void WriteOut(const std::string& bytes);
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
    bool m_bEchoBody = false;
    bool m_bReading = true;
    bool m_bStop = false;
    bool m_bVanish = false;
    bool m_bVanished = false;
    bool m_bBusy = false;
    std::deque<unsigned char> m_Pending;
    std::vector<ReceivedByte> m_Received;
    std::vector<std::string> m_Commands;
    std::vector<ModemBody> m_Bodies;

    std::thread m_Reader;
    std::thread m_Responder;
};

// Installs the standard command set (called by the constructor unless the
// options turn it off).
void InstallStandardCommands(ScriptedModem& modem);

} // namespace kxtest
