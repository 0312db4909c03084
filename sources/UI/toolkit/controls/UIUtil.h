// UIKit::Util: static helpers of the skinned controls. No state; GUI
// thread unless an entry says otherwise.
#pragma once

#include "UI/toolkit/factory/FontDescriptor.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/Bytes.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

#include <vector>

namespace Toolkit {
class DateTime;
} // namespace Toolkit

namespace UIKit {

class Control;

class KX_EXPORT Util
{
public:
    // --- Texts: fitting to a width and formatting values (UIUtilText.cpp,
    // UIUtilFormat.cpp) ---

    enum FormatType
    {
        FormatCut = 0,  // one line, cut with "..." at the first word that does not fit
        FormatWrap = 1  // word wrapping, words wider than the width broken (after a "/" where they have one)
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
    // "LB_SPEED_*") and decimal separator ("LB_DECIMAL_SEPARATOR"); units
    // of 1024, switching at 800 of the smaller unit.
    static void FormatDataVolume(TString<wchar_t>& out, unsigned long long bytes);
    static void FormatDataSpeed(TString<wchar_t>& out, unsigned long long bytesPerSecond);
    // A month's title: the culture's month name ("LB_MONTH_F1" to
    // "LB_MONTH_F12"), its separator ("LB_MONTH_YEAR_SEPARATOR") and the
    // year: "December, 2026", "décembre 2026".
    static void FormatMonthTitle(TString<wchar_t>& out, unsigned int month, int year);
    // A day in the culture's order ("LB_DATE_FORMAT", whose "{dd}", "{mm}",
    // "{yy}" and "{yyyy}" become the day, month and year): "12/15/26",
    // "15/12/2026". A pack without that text gets the system locale's date,
    // as it always did.
    static void FormatDate(TString<wchar_t>& out, const Toolkit::DateTime& date);
    // FormatDate, a blank and the system locale's time of day.
    static void FormatDateTime(TString<wchar_t>& out, const Toolkit::DateTime& date);
    // The time of day for an instant of today, else FormatDate.
    static void FormatRelativeDate(TString<wchar_t>& out, const Toolkit::DateTime& date);
    // "HH:MM:SS" (more hour digits above 99). Any thread.
    static void FormatDuration(TString<wchar_t>& out, unsigned long long milliseconds);
    // The last ten characters as 3-3-4 behind the rest and a "-"; shorter
    // numbers unchanged. Any thread.
    static void FormatMsisdn(TString<wchar_t>& out, const TString<wchar_t>& msisdn);

    // --- Painting, windows, animations, images and links (UIUtil.cpp,
    // UIUtilWindows.cpp, UIUtilAnimations.cpp) ---

    // A bitmap of `size` in the colour, its alpha channel holding the
    // colour's alpha everywhere; an empty bitmap for an empty size.
    static void GetBitmapAlphaColor(wxBitmap& bitmap, const wxColour& colour, const wxSize& size);
    // That bitmap drawn at (0, 0), its transparency honoured.
    static void DrawAlphaColor(wxDC& dc, const wxColour& colour, const wxSize& size);

    // On one control; false and nothing done for a null control.
    // DoShowWindow: true when the visibility changed. The others: true.
    static bool DoShowWindow(Control* control, bool show);
    static bool DoEnableWindow(Control* control, bool enable);
    static bool DoSetWindowLabel(Control* control, const TString<wchar_t>& label);
    static bool DoGetWindowLabel(Control* control, TString<wchar_t>& label);

    // The first window named `name` below `parent` (the parent itself
    // first, depth first) when it is a T; with `recursive` false only the
    // direct children are compared. Null when that first match is no T.
    template <class T>
    static T* FindControl(wxWindow* parent, const TString<wchar_t>& name, bool recursive);
    // Depth first among the descendants (not the parent itself), each
    // compared before its subtree.
    static Control* RecursiveFindControl(wxWindow* parent, const TString<wchar_t>& name);
    // True when `candidate` is `window` or lies below it through controls.
    static bool IsWindowIsThisOrChildRecursive(wxWindow* window, wxWindow* candidate);

