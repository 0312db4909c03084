// The protocol base without a port: lower channels, error codes and the
// delivery of unsolicited replies.
#include "comcore/ATProtocol.h"
#include "comcore/ComCoreModule.h"
#include "comcore/DialupProtocol.h"
#include "comcore/NullTransport.h"

#include "support/ListenerListCheck.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ComCore::ATProtocol;
using ComCore::UnsolicitedReply;

namespace {

// Runs ATProtocol and DialupProtocol with no port behind them: the lower channel is missing, a
// NullTransport or another ATProtocol. The channel tests read each outcome from the returned bool
// and from the code left in error. The delivery test stacks two protocols through lowerChannel and
// sends a reply in at the upper one; the Ordered listeners write to one shared log, which they
// hold by raw pointer, so it must outlive them. The module test uses the shared module registry
// and therefore compares counts before and after, not against a fixed number.
struct Ordered : ComCore::IProtocolEvent
{
    Ordered(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void OnUnsolicitedReply(const UnsolicitedReply& reply) override { m_Log->push_back(m_Name + ":" + std::string(reply.token)); }
    std::vector<std::string>* m_Log;
    std::string m_Name;
};

TEST(Protocol, WithoutLowerChannel)
{
    ATProtocol p(nullptr);
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(ComCore::ComErrorOpen, p.error.code);
    EXPECT_FALSE(p.Close());
    EXPECT_EQ(ComCore::ComErrorClose, p.error.code);
    unsigned char b = 0;
    unsigned int count = 0;
    EXPECT_FALSE(p.Write(&b, 1, 0));
    EXPECT_FALSE(p.Read(&b, 1, count, 0));
    EXPECT_EQ(ComCore::ComErrorClose, p.error.code); // untouched by Write and Read

    ComCore::DialupProtocol dialup;
    EXPECT_FALSE(dialup.Open());
    EXPECT_EQ(ComCore::ComErrorOpen, dialup.error.code);
    EXPECT_FALSE(dialup.Close());
    EXPECT_EQ(ComCore::ComErrorClose, dialup.error.code);
}

TEST(Protocol, LowerFailuresBecomeProtocolCodes)
{
    ATProtocol p(nullptr);
    // The test keeps its own typed handle so that it can set an error on the transport while the
    // protocol is using it.
    Toolkit::smart_ptr<ComCore::NullTransport> lower(new ComCore::NullTransport(L"n"));
    p.lowerChannel = lower;
    EXPECT_TRUE(p.Open());
    EXPECT_EQ(ComCore::ComErrorNone, p.error.code);
    unsigned char b = 0;
    unsigned int count = 0;
    EXPECT_FALSE(p.Write(&b, 1, 0));
    // The test has put no error on the lower channel yet, so the failed write shows as the general
    // protocol code; once ComErrorTimeout is set below, the failed read shows that code instead.
    EXPECT_EQ(ComCore::ComErrorProtocolIO, p.error.code);
    lower->error.SetError(ComCore::ComErrorTimeout);
    EXPECT_FALSE(p.Read(&b, 1, count, 0));
    EXPECT_EQ(ComCore::ComErrorTimeout, p.error.code); // carried up

    ComCore::ATCommand c("AT", "", 100, 100, true, false, true, false);
    EXPECT_FALSE(p.SendCommand(c));
    // The test last set ComErrorTimeout on the lower channel, yet a failed command ends with the
    // general code, unlike the Read above.
    EXPECT_EQ(ComCore::ComErrorProtocolIO, p.error.code);
}

TEST(Protocol, ListenersInOrderOnTheLowestProtocolOnly)
{
    // Declared before the protocols, so it is destroyed after them and the listeners they hold.
    std::vector<std::string> log;
    Toolkit::smart_ptr<ATProtocol> lowest(new ATProtocol(nullptr));
    lowest->lowerChannel = Toolkit::smart_ptr<ComCore::IChannel>(new ComCore::NullTransport(L"n"));
    ATProtocol middle(nullptr);
    middle.lowerChannel = lowest;
    lowest->AddListener(Toolkit::smart_ptr<ComCore::IProtocolEvent>(new Ordered(&log, "a")));
    lowest->AddListener(Toolkit::smart_ptr<ComCore::IProtocolEvent>(new Ordered(&log, "b")));
    // Must stay silent: if middle delivered the reply itself, "upper:RING" would appear in the
    // log.
    middle.AddListener(Toolkit::smart_ptr<ComCore::IProtocolEvent>(new Ordered(&log, "upper")));

    UnsolicitedReply reply("RING");
    reply.AddReplyLine("RING");
    // The reply enters at middle, goes down to lowest, and is delivered there because a
    // NullTransport, not a protocol, lies below.
    middle.ForwardOrSendUnsolicitedReplyEvent(reply);
    EXPECT_EQ((std::vector<std::string>{"a:RING", "b:RING"}), log);

    ATProtocol alone(nullptr); // no listeners: dropped
    alone.ForwardOrSendUnsolicitedReplyEvent(reply);
    EXPECT_EQ(2u, log.size());
}

// The lowest protocol's listener list under the shared check (listeners
// that add, remove or destroy during a reply, nested replies, removal from
// another thread).
TEST(Protocol, ListenerListOfTheLowestProtocol)
{
    struct Calling : ComCore::IProtocolEvent
    {
        explicit Calling(std::function<void()> f) : call(std::move(f)) {}
        void OnUnsolicitedReply(const UnsolicitedReply&) override { call(); }
        std::function<void()> call;
    };
    kxtest::ListenerListCheck<ATProtocol, ComCore::IProtocolEvent> check;
    check.makeSender = [] { return std::make_unique<ATProtocol>(nullptr); };
    check.makeListener = [](std::function<void()> onCall) {
        return Toolkit::smart_ptr<ComCore::IProtocolEvent>(new Calling(std::move(onCall)));
    };
    check.send = [](ATProtocol& p) {
        // Each send builds its own reply, so a send nested in a listener's call shares none with
        // the outer one.
        UnsolicitedReply reply("RING");
        reply.AddReplyLine("RING");
        p.ForwardOrSendUnsolicitedReplyEvent(reply);
    };
    check.Run();
}

TEST(ComCoreModule, RegisteredWhenTheLibraryIsLoaded)
{
    ComCore::ComCoreModule* comCoreModule = ComCoreModuleInstance();
    ASSERT_NE(nullptr, comCoreModule);
    // Looked at before Instance is called, so the registry is shown to exist already.
    ASSERT_NE(nullptr, Toolkit::LibModuleManager::s_pInstance);
    Toolkit::smart_ptr<Toolkit::LibModuleManager> registry = Toolkit::Instance<Toolkit::LibModuleManager>();
    const size_t before = registry->GetModuleCount();
    // Registering the same module again only counts; unregistering once
    // leaves it in.
    registry->Register(comCoreModule);
    EXPECT_EQ(before, registry->GetModuleCount());
    // Balances the extra Register, so the shared registry is left as it was found.
    registry->Unregister(comCoreModule);
    EXPECT_EQ(before, registry->GetModuleCount());
    // Its own Initialize and Release have nothing to do. (The whole registry
    // is not initialised here: that would bring up the toolkit's singletons.)
    comCoreModule->Initialize();
    comCoreModule->Release();
    EXPECT_EQ(before, registry->GetModuleCount());
}

} // namespace
