// The inotify listener on a folder of its own.
#include "detection/LinuxNotificationListener.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>

namespace {

class Counter : public Detection::HostOSNotificationListenerEvent
{
public:
    void NeedRescan() override { ++count; }
    std::atomic<int> count{0};
};

TEST(HostListenerTest, CreatedAndDeletedEntriesAskForRescansInBatches)
{
    kxtest::TempDir dir;
    mkdir(dir.File("sub").c_str(), 0700);
    kxtest::WriteFile(dir.File("existing"), "x");
    Toolkit::smart_ptr<Counter> counter(new Counter());
    {
        Detection::LinuxNotificationListener listener(dir.Path());
        listener.AddListener(counter);
        ASSERT_TRUE(listener.Run());

        kxtest::WriteFile(dir.File("ttyACM0"), "");
        ASSERT_TRUE(kxtest::WaitFor([&] { return counter->count >= 1; }));

        const int before = counter->count;
        remove(dir.File("ttyACM0").c_str());
        ASSERT_TRUE(kxtest::WaitFor([&] { return counter->count > before; }));

        // Ten nodes at once: a few batches, not one request each.
        const int burst = counter->count;
        for (int i = 0; i < 10; ++i)
            kxtest::WriteFile(dir.File("ttyUSB" + std::to_string(i)), "");
        ASSERT_TRUE(kxtest::WaitFor([&] { return counter->count > burst; }));
        EXPECT_LT(counter->count - burst, 10);

        // Writes to an existing entry and changes in sub-folders are no
        // reason to scan; the end of this scope joins the thread.
        const int quiet = counter->count;
        kxtest::WriteFile(dir.File("existing"), "changed");
        kxtest::WriteFile(dir.File("sub/inner"), "");
        listener.RemoveListener(counter);
        listener.AddListener(counter);
        kxtest::WriteFile(dir.File("marker"), "");
        ASSERT_TRUE(kxtest::WaitFor([&] { return counter->count > quiet; }));
        EXPECT_EQ(quiet + 1, counter->count.load()) << "only the marker asked for a scan";
    }
}

TEST(HostListenerTest, UnwatchableFolderThrows)
{
    EXPECT_THROW(Detection::LinuxNotificationListener("/nonexistent/kx"), Toolkit::InotifyException);
}

} // namespace
