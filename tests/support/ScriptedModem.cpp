#include "support/ScriptedModem.h"
#include "support/Wait.h"

#include "toolkit/core/UTF8.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kxtest {

namespace {

const unsigned char c_CtrlZ = 0x1A;
const unsigned char c_Esc = 0x1B;
const int c_MaxNesting = 8;

// The kernel numbers pseudo-terminals lowest free first, for every process,
// and a number is free once no descriptor of its slave is open. A modem
// unplugged (Vanish) or gone (its end) keeps its slave, hung up and without
// a node, so that its number, as an unplugged device's node name, goes to
// no other pseudo-terminal at once: a program still opening the old path
// (a port given back once pppd saw the hang-up, a channel outliving its
// modem) then fails as on a real unplug, instead of flushing, resetting
// and reading the line of the next modem made anywhere, often another
// test's. Held for the process's life, the oldest let go past the bound.
const size_t c_MaxRetiredSlaves = 256;

void RetireSlave(int slave)
{
    static std::mutex mutex;
    static std::deque<int> retired;
    if (slave < 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    retired.push_back(slave);
    if (retired.size() > c_MaxRetiredSlaves) {
        close(retired.front());
        retired.pop_front();
    }
}

} // namespace

// ---------------------------------------------------------------- replies

ModemReply& ModemReply::Line(const std::string& text)
{
    return Raw("\r\n" + text + "\r\n");
}

ModemReply& ModemReply::Lines(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        Line(l);
    return *this;
}

ModemReply& ModemReply::Raw(const std::string& bytes)
{
    // Consecutive byte steps are merged: one write per run of text.
    if (!m_Steps.empty() && m_Steps.back().kind == Step::Bytes) {
        m_Steps.back().bytes += bytes;
        return *this;
    }
    Step s{Step::Bytes, bytes, 0, {}, {}, 0, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Stream(const std::string& text, long count)
{
    Step s{Step::Lines, text, 0, {}, {}, count, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::RawStream(const std::string& bytes)
{
    Step s{Step::Lines, bytes, 0, {}, {}, -1, {}};
    s.raw = true;
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Delay(unsigned int ms)
{
    Step s{Step::Wait, std::string(), ms, {}, {}, 0, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Prompt(ModemBodyHandler then)
{
    Step s{Step::AskBody, std::string(), 0, then, {}, 0, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Do(std::function<void(ModemState&)> action)
{
    Step s{Step::Action, std::string(), 0, {}, action, 0, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Later(std::function<ModemReply(ModemState&)> make)
{
    Step s{Step::Make, std::string(), 0, {}, {}, 0, make};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Connect(const std::string& text)
{
    // The line goes out with the step, once the call is up.
    Step s{Step::Data, "\r\n" + text + "\r\n", 0, {}, {}, 0, {}};
    m_Steps.push_back(s);
    return *this;
}

ModemReply& ModemReply::Then(const ModemReply& more)
{
    for (const Step& s : more.m_Steps) {
        if (s.kind == Step::Bytes)
            Raw(s.bytes);
        else
            m_Steps.push_back(s);
    }
    return *this;
}

// ---------------------------------------------------------------- rules

struct ScriptedModem::Rule
{
    bool exact;
    std::string command;
    std::regex pattern;
    ModemHandler handler;
    int times;
};

// ---------------------------------------------------------------- modem

ScriptedModem::ScriptedModem() : ScriptedModem(Options()) {}

ScriptedModem::ScriptedModem(const Options& options, std::shared_ptr<ModemState> state)
    : m_Options(options), m_pState(state ? state : std::make_shared<ModemState>()), m_bEcho(options.echo)
{
    m_DefaultReply.Error();

    if (!OpenPty())
        throw std::runtime_error("scripted modem: no pseudo-terminal");
    if (pipe2(m_WakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("scripted modem: pipe failed");
    fcntl(m_WakePipe[0], F_SETFL, O_NONBLOCK);
    fcntl(m_WakePipe[1], F_SETFL, O_NONBLOCK);

    if (options.standardCommands)
        InstallStandardCommands(*this);

    m_Reader = std::thread(&ScriptedModem::ReaderLoop, this);
    m_Responder = std::thread(&ScriptedModem::ResponderLoop, this);
    m_Peer = std::thread(&ScriptedModem::PeerLoop, this);
}

// A new master and slave. Holding the slave keeps the master readable while
// the transport has the port closed (otherwise every read of the master
// fails with EIO). Raw from the start, as a modem port has no line editing.
bool ScriptedModem::OpenPty()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        if (master >= 0)
            close(master);
        return false;
    }
    const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        close(master);
        return false;
    }
    termios tio;
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Packet mode: the master hears the slave's flow control and flushes,
    // which is how a port let go (its output discarded) shows here.
    int on = 1;
    ioctl(master, TIOCPKT, &on);

    std::lock_guard<std::mutex> writeLock(m_WriteMutex);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Master = master;
    m_SlaveHolder = slave;
    m_SlavePath = name;
    return true;
}

ScriptedModem::~ScriptedModem()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_Changed.notify_all();
    Wake();
    m_Reader.join();
    m_Responder.join();
    m_Peer.join();
    if (m_Master >= 0)
        close(m_Master);
    RetireSlave(m_SlaveHolder);
    close(m_WakePipe[0]);
    close(m_WakePipe[1]);
}

std::wstring ScriptedModem::WPath() const
{
    return Toolkit::UTF8::ToUNICODE(m_SlavePath);
}

ScriptedModem& ScriptedModem::On(const std::string& command, const ModemReply& reply, int times)
{
    return On(command, [reply](const ModemCommand&, ModemState&) { return reply; }, times);
}

ScriptedModem& ScriptedModem::On(const std::string& command, ModemHandler handler, int times)
{
    auto rule = std::make_shared<Rule>(Rule{true, command, std::regex(), handler, times});
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Rules.push_back(rule);
    return *this;
}

ScriptedModem& ScriptedModem::OnMatch(const std::string& pattern, const ModemReply& reply, int times)
{
    return OnMatch(pattern, [reply](const ModemCommand&, ModemState&) { return reply; }, times);
}

ScriptedModem& ScriptedModem::OnMatch(const std::string& pattern, ModemHandler handler, int times)
{
    auto rule = std::make_shared<Rule>(Rule{false, std::string(), std::regex(pattern), handler, times});
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Rules.push_back(rule);
    return *this;
}

ScriptedModem& ScriptedModem::AddStandardRule(const std::string& pattern, ModemHandler handler)
{
    auto rule = std::make_shared<Rule>(Rule{false, std::string(), std::regex(pattern), handler, -1});
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Standard.push_back(rule);
    return *this;
}

void ScriptedModem::SetDefaultReply(const ModemReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DefaultReply = reply;
}

void ScriptedModem::SetEcho(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bEcho = on;
}

bool ScriptedModem::GetEcho() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bEcho;
}

void ScriptedModem::SetEchoBody(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bEchoBody = on;
}

void ScriptedModem::SetReading(bool on)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bReading = on;
    }
    Wake();
}

void ScriptedModem::Inject(const std::string& line)
{
    WriteOut("\r\n" + line + "\r\n");
}

void ScriptedModem::InjectRaw(const std::string& bytes)
{
    WriteOut(bytes);
}

bool ScriptedModem::Vanish(unsigned int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_bVanish = true;
    lock.unlock();
    Wake();
    lock.lock();
    if (!m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_bVanished || m_bStop; }))
        return false;
    // An unplugged modem has no call.
    m_bInCall = m_bInData = m_bCallEnded = false;
    m_Pending.clear();
    m_Changed.notify_all();
    return true;
}

bool ScriptedModem::Plug()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_bVanished)
            return false;
    }
    if (!OpenPty())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bVanish = m_bVanished = false;
    }
    Wake();
    return true;
}

void ScriptedModem::SetDataPeer(int fd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DataPeer = fd;
    m_Changed.notify_all();
}

bool ScriptedModem::HasDataPeer() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DataPeer >= 0;
}

bool ScriptedModem::InCall() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bInCall;
}

