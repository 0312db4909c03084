// The WISPr reply parser: pages as gateways send them (WISPr 1.0, Wi-Fi
// Alliance, Appendix D), broken and hostile blocks, and seeded edits (the
// libFuzzer target's check).
#include "wifi/WisprResponse.h"

#include "fuzz/WisprFuzz.h"

#include "support/SeededEdits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Wifi::WisprResponse;

// Feeds whole pages to the reply parser and checks the fields it leaves behind. The parser looks
// for a marked block anywhere in the page, here inside an HTML comment, and fills its members from
// the elements of the first known reply in it. Tables cover single replies and their odd values,
// and further tests cover reuse of one object, size and depth limits, and cut or binary text. The
// last tests push truncated and randomly edited samples through the check that the fuzz target
// also calls.
const char* const c_szRedirectPage =
    "<html><head><title>Hotspot</title></head><body>\n"
    "<!--<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<WISPAccessGatewayParam xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    " xsi:noNamespaceSchemaLocation=\"http://www.acmewisp.com/WISPAccessGatewayParam.xsd\">\n"
    "<Redirect>\n"
    "<AccessProcedure>1.0</AccessProcedure>\n"
    "<AccessLocation>CDATA[[isocc=,cc=,ac=,network=ACMEWISP,]]</AccessLocation>\n"
    "<LocationName>CDATA[[ACMEWISP,Gate_14_Terminal_C]]</LocationName>\n"
    "<LoginURL>https://gw.example/login?x=1</LoginURL>\n"
    "<AbortLoginURL>https://gw.example/abort</AbortLoginURL>\n"
    "<MessageType>100</MessageType>\n"
    "<ResponseCode>0</ResponseCode>\n"
    "</Redirect>\n"
    "</WISPAccessGatewayParam>-->\n"
    "</body></html>\n";

// Nothing is escaped, so the inner text can hold broken markup on purpose and still sit between
// correct begin and end markers.
std::string Block(const std::string& reply, const std::string& inner)
{
    return "<WISPAccessGatewayParam><" + reply + ">" + inner + "</" + reply + "></WISPAccessGatewayParam>";
}

TEST(WisprResponseTest, TheInitialRedirectOfAGateway)
{
    WisprResponse reply{TString<char>(c_szRedirectPage)};
    EXPECT_TRUE(reply.m_bValid);
    EXPECT_EQ(100, reply.m_iMessageType);
    EXPECT_EQ(0, reply.m_iResponseCode);
    EXPECT_EQ("https://gw.example/login?x=1", std::string(reply.m_strLoginURL));
    EXPECT_EQ("https://gw.example/abort", std::string(reply.m_strAbortLoginURL));
    EXPECT_EQ("1.0", std::string(reply.m_strAccessProcedure));
    // The gateway's form lacks the "<!" of a real CDATA section, so to the XML parser it is plain
    // text and the wrapper stays in the value.
    EXPECT_EQ("CDATA[[ACMEWISP,Gate_14_Terminal_C]]", std::string(reply.m_strLocationName));
    EXPECT_TRUE(reply.m_strNextURL.empty());
    EXPECT_TRUE(reply.m_strLogoffURL.empty());
    EXPECT_EQ(0u, reply.m_uDelay);
    // Elements the parser does not know would land here, so an empty map shows that it recognises
    // every element of this page.
    EXPECT_TRUE(reply.m_OemValues.empty());
}

// The delay is in milliseconds, while the reply gives seconds. A number of -1 means that its
// element was not seen. For a row with valid false the other values are placeholders and are not
// compared.
struct ResponseRow
{
    const char* name;
    std::string text;
    bool valid;
    int messageType;
    int responseCode;
    unsigned int delay;
    const char* loginUrl;
};

