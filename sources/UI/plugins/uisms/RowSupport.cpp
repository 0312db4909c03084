#include "UI/plugins/uisms/RowSupport.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <vector>

namespace UISMS {

TString<wchar_t> AppearanceText(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? appearance->GetStr(TString<char>(key)) : TString<wchar_t>();
}

TString<wchar_t> DeliveryTooltip(const TString<wchar_t>& name, const Toolkit::DateTime& date)
{
    TString<wchar_t> tip = AppearanceText("LB_SMS_ACK_MESSAGE1");
    tip += L" ";
    tip += name;
    tip += L", ";
    tip += AppearanceText("LB_SMS_ACK_MESSAGE2");
    tip += L" ";
    TString<wchar_t> when;
    UIKit::Util::FormatDateTime(when, date);
    tip += when;
    return tip;
}

wxSize WrapBounded(wxDC& dc, const wxSize& size, UIKit::FontDescriptorPtr font, const TString<wchar_t>& text,
                   int maxHeight, TString<wchar_t>& out)
{
    wxSize wrapped = UIKit::Util::FormatLabelMultiline(dc, size, font, text, out);
    if (wrapped.y <= maxHeight)
        return wrapped;
    std::vector<TString<wchar_t>> lines;
    size_t start = 0;
    for (size_t end = out.find(L'\n'); ; end = out.find(L'\n', start)) {
        lines.push_back(out.substr(start, end == TString<wchar_t>::npos ? TString<wchar_t>::npos : end - start));
        if (end == TString<wchar_t>::npos)
            break;
        start = end + 1;
    }
    const int lineHeight = std::max(1, wrapped.y / static_cast<int>(lines.size()));
    const size_t keep = std::max<size_t>(1, static_cast<size_t>(std::max(0, maxHeight) / lineHeight));
    TString<wchar_t> cut;
    for (size_t i = 0; i < keep && i < lines.size(); ++i) {
        if (i)
            cut += L"\n";
        cut += lines[i];
    }
    cut += L"...";
    out = cut;
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(Wx(out), &width, &height);
    return wxSize(width, std::min<int>(height, maxHeight));
}

} // namespace UISMS
