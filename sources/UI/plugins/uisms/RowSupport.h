// What the SMS rows share: string-table texts, the delivery tooltip, the
// row numbering of the lists, and wrapping a message text into a bounded
// height. GUI thread.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

#include <wx/dc.h>
#include <wx/string.h>

namespace UISMS {

// The first id a list gives its rows: a row's index is its id less it.
constexpr int c_nFirstRowId = 8062;
// The tallest a message row grows: a text of thousands of line breaks
// asked for a window (and a bitmap) near 100,000 pixels high.
constexpr int c_nMaxRowHeight = 16000;

TString<wchar_t> AppearanceText(const char* key);

// The description's own template `name` as a D; empty when absent or of
// another kind.
template <class D>
Toolkit::smart_ptr<D> TemplateAs(const UIKit::BaseCtrlDescriptorPtr& descriptor, const wchar_t* name)
{
    return descriptor->GetTemplate(name, false).template DynamicCast<D>();
}

inline bool HasFont(const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text)
{
    return !text.IsNull() && !text->m_pFont.IsNull() && text->m_pFont->m_font;
}
inline wxString Wx(const TString<wchar_t>& text)
{
    return wxString(text.c_str(), text.size());
}

// "<LB_SMS_ACK_MESSAGE1> <name>, <LB_SMS_ACK_MESSAGE2> <date> <time>".
TString<wchar_t> DeliveryTooltip(const TString<wchar_t>& name, const Toolkit::DateTime& date);

// Wraps `text` to `size` (UIKit::Util::FormatLabelMultiline) into `out`
// and returns the wrapped size; a text taller than `maxHeight` keeps the
// lines that fit, the last ended with "...".
wxSize WrapBounded(wxDC& dc, const wxSize& size, UIKit::FontDescriptorPtr font, const TString<wchar_t>& text,
                   int maxHeight, TString<wchar_t>& out);

// The message's text, copied under its lock.
template <class M>
TString<wchar_t> TextOf(M& sms)
{
    Toolkit::MutexLocker lock(sms);
    return sms.m_strText;
}

} // namespace UISMS