TEST(WisprResponseTest, RepliesAndTheirValues)
{
    // The begin marker must match in case, but the elements inside it need not. Message type and
    // response code are read up to the first character that does not fit, so " 7x" gives 7 and
    // "abc" gives 0, and they stop at the int limits. A Delay is turned into milliseconds and
    // capped: 3 gives 3000, 31 gives 30000 and -5 leaves 0.
    const ResponseRow rows[] = {
        {"proxy notification with Delay",
         Block("Proxy", "<MessageType>110</MessageType><ResponseCode>200</ResponseCode>"
                        "<NextURL>http://gw/next</NextURL><Delay>3</Delay>"),
         true, 110, 200, 3000, ""},
        {"authentication reply",
         Block("AuthenticationReply", "<MessageType>120</MessageType><ResponseCode>50</ResponseCode>"
                                      "<LogoffURL>https://gw/logoff</LogoffURL>"),
         true, 120, 50, 0, ""},
        {"element names in any case", Block("redirect", "<messagetype>100</messagetype><RESPONSECODE>0</RESPONSECODE>"
                                                        "<loginurl>https://gw/l</loginurl>"),
         true, 100, 0, 0, "https://gw/l"},
        {"lower-case begin marker not found",
         "<wispaccessgatewayparam><Redirect><MessageType>100</MessageType></Redirect></wispaccessgatewayparam>", false,
         -1, -1, 0, ""},
        {"begin marker without end", "<WISPAccessGatewayParam><Redirect><MessageType>100</MessageType></Redirect>",
         false, -1, -1, 0, ""},
        {"unknown reply element", Block("Hello", "<MessageType>100</MessageType>"), false, -1, -1, 0, ""},
        {"no reply element", "<WISPAccessGatewayParam></WISPAccessGatewayParam>", false, -1, -1, 0, ""},
        {"empty reply element", Block("LogoffReply", ""), true, -1, -1, 0, ""},
        {"second block used when the first is not a reply",
         Block("Hello", "<MessageType>1</MessageType>") + Block("Redirect", "<MessageType>100</MessageType>"), true,
         100, -1, 0, ""},
        {"not a number reads 0",
         Block("Redirect", "<MessageType>abc</MessageType><ResponseCode> 7x</ResponseCode>"), true, 0, 7, 0, ""},
        {"an element again overwrites",
         Block("Redirect", "<MessageType>100</MessageType><MessageType>110</MessageType>"), true, 110, -1, 0, ""},
        {"empty element changes nothing", Block("Redirect", "<LoginURL></LoginURL><LoginURL/>"), true, -1, -1, 0, ""},
        {"numbers past the int range saturate",
         Block("Redirect", "<MessageType>99999999999999999999</MessageType>"
                           "<ResponseCode>-99999999999999</ResponseCode>"),
         true, 2147483647, -2147483647 - 1, 0, ""},
        {"negative Delay is no number", Block("Proxy", "<Delay>-5</Delay>"), true, -1, -1, 0, ""},
        {"Delay held at 30 s", Block("Proxy", "<Delay>31</Delay>"), true, -1, -1, 30000, ""},
        {"huge Delay held at 30 s", Block("Proxy", "<Delay>18446744073709551616000</Delay>"), true, -1, -1, 30000, ""},
        {"Delay of 30 s stands", Block("Proxy", "<Delay> 30 </Delay>"), true, -1, -1, 30000, ""},
        // TinyXML keeps the elements it read before a fault.
        {"not well formed",
         Block("Redirect", "<MessageType>100</MessageType><LoginURL>https://gw/l</Login>"), false, -1, -1, 0, ""},
        {"unclosed value element",
         "<WISPAccessGatewayParam><Redirect><MessageType>100</Redirect></WISPAccessGatewayParam>", false, -1, -1, 0,
         ""},
    };
    for (const ResponseRow& row : rows) {
        WisprResponse reply{TString<char>(row.text)};
        EXPECT_EQ(row.valid, reply.m_bValid) << row.name;
        if (!row.valid)
            continue;
        EXPECT_EQ(row.messageType, reply.m_iMessageType) << row.name;
        EXPECT_EQ(row.responseCode, reply.m_iResponseCode) << row.name;
        EXPECT_EQ(row.delay, reply.m_uDelay) << row.name;
        EXPECT_EQ(row.loginUrl, std::string(reply.m_strLoginURL)) << row.name;
    }
}

