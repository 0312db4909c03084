// UIKit::LabelLinks: a multi-line text whose web addresses are clickable,
// embedded in a control (not a window). The owner gives the source text,
// in which addresses are recognised, and the display text, the same text
// wrapped into lines; drawing lays out one run per line and one link piece
// per visible part of an address, and a position maps back to its address.
// An address that wrapping split over lines gives one piece per line, all
// leading to the whole address. GUI thread; the owner holds it.
#pragma once

#include "UI/toolkit/factory/FontDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <vector>

namespace UIKit {

// A drawn run of text (the line for a run; the shown part of an address
// for a link piece, whose URL is the whole address), in device pixels.
class KX_EXPORT UrlLink
{
public:
    UrlLink(const TString<wchar_t>& url, const TString<wchar_t>& text, int x, int y, int width, int height)
        : m_strUrl(url), m_strText(text), m_nX(x), m_nY(y), m_nWidth(width), m_nHeight(height)
    {
    }

    wxRect GetRect() const { return wxRect(m_nX, m_nY, m_nWidth, m_nHeight); }

    TString<wchar_t> m_strUrl;
    TString<wchar_t> m_strText;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};

typedef Toolkit::smart_ptr<UrlLink> UrlLinkPtr;

class KX_EXPORT LabelLinks
{
public:
    LabelLinks();
    ~LabelLinks();

    // The unwrapped text first, then the text as displayed (lines joined by
    // "\n").
    void SetText(const TString<wchar_t>& source, const TString<wchar_t>& display);
    void SetFont(FontDescriptorPtr font);
    // Plain text colour; links are always blue. Keeps the layout.
    void SetColor(const wxColour& colour);
    void UpdateRect(const wxRect& rect);
    // Lays out runs and link pieces with `dc`'s measurements.
    void FormatLinks(wxDC& dc);
    // Draws into `area` (laying out again when something changed); the
    // alignment goes to each run's drawing.
    void DrawCustom(wxDC& dc, const wxRect& area, int alignment);
    // The address under `point` ("http://" put in front when it has no
    // scheme), or empty; answers from the last drawing's layout.
    void GetLink(wxPoint& point, TString<wchar_t>& url);
    // Opens the address under `point` in the browser, if any.
    void OnClick(wxPoint& point);

    // What the layout holds (for the owner's hit tests and the tests).
    const std::vector<UrlLinkPtr>& GetLinks() const { return m_vecLinks; }
    const std::vector<UrlLinkPtr>& GetRuns() const { return m_vecRuns; }
    const std::vector<TString<wchar_t>>& GetAddresses() const { return m_vecUrls; }
    bool IsDirty() const { return m_bDirty; }

    // The address at the start of `piece` ("www.", "http://" or
    // "https://" in any case, a host with a dot, an optional path up to a
    // blank); empty when it does not begin with one.
    static TString<wchar_t> MatchAddress(const Toolkit::RegExp& pattern, const TString<wchar_t>& piece);
    static const char* const c_szAddressPattern;

    LabelLinks(const LabelLinks&) = delete;
    LabelLinks& operator=(const LabelLinks&) = delete;

private:
    struct Pairing;
    void FormatLine(wxDC& dc, const TString<wchar_t>& line, int y, Pairing& pairing);

    Toolkit::smart_ptr<Toolkit::RegExp> m_pRegExp;
    FontDescriptorPtr m_pFont;
    wxFont m_LinkFont;
    wxColour m_Colour;
    TString<wchar_t> m_strDisplay;
    TString<wchar_t> m_strSource;
    std::vector<UrlLinkPtr> m_vecLinks;
    std::vector<UrlLinkPtr> m_vecRuns;
    std::vector<TString<wchar_t>> m_vecUrls;
    wxRect m_Rect;
    bool m_bDirty;
};

} // namespace UIKit
