// The update server's descriptors read as tables of documents, the
// manager's link list kept across a failed read, and every reader under
// cuts and seeded random edits (the seeded side of the descriptor fuzz
// target).
#include "liveupdate/DescriptorsManager.h"

#include "fuzz/UpdateDescriptorsFuzz.h"
#include "support/SeededEdits.h"
#include "support/TempDir.h"
#include "toolkit/core/PaddedText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace LiveUpdateLib;

// Sixty-four hex digits, the length the Sha256 size check below expects. The XML and the text
// samples share it, so the digests read from both forms can be compared.
const char* const c_szSha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// A complete firmware descriptor. The first test reads its fields back one by one and the fuzz
// tests cut and edit it, so a value changed here must change in those expectations too.
std::string FirmwareXml()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FWDescriptor>\n"
                       "  <Description>Better radio</Description>\n  <Version>1.006</Version>\n"
                       "  <Crc32>3735928559</Crc32>\n  <Sha256>") +
           c_szSha +
           "</Sha256>\n  <FWID>R1.006</FWID>\n  <BTID>B2</BTID>\n"
           "  <FileRelativeUrl>KXTest/fw-1.006.zip</FileRelativeUrl>\n  <FileSize>4096</FileSize>\n"
           "  <Class>modem</Class>\n  <QuorrelMinVersion>1.2</QuorrelMinVersion>\n</FWDescriptor>\n";
}

// A list of two models. The second Link holds a child element and text, which the reader has to
// step over, and a comment stands between the entries. The link list test expects a/m2.xml for
// model M2.
std::string LinkListXml()
{
    return "<FWDescriptorLinks>\n  <Link Manufacturer=\"A\" Model=\"M1\" relativeUrl=\"a/m1.xml\"/>\n"
           "  <!-- a comment between entries is skipped -->\n"
           "  <Link Manufacturer=\"A\" Model=\"M2\" relativeUrl=\"a/m2.xml\"><Extra/>text</Link>\n"
           "</FWDescriptorLinks>\n";
}

TEST(DescriptorsTest, FirmwareDescriptorsAsServersWriteThem)
{
    struct Row
    {
        const char* name;
        std::string xml;
        // Whether a descriptor comes back at all. When false, the reader must return null, and
        // version and size are not compared.
        bool record;
        const wchar_t* version;
        const wchar_t* size;
    };
    // Besides broken markup, these rows fix which well-formed documents are refused: a root whose
    // first child is a comment or text gives no record, even with a Version right after it. The
    // last row's 70000 characters exceed 65536 bytes, so size is its reason and not its markup.
    const Row rows[] = {
        {"complete", FirmwareXml(), true, L"1.006", L"4096"},
        {"the later of two elements wins", "<FWDescriptor><Version>1</Version><Version>2</Version></FWDescriptor>",
         true, L"2", L""},
        {"element names are exact", "<FWDescriptor><version>9</version><Version>3</Version></FWDescriptor>", true,
         L"3", L""},
        {"an empty element is ignored", "<FWDescriptor><FileSize></FileSize><Version>4</Version></FWDescriptor>",
         true, L"4", L""},
        {"a root without children", "<FWDescriptor/>", false, L"", L""},
        {"a comment first", "<FWDescriptor><!-- c --><Version>5</Version></FWDescriptor>", false, L"", L""},
        {"text first", "<FWDescriptor>x<Version>5</Version></FWDescriptor>", false, L"", L""},
        {"not XML", "version#1", false, L"", L""},
        {"unclosed", "<FWDescriptor><Version>1</Version>", false, L"", L""},
        {"empty", "", false, L"", L""},
        {"nested beyond the bound",
         "<a>" + std::string(40, ' ') + [] {
             // Twenty b elements inside a make a document 21 elements deep. All of them are closed
             // again, so it is the depth and not an open element that gets it refused.
             std::string s;
             for (int i = 0; i < 20; ++i)
                 s += "<b>";
             for (int i = 0; i < 20; ++i)
                 s += "</b>";
             return s;
         }() + "</a>",
         false, L"", L""},
        {"over 64 KiB", "<FWDescriptor><Version>1</Version><Description>" + std::string(70000, 'x') +
                            "</Description></FWDescriptor>",
         false, L"", L""},
    };
    for (const Row& row : rows) {
        FirmwareDescriptorPtr d = Descriptors::ParseFirmwareDescriptor(row.xml.data(), row.xml.size());
        // Asserted, not just expected: past this line a null descriptor can only belong to a row
        // that wanted none, so the loop may simply go on to the next row.
        ASSERT_EQ(row.record, !d.IsNull()) << row.name;
        if (!d)
            continue;
        EXPECT_EQ(std::wstring(row.version), std::wstring(d->Version.c_str())) << row.name;
        EXPECT_EQ(std::wstring(row.size), std::wstring(d->FileSize.c_str())) << row.name;
    }
    // Pointer and length come from two separate temporaries. Both live until the end of the full
    // expression and hold the same text, so the length fits the pointer.
    FirmwareDescriptorPtr d = Descriptors::ParseFirmwareDescriptor(FirmwareXml().data(), FirmwareXml().size());
    ASSERT_TRUE(d);
    EXPECT_EQ(L"Better radio", std::wstring(d->Description.c_str()));
    EXPECT_EQ(L"3735928559", std::wstring(d->Crc32.c_str()));
    EXPECT_EQ(L"R1.006", std::wstring(d->FWID.c_str()));
    EXPECT_EQ(L"B2", std::wstring(d->BTID.c_str()));
    EXPECT_EQ(L"KXTest/fw-1.006.zip", std::wstring(d->FileRelativeUrl.c_str()));
    EXPECT_EQ(L"modem", std::wstring(d->Class.c_str()));
    EXPECT_EQ(L"1.2", std::wstring(d->QuorrelMinVersion.c_str()));
    // Only the length of the digest is checked here. The next test compares its text between the
    // two forms.
    EXPECT_EQ(64u, d->Sha256.size());
}

