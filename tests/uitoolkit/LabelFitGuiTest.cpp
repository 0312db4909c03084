// Fitting texts to a width with a real font on a memory device context:
// where a text is cut and where it breaks, not pixel widths.
#include "UI/toolkit/controls/UIUtil.h"
#include "uitoolkit/FontDcFixture.h"

#include <algorithm>
#include <vector>

namespace {

using UIKit::Util;
typedef TString<wchar_t> WStr;

class LabelFitGuiTest : public kxtest::FontDcFixture
{
protected:
    WStr Fit(const WStr& text, int width, Util::FormatType type)
    {
        WStr out(L"old");
        const wxSize size = Util::FormatLabel(Dc(), wxSize(width, 20), m_Font, text, type, out);
        EXPECT_EQ(Extent(out), size) << "returned size of \"" << wxString(out.c_str()) << "\"";
        return out;
    }
    WStr Multi(const WStr& text, int width)
    {
        WStr out(L"old");
        const wxSize size = Util::FormatLabelMultiline(Dc(), wxSize(width, 20), m_Font, text, out);
        EXPECT_EQ(Extent(out), size);
        return out;
    }
    static std::vector<WStr> Lines(const WStr& text)
    {
        std::vector<WStr> lines;
        text.GetTokens(L"\n", lines, false);
        return lines;
    }
};

TEST_F(LabelFitGuiTest, CutAndWrapAtTheFirstWordThatDoesNotFit)
{
    const WStr text(L"alpha beta gamma");
    // Room for two words and a bit, not for the third.
    const int width = Width(L"alpha beta") + 2;
    ASSERT_LT(width, Width(text));

    EXPECT_EQ(WStr(L"alpha beta..."), Fit(text, width, Util::FormatCut));
    EXPECT_EQ(WStr(L"alpha beta\ngamma"), Fit(text, width, Util::FormatWrap));
    // Exactly the width of the line fits (the bound is inclusive).
    EXPECT_EQ(text, Fit(text, Width(text), Util::FormatCut));
    EXPECT_EQ(WStr(L"alpha beta..."), Fit(text, Width(text) - 1, Util::FormatCut));
}

TEST_F(LabelFitGuiTest, BlanksAndLineBreaksInOneParagraph)
{
    const int wide = 2000;
    const struct
    {
        const wchar_t* text;
        const wchar_t* fitted;
    } rows[] = {
        {L"one\ntwo", L"one two"},           // a paragraph is one line
        {L"one\r\ntwo", L"one two"},         // both become blanks...
        {L"  one    two  ", L"one two"},     // ...and runs of blanks one
        {L"", L""},
        {L"   ", L""},
        {L"\n\r\n", L""},
    };
    for (const auto& row : rows) {
        const WStr expected(row.fitted);
        EXPECT_EQ(expected, Fit(row.text, wide, Util::FormatWrap)) << wxString(row.text);
        EXPECT_EQ(expected, Fit(row.text, wide, Util::FormatCut)) << wxString(row.text);
    }
}

TEST_F(LabelFitGuiTest, AWordWiderThanTheWidthIsBrokenBetweenCharacters)
{
    const WStr word(L"Donaudampfschifffahrtsgesellschaft");
    const int width = Width(L"Donaudampf") + 10;
    ASSERT_GT(Width(word), width);

    // Cut: the beginning that fits within the width minus 10, "...", and
    // nothing of the following words.
    const WStr cut = Fit(word + L" next", width, Util::FormatCut);
    ASSERT_GE(cut.size(), 4u);
    ASSERT_EQ(WStr(L"..."), cut.substr(cut.size() - 3));
    const WStr head = cut.substr(0, cut.size() - 3);
    EXPECT_EQ(0u, word.find(head));
    EXPECT_LE(Width(head), width - 10);
    EXPECT_GT(Width(word.substr(0, head.size() + 1)), width - 10);

    // Wrap: every piece followed by a line break, the next word on a line
    // of its own without a leading blank; the pieces rebuild the word.
    const WStr wrapped = Fit(word + L" next", width, Util::FormatWrap);
    std::vector<WStr> lines = Lines(wrapped);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(WStr(L"next"), lines.back());
    WStr rebuilt;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(Width(lines[i]), width - 10) << wxString(lines[i].c_str());
        rebuilt += lines[i];
    }
    EXPECT_EQ(word, rebuilt);

