// Target urc_handlers: unsolicited result codes from a modem's bytes to
// their handlers. The input is what the modem sends while a command that
// keeps reading runs on the NDIS test modem's engine (the default tokens
// and the model's status token); the device's dispatcher (its own thread,
// as in the program) hands each code to the handler of its token: the NDIS
// job's status handler with the model's patterns, and recording handlers
// for the tokens of messages, calls and registration.
// Properties: every code the engine passes on reaches its handler, in the
// order it came, once the dispatcher has drained its queue (a bounded
// wait); the NDIS handler reports only the statuses its lines stand for; a
// handler's exception stays in the dispatcher.
#include "comcore/ATProtocolConfiguration.h"
#include "connection/NdisConnection/NdisStatusHandler.h"
#include "device/ProtocolEventsManager.h"
#include "fuzz/FuzzModem.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Connection;

namespace {

const char* const c_szEndToken = "KXFUZZEND";
// The tokens with a recording handler.
const std::set<std::string> c_Recorded = {"CMTI", "CDS", "RING", "CREG", "CBM", "CLIP", "RSSI"};

// What reached the handlers, in arrival order, as "<token>:<first line>".
struct Heard
{
    Toolkit::Mutex mutex;
    std::vector<std::string> codes;
    std::vector<ConnectionStatus> statuses;

    void Add(const std::string& code)
    {
        Toolkit::MutexLocker lock(mutex);
        codes.push_back(code);
    }
};

class RecordingHandler : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    RecordingHandler(const TString<char>& token, Heard& heard)
        : ProtocolUnsolicitedReplyEventHandler(token), m_Heard(heard)
    {
    }
    void DoEvent(const ComCore::UnsolicitedReply& reply) override
    {
        m_Heard.Add(reply.GetToken() + ":" + reply.GetLines().front());
        // A handler that throws on what it cannot read.
        if (reply.GetLines().front().find("throw") != TString<char>::npos)
            throw std::runtime_error("unreadable code");
    }

private:
    Heard& m_Heard;
};

// The NDIS job's side of its status handler.
class StatusSink : public NdisConnection::StatusLineSink
{
public:
    StatusSink(const Devices::ConnectionSettings& settings, Heard& heard)
        : m_Heard(heard),
          m_Reader(settings, [this](ConnectionStatus s) { return Report(s); }, [this] { return m_Stored; })
    {
    }
    void UpdateConnectionStatus(const TString<char>& line) override
    {
        m_Heard.Add(std::string(m_Token) + ":" + std::string(line));
        m_Reader.UpdateConnectionStatus(line);
    }
    TString<char> m_Token;

private:
    bool Report(ConnectionStatus status)
    {
        Toolkit::MutexLocker lock(m_Heard.mutex);
        m_Heard.statuses.push_back(status);
        m_Stored = status;
        return false;
    }

    Heard& m_Heard;
    ConnectionStatus m_Stored = c_uStatusStarted;
    NdisConnection::NdisStatusReader m_Reader;
};

class EndHandler : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    EndHandler() : ProtocolUnsolicitedReplyEventHandler(c_szEndToken), drained(true, false) {}
    void DoEvent(const ComCore::UnsolicitedReply&) override { drained.Signal(); }
    Toolkit::EventObject drained;
};

// What the input makes the engine pass on.
struct Forwarded : ComCore::IProtocolEvent
{
    void OnUnsolicitedReply(const ComCore::UnsolicitedReply& reply) override
    {
        codes.push_back(reply.GetToken() + ":" + reply.GetLines().front());
        manager->OnUnsolicitedReply(reply);
    }
    Devices::ProtocolEventsManagerPtr manager;
    std::vector<std::string> codes;
};

struct World
{
    World()
        : settings(kxfuzz::SampleModel(L"KX-NDIS").GetConnectionSettings()),
          sink(settings, heard),
          manager(new Devices::ProtocolEventsManager),
          end(new EndHandler)
    {
        sink.m_Token = settings.m_strConnectionStatusToken;
        ComCore::ATProtocolConfiguration defaults;
        std::map<TString<char>, bool> tokens = defaults.unsolicitedTokens;
        tokens[settings.m_strConnectionStatusToken] = false;
        configuration = Toolkit::smart_ptr<ComCore::ATProtocolConfiguration>(new ComCore::ATProtocolConfiguration(
            defaults.finalReplies, tokens, ComCore::ATProtocolConfiguration::DefaultLineTerminator,
            ComCore::ATProtocolConfiguration::DefaultInputLineTerminator,
            ComCore::ATProtocolConfiguration::DefaultErrorPattern));
        manager->AddEventHandler(
            Devices::ProtocolEventHandlerPtr(new NdisConnection::NdisConnectionStatusEventHelper(sink, settings)));
        for (const std::string& token : c_Recorded)
            manager->AddEventHandler(Devices::ProtocolEventHandlerPtr(new RecordingHandler(token, heard)));
        manager->AddEventHandler(end);
    }

    const Devices::ConnectionSettings& settings;
    Heard heard;
    StatusSink sink;
    Devices::ProtocolEventsManagerPtr manager;
    Toolkit::smart_ptr<EndHandler, Toolkit::smart_ptr_policy> end;
    Toolkit::smart_ptr<ComCore::ATProtocolConfiguration> configuration;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    World& world = TheWorld();
    {
        Toolkit::MutexLocker lock(world.heard.mutex);
        world.heard.codes.clear();
        world.heard.statuses.clear();
    }
    Toolkit::smart_ptr<kxfuzz::StreamTransport> transport(new kxfuzz::StreamTransport(data, size));
    ComCore::ATProtocol protocol(world.configuration);
    protocol.lowerChannel = transport;
    Toolkit::smart_ptr<Forwarded> forwarded(new Forwarded);
    forwarded->manager = world.manager;
    protocol.AddListener(forwarded);
    protocol.Open();
    ComCore::ATCommand listen("AT", "", 1000, 1000, false, true, true, false);
    protocol.SendCommand(listen);
    protocol.Close();

    // The queue is first in, first out: once the end mark is handled,
    // everything before it was.
    world.manager->OnUnsolicitedReply(ComCore::UnsolicitedReply(c_szEndToken));
    KX_FUZZ_CHECK(world.end->drained.Wait(10000));

    std::vector<std::string> handled;
    std::vector<ConnectionStatus> statuses;
    {
        Toolkit::MutexLocker lock(world.heard.mutex);
        handled = world.heard.codes;
        statuses = world.heard.statuses;
    }
    std::vector<std::string> expected;
    for (const std::string& code : forwarded->codes) {
        const std::string token = code.substr(0, code.find(':'));
        if (token == world.sink.m_Token || c_Recorded.count(token))
            expected.push_back(code);
    }
    // A flood beyond the queue's bound loses its oldest codes.
    if (forwarded->codes.size() < Devices::ProtocolEventsManager::c_uMaxQueuedReplies)
        KX_FUZZ_CHECK(handled == expected);
    for (ConnectionStatus s : statuses)
        KX_FUZZ_CHECK(s == c_uStatusDialing || s == c_uStatusConnected || s == c_uStatusEnded ||
                      s == c_uStatusFailed || s == c_uStatusFailedDialing || s == c_uStatusDisconnecting);
    return 0;
}