TEST(WisprResponseTest, AttributesAreIgnored)
{
    // Attributes sit on all three levels, the block's own begin tag included, so the search for
    // that tag cannot insist on a ">" right after the name.
    WisprResponse reply{TString<char>("<WISPAccessGatewayParam version=\"1\"><Redirect id=\"r\"><MessageType b='2'>100"
                                      "</MessageType></Redirect></WISPAccessGatewayParam>")};
    EXPECT_TRUE(reply.m_bValid);
    EXPECT_EQ(100, reply.m_iMessageType);
}

TEST(WisprResponseTest, UnknownElementsAreOemValuesTheFirstWinning)
{
    WisprResponse reply{
        TString<char>(Block("Redirect", "<Foo>1</Foo><Foo>2</Foo><Bar/><MessageType>100</MessageType>"))};
    ASSERT_TRUE(reply.m_bValid);
    // The first Foo is kept, unlike known elements, where the last one wins. Names are compared
    // with case, so "foo" finds nothing.
    EXPECT_EQ("1", std::string(reply.GetOemValue("Foo")));
    EXPECT_EQ("", std::string(reply.GetOemValue("foo")));
    // An empty element and an absent one both read as an empty string; the list of keys is what
    // tells them apart. The keys come back sorted, Bar ahead of Foo, not in page order.
    EXPECT_EQ("", std::string(reply.GetOemValue("Bar")));
    std::vector<TString<char>> keys;
    reply.GetOemValueKeys(keys);
    EXPECT_EQ((std::vector<TString<char>>{"Bar", "Foo"}), keys);
}

TEST(WisprResponseTest, AResponseWithoutBodyResets)
{
    WisprResponse reply{TString<char>(c_szRedirectPage)};
    ASSERT_TRUE(reply.m_bValid);
    // The object already holds a good reply, so this shows that a failed parse clears the old
    // values. Otherwise a stale login URL could be taken for a new one. The same object must then
    // parse again.
    EXPECT_FALSE(reply.Parse(WebClient::HttpResponse(200, {}, "")));
    EXPECT_FALSE(reply.m_bValid);
    EXPECT_EQ(-1, reply.m_iMessageType);
    EXPECT_TRUE(reply.m_strLoginURL.empty());
    EXPECT_TRUE(reply.Parse(WebClient::HttpResponse(200, {}, c_szRedirectPage)));
    EXPECT_EQ(100, reply.m_iMessageType);
}

TEST(WisprResponseTest, HostileBlocksAreBoundedBeforeParsing)
{
    // Deep nesting: TinyXML would recurse once per level.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_FALSE(WisprResponse(TString<char>(Block("Redirect", "<MessageType>100</MessageType>" + deep))).m_bValid);
    // Over 64 KiB.
    const std::string big =
        Block("Redirect", "<MessageType>100</MessageType><Pad>" + std::string(70000, 'x') + "</Pad>");
    EXPECT_FALSE(WisprResponse(TString<char>(big)).m_bValid);
    // Just within both bounds.
    std::string nested;
    // All the opening tags come before all the closing ones, which makes 100 levels of nesting and
    // not 100 siblings, in just 700 bytes.
    for (int i = 0; i < 100; ++i)
        nested += "<n>";
    for (int i = 0; i < 100; ++i)
        nested += "</n>";
    EXPECT_TRUE(WisprResponse(TString<char>(Block("Redirect", "<MessageType>100</MessageType>" + nested))).m_bValid);
    // Bytes that are no text at all around and inside the block.
    std::string binary(Block("Redirect", "<MessageType>100</MessageType>"));
    // The explicit length 3 is needed because the first byte is a NUL, and a plain literal would
    // become an empty string. The bytes go in front of the block, so the search for the marker has
    // to carry on past a NUL.
    binary.insert(0, std::string("\0\xff\xfe", 3));
    EXPECT_TRUE(WisprResponse(TString<char>(binary)).m_bValid);
}

