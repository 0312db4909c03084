// Text with clickable addresses: recognising addresses in the source text,
// pairing the display text's pieces with them, drawing and hit testing.
// GUI thread.
#include "UI/toolkit/controls/LabelLinks.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "UI/toolkit/controls/WxText.h"

#include <wx/gdicmn.h>

#include <cwctype>

namespace UIKit {

// Anchored at the piece's start: a scheme (any case) with an optional
// first label, or "www."; a label, a dot and more labels; an optional
// path up to a blank.
const char* const LabelLinks::c_szAddressPattern =
    "^(?<url>((((?i)https?://)[0-9a-zA-Z-]+\\.)|((?i)https?://)|((?i)www\\.))[0-9a-zA-Z-]+\\.[0-9a-zA-Z\\.]+(/[^ ]*)?)";

namespace {

const wchar_t* const c_szBlank = L" ";

wxSize Measure(wxDC& dc, const TString<wchar_t>& text)
{
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(Wx(text), &width, &height);
    return wxSize(width, height);
}

bool StartsWith(const TString<wchar_t>& text, const TString<wchar_t>& prefix, size_t at = 0)
{
    return at <= text.size() && text.compare(at, prefix.size(), prefix) == 0;
}

} // namespace

// Where the layout stands in the address list while it walks the display
// text: the address shown next, and how much of it the pieces shown so
// far covered when it is split over lines.
struct LabelLinks::Pairing
{
    size_t next = 0;
    bool continuing = false;
    size_t consumed = 0;
};

LabelLinks::LabelLinks()
    : m_pRegExp(new Toolkit::RegExp(TString<char>(c_szAddressPattern))), m_Colour(*wxBLACK), m_bDirty(true)
{
}

LabelLinks::~LabelLinks() {}

TString<wchar_t> LabelLinks::MatchAddress(const Toolkit::RegExp& pattern, const TString<wchar_t>& piece)
{
    if (piece.empty())
        return TString<wchar_t>();
    try {
        Toolkit::MatchResultPtr result = pattern.Match(piece);
        if (!result || result->m_Error || result->m_Count < 0)
            return TString<wchar_t>();
        Toolkit::GroupCollection::GroupPtr url = result->m_Groups[TString<char>("url")];
        if (!url)
            return TString<wchar_t>();
        return Toolkit::UTF8::ToUNICODE(url->m_Value);
    } catch (...) {
        // A character that has no UTF-8 form: not an address.
        KX_LOG_WARNING("Text piece not searched for an address");
        return TString<wchar_t>();
    }
}

void LabelLinks::SetText(const TString<wchar_t>& source, const TString<wchar_t>& display)
{
    if (source == m_strSource && display == m_strDisplay)
        return;
    m_strSource = source;
    m_strDisplay = display;
    m_bDirty = true;
    m_vecUrls.clear();
    // A carriage return ends a line as the display's wrapping treats it,
    // so it never becomes part of an address.
    std::vector<TString<wchar_t>> pieces;
    source.GetTokens(L"\n\r ", pieces, false);
    for (const TString<wchar_t>& piece : pieces) {
        TString<wchar_t> url = MatchAddress(*m_pRegExp, piece);
        if (!url.empty())
            m_vecUrls.push_back(url);
    }
}

void LabelLinks::SetFont(FontDescriptorPtr font)
{
    if (m_pFont && font && m_pFont->m_font && font->m_font && *m_pFont->m_font == *font->m_font)
        return;
    m_pFont = font;
    m_LinkFont = font && font->m_font ? *font->m_font : wxFont();
    if (m_LinkFont.IsOk())
        m_LinkFont.SetUnderlined(true);
    m_bDirty = true;
}

void LabelLinks::SetColor(const wxColour& colour)
{
    m_Colour = colour;
}

void LabelLinks::UpdateRect(const wxRect& rect)
{
    if (rect == m_Rect)
        return;
    m_Rect = rect;
    m_bDirty = true;
}

void LabelLinks::FormatLinks(wxDC& dc)
{
    if (m_pFont && m_pFont->m_font && m_pFont->m_font->IsOk())
        dc.SetFont(*m_pFont->m_font);
    m_vecLinks.clear();
    m_vecRuns.clear();
    Pairing pairing;
    int y = 0;
    std::vector<TString<wchar_t>> lines;
    m_strDisplay.GetTokens(L"\n", lines, false);
    for (const TString<wchar_t>& line : lines) {
        const wxSize size = Measure(dc, line);
        m_vecRuns.push_back(UrlLinkPtr(new UrlLink(line, line, m_Rect.x, m_Rect.y + y, size.x, size.y)));
        FormatLine(dc, line, y, pairing);
        y += size.y;
    }
    m_bDirty = false;
}

// A piece shows an address only where that address really is: the start
// of an address of the source text (the first at or after the one shown
// last), or the continuation of the address a previous line began. A
// piece that looks like an address but begins none (a wrapped host name
// cut in two, say) is plain text, and the addresses after it keep their
// own links.
void LabelLinks::FormatLine(wxDC& dc, const TString<wchar_t>& line, int y, Pairing& pairing)
{
    std::vector<TString<wchar_t>> pieces;
    line.GetTokens(c_szBlank, pieces, false);
    int x = 0;
    for (const TString<wchar_t>& piece : pieces) {
        const int advance = Measure(dc, piece + c_szBlank).x;
        TString<wchar_t> shown;
        if (pairing.continuing) {
            const TString<wchar_t>& url = m_vecUrls[pairing.next];
            shown = piece.substr(0, url.size() - pairing.consumed);
            if (!shown.empty() && StartsWith(url, shown, pairing.consumed)) {
                pairing.consumed += shown.size();
            } else {
                // The address was not carried on here: it stays partly shown.
                shown.clear();
                pairing.continuing = false;
                ++pairing.next;
            }
        }
        if (!pairing.continuing) {
            shown = MatchAddress(*m_pRegExp, piece + c_szBlank);
            size_t k = pairing.next;
            while (!shown.empty() && k < m_vecUrls.size() && !StartsWith(m_vecUrls[k], shown))
                ++k;
            if (shown.empty() || k >= m_vecUrls.size()) {
                shown.clear();
            } else {
                pairing.next = k;
                pairing.consumed = shown.size();
            }
        }
        if (!shown.empty()) {
            const wxSize size = Measure(dc, shown);
            m_vecLinks.push_back(UrlLinkPtr(
                new UrlLink(m_vecUrls[pairing.next], shown, m_Rect.x + x, m_Rect.y + y, size.x, size.y)));
            pairing.continuing = pairing.consumed < m_vecUrls[pairing.next].size();
            if (!pairing.continuing)
                ++pairing.next;
        }
        x += advance;
    }
}

void LabelLinks::DrawCustom(wxDC& dc, const wxRect& area, int alignment)
{
    UpdateRect(area);
    if (m_bDirty)
        FormatLinks(dc);
    if (m_pFont && m_pFont->m_font && m_pFont->m_font->IsOk())
        dc.SetFont(*m_pFont->m_font);
    dc.SetTextForeground(m_Colour);
    for (const UrlLinkPtr& run : m_vecRuns)
        dc.DrawLabel(Wx(run->m_strText), wxNullBitmap, run->GetRect(), alignment, -1);
    if (m_LinkFont.IsOk())
        dc.SetFont(m_LinkFont);
    dc.SetTextForeground(*wxStockGDI::GetColour(wxStockGDI::COLOUR_BLUE));
    for (const UrlLinkPtr& link : m_vecLinks)
        dc.DrawLabel(Wx(link->m_strText), wxNullBitmap, link->GetRect(), alignment, -1);
}

void LabelLinks::GetLink(wxPoint& point, TString<wchar_t>& url)
{
    url.clear();
    for (const UrlLinkPtr& link : m_vecLinks) {
        if (!link->GetRect().Contains(point))
            continue;
        url = link->m_strUrl;
        TString<wchar_t> scheme = url.substr(0, 4);
        for (wchar_t& c : scheme)
            c = static_cast<wchar_t>(std::towlower(c));
        if (!(url.size() > 6 && scheme == L"http"))
            url = L"http://" + url;
    }
}

void LabelLinks::OnClick(wxPoint& point)
{
    TString<wchar_t> url;
    GetLink(point, url);
    if (!url.empty())
        Util::OpenBrowserUrl(url);
}

} // namespace UIKit
