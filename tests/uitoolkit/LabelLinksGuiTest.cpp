// Text with links: addresses recognised in the source text, pieces of the
// display text paired with them, hit tests and drawing, with a real font
// on a memory device context.
#include "UI/toolkit/controls/LabelLinks.h"
#include "UI/toolkit/controls/App.h"
#include "support/LogCapture.h"
#include "uitoolkit/FontDcFixture.h"

namespace {

using UIKit::LabelLinks;
typedef TString<wchar_t> WStr;

TEST(LabelLinksTest, AddressesOfTheSourceText)
{
    const struct
    {
        const char* name;
        const wchar_t* source;
        std::vector<WStr> addresses;
    } rows[] = {
        {"www and a trailing comma", L"see www.example.com, then", {L"www.example.com"}},
        {"capital scheme with a path", L"HTTPS://Example.COM/a/b?c=d x", {L"HTTPS://Example.COM/a/b?c=d"}},
        {"scheme and a first label", L"http://mail.example.org", {L"http://mail.example.org"}},
        {"parenthesis first", L"(www.example.com)", {}},
        {"no dot after the label", L"http://localhost/x www.a", {}},
        {"two lines", L"a www.one.net\nhttp://two.org/p", {L"www.one.net", L"http://two.org/p"}},
        {"carriage return ends a path", L"http://a.org/x\r\nnext", {L"http://a.org/x"}},
        {"empty pieces", L"  www.a.b  ", {L"www.a.b"}},
    };
    for (const auto& row : rows) {
        LabelLinks links;
        links.SetText(row.source, row.source);
        EXPECT_EQ(row.addresses, links.GetAddresses()) << row.name;
    }
}

class LabelLinksGuiTest : public kxtest::FontDcFixture
{
protected:
    void SetUp() override
    {
        FontDcFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            m_Links.SetFont(m_Font);
    }

    void Layout(const WStr& source, const WStr& display)
    {
        m_Links.SetText(source, display);
        m_Links.UpdateRect(wxRect(5, 7, 390, 90));
        m_Links.FormatLinks(Dc());
    }
    // The address under the middle of link piece i.
    WStr UrlAtPiece(size_t i)
    {
        wxPoint centre(m_Links.GetLinks().at(i)->GetRect().GetLeft() + m_Links.GetLinks().at(i)->GetRect().width / 2,
                       m_Links.GetLinks().at(i)->GetRect().GetTop() + m_Links.GetLinks().at(i)->GetRect().height / 2);
        WStr url;
        m_Links.GetLink(centre, url);
        return url;
    }