void ScriptedModem::DropLine()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_bInCall)
        return;
    if (m_bInData) {
        // The responder, in data mode, ends the call.
        m_bCallEnded = true;
        m_Changed.notify_all();
        return;
    }
    lock.unlock();
    EndCall(true);
}

void ScriptedModem::SetEscapeGuard(unsigned int ms)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EscapeGuardMs = ms;
}

void ScriptedModem::SetRegistration(int status)
{
    ModemReply reports;
    {
        std::lock_guard<std::recursive_mutex> stateLock(m_pState->mutex);
        ChangeRegistration(*m_pState, status, reports);
    }
    for (const ModemReply::Step& step : reports.Steps())
        if (step.kind == ModemReply::Step::Bytes)
            WriteOut(step.bytes);
}

std::vector<ReceivedByte> ScriptedModem::Received() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Received;
}

std::string ScriptedModem::ReceivedText() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string text;
    for (const ReceivedByte& b : m_Received)
        text.push_back(static_cast<char>(b.byte));
    return text;
}

std::vector<std::string> ScriptedModem::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Commands;
}

std::vector<ModemBody> ScriptedModem::Bodies() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Bodies;
}

void ScriptedModem::ClearRecord()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Received.clear();
    m_Commands.clear();
    m_Bodies.clear();
}