    // Ending with such a word ends with a line break: one more, empty line.
    const WStr ending = Fit(L"a " + word, width, Util::FormatWrap);
    ASSERT_FALSE(ending.empty());
    EXPECT_EQ(L'\n', ending.back());
    EXPECT_EQ(0u, ending.find(L"a\n"));
    const wxSize size = Extent(ending);
    EXPECT_EQ(static_cast<int>(Lines(ending).size()) * Extent(L"a").y, size.y);
}

// A path too wide for the line breaks only after a "/", each line as full
// as whole folder names let it be; a folder name too wide alone is the one
// part broken between characters. Cutting keeps its one line.
TEST_F(LabelFitGuiTest, APathBreaksOnlyAfterASlash)
{
    const WStr path(L"/usr/local/share/ArdentoneQuorrel/ressources/help/manual_fr.html");
    const std::vector<WStr> parts = {L"/", L"usr/", L"local/", L"share/", L"ArdentoneQuorrel/", L"ressources/",
                                     L"help/", L"manual_fr.html"};
    // Each at least as wide as the widest folder name.
    for (int width : {Width(L"ArdentoneQuorrel/") + 1, Width(L"ArdentoneQuorrel/ressources/"),
                      Width(L"/usr/local/share/ArdentoneQuorrel/") + 3}) {
        SCOPED_TRACE(width);
        const WStr wrapped = Fit(L"page " + path, width, Util::FormatWrap);
        std::vector<WStr> lines = Lines(wrapped);
        ASSERT_GE(lines.size(), 3u) << wxString(wrapped.c_str());
        EXPECT_EQ(WStr(L"page"), lines.front());
        EXPECT_EQ(WStr(), lines.back()) << "the broken word ends with a line break";
        WStr rebuilt;
        size_t part = 0;
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_LE(Width(lines[i]), width) << wxString(lines[i].c_str());
            // Whole parts only, and the next part would not have fitted.
            WStr whole;
            while (part < parts.size() && whole.size() < lines[i].size())
                whole += parts[part++];
            EXPECT_EQ(whole, lines[i]) << "a folder name split";
            if (part < parts.size() && i + 2 < lines.size()) {
                EXPECT_GT(Width(lines[i] + parts[part]), width) << wxString(lines[i].c_str());
            }
            rebuilt += lines[i];
        }
        EXPECT_EQ(path, rebuilt);
    }

    // A folder name wider than the line: it alone is broken, within the
    // width minus 10, and the path goes on after it at a "/".
    const int narrow = Width(L"ressources/") + 2;
    ASSERT_GT(Width(L"ArdentoneQuorrel/"), narrow);
    const std::vector<WStr> lines = Lines(Fit(L"/opt/ArdentoneQuorrel/ressources/", narrow, Util::FormatWrap));
    WStr rebuilt;
    for (const WStr& line : lines)
        rebuilt += line;
    EXPECT_EQ(WStr(L"/opt/ArdentoneQuorrel/ressources/"), rebuilt);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(WStr(L"/opt/"), lines[0]);
    EXPECT_EQ(WStr(L"ressources/"), lines[lines.size() - 2]);
    for (size_t i = 1; i + 2 < lines.size(); ++i)
        EXPECT_LE(Width(lines[i]), narrow - 10) << wxString(lines[i].c_str());

    // Cut: one line, the path's beginning and "...".
    const WStr cut = Fit(path, Width(L"/usr/local/share/"), Util::FormatCut);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(WStr(L"..."), cut.substr(cut.size() - 3));
    EXPECT_EQ(0u, path.find(cut.substr(0, cut.size() - 3)));
}

