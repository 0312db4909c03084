// UIKit::ProgressBarCtrl: a value between a minimum and a maximum, shown
// either as a progress image stretched over a background image ("continue"
// style) or as the frame of a strip the value selects ("animation" style).
// The "block" style draws nothing of its own. The range is 0 to 100 until
// SetValues or SetRange changes it; values are held inside the range.
//
// GUI thread only: values computed elsewhere arrive by posted events.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/SkinnedControl.h"

namespace UIKit {

class KX_EXPORT ProgressBarCtrl : public SkinnedControl
{
public:
    ProgressBarCtrl(wxWindow* parent, int id, const wxRect& rect);
    virtual ~ProgressBarCtrl();

    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;

    // A reversed range is swapped; nothing happens when nothing changes.
    void SetValues(long long minimum, long long value, long long maximum);
    void SetValue(long long value);
    void SetRange(long long minimum, long long maximum);
    // Holds the value inside the range and rebuilds the progress image.
    void UpdateProgressBar();

    long long GetMinimum() const { return m_llMinimum; }
    long long GetMaximum() const { return m_llMaximum; }
    long long GetValue() const { return m_llValue; }
    ImageCtrlPtr GetProgressImage() const { return m_pProgress; }
    // The strip frame shown for the value: (count - 1) x (value - minimum)
    // / (maximum - minimum), held inside [0, count - 1]; 0 for an empty
    // range or strip.
    static long long FrameIndex(long long count, long long value, long long minimum, long long maximum);

private:
    int Style() const;

    long long m_llMinimum;
    long long m_llMaximum;
    long long m_llValue;
    ImageCtrlPtr m_pProgress;
    ImageCtrlPtr m_pBackground;
    int m_nProgressX;
    int m_nProgressY;
    wxBitmap m_strip;
};

} // namespace UIKit
