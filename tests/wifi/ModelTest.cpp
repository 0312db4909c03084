// The Wi-Fi model types: hardware addresses both ways, a network's
// setters and adapters, a profile's completeness.
#include "wifi/ConnectionProfile.h"
#include "wifi/HostNotificationListener.h"
#include "wifi/MacAddr.h"
#include "wifi/Network.h"

#include "toolkit/core/UTF8.h"

#include "support/ListenerListCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Wifi::MacAddr;

std::string Bytes(const MacAddr& a)
{
    return Toolkit::UTF8::ToUTF8(a.ToString(L":"));
}

struct ParseRow
{
    const char* name;
    const wchar_t* text;
    const wchar_t* separator;
    const char* bytes;
};

TEST(MacAddrTest, TextToAddress)
{
    const ParseRow rows[] = {
        {"NetworkManager, mixed case", L"00:1a:2B:3c:4d:5e", L":", "00:1a:2b:3c:4d:5e"},
        {"statistics file form", L"00.1a.2b.3c.4d.5e", L".", "00:1a:2b:3c:4d:5e"},
        {"empty separator means dot", L"0a.0b.0c.0d.0e.0f", L"", "0a:0b:0c:0d:0e:0f"},
        {"five tokens: all zero", L"00.11.22.33.44", L".", "00:00:00:00:00:00"},
        {"seven tokens: the first six", L"00.11.22.33.44.55.66", L".", "00:11:22:33:44:55"},
        {"low eight bits of a long token", L"1ff.1.2.3.4.5", L".", "ff:01:02:03:04:05"},
        {"leading blanks skipped", L" a: b:c:d:e:f", L":", "0a:0b:0c:0d:0e:0f"},
        {"reading stops at a non-digit", L"1g:2:3:4:5:6", L":", "01:02:03:04:05:06"},
        {"no hexadecimal digit reads 0", L"zz:1:2:3:4:5", L":", "00:01:02:03:04:05"},
        {"other separator than the text's", L"00:11:22:33:44:55", L".", "00:00:00:00:00:00"},
        {"empty text", L"", L":", "00:00:00:00:00:00"},
        {"profile key form (no separator)", L"01A2B345", L"", "00:00:00:00:00:00"},
        {"a very long token", L"123456789abcdef0123:1:2:3:4:5", L":", "23:01:02:03:04:05"},
    };
    for (const ParseRow& row : rows)
        EXPECT_EQ(row.bytes, Bytes(MacAddr(row.text, row.separator))) << row.name;
}

