// The animation, image and link helpers of UIKit::Util. Animations are
// synchronous on the GUI thread (ten steps of at least c_uAnimationStepMs
// each); links are handed to the dashboard, which starts the desktop's
// handler from an argument vector on the GUI thread.
#include "UI/toolkit/controls/UIUtil.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/SkinnedControl.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <chrono>

namespace UIKit {

namespace {

// One counter of an animation: moves by its step, lands exactly on its
// target (a step of 0 lands at once).
void Advance(int& counter, int step, int target)
{
    // Example: 0 to 95 in steps of 9 stands at 90 after ten calls; the eleventh reaches 99 and is
    // set back to 95. A counter already on its target is set back the same way, so two counters
    // can share one loop.
    counter += step;
    if (step == 0 || (step > 0 && counter > target) || (step < 0 && counter < target))
        counter = target;
}

// The rest of a step of at least c_uAnimationStepMs, on a fine clock (the
// tick count moves in 10 ms jumps: steps came out up to 10 ms short).
void WaitRestOfStep(std::chrono::steady_clock::time_point started)
{
    // Whole milliseconds, rounded down: 7.9 ms count as 7 and leave 18 to sleep, so the step never
    // comes out short.
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    // A step that overran must not reach the subtraction: its negative rest would turn into a huge
    // unsigned sleep.
    if (elapsed < static_cast<long long>(Util::c_uAnimationStepMs))
        Toolkit::Thread::Sleep(static_cast<unsigned int>(Util::c_uAnimationStepMs - elapsed));
}

// Has a skinned control redo its rendering; for other windows the cast gives null and nothing
// happens.
void Repaint(wxWindow* window)
{
    if (SkinnedControl* skinned = dynamic_cast<SkinnedControl*>(window))
        skinned->RefreshUpdate(true);
}

// An address as it may appear in the log: control characters shown as "?".
TString<wchar_t> Printable(const TString<wchar_t>& text)
{
    // Works on a copy, so the caller's address stays as it was. With line breaks replaced, a
    // refused address stays on one line of the log.
    TString<wchar_t> out(text);
    for (wchar_t& c : out)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            c = L'?';
    return out;
}

} // namespace

// Blocks the caller until both counters have landed, even when the type applies only one of them.
// Equal start and target sizes skip the loop, so the window is not touched.
void Util::AnimatedSizeChange(wxWindow* window, unsigned int fromWidth, unsigned int fromHeight, unsigned int toWidth,
                              unsigned int toHeight, MotionType type, bool flag)
{
    if (!window)
        return;
    const int fw = static_cast<int>(fromWidth), fh = static_cast<int>(fromHeight);
    const int tw = static_cast<int>(toWidth), th = static_cast<int>(toHeight);
    // Division rounds towards zero: a distance under 10 gives a step of 0, which lands in the
    // first pass, and one that is no multiple of 10 needs more than ten passes. Shrinking gives
    // negative steps.
    const int dw = (tw - fw) / 10, dh = (th - fh) / 10;
    int w = fw, h = fh;
    while (w != tw || h != th) {
        const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        Advance(w, dw, tw);
        Advance(h, dh, th);
        // Only the animated side follows its counter; the other is held at its starting value. The
        // -1 arguments with wxSIZE_USE_EXISTING leave the window's position alone.
        if (type == MotionHSize)
            window->SetSize(-1, -1, w, fh, wxSIZE_USE_EXISTING);
        else if (type == MotionVSize)
            window->SetSize(-1, -1, fw, h, wxSIZE_USE_EXISTING);
        else if (type == MotionSize)
            window->SetSize(-1, -1, w, h, wxSIZE_USE_EXISTING);
        WaitRestOfStep(started);
    }
}

void Util::SizeChange(wxWindow* window, unsigned int fromWidth, unsigned int fromHeight, unsigned int toWidth,
                      unsigned int toHeight, bool flag)
{
    AnimatedSizeChange(window, fromWidth, fromHeight, toWidth, toHeight, MotionSize, flag);
}

void Util::VSizeChange(wxWindow* window, unsigned int width, unsigned int fromHeight, unsigned int toHeight, bool flag)
{
    // The target width of 0 is not applied to the window: MotionVSize sets the starting width in
    // each step.
    AnimatedSizeChange(window, width, fromHeight, 0, toHeight, MotionVSize, flag);
}

void Util::HSizeChange(wxWindow* window, unsigned int fromWidth, unsigned int height, unsigned int toWidth, bool flag)
{
    // Mirror of VSizeChange: the target height of 0 is not applied, since MotionHSize keeps the
    // starting height.
    AnimatedSizeChange(window, fromWidth, height, toWidth, 0, MotionHSize, flag);
}

// Moves both windows together, so that the incoming one follows the outgoing one edge to edge. The
// counters run from `from` to `size` and the type decides how they become positions. Neither
// window is shown, hidden or resized here; DoAnimatedSlide does the showing and hiding around it.
void Util::AnimatedSlide(wxWindow* outgoing, wxWindow* incoming, const wxPoint& from, const wxSize& size,
                         MotionType type)
{
    if (!outgoing || !incoming)
        return;
    const int dx = (size.x - from.x) / 10, dy = (size.y - from.y) / 10;
    int x = from.x, y = from.y;
    wxPoint out(0, 0), in(0, 0);
    while (x != size.x || y != size.y) {
        const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        Advance(x, dx, size.x);
        Advance(y, dy, size.y);
        switch (type) {
        case MotionHLSlide:
            // With `from` (0, 0) and a width of 200, x grows by 20 a step: the outgoing window
            // goes from 0 to -200 while the incoming one goes from 200 to 0.
            out = wxPoint(from.x - x, from.y);
            in = wxPoint(size.x - x, from.y);
            break;
        case MotionHRSlide:
            // The opposite direction, same numbers: the outgoing window goes from 0 to 200, the
            // incoming one from -200 to 0.
            out = wxPoint(x, from.y);
            in = wxPoint(x - size.x + from.x, from.y);
            break;
        case MotionVDSlide:
            out = wxPoint(from.x, y);
            in = wxPoint(from.x, from.y - size.y + y);
            break;
        case MotionVUSlide:
            out = wxPoint(from.x, from.y - y);
            in = wxPoint(from.x, from.y + size.y - y);
            break;
        default:
            break;
        }
        outgoing->SetSize(out.x, out.y, -1, -1, wxSIZE_USE_EXISTING);
        incoming->SetSize(in.x, in.y, -1, -1, wxSIZE_USE_EXISTING);
        Repaint(outgoing);
        Repaint(incoming);
        // The loop does not return to the event loop between steps, so each position has to be
        // painted here to be seen.
        outgoing->Update();
        incoming->Update();
        WaitRestOfStep(started);
    }
}

void Util::DoAnimatedSlide(Control* current, Control* next, MotionType type)
{
    if (!current || !next)
        return;
    // Read before the slide, which moves `current`; its old place is needed again at the end.
    const wxSize size = current->GetSize();
    const wxPoint at = current->GetPosition();
    wxPoint start(0, 0);
    if (type == MotionHLSlide)
        start = wxPoint(size.x, at.y);
    else if (type == MotionHRSlide)
        start = wxPoint(-size.x, at.y);
    else if (type == MotionVDSlide)
        start = wxPoint(at.x, -size.y);
    else if (type == MotionVUSlide)
        start = wxPoint(at.x, size.y);
    // Placed outside the visible area before it is shown, so it does not flash up over `current`.
    // For MotionHLSlide and a control 200 wide at (0, 0) that is (200, 0).
    next->SetSize(start.x, start.y, -1, -1, wxSIZE_USE_EXISTING);
    next->Show(true);
    AnimatedSlide(current, next, at, size, type);
    current->Show(false);
    // Moved back only once hidden, so the jump is not seen and the control is in place when it is
    // next shown.
    current->SetSize(at.x, at.y, -1, -1, wxSIZE_USE_EXISTING);
}

void Util::VUSlide(Control* current, Control* next)
{
    DoAnimatedSlide(current, next, MotionVUSlide);
}

void Util::VDSlide(Control* current, Control* next)
{
    DoAnimatedSlide(current, next, MotionVDSlide);
}

void Util::HRSlide(Control* current, Control* next)
{
    DoAnimatedSlide(current, next, MotionHRSlide);
}

void Util::HLSlide(Control* current, Control* next)
{
    DoAnimatedSlide(current, next, MotionHLSlide);
}

void Util::ScaleWithRatio(const wxSize& size, wxImage& image, wxPoint& offset)
{
    // Leaves both the image and `offset` untouched, so the caller has to give `offset` a value
    // beforehand.
    if (!image.IsOk() || size.x <= 0 || size.y <= 0)
        return;
    const int iw = image.GetWidth(), ih = image.GetHeight();
    // The image's own shape picks the side to fill. 100 x 200 into 50 x 50: ratio 4, width 25,
    // offset (12, 0). 400 x 100 into 80 x 60: ratio 5, height 20, offset (0, 20).
    if (iw <= ih) {
        const float ratio = static_cast<float>(ih) / static_cast<float>(size.y);
        const int width = static_cast<int>(static_cast<float>(iw) / ratio);
        // A very narrow image can come out 0 wide after truncation, and Rescale needs at least 1.
        image.Rescale(std::max(width, 1), size.y, wxIMAGE_QUALITY_NORMAL);
        offset = wxPoint((size.x - width) / 2, 0);
    } else {
        const float ratio = static_cast<float>(iw) / static_cast<float>(size.x);
        const int height = static_cast<int>(static_cast<float>(ih) / ratio);
        image.Rescale(size.x, std::max(height, 1), wxIMAGE_QUALITY_NORMAL);
        offset = wxPoint(0, (size.y - height) / 2);
    }
}

wxImage Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes> bytes)
{
    if (bytes.IsNull() || bytes->IsEmpty())
        return wxNullImage;
    // Bytes from a contact photo are outside input: a type no handler
    // reads gives an invalid image, without a message box.
    wxLogNull quiet;
    // The stream reads the buffer in place without copying it; the `bytes` parameter keeps it
    // alive until the load is done.
    wxMemoryInputStream stream(bytes->GetData(), bytes->GetSize());
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}

bool Util::IsSafeUrl(const TString<wchar_t>& url)
{
    // The test for an empty address comes first, since the second one reads the first character.
    if (url.empty() || url[0] == L'-')
        return false;
    for (wchar_t c : url)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return false;
    return true;
}

bool Util::OpenBrowserUrl(const TString<wchar_t>& url)
{
    if (!IsSafeUrl(url)) {
        KX_LOG_ERROR("Refused link address (empty, an option or a control character) : " << Printable(url));
        return false;
    }
    // From here on the address has no control characters, so the message below can log it as it
    // is.
    IDashboard* dashboard = App::m_pDashboard;
    if (!dashboard) {
        KX_LOG_ERROR("No dashboard to open the link : " << url);
        return false;
    }
    // The address is an element of its own, so blanks in it do not split it. The true that follows
    // means handed over, not that a page was opened.
    dashboard->ExecuteMainThread({TString<wchar_t>(L"xdg-open"), url});
    return true;
}

} // namespace UIKit
