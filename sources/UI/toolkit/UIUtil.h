// UIKit::Util: static helpers of the skinned controls. No state; GUI
// thread unless an entry says otherwise.
#pragma once

#include "UI/toolkit/factory/FontDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace UIKit {

class KX_EXPORT Util
{
public:
    // --- Texts: fitting to a width and formatting values (UIUtilText.cpp,
    // UIUtilFormat.cpp) ---

    enum FormatType
    {
        FormatCut = 0,  // one line, cut with "..." at the first word that does not fit
        FormatWrap = 1  // word wrapping, words wider than the width broken
    };

    // Fits one paragraph (line breaks become blanks) to `size`'s width,
    // word by word, into `out` (lines joined by "\n") and returns the size
    // of `out` drawn in the font. Without a font: (0, 0), `out` untouched.
    // Only measures; sets the font on `dc`.
    static wxSize FormatLabel(wxDC& dc, const wxSize& size, FontDescriptorPtr font, const TString<wchar_t>& text,
                              FormatType type, TString<wchar_t>& out);
    // Keeps the text's paragraphs and wraps each. A negative width or
    // height passes the text through unchanged (no fitting asked).
    static wxSize FormatLabelMultiline(wxDC& dc, const wxSize& size, FontDescriptorPtr font,
                                       const TString<wchar_t>& text, TString<wchar_t>& out);
    // Breaks a text between characters into lines of at most the width
    // minus 10 pixels.
    static wxSize CutLine(wxDC& dc, const wxSize& size, FontDescriptorPtr font, const TString<wchar_t>& text,
                          TString<wchar_t>& out);

    // Byte counts and speeds with the culture's unit names ("LB_VOLUME_*",
    // "LB_SPEED_*"); units of 1024, switching at 800 of the smaller unit.
    static void FormatDataVolume(TString<wchar_t>& out, unsigned long long bytes);
    static void FormatDataSpeed(TString<wchar_t>& out, unsigned long long bytesPerSecond);
    // "HH:MM:SS" (more hour digits above 99). Any thread.
    static void FormatDuration(TString<wchar_t>& out, unsigned long long milliseconds);
    // The last ten characters as 3-3-4 behind the rest and a "-"; shorter
    // numbers unchanged. Any thread.
    static void FormatMsisdn(TString<wchar_t>& out, const TString<wchar_t>& msisdn);
};

} // namespace UIKit