template <class Pred>
bool ScriptedModem::WaitFor(unsigned int timeoutMs, Pred pred)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, Patient(std::chrono::milliseconds(timeoutMs)), pred);
}

bool ScriptedModem::WaitForCommand(const std::string& command, unsigned int timeoutMs)
{
    return WaitFor(timeoutMs, [&] {
        for (const std::string& c : m_Commands)
            if (c == command)
                return true;
        return false;
    });
}

bool ScriptedModem::WaitForCommandCount(size_t count, unsigned int timeoutMs)
{
    return WaitFor(timeoutMs, [&] { return m_Commands.size() >= count; });
}

bool ScriptedModem::WaitForByteCount(size_t count, unsigned int timeoutMs)
{
    return WaitFor(timeoutMs, [&] { return m_Received.size() >= count; });
}

bool ScriptedModem::WaitIdle(unsigned int timeoutMs)
{
    return WaitFor(timeoutMs, [&] { return m_Pending.empty() && !m_bBusy; });
}

void ScriptedModem::Wake()
{
    char c = 1;
    ssize_t n = write(m_WakePipe[1], &c, 1);
    (void)n;
}

// Reader thread: records every byte with its arrival time and hands it to
// the responder.
void ScriptedModem::ReaderLoop()
{
    for (;;) {
        bool reading, vanish;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop)
                return;
            vanish = m_bVanish && !m_bVanished;
        }
        if (vanish) {
            // Lock order everywhere: the write lock before the state lock.
            std::lock_guard<std::mutex> writeLock(m_WriteMutex);
            std::lock_guard<std::mutex> lock(m_Mutex);
            close(m_Master);
            RetireSlave(m_SlaveHolder);
            m_Master = -1;
            m_SlaveHolder = -1;
            m_bVanished = true;
            m_Changed.notify_all();
        }
        int master;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            master = m_Master;
            reading = m_bReading && master >= 0;
        }
        pollfd fds[2] = {{m_WakePipe[0], POLLIN, 0}, {reading ? master : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(m_WakePipe[0], drain, sizeof drain) > 0) {
            }
        }
        if (!reading || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        unsigned char buf[4096];
        ssize_t n = 0;
        {
            // Checked again with the read: once SetReading(false) returns,
            // nothing written after it is read, even by a poll under way.
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_bReading || m_Master != master)
                continue;
            n = read(master, buf, sizeof buf); // non-blocking
        }
        if (n <= 0)
            continue;
        if (buf[0] != TIOCPKT_DATA) {
            // The host discards the port's output (and may suspend it) when
            // it lets the line go: the transport's close, pppd leaving the
            // link. On a real port HUPCL or pppd's "modem" drops DTR there,
            // and a call ends.
            if (buf[0] & (TIOCPKT_STOP | TIOCPKT_FLUSHWRITE))
                DropLine();
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (ssize_t i = 1; i < n; ++i) {
                m_Received.push_back(ReceivedByte{now, buf[i]});
                m_Pending.push_back(buf[i]);
            }
        }
        m_Changed.notify_all();
    }
}

int ScriptedModem::NextByteFor(unsigned char& byte, unsigned int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Pending.empty()) {
        m_bBusy = false;
        m_Changed.notify_all();
    }
    m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [this] { return m_bStop || !m_Pending.empty() || m_bCallEnded || !m_bInCall; });
    if (m_bStop)
        return -1;
    if (m_Pending.empty() || m_bCallEnded || !m_bInCall)
        return 0;
    byte = m_Pending.front();
    m_Pending.pop_front();
    m_bBusy = true;
    return 1;
}

bool ScriptedModem::NextByte(unsigned char& byte)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Pending.empty()) {
        m_bBusy = false;
        m_Changed.notify_all();
    }
    m_Changed.wait(lock, [this] { return m_bStop || !m_Pending.empty(); });
    if (m_bStop)
        return false;
    byte = m_Pending.front();
    m_Pending.pop_front();
    m_bBusy = true;
    return true;
}