    LabelLinks m_Links;
};

TEST_F(LabelLinksGuiTest, PiecesRunsAndTheAddressUnderAPoint)
{
    Layout(L"go to www.example.com, now", L"go to www.example.com, now");
    ASSERT_EQ(1u, m_Links.GetRuns().size());
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    const UIKit::UrlLink& link = *m_Links.GetLinks()[0];
    // The piece stops before the comma; it sits after "go " and "to ".
    EXPECT_EQ(WStr(L"www.example.com"), link.m_strText);
    EXPECT_EQ(5 + Width(L"go ") + Width(L"to "), link.m_nX);
    EXPECT_EQ(7, link.m_nY);
    EXPECT_EQ(Width(L"www.example.com"), link.m_nWidth);
    EXPECT_EQ(WStr(L"http://www.example.com"), UrlAtPiece(0));

    // Outside every piece: nothing.
    WStr url(L"old");
    wxPoint before(6, 9);
    m_Links.GetLink(before, url);
    EXPECT_EQ(WStr(), url);

    // A scheme in capitals is kept as written.
    Layout(L"HTTP://Example.org/Path x", L"HTTP://Example.org/Path x");
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    EXPECT_EQ(WStr(L"HTTP://Example.org/Path"), UrlAtPiece(0));
}

// A click opens the address under it (here, without a dashboard, the
// refusal names it); elsewhere nothing.
TEST_F(LabelLinksGuiTest, AClickOpensTheAddressUnderIt)
{
    ASSERT_EQ(nullptr, UIKit::App::m_pDashboard);
    Layout(L"go www.example.com", L"go www.example.com");
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    wxPoint outside(6, 9);
    m_Links.OnClick(outside);
    EXPECT_FALSE(kxtest::Log().Contains(L"link"));
    wxPoint on = m_Links.GetLinks()[0]->GetRect().GetPosition() + wxPoint(2, 2);
    m_Links.OnClick(on);
    EXPECT_TRUE(kxtest::Log().Contains(L"No dashboard to open the link : http://www.example.com"));
}

TEST_F(LabelLinksGuiTest, TwoBlanksAdvanceByOneMoreBlank)
{
    Layout(L"a  www.x.org", L"a  www.x.org");
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    EXPECT_EQ(5 + Width(L"a ") + Width(L" "), m_Links.GetLinks()[0]->m_nX);
}

TEST_F(LabelLinksGuiTest, AnAddressWrappedOverTwoLinesLeadsToTheWholeAddress)
{
    const WStr source(L"read http://example.com/docs/page now");
    Layout(source, L"read http://example.com/\ndocs/page now");
    ASSERT_EQ(2u, m_Links.GetRuns().size());
    ASSERT_EQ(2u, m_Links.GetLinks().size());
    EXPECT_EQ(WStr(L"http://example.com/"), m_Links.GetLinks()[0]->m_strText);
    EXPECT_EQ(WStr(L"docs/page"), m_Links.GetLinks()[1]->m_strText);
    EXPECT_EQ(m_Links.GetRuns()[1]->m_nY, m_Links.GetLinks()[1]->m_nY);
    EXPECT_EQ(5, m_Links.GetLinks()[1]->m_nX);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(WStr(L"http://example.com/docs/page"), UrlAtPiece(i)) << i;

    // The continuation stops with the address: "now" is plain text.
    Layout(L"www.example.com, x", L"www.example.co\nm, x");
    ASSERT_EQ(2u, m_Links.GetLinks().size());
    EXPECT_EQ(WStr(L"www.example.co"), m_Links.GetLinks()[0]->m_strText);
    EXPECT_EQ(WStr(L"m"), m_Links.GetLinks()[1]->m_strText);
    EXPECT_EQ(WStr(L"http://www.example.com"), UrlAtPiece(1));
}

// An address the wrapping cut inside its host name gets no link, and the
// addresses after it keep their own: each piece leads to the site it
// shows.
TEST_F(LabelLinksGuiTest, ACutAddressLeavesTheLaterLinksTheirOwn)
{
    Layout(L"www.first-site.com and www.second.org or www.third.net",
           L"www.first-\nsite.com and www.second.org or\nwww.third.net");
    ASSERT_EQ(3u, m_Links.GetAddresses().size());
    ASSERT_EQ(2u, m_Links.GetLinks().size());
    EXPECT_EQ(WStr(L"www.second.org"), m_Links.GetLinks()[0]->m_strText);
    EXPECT_EQ(WStr(L"http://www.second.org"), UrlAtPiece(0));
    EXPECT_EQ(WStr(L"www.third.net"), m_Links.GetLinks()[1]->m_strText);
    EXPECT_EQ(WStr(L"http://www.third.net"), UrlAtPiece(1));
}

TEST_F(LabelLinksGuiTest, AnAddressOnlyTheDisplayHasIsPlainText)
{
    Layout(L"nothing here", L"nothing www.here.org");
    EXPECT_TRUE(m_Links.GetLinks().empty());
    // Addresses are paired in order; a display address no source address
    // begins does not take the next one's place.
    Layout(L"www.a.org www.b.org", L"www.c.org www.b.org");
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    EXPECT_EQ(WStr(L"www.b.org"), m_Links.GetLinks()[0]->m_strText);
    EXPECT_EQ(WStr(L"http://www.b.org"), UrlAtPiece(0));
}

TEST_F(LabelLinksGuiTest, LayoutIsRecomputedOnlyWhenSomethingChanged)
{
    m_Links.SetText(L"www.a.org", L"www.a.org");
    EXPECT_TRUE(m_Links.IsDirty());
    m_Links.DrawCustom(Dc(), wxRect(0, 0, 300, 50), wxALIGN_LEFT);
    EXPECT_FALSE(m_Links.IsDirty());
    m_Links.SetColor(*wxRED);
    m_Links.SetFont(m_Font);
    m_Links.SetText(L"www.a.org", L"www.a.org");
    m_Links.UpdateRect(wxRect(0, 0, 300, 50));
    EXPECT_FALSE(m_Links.IsDirty());

    m_Links.SetFont(kxtest::TestFont("weight=\"BOLD\""));
    EXPECT_TRUE(m_Links.IsDirty());
    m_Links.DrawCustom(Dc(), wxRect(0, 0, 300, 50), wxALIGN_LEFT);
    m_Links.UpdateRect(wxRect(1, 0, 300, 50));
    EXPECT_TRUE(m_Links.IsDirty());
}

// Links are drawn in blue over the text; the plain text keeps its colour.
TEST_F(LabelLinksGuiTest, LinksAreDrawnBlue)
{
    Dc().SetBackground(*wxWHITE_BRUSH);
    Dc().Clear();
    m_Links.SetText(L"plain www.link.org", L"plain www.link.org");
    m_Links.SetColor(*wxBLACK);
    m_Links.DrawCustom(Dc(), wxRect(0, 0, 400, 100), wxALIGN_LEFT | wxALIGN_TOP);
    ASSERT_EQ(1u, m_Links.GetLinks().size());
    const wxRect link = m_Links.GetLinks()[0]->GetRect();
    m_pDc->SelectObject(wxNullBitmap);

    int blueInLink = 0, blueOutside = 0, darkOutside = 0;
    const wxImage image = m_Bitmap->ConvertToImage();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            const bool blue = b > 150 && r < 100 && g < 100;
            const bool dark = r < 80 && g < 80 && b < 80;
            if (link.Contains(x, y)) {
                blueInLink += blue;
            } else {
                blueOutside += blue;
                darkOutside += dark;
            }
        }
    }
    EXPECT_GT(blueInLink, 20);
    EXPECT_EQ(0, blueOutside);
    EXPECT_GT(darkOutside, 20); // "plain"
    m_pDc->SelectObject(*m_Bitmap);
}

} // namespace
