// Fitting texts to a control's width: cut with an ellipsis, word wrapping,
// and breaking a word too wide for a line (after a "/" where it has one,
// else between characters). Measures with the device
// context it is given and draws nothing; GUI thread.
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/controls/WxText.h"

#include <vector>

namespace UIKit {

namespace {

const wchar_t c_Blank = L' ';
const wchar_t c_LineBreak = L'\n';
const wchar_t* const c_Ellipsis = L"...";
// Broken word pieces keep this much room to the right.
const int c_nCutMargin = 10;

int LineWidth(wxDC& dc, const TString<wchar_t>& line)
{
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(Wx(line), &width, &height);
    return width;
}

wxSize Extent(wxDC& dc, const TString<wchar_t>& text)
{
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(Wx(text), &width, &height);
    return wxSize(width, height);
}

bool HasFont(const FontDescriptorPtr& font)
{
    return font && font->m_font && font->m_font->IsOk();
}

// Words separated by runs of blanks; none for a text of blanks.
std::vector<TString<wchar_t>> Words(const TString<wchar_t>& text)
{
    std::vector<TString<wchar_t>> words;
    text.GetTokens(TString<wchar_t>(1, c_Blank), words, true);
    return words;
}

// The non-empty pieces of a broken word.
std::vector<TString<wchar_t>> Pieces(const TString<wchar_t>& broken)
{
    std::vector<TString<wchar_t>> pieces;
    broken.GetTokens(TString<wchar_t>(1, c_LineBreak), pieces, true);
    return pieces;
}

// A word cut after each "/": a path or an address as its folders.
std::vector<TString<wchar_t>> SlashParts(const TString<wchar_t>& word)
{
    std::vector<TString<wchar_t>> parts;
    size_t begin = 0;
    for (size_t slash = word.find(L'/'); slash != TString<wchar_t>::npos; slash = word.find(L'/', begin)) {
        parts.push_back(word.substr(begin, slash + 1 - begin));
        begin = slash + 1;
    }
    if (begin < word.size())
        parts.push_back(word.substr(begin));
    return parts;
}

// The lines of a word wider than the width: broken only after a "/", so a
// folder's name is never split; a part with no "/" left that is still too
// wide alone is broken between characters.
std::vector<TString<wchar_t>> WrapWord(wxDC& dc, const wxSize& size, const FontDescriptorPtr& font,
                                       const TString<wchar_t>& word)
{
    std::vector<TString<wchar_t>> lines;
    TString<wchar_t> line;
    for (const TString<wchar_t>& part : SlashParts(word)) {
        if (LineWidth(dc, line + part) <= size.GetWidth()) {
            line += part;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line = part;
        if (LineWidth(dc, line) <= size.GetWidth())
            continue;
        TString<wchar_t> broken;
        Util::CutLine(dc, size, font, line, broken);
        for (const TString<wchar_t>& piece : Pieces(broken))
            lines.push_back(piece);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void ReplaceAll(TString<wchar_t>& text, const TString<wchar_t>& what, const TString<wchar_t>& with)
{
    for (size_t at = text.find(what); at != TString<wchar_t>::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

wxSize Util::CutLine(wxDC& dc, const wxSize& size, FontDescriptorPtr font, const TString<wchar_t>& text,
                     TString<wchar_t>& out)
{
    if (!HasFont(font))
        return wxSize(0, 0);
    dc.SetFont(*font->m_font);
    out.clear();
    const int limit = size.GetWidth() - c_nCutMargin;
    TString<wchar_t> line, output;
    bool justBroken = false;
    for (size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        line.push_back(c);
        if (LineWidth(dc, line) <= limit) {
            output.push_back(c);
            justBroken = false;
            ++i;
            continue;
        }
        output.push_back(c_LineBreak);
        line.clear();
        if (i == 0 || justBroken) {
            // Too wide even alone: it gets a line of its own making.
            output.push_back(c);
            justBroken = false;
            ++i;
        } else {
            justBroken = true; // the same character again, on the new line
        }
    }
    out = output;
    return Extent(dc, out);
}

wxSize Util::FormatLabel(wxDC& dc, const wxSize& size, FontDescriptorPtr font, const TString<wchar_t>& text,
                         FormatType type, TString<wchar_t>& out)
{
    if (!HasFont(font))
        return wxSize(0, 0);
    TString<wchar_t> paragraph(text);
    for (wchar_t& c : paragraph)
        if (c == L'\n' || c == L'\r')
            c = c_Blank;
    dc.SetFont(*font->m_font);
    out.clear();

    const std::vector<TString<wchar_t>> words = Words(paragraph);
    TString<wchar_t> line, output;
    for (size_t i = 0; i < words.size();) {
        const TString<wchar_t>& word = words[i];
        if (!line.empty())
            line.push_back(c_Blank);
        line.append(word);
        if (LineWidth(dc, line) <= size.GetWidth()) {
            if (!output.empty() && output.back() != c_LineBreak)
                output.push_back(c_Blank);
            output.append(word);
            ++i;
            continue;
        }
        if (line == word) {
            if (type == FormatCut) {
                TString<wchar_t> broken;
                CutLine(dc, size, font, word, broken);
                const std::vector<TString<wchar_t>> pieces = Pieces(broken);
                if (!pieces.empty())
                    output.append(pieces.front());
                output.append(c_Ellipsis);
                break;
            }
            line.clear();
            for (const TString<wchar_t>& piece : WrapWord(dc, size, font, word))
                output.append(piece + c_LineBreak);
            ++i;
            continue;
        }
        if (type == FormatCut) {
            output.append(c_Ellipsis);
            break;
        }
        // The word opens the next line; tried again there.
        output.push_back(c_LineBreak);
        line.clear();
    }
    out = output;
    return Extent(dc, out);
}

wxSize Util::FormatLabelMultiline(wxDC& dc, const wxSize& size, FontDescriptorPtr font,
                                  const TString<wchar_t>& text, TString<wchar_t>& out)
{
    if (size.GetWidth() < 0 || size.GetHeight() < 0) {
        out = text;
        return Extent(dc, out);
    }
    if (!HasFont(font))
        return wxSize(0, 0);
    TString<wchar_t> copy(text);
    ReplaceAll(copy, L"\n\r", L"\n");
    for (wchar_t& c : copy)
        if (c == L'\r')
            c = c_LineBreak;
    dc.SetFont(*font->m_font);
    out.clear();

    std::vector<TString<wchar_t>> paragraphs;
    copy.GetTokens(TString<wchar_t>(1, c_LineBreak), paragraphs, false);
    if (paragraphs.empty())
        paragraphs.push_back(TString<wchar_t>());
    TString<wchar_t> output;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        TString<wchar_t> fitted;
        FormatLabel(dc, size, font, paragraphs[i], FormatWrap, fitted);
        output.append(fitted);
        if (i + 1 < paragraphs.size())
            output.push_back(c_LineBreak);
    }
    out = output;
    return Extent(dc, out);
}

} // namespace UIKit