// Responder thread: assembles command lines (echoing as a modem does) and
// plays the reply of the first rule that takes each line.
void ScriptedModem::ResponderLoop()
{
    std::string line;
    unsigned char byte;
    while (NextByte(byte)) {
        bool echo;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            echo = m_bEcho;
        }
        if (byte == '\r') {
            if (echo)
                WriteOut("\r");
            std::string command;
            command.swap(line);
            if (command.empty())
                continue;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Commands.push_back(command);
            }
            m_Changed.notify_all();
            // A modem only takes lines that begin with AT.
            if (command.size() >= 2 && (command[0] == 'A' || command[0] == 'a') &&
                (command[1] == 'T' || command[1] == 't'))
                Answer(command);
            continue;
        }
        // Ctrl-Z or ESC without a prompt throws the line away; line feeds
        // and other control bytes (a STOP character from the other side's
        // flow control) are not part of a command.
        if (byte == c_CtrlZ || byte == c_Esc) {
            line.clear();
            continue;
        }
        if (byte < 0x20 || byte == 0x7F)
            continue;
        line.push_back(static_cast<char>(byte));
        if (echo)
            WriteOut(std::string(1, static_cast<char>(byte)));
    }
}

void ScriptedModem::Answer(const std::string& text)
{
    ModemCommand command{text, {}};
    ModemHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto* list : {&m_Rules, &m_Standard}) {
            for (auto& rule : *list) {
                if (rule->times == 0)
                    continue;
                std::smatch m;
                if (rule->exact ? rule->command == text : std::regex_match(text, m, rule->pattern)) {
                    for (size_t i = 1; i < m.size(); ++i)
                        command.groups.push_back(m[i].matched ? m[i].str() : std::string());
                    if (rule->times > 0)
                        --rule->times;
                    handler = rule->handler;
                    break;
                }
            }
            if (handler)
                break;
        }
    }
    ModemReply reply;
    if (handler) {
        std::lock_guard<std::recursive_mutex> stateLock(m_pState->mutex);
        reply = handler(command, *m_pState);
    } else {
        std::lock_guard<std::mutex> lock(m_Mutex);
        reply = m_DefaultReply;
    }
    Play(reply, 0);
}

void ScriptedModem::Play(const ModemReply& reply, int depth)
{
    for (const ModemReply::Step& step : reply.Steps()) {
        switch (step.kind) {
        case ModemReply::Step::Bytes:
            WriteOut(step.bytes);
            break;
        case ModemReply::Step::Wait:
            if (!SleepFor(step.ms))
                return;
            break;
        case ModemReply::Step::Action: {
            std::lock_guard<std::recursive_mutex> stateLock(m_pState->mutex);
            step.action(*m_pState);
            break;
        }
        case ModemReply::Step::Lines:
            StreamLines(step.bytes, step.count, step.raw);
            break;
        case ModemReply::Step::Make: {
            ModemReply made;
            {
                std::lock_guard<std::recursive_mutex> stateLock(m_pState->mutex);
                made = step.make(*m_pState);
            }
            if (depth < c_MaxNesting)
                Play(made, depth + 1);
            break;
        }
        case ModemReply::Step::Data:
            DataMode(step.bytes);
            return;
        case ModemReply::Step::AskBody: {
            WriteOut("\r\n> ");
            ModemBody body{std::string(), false};
            unsigned char byte;
            for (;;) {
                if (!NextByte(byte))
                    return;
                if (byte == c_CtrlZ || byte == c_Esc) {
                    body.submitted = byte == c_CtrlZ;
                    break;
                }
                body.text.push_back(static_cast<char>(byte));
                bool echoBody;
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    echoBody = m_bEchoBody && m_bEcho;
                }
                if (echoBody)
                    WriteOut(std::string(1, static_cast<char>(byte)));
            }
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Bodies.push_back(body);
            }
            m_Changed.notify_all();
            ModemReply next;
            if (step.bodyHandler) {
                std::lock_guard<std::recursive_mutex> stateLock(m_pState->mutex);
                next = step.bodyHandler(body, *m_pState);
            } else {
                next.Ok();
            }
            if (depth < c_MaxNesting)
                Play(next, depth + 1);
            break;
        }
        }
    }
}