    // By id (the parent and its descendants) or by name (recursive); false
    // when no control is found. `withChildren` also shows or hides the
    // control's direct child controls; the result is the control's own.
    static bool ShowWindow(wxWindow* parent, int id, bool show, bool withChildren);
    static bool ShowWindow(wxWindow* parent, const TString<wchar_t>& name, bool show, bool withChildren);
    static bool EnableWindow(wxWindow* parent, int id, bool enable);
    static bool EnableWindow(wxWindow* parent, const TString<wchar_t>& name, bool enable);
    static bool SetWindowLabel(wxWindow* parent, int id, const TString<wchar_t>& label);
    static bool SetWindowLabel(wxWindow* parent, const TString<wchar_t>& name, const TString<wchar_t>& label);
    static bool GetWindowLabel(wxWindow* parent, int id, TString<wchar_t>& label);
    static bool GetWindowLabel(wxWindow* parent, const TString<wchar_t>& name, TString<wchar_t>& label);

    enum MotionType
    {
        MotionHSize = 0,
        MotionVSize = 1,
        MotionSize = 2,
        MotionHLSlide = 3,
        MotionHRSlide = 4,
        MotionVDSlide = 5,
        MotionVUSlide = 6
    };

    // Synchronous animations on the GUI thread: ten steps of at least
    // c_uAnimationStepMs each.
    static void AnimatedSizeChange(wxWindow* window, unsigned int fromWidth, unsigned int fromHeight,
                                   unsigned int toWidth, unsigned int toHeight, MotionType type, bool flag);
    static void SizeChange(wxWindow* window, unsigned int fromWidth, unsigned int fromHeight, unsigned int toWidth,
                           unsigned int toHeight, bool flag);
    static void VSizeChange(wxWindow* window, unsigned int width, unsigned int fromHeight, unsigned int toHeight,
                            bool flag);
    static void HSizeChange(wxWindow* window, unsigned int fromWidth, unsigned int height, unsigned int toWidth,
                            bool flag);
    static void AnimatedSlide(wxWindow* outgoing, wxWindow* incoming, const wxPoint& from, const wxSize& size,
                              MotionType type);
    static void DoAnimatedSlide(Control* current, Control* next, MotionType type);
    static void VUSlide(Control* current, Control* next);
    static void VDSlide(Control* current, Control* next);
    static void HRSlide(Control* current, Control* next);
    static void HLSlide(Control* current, Control* next);

    // Scales `image` in place to fit `size`, aspect kept; `offset` centres
    // it.
    static void ScaleWithRatio(const wxSize& size, wxImage& image, wxPoint& offset);
    // An image of any type the installed handlers read; wxNullImage for no
    // bytes, an invalid image when no handler reads them.
    static wxImage ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes> bytes);

    // Opens the address with the desktop's handler: the dashboard runs
    // {"xdg-open", url} as an argument vector on the GUI thread. Any
    // thread; returns at once. False, logged, when there is no dashboard
    // or the address is refused (see IsSafeUrl).
    static bool OpenBrowserUrl(const TString<wchar_t>& url);
    // An address that may be handed to a program as its argument: not
    // empty, not beginning with "-" (it would read as an option) and
    // without control characters.
    static bool IsSafeUrl(const TString<wchar_t>& url);

    // The least time of one animation step.
    static constexpr unsigned int c_uAnimationStepMs = 25;
};

template <class T>
T* Util::FindControl(wxWindow* parent, const TString<wchar_t>& name, bool recursive)
{
    if (!parent)
        return nullptr;
    const wxString wanted(name.c_str());
    if (recursive)
        return dynamic_cast<T*>(wxWindow::FindWindowByName(wanted, parent));
    const wxWindowList& children = parent->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if ((*it)->GetName() == wanted)
            return dynamic_cast<T*>(*it);
    return nullptr;
}

} // namespace UIKit