TEST_F(LabelFitGuiTest, WrappedLinesUseTheWholeWidth)
{
    const WStr text(L"the quick brown fox jumps over the lazy dog and runs far away");
    int widest = 0;
    for (const wchar_t* word : {L"quick", L"brown", L"jumps", L"over", L"away"})
        widest = std::max(widest, Width(word));
    for (int width : {Width(L"quick brown"), Width(L"the quick brown fox"), widest + 3}) {
        const WStr wrapped = Fit(text, width, Util::FormatWrap);
        std::vector<WStr> lines = Lines(wrapped);
        WStr joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(Width(lines[i]), width) << wxString(lines[i].c_str());
            // The next line's first word would not have fitted here.
            if (i + 1 < lines.size()) {
                const WStr next = lines[i + 1].substr(0, lines[i + 1].find(L' '));
                EXPECT_GT(Width(lines[i] + L" " + next), width) << wxString(lines[i].c_str());
            }
            joined += (i ? L" " : L"") + lines[i];
        }
        EXPECT_EQ(text, joined);
    }
}

TEST_F(LabelFitGuiTest, ParagraphsAreKept)
{
    const int wide = 2000;
    const struct
    {
        const wchar_t* text;
        const wchar_t* fitted;
    } rows[] = {
        {L"one\n\ntwo", L"one\n\ntwo"},   // an empty paragraph stays
        {L"one\r\ntwo", L"one\n\ntwo"},   // CR LF: two breaks
        {L"one\n\rtwo", L"one\ntwo"},     // LF CR: one
        {L"one\rtwo", L"one\ntwo"},
        {L"one\n", L"one\n"},
        {L"", L""},
        {L"a  b\nc", L"a b\nc"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WStr(row.fitted), Multi(row.text, wide)) << wxString(row.text);

    // Each paragraph is wrapped on its own.
    const int width = Width(L"alpha beta") + 2;
    EXPECT_EQ(WStr(L"alpha beta\ngamma\n\nalpha"), Multi(L"alpha beta gamma\n\nalpha", width));
}

TEST_F(LabelFitGuiTest, NegativeSizeAndNoFont)
{
    WStr out;
    const WStr text(L"not  fitted\r\nat all");
    const wxSize size = Util::FormatLabelMultiline(Dc(), wxSize(-1, -1), m_Font, text, out);
    EXPECT_EQ(text, out);
    EXPECT_EQ(Dc().GetMultiLineTextExtent(wxString(text.c_str())), size);
    // Without a font too: nothing is fitted.
    out.clear();
    Util::FormatLabelMultiline(Dc(), wxSize(50, -1), UIKit::FontDescriptorPtr(), text, out);
    EXPECT_EQ(text, out);

    // Without a font the output stays as the caller had it.
    for (int which = 0; which < 3; ++which) {
        WStr kept(L"kept");
        wxSize none;
        if (which == 0)
            none = Util::FormatLabel(Dc(), wxSize(100, 20), UIKit::FontDescriptorPtr(), text, Util::FormatCut, kept);
        else if (which == 1)
            none = Util::CutLine(Dc(), wxSize(100, 20), UIKit::FontDescriptorPtr(), text, kept);
        else
            none = Util::FormatLabelMultiline(Dc(), wxSize(100, 20), UIKit::FontDescriptorPtr(), text, kept);
        EXPECT_EQ(wxSize(0, 0), none) << which;
        EXPECT_EQ(WStr(L"kept"), kept) << which;
    }
}

TEST_F(LabelFitGuiTest, CutLineEdges)
{
    WStr out(L"old");
    Util::CutLine(Dc(), wxSize(100, 20), m_Font, L"", out);
    EXPECT_EQ(WStr(), out);

    // A first character that does not fit opens the output with a break,
    // and each character too wide alone gets a line of its own making.
    Util::CutLine(Dc(), wxSize(5, 20), m_Font, L"WM", out);
    EXPECT_EQ(WStr(L"\nW\n\nM"), out);

    // Pieces within the width minus 10.
    const int width = Width(L"abcdef") + 10;
    Util::CutLine(Dc(), wxSize(width, 20), m_Font, L"abcdefabcdefab", out);
    EXPECT_EQ(WStr(L"abcdef\nabcdef\nab"), out);
}

} // namespace
