// Helpers for the control tests on the gallery: controls built by the
// real factory from description text under a window of the gallery, and
// the loop run for a while (events are counted with WxEventCount.h).
#pragma once

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "support/WxEventCount.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

#include <chrono>
#include <string>

namespace kxtest {

// The descriptor of a "Control" element, read by the factory's generator
// for its class.
inline UIKit::BaseCtrlDescriptorPtr Describe(const std::string& text)
{
    Xml xml(text);
    EXPECT_TRUE(xml.Loaded()) << text;
    return Toolkit::Instance<UIKit::CtrlFactory>()->CreateDescriptor(xml.Root());
}

// The control the factory builds from the text under `parent`; null when
// it builds none or not a T.
template <class T>
T* Build(const std::string& text, wxWindow* parent)
{
    UIKit::BaseCtrlDescriptorPtr descriptor = Describe(text);
    if (!descriptor)
        return nullptr;
    return dynamic_cast<T*>(Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl(descriptor, parent, -1));
}

// Runs the loop for `ms` milliseconds (events are handled meanwhile).
inline void RunLoopFor(int ms)
{
    PumpUntil([] { return false; }, std::chrono::milliseconds(ms));
}

// Runs the loop until every posted event has been handled.
inline void Settle()
{
    RunLoopFor(0);
}

} // namespace kxtest
