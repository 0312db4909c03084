// A system notification manager whose sleep, resume and session events the
// test sends itself (SendEnterSleep, SendResume, ...), with no bus behind
// it; a test installs it with kxtest::SingletonScope.
#pragma once

#include "toolkit/system/SystemNotificationManager.h"

namespace kxtest {

class TestNotifications : public Toolkit::SystemNotificationManager
{
public:
    TestNotifications() {}
};

} // namespace kxtest