// Data mode: the port's bytes go to the peer (the peer loop sends the
// peer's bytes to the port) until the call ends or the host escapes with
// "+++" and a guard time of silence.
void ScriptedModem::DataMode(const std::string& connectLine)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bInCall = m_bInData = true;
        m_bCallEnded = false;
    }
    m_Changed.notify_all();
    WriteOut(connectLine);
    std::string plus;
    for (;;) {
        unsigned int guard;
        int peer;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            guard = m_EscapeGuardMs;
            peer = m_DataPeer;
            if (m_bCallEnded || !m_bInCall)
                break;
        }
        unsigned char byte = 0;
        const int got = NextByteFor(byte, plus.size() == 3 ? guard : 60000);
        if (got < 0)
            return;
        if (got == 0) {
            if (plus.size() == 3) {
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    if (m_bCallEnded || !m_bInCall)
                        break;
                    m_bInData = false;
                }
                WriteOut("\r\nOK\r\n");
                return; // online command mode
            }
            continue;
        }
        if (byte == '+' && plus.size() < 3) {
            plus.push_back('+');
            continue;
        }
        std::string out;
        out.swap(plus);
        if (byte == '+')
            plus = "+";
        else
            out.push_back(static_cast<char>(byte));
        size_t done = 0;
        while (peer >= 0 && done < out.size()) {
            ssize_t n = write(peer, out.data() + done, out.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{peer, POLLOUT, 0};
                poll(&p, 1, 50);
            } else {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_bCallEnded = true;
                break;
            }
        }
    }
    EndCall(true);
}

void ScriptedModem::EndCall(bool noCarrier)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_bInCall)
            return;
        m_bInCall = m_bInData = m_bCallEnded = false;
    }
    m_Changed.notify_all();
    if (noCarrier)
        WriteOut("\r\nNO CARRIER\r\n");
}

// Peer loop: during a call, the peer's bytes go to the port (in data mode)
// and its end of file ends the call (also in online command mode).
void ScriptedModem::PeerLoop()
{
    for (;;) {
        int peer;
        bool inData;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_bStop || (m_bInCall && !m_bCallEnded && m_DataPeer >= 0); });
            if (m_bStop)
                return;
            peer = m_DataPeer;
            inData = m_bInData;
        }
        // Short slices, so that a change of mode or the end of the call is
        // seen soon.
        pollfd p{peer, static_cast<short>(inData ? POLLIN : POLLRDHUP), 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        bool ended = (p.revents & (POLLHUP | POLLERR | POLLNVAL | POLLRDHUP)) != 0 && !(p.revents & POLLIN);
        if (inData && (p.revents & POLLIN)) {
            char buf[4096];
            ssize_t n = read(peer, buf, sizeof buf);
            if (n > 0) {
                bool stillInData;
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    stillInData = m_bInData && m_bInCall;
                }
                if (stillInData)
                    WriteOut(std::string(buf, static_cast<size_t>(n)));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                ended = true;
            }
        } else if (!inData && (p.revents & POLLIN)) {
            // Online command mode: the peer's data waits; only its end counts.
            ended = (p.revents & (POLLHUP | POLLRDHUP)) != 0;
        }
        if (!ended)
            continue;
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (!m_bInCall)
            continue;
        if (m_bInData) {
            m_bCallEnded = true;
            m_Changed.notify_all();
        } else {
            lock.unlock();
            EndCall(true);
        }
    }
}

bool ScriptedModem::SleepFor(unsigned int ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return !m_Changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStop; });
}

// Writes all of `bytes` to the master unless the modem stops or vanished.
// Written a batch of lines at a time, as a modem's output buffer sends
// them; an endless stream looks for a byte from the host between batches.
void ScriptedModem::StreamLines(const std::string& text, long count, bool raw)
{
    const long c_BatchLines = 64;
    for (long n = 0; count < 0 || n < count;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop || (count < 0 && !m_Pending.empty()))
                return;
        }
        std::string batch;
        for (long end = n + c_BatchLines; n < end && (count < 0 || n < count);) {
            ++n;
            batch += raw ? text : "\r\n" + text + std::to_string(n) + "\r\n";
        }
        WriteOut(batch);
    }
}

void ScriptedModem::WriteOut(const std::string& bytes)
{
    std::lock_guard<std::mutex> writeLock(m_WriteMutex);
    size_t done = 0;
    while (done < bytes.size()) {
        if (m_Master < 0)
            return;
        ssize_t n = write(m_Master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop)
                return;
        }
        pollfd p{m_Master, POLLOUT, 0};
        poll(&p, 1, 50);
    }
}

} // namespace kxtest