// The same release described in both forms the server may use: XML elements, and lines of key,
// number sign and value ended by CR LF.
TEST(DescriptorsTest, SoftwareDescriptorsInXmlAndText)
{
    const std::string xml = std::string("<SWDescriptor><Description>New</Description><Version>9.0</Version>"
                                        "<Crc32>12</Crc32><FileRelativeUrl>pkg.zip</FileRelativeUrl>"
                                        "<FileSize>100</FileSize><Platform>linux</Platform><Sha256>") +
                            c_szSha + "</Sha256></SWDescriptor>";
    SoftwareDescriptorPtr x = Descriptors::ParseSoftwareDescriptor(xml.data(), xml.size());
    ASSERT_TRUE(x);
    EXPECT_EQ(L"linux", std::wstring(x->Platform.c_str()));
    EXPECT_EQ(L"pkg.zip", std::wstring(x->FileRelativeUrl.c_str()));

    // The text form has its own key names: size becomes FileSize and name becomes FileRelativeUrl.
    // The platform line is there to show that this key is not taken over.
    const std::string text = std::string("version#9.0\r\nsize#100\r\nname#pkg.zip\r\ncrc#12\r\nsha256#") + c_szSha +
                             "\r\nplatform#ignored\r\n";
    SoftwareDescriptorPtr t = Descriptors::ParseTextDescriptor(text.data(), text.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(L"9.0", std::wstring(t->Version.c_str()));
    EXPECT_EQ(L"100", std::wstring(t->FileSize.c_str()));
    EXPECT_EQ(L"pkg.zip", std::wstring(t->FileRelativeUrl.c_str()));
    EXPECT_EQ(L"12", std::wstring(t->Crc32.c_str()));
    EXPECT_EQ(std::wstring(x->Sha256.c_str()), std::wstring(t->Sha256.c_str()));
    // Platform stays empty although the text has a platform line, and Description stays empty
    // because the text has none.
    EXPECT_TRUE(t->Description.empty() && t->Platform.empty());
    // Thirteen is the length of the literal without its ending NUL. A text without a single key
    // and value pair gives null, not an empty descriptor.
    EXPECT_FALSE(Descriptors::ParseTextDescriptor("no pairs here", 13));
}

// One manager goes through all the reads, so the order matters: each expectation depends on the
// list the earlier reads left behind.
TEST(DescriptorsTest, TheLinkListFindsModelsIgnoringCaseAndSurvivesABadRead)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("list.xml"), LinkListXml());
    kxtest::WriteFile(dir.File("broken.xml"), "<FWDescriptorLinks><Link");
    kxtest::WriteFile(dir.File("comment.xml"), "<L><!-- first --><Link Manufacturer=\"A\" Model=\"M1\"/></L>");
    kxtest::WriteFile(dir.File("empty.xml"), "<L></L>");
    DescriptorsManager manager;
    ASSERT_TRUE(manager.LoadFirmwareManufacturers(dir.WFile("list.xml"), "FWDescriptorLinks"));
    TString<wchar_t> url;
    EXPECT_TRUE(manager.Find(L"a", L"m2", url));
    EXPECT_EQ(L"a/m2.xml", std::wstring(url.c_str()));
    // The url still holds a/m2.xml from the find before. A find without a match must clear it, so
    // that a caller cannot take the old link for the new model's.
    EXPECT_FALSE(manager.Find(L"A", L"M3", url));
    EXPECT_TRUE(url.empty());
    // A file that does not parse, or is missing, keeps the list.
    EXPECT_TRUE(manager.LoadFirmwareManufacturers(dir.WFile("broken.xml"), "FWDescriptorLinks"));
    // The result tells whether the manager holds entries, not whether this read worked: it is true
    // here because the first list is still in place.
    EXPECT_TRUE(manager.LoadFirmwareManufacturers(dir.WFile("absent.xml"), "FWDescriptorLinks"));
    EXPECT_TRUE(manager.Find(L"A", L"M1", url));
    // A comment before the entries gives an empty list.
    EXPECT_FALSE(manager.LoadFirmwareManufacturers(dir.WFile("comment.xml"), "FWDescriptorLinks"));
    // Model M1 was found just before this file was read, so this shows that a document that parses
    // replaces the list, even with nothing.
    EXPECT_FALSE(manager.Find(L"A", L"M1", url));
    EXPECT_FALSE(manager.LoadFirmwareManufacturers(dir.WFile("empty.xml"), "FWDescriptorLinks"));
}

