/*
 * Keeps a span in a heap-allocated wxTimeSpan of milliseconds, converting from seconds on the way
 * in and dividing on the way out. Each constructor allocates its own span, so copies are
 * independent and m_pSpan is never null.
 */
#include "toolkit/data/TimeSpan.h"

#include <wx/datetime.h>

#include <climits>

namespace Toolkit {

namespace {

// Spans beyond some 292 million years are held at that bound.
long long ToMilliseconds(long long seconds)
{
    // Tested before multiplying, because signed overflow is undefined.
    if (seconds > LLONG_MAX / 1000)
        return LLONG_MAX / 1000 * 1000;
    if (seconds < LLONG_MIN / 1000)
        return LLONG_MIN / 1000 * 1000;
    return seconds * 1000;
}

} // namespace

TimeSpan::TimeSpan(long long seconds) : m_pSpan(new wxTimeSpan(wxTimeSpan::Milliseconds(ToMilliseconds(seconds))))
{
}

TimeSpan::TimeSpan(const TimeSpan& other) : m_pSpan(new wxTimeSpan(*other.m_pSpan)) {}

TimeSpan& TimeSpan::operator=(const TimeSpan& other)
{
    if (this != &other)
        *m_pSpan = *other.m_pSpan;
    return *this;
}

TimeSpan::~TimeSpan()
{
    delete m_pSpan;
}

long long TimeSpan::GetSeconds() const
{
    return m_pSpan->GetValue().GetValue() / 1000;
}

int TimeSpan::GetDays() const
{
    // 90000 seconds give 1 day, -90000 give -1.
    return static_cast<int>(GetSeconds() / 86400);
}

long long TimeSpan::GetMilliseconds() const
{
    return m_pSpan->GetValue().GetValue();
}

} // namespace Toolkit
