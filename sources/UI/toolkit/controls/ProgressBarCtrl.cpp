#include "UI/toolkit/controls/ProgressBarCtrl.h"

#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

#include <algorithm>
#include <utility>

namespace UIKit {

namespace {

Toolkit::smart_ptr<ProgressBarCtrlDescriptor> DescribeBar(const BaseCtrlDescriptorPtr& descriptor)
{
    return descriptor.DynamicCast<ProgressBarCtrlDescriptor>();
}

bool HasImages(const Toolkit::smart_ptr<ProgressBarCtrlDescriptor>& descriptor)
{
    return !descriptor.IsNull() && !descriptor->m_pProgress.IsNull() && !descriptor->m_pBackground.IsNull();
}

} // namespace

ProgressBarCtrl::ProgressBarCtrl(wxWindow* parent, int id, const wxRect& rect)
    : SkinnedControl(parent, id, rect, wxBORDER_NONE), m_llMinimum(0), m_llMaximum(100), m_llValue(0),
      m_nProgressX(0), m_nProgressY(0)
{
}

ProgressBarCtrl::~ProgressBarCtrl() {}

int ProgressBarCtrl::Style() const
{
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> descriptor = DescribeBar(m_pDescriptor);
    return descriptor.IsNull() ? 0 : descriptor->m_style;
}

bool ProgressBarCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    Control::LoadDescriptor(descriptor);
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> progress = DescribeBar(descriptor);
    if (Style() == ProgressBarCtrlDescriptor::StyleContinue && HasImages(progress)) {
        m_pBackground = ImageCtrlPtr(new ImageCtrl(progress->m_pBackground, GetSize()));
        // The padding is written top, left, right, bottom.
        m_nProgressX = progress->m_hasPadding ? progress->m_padding.y : 0;
        m_nProgressY = progress->m_hasPadding ? progress->m_padding.x : 0;
    }
    return true;
}

void ProgressBarCtrl::SetValues(long long minimum, long long value, long long maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum == m_llMinimum && value == m_llValue && maximum == m_llMaximum)
        return;
    m_llMinimum = minimum;
    m_llValue = value;
    m_llMaximum = maximum;
    UpdateProgressBar();
}

void ProgressBarCtrl::SetValue(long long value)
{
    if (value == m_llValue)
        return;
    m_llValue = value;
    UpdateProgressBar();
}

void ProgressBarCtrl::SetRange(long long minimum, long long maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum == m_llMinimum && maximum == m_llMaximum)
        return;
    m_llMinimum = minimum;
    m_llMaximum = maximum;
    UpdateProgressBar();
}

void ProgressBarCtrl::UpdateProgressBar()
{
    m_llValue = std::min(std::max(m_llValue, m_llMinimum), m_llMaximum);
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> descriptor = DescribeBar(m_pDescriptor);
    if (Style() == ProgressBarCtrlDescriptor::StyleContinue && HasImages(descriptor)) {
        m_pProgress = ImageCtrlPtr();
        if (m_llValue > 0 && m_llValue <= m_llMaximum) {
            const wxRect padding = descriptor->m_hasPadding ? descriptor->m_padding : wxRect(0, 0, 0, 0);
            const long long innerWidth = static_cast<long long>(GetWidth()) - padding.y - padding.width;
            const long long innerHeight = static_cast<long long>(GetHeight()) - padding.x - padding.height;
            // Measured from 0: the minimum only bounds the value.
            const long long width =
                static_cast<long long>(static_cast<__int128>(innerWidth) * m_llValue / m_llMaximum);
            m_pProgress = ImageCtrlPtr(
                new ImageCtrl(descriptor->m_pProgress, wxSize(static_cast<int>(width), static_cast<int>(innerHeight))));
        }
    }
    RefreshUpdate(false);
}

long long ProgressBarCtrl::FrameIndex(long long count, long long value, long long minimum, long long maximum)
{
    // Wide arithmetic: a range of 64-bit values would overflow the product.
    const __int128 range = static_cast<__int128>(maximum) - minimum;
    if (count <= 0 || range <= 0)
        return 0;
    const __int128 index = static_cast<__int128>(count - 1) * (static_cast<__int128>(value) - minimum) / range;
    return index < 0 ? 0 : index > count - 1 ? count - 1 : static_cast<long long>(index);
}

void ProgressBarCtrl::DrawCustom(wxDC& dc)
{
    const int style = Style();
    if (style == ProgressBarCtrlDescriptor::StyleContinue) {
        if (!m_pBackground.IsNull())
            m_pBackground->Draw(dc, wxPoint(0, 0));
        if (!m_pProgress.IsNull() && m_llValue > 0)
            m_pProgress->Draw(dc, wxPoint(m_nProgressX, m_nProgressY));
        return;
    }
    if (style != ProgressBarCtrlDescriptor::StyleAnimation)
        return;
    Toolkit::smart_ptr<ProgressBarCtrlDescriptor> descriptor = DescribeBar(m_pDescriptor);
    if (descriptor.IsNull() || descriptor->m_frameCount <= 0 || !descriptor->m_animation.IsOk())
        return;
    if (!m_strip.IsOk())
        m_strip = wxBitmap(descriptor->m_animation);
    DrawStripFrame(dc, m_strip, FrameIndex(descriptor->m_frameCount, m_llValue, m_llMinimum, m_llMaximum));
}

} // namespace UIKit