// A text that ends inside a UTF-8 sequence, as the update_descriptors fuzz
// target found it: TinyXML steps over the whole sequence, past the end.
const std::string c_strLeadByteAtTheEnd("<a><b/>\n  \xd7\xd7\xd7\xd7\xd7<?\xd7", 18);

// The readers get a pointer and a length, so the text may end in the middle of a character or go
// on after a NUL. Both readers must refuse such texts.
TEST(DescriptorsTest, TextsEndingInsideASequenceOrHoldingANul)
{
    struct Row
    {
        const char* name;
        std::string xml;
        bool list;
        bool descriptor;
    };
    // The rows with a NUL pass their length explicitly, because a string made from the literal
    // alone would end at the NUL. The last row has no Link and still expects true from the list
    // reader: true means the document was read, not that links were found.
    const Row rows[] = {
        {"found by the fuzz target", c_strLeadByteAtTheEnd, false, false},
        {"a four-byte lead in a text", "<L><Link Model=\"M\"/>\xf0", false, false},
        {"a lead in an attribute value", "<L><Link Model=\"\xe2", false, false},
        {"a NUL after a lead, a document after it", std::string("<L>\xd7\0<Link Model=\"M\"/></L>", 24), false,
         false},
        {"a NUL after the document", std::string("<L><Version>1</Version></L>\0", 28), false, false},
        {"whole sequences before the end", "<L><Version>\xc3\xa9t\xc3\xa9</Version></L>", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ManufacturerAndModelDescriptorPtr> links;
        EXPECT_EQ(row.list, Descriptors::ParseLinkList(row.xml.data(), row.xml.size(), links));
        const FirmwareDescriptorPtr firmware = Descriptors::ParseFirmwareDescriptor(row.xml.data(), row.xml.size());
        EXPECT_EQ(row.descriptor, static_cast<bool>(firmware));
        if (firmware) {
            // The bytes c3 a9 are one character in UTF-8, so the five bytes of the element become
            // three wide characters.
            EXPECT_EQ(L"\u00e9t\u00e9", std::wstring(firmware->Version.c_str()));
        }
        // Expected for the refused rows as well: the fuzz check passes on a text that does not
        // parse, as long as the readers handle it properly.
        EXPECT_TRUE(kxtest::FuzzDescriptorsOnce(row.xml.data(), row.xml.size()));
    }
}

// The bytes at the very end of a readable mapping, an unreadable page right
// after them: a read past them faults, in a library the sanitizers do not
// see into as well.
class GuardedCopy
{
public:
    GuardedCopy(const char* data, size_t size)
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        // The size rounded up to whole pages, plus one page for the guard. With 4096-byte pages,
        // 10 bytes take two pages: the guard starts at 4096 and the data at 4086. A size of 0
        // leaves the guard page alone.
        m_uLength = ((size + page - 1) / page + 1) * page;
        void* base = mmap(nullptr, m_uLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Aborting ends the death test's child without exit code 0, so a failed setup shows up as
        // a failed test.
        if (base == MAP_FAILED)
            std::abort();
        m_pBase = static_cast<char*>(base);
        char* guard = m_pBase + m_uLength - page;
        if (mprotect(guard, page, PROT_NONE) != 0)
            std::abort();
        // Placed by its end and not its start, so that the last byte touches the guard. The
        // pointer is therefore usually not aligned.
        m_pData = guard - size;
        std::memcpy(m_pData, data, size);
    }
    // The length includes the guard page, so the whole mapping goes at once.
    ~GuardedCopy() { munmap(m_pBase, m_uLength); }
    // A copy would unmap the same range a second time.
    GuardedCopy(const GuardedCopy&) = delete;
    GuardedCopy& operator=(const GuardedCopy&) = delete;

    const char* data() const { return m_pData; }

private:
    char* m_pBase = nullptr;
    size_t m_uLength = 0;
    char* m_pData = nullptr;
};

// What the readers hand TinyXML, with nothing readable after it: wherever a
// sequence is cut, TinyXML's steps end inside the text.
TEST(DescriptorsDeathTest, TinyXmlStaysInsideThePaddedText)
{
    struct Row
    {
        const char* name;
        std::string xml;
        TiXmlEncoding encoding;
    };
    const Row rows[] = {
        {"found by the fuzz target", c_strLeadByteAtTheEnd, TIXML_ENCODING_UTF8},
        {"a two-byte lead in a text", "<a>\xd7", TIXML_ENCODING_UTF8},
        {"a three-byte lead after blanks", "<a>  \xe2", TIXML_ENCODING_UTF8},
        {"a four-byte lead in a text", "<a>\xf0", TIXML_ENCODING_UTF8},
        {"a lead in a name", "<\xf0", TIXML_ENCODING_UTF8},
        {"a lead in an attribute value", "<a b=\"\xf0", TIXML_ENCODING_UTF8},
        {"a lead in a comment", "<a><!--\xf0", TIXML_ENCODING_UTF8},
        {"a lead in CDATA", "<a><![CDATA[\xf0", TIXML_ENCODING_UTF8},
        {"a lead in a declaration", "<?xml \xf0", TIXML_ENCODING_UTF8},
        {"a byte-order mark makes an unstated encoding UTF-8", "\xef\xbb\xbf<a>\xf0", TIXML_ENCODING_UNKNOWN},
    };
    // In this style the child process starts the test program afresh and runs only this test, so
    // it does not depend on threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A read into the guard page kills only the child. All rows share one child, and it reaches
    // exit code 0 only after the last of them.
    EXPECT_EXIT(
        {
            for (const Row& row : rows) {
                // Printed before the parse, so that the last name in the child's output is the row
                // that faulted.
                std::fprintf(stderr, "%s\n", row.name);
                const Toolkit::PaddedText text(row.xml.data(), row.xml.size());
                // Parse takes no length, so the copy includes the padding: the parser has to find
                // its end within these bytes.
                const GuardedCopy copy(text.c_str(), text.size() + Toolkit::PaddedText::c_uPadding);
                TiXmlDocument document;
                document.Parse(copy.data(), nullptr, row.encoding);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DescriptorFuzzTest, EveryCutOfRealDescriptors)
{
    const std::string samples[] = {FirmwareXml(), LinkListXml(), "version#1.0\r\nname#a.zip\r\nsha256#ab\r\n"};
    for (const std::string& sample : samples)
        for (size_t n = 0; n <= sample.size(); ++n)
            ASSERT_TRUE(kxtest::FuzzDescriptorsOnce(sample.data(), n)) << "cut at " << n;
}

TEST(DescriptorFuzzTest, SeededRandomEdits)
{
    // Characters that carry structure in either form, such as angle brackets, quotes and the
    // number sign, so that edits often hit the syntax.
    const std::string markup = "<>/=\"'!-?[]#\r\n &;CDATAxml";
    // A fixed seed gives the same texts on each run. The generator carries on from round to round,
    // so repeating a failed round means running the ones before it too.
    std::mt19937 random(20261215);
    const std::vector<std::string> samples{FirmwareXml(), LinkListXml(),
                                           "version#1.0\r\nsize#10\r\nname#a.zip\r\ncrc#5\r\n",
                                           "<a><b><c><d></d></c></b></a>"};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = kxtest::SeededEdit(random, samples, markup, 64);
        ASSERT_TRUE(kxtest::FuzzDescriptorsOnce(text.data(), text.size())) << "round " << round;
    }
}

} // namespace