TEST(MacAddrTest, AddressToTextValidityAndOrder)
{
    const MacAddr a(0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E);
    EXPECT_EQ(L"00.1a.2b.3c.4d.5e", std::wstring(a.ToString(MacAddr::c_strSeparator)));
    EXPECT_EQ("00.1a.2b.3c.4d.5e", std::string(a.ToAnsiString(MacAddr::c_strSeparator2)));
    EXPECT_EQ(L"001a2b3c4d5e", std::wstring(a.ToString(L"")));
    EXPECT_EQ(a, MacAddr(a.ToString(L"-"), L"-"));

    EXPECT_FALSE(MacAddr().IsValid());
    EXPECT_TRUE(MacAddr(0, 0, 0, 0, 0, 1).IsValid());
    EXPECT_TRUE(MacAddr(0, 0, 0, 0, 0, 0xFF) < MacAddr(0, 0, 0, 0, 1, 0));
    EXPECT_TRUE(MacAddr(0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF) < MacAddr(0x80, 0, 0, 0, 0, 0));
    EXPECT_FALSE(MacAddr(0x80, 0, 0, 0, 0, 0) < MacAddr(0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_NE(a, MacAddr());
}

class NamedAdapter : public Wifi::NetworkAdapter
{
public:
    explicit NamedAdapter(int n) : m_n(n) {}
    bool operator<(const Wifi::NetworkAdapter& other) const override
    {
        return m_n < static_cast<const NamedAdapter&>(other).m_n;
    }
    Toolkit::smart_ptr<MacAddr, Toolkit::smart_ptr_policy> GetMacAddress() const override
    {
        return Toolkit::smart_ptr<MacAddr, Toolkit::smart_ptr_policy>(new MacAddr());
    }

private:
    int m_n;
};

TEST(NetworkModelTest, SettersTellWhetherAValueChanged)
{
    Wifi::Network network(L"Net", MacAddr(), Wifi::Network::Infrastructure, Wifi::Network::Dot11g,
                          Wifi::NetworkAdapterPtr(), true, Wifi::Wpa2Psk, Wifi::Ccmp, 50, false);
    EXPECT_FALSE(network.SetLinkQuality(50));
    EXPECT_TRUE(network.SetLinkQuality(51));
    EXPECT_EQ(51u, network.GetLinkQuality());
    EXPECT_FALSE(network.SetSecured(true));
    EXPECT_TRUE(network.SetHidden(true));
    EXPECT_FALSE(network.SetAuthenticationMode(Wifi::Wpa2Psk));
    EXPECT_TRUE(network.SetEncryptionMode(Wifi::Tkip));
    EXPECT_FALSE(network.SetSSID(L"Net"));
    EXPECT_TRUE(network.SetSSID(L"net"));
    EXPECT_TRUE(network.SetSSID(L"net\u00e9"));
    EXPECT_FALSE(network.GetFirstAdapter());
}

TEST(NetworkModelTest, AdaptersAreASetInTheirOrder)
{
    Wifi::NetworkAdapterPtr two(new NamedAdapter(2));
    Wifi::Network network(L"Net", MacAddr(), Wifi::Network::Infrastructure, Wifi::Network::Dot11g, two, true,
                          Wifi::Wpa2Psk, Wifi::Ccmp, 50, false);
    network.AddAdapter(Wifi::NetworkAdapterPtr(new NamedAdapter(2)));   // equal: not added
    network.AddAdapter(Wifi::NetworkAdapterPtr(new NamedAdapter(1)));
    network.AddAdapter(Wifi::NetworkAdapterPtr());
    Wifi::Network::AdapterSet adapters;
    network.GetAdapters(adapters);
    EXPECT_EQ(2u, adapters.size());
    Wifi::NetworkAdapterPtr first = network.GetFirstAdapter();
    EXPECT_FALSE(*two < *first);
    EXPECT_TRUE(*first < *two);

    EXPECT_FALSE(network.RemoveAdapter(Wifi::NetworkAdapterPtr()));
    EXPECT_FALSE(network.RemoveAdapter(Wifi::NetworkAdapterPtr(new NamedAdapter(1))));
    EXPECT_TRUE(network.RemoveAdapter(Wifi::NetworkAdapterPtr(new NamedAdapter(2))));

    Wifi::NetworkAdapterLess less;
    EXPECT_TRUE(less(Wifi::NetworkAdapterPtr(), two));
    EXPECT_FALSE(less(two, Wifi::NetworkAdapterPtr()));
    EXPECT_FALSE(less(Wifi::NetworkAdapterPtr(), Wifi::NetworkAdapterPtr()));
}

TEST(ConnectionProfileTest, CompleteMeansNoCredentialsToAskFor)
{
    struct Row
    {
        Wifi::SmartClientType type;
        const wchar_t* user;
        const wchar_t* password;
        bool complete;
    };
    const Row rows[] = {
        {Wifi::NoSmartClient, L"", L"", true},
        {Wifi::Plugin, L"", L"", true},
        {Wifi::Wispr, L"u", L"p", true},
        {Wifi::Wispr, L"u", L"", false},
        {Wifi::Wispr, L"", L"p", false},
        {static_cast<Wifi::SmartClientType>(7), L"", L"", false},
    };
    for (const Row& row : rows) {
        Wifi::ConnectionProfile profile(false, L"s", MacAddr(), Wifi::Open, Wifi::None, false, 0, L"", row.type,
                                        row.user, row.password, false);
        EXPECT_EQ(row.complete, profile.IsComplete()) << row.type << " " << row.user << " " << row.password;
    }
    Wifi::ConnectionProfile original(true, L"s", MacAddr(1, 2, 3, 4, 5, 6), Wifi::Wpa2, Wifi::Ccmp, true, 3, L"k",
                                     Wifi::Wispr, L"u", L"p", true);
    Wifi::ConnectionProfile copy(original);
    EXPECT_TRUE(copy.IsBuiltIn());
    EXPECT_TRUE(copy.Is8021x());
    EXPECT_TRUE(copy.IsHidden());
    EXPECT_EQ(3u, copy.GetKeyType());
    EXPECT_EQ(MacAddr(1, 2, 3, 4, 5, 6), copy.GetMacAddress());
}

TEST(HostNotificationListenerTest, TheListenerListIsSafeToChangeDuringAPass)
{
    class Listener : public Wifi::HostNotificationEvent
    {
    public:
        explicit Listener(std::function<void()> f) : m_f(f) {}
        void OnRefreshNeeded() override { m_f(); }
        void OnNetworksDropRequested() override {}
        void OnScanComplete() override {}
        void OnScanFailed() override {}

    private:
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<Wifi::HostNotificationListener, Wifi::HostNotificationEvent> check;
    check.makeSender = [] { return std::make_unique<Wifi::HostNotificationListener>(); };
    check.makeListener = [](std::function<void()> onCall) {
        return Wifi::HostNotificationEventPtr(new Listener(onCall));
    };
    check.send = [](Wifi::HostNotificationListener& s) { s.SendRefreshNeeded(); };
    check.Run();
}

} // namespace