TEST(WisprResponseTest, TextsEndingInsideASequenceOrHoldingANul)
{
    // Found by the update_descriptors fuzz target: TinyXML, reading UTF-8,
    // steps over a cut sequence past the end of its text.
    const std::string cut("<a><b/>\n  \xd7\xd7\xd7\xd7\xd7<?\xd7", 18);
    const std::string valid = Block("Redirect", "<MessageType>100</MessageType>");
    struct Row
    {
        const char* name;
        std::string page;
        bool valid;
    };
    // The cut text does no harm after a complete block, because what follows the end marker is not
    // parsed. Inside the block it makes the reply invalid. Each NUL is added as a one-character
    // string, since in a literal it would end the text there.
    const Row rows[] = {
        {"the fuzz input as a page", cut, false},
        {"the fuzz input inside a reply", Block("Redirect", "<MessageType>100</MessageType>" + cut), false},
        {"the fuzz input after a block", valid + cut, true},
        {"a NUL after a lead, the rest of the reply after it",
         Block("Redirect", "<MessageType>100</MessageType>\xd7" + std::string(1, '\0') + "<LoginURL>u</LoginURL>"),
         false},
        // TinyXML reads UTF-8 only after a declaration, which can follow a
        // root closed by "</WISPAccessGatewayParam >": the lead's step
        // then lands past the NUL, on the rest of the block.
        {"a NUL after a lead read as UTF-8, the block closed after it",
         "<WISPAccessGatewayParam><Redirect><MessageType>100</MessageType></Redirect></WISPAccessGatewayParam >"
         "<?xml version=\"1.0\"?><a>\xd7" +
             std::string(1, '\0') + "</a></WISPAccessGatewayParam>",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WisprResponse reply{TString<char>(row.page)};
        EXPECT_EQ(row.valid, reply.m_bValid);
        // This holds for the rejected rows too. One of them has a LoginURL behind the NUL, and a
        // value here would mean that the parser had read on past it.
        EXPECT_TRUE(reply.m_strLoginURL.empty());
        EXPECT_TRUE(kxtest::FuzzWisprOnce(row.page.data(), row.page.size()));
    }
}

// The samples differ in shape: a block within an HTML page, a poll reply with a results URL, and a
// proxy reply with a delay. Together they give the edits different elements to damage.
std::vector<std::string> Samples()
{
    return {c_szRedirectPage,
            Block("AuthenticationPollReply", "<MessageType>140</MessageType><ResponseCode>201</ResponseCode>"
                                             "<LoginResultsURL>https://gw/poll</LoginResultsURL><Delay>2</Delay>"),
            Block("Proxy", "<MessageType>110</MessageType><NextURL>http://gw/n</NextURL><Delay>1</Delay>")};
}

TEST(WisprFuzzTest, EveryTruncationOfRealReplies)
{
    // The lengths run from 0 to the full size, so the empty text and the whole sample are checked
    // as well.
    for (const std::string& sample : Samples())
        for (size_t n = 0; n <= sample.size(); ++n)
            ASSERT_TRUE(kxtest::FuzzWisprOnce(sample.data(), n)) << "cut at " << n;
}

TEST(WisprFuzzTest, SeededRandomEdits)
{
    // The fixed seed starts the generator in the same state on every run, so the round number in a
    // failure message is enough to find that input again.
    std::mt19937 random(20261215);
    const std::vector<std::string> samples = Samples();
    for (int round = 0; round < 3000; ++round) {
        // The characters offered for the edits are markup signs, quotes, white space, digits and
        // the letters of the block's marker, so that edits can touch the parts the parser acts on.
        const std::string text =
            kxtest::SeededEdit(random, samples, "<>/!-?=\"' \t\n0123456789WISPAccessGatewayParam", 32);
        ASSERT_TRUE(kxtest::FuzzWisprOnce(text.data(), text.size())) << "round " << round;
    }
}

} // namespace
