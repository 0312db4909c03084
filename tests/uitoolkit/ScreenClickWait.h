// While one lives, every real press of the left button (support/WxGui.h's
// xdo) first waits out the moment after a screen change in which this
// process's screens take no click. For fixtures that show screens in the
// test's own process.
#pragma once

#include "UI/toolkit/navigation/ScreenClickGuard.h"
#include "support/WxGui.h"

#include <chrono>
#include <functional>

namespace kxtest {

class ScreenClickWait
{
public:
    ScreenClickWait()
        : m_Previous(xdo::SetBeforePress(
              [] { PumpUntil([] { return !UIKit::ScreenClickGuard::Holding(); }, std::chrono::milliseconds(10000)); }))
    {
    }
    ~ScreenClickWait() { xdo::SetBeforePress(m_Previous); }
    ScreenClickWait(const ScreenClickWait&) = delete;
    ScreenClickWait& operator=(const ScreenClickWait&) = delete;

private:
    std::function<void()> m_Previous;
};

} // namespace kxtest
