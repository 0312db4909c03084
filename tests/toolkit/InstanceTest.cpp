// Toolkit::Instance, CreateInstance and DropInstance on a singleton of the
// test's own.
#include "toolkit/core/Instance.h"

#include "support/SingletonScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A singleton that leaves traces of its end. They are static because they are read after the
// object is gone.
struct InstanceProbe
{
    // The default 1 marks an object made without a factory; the tests pass 7 or 5 to recognise
    // their own.
    explicit InstanceProbe(int v = 1) : value(v) {}
    ~InstanceProbe()
    {
        // What a lookup from inside the destructor finds.
        seenWhileDying = Toolkit::Instance<InstanceProbe>().get();
        ++destroyed;
    }
    int value;
    // The slot that Instance, CreateInstance and DropInstance work on: a pointer to a smart
    // pointer, null while there is no instance.
    static Toolkit::smart_ptr<InstanceProbe, Toolkit::smart_ptr_policy>* s_pInstance;
    static InstanceProbe* seenWhileDying;
    static int destroyed;
};

Toolkit::smart_ptr<InstanceProbe, Toolkit::smart_ptr_policy>* InstanceProbe::s_pInstance = nullptr;
InstanceProbe* InstanceProbe::seenWhileDying = nullptr;
int InstanceProbe::destroyed = 0;

class InstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A marker that is never dereferenced. It differs from null, so a destructor that looked
        // and found nothing can be told from one that never ran.
        InstanceProbe::seenWhileDying = reinterpret_cast<InstanceProbe*>(1);
        InstanceProbe::destroyed = 0;
    }
    // The slot is static and would carry an instance over into the next test. Dropping without one
    // does nothing.
    void TearDown() override { Toolkit::DropInstance<InstanceProbe>(); }
};

TEST_F(InstanceTest, NoneUntilCreatedAndNoneAfterTheDrop)
{
    EXPECT_FALSE(Toolkit::Instance<InstanceProbe>());
    Toolkit::CreateInstance<InstanceProbe>();
    ASSERT_TRUE(Toolkit::Instance<InstanceProbe>());
    EXPECT_EQ(1, Toolkit::Instance<InstanceProbe>()->value);
    Toolkit::DropInstance<InstanceProbe>();
    EXPECT_EQ(nullptr, InstanceProbe::s_pInstance);
    EXPECT_FALSE(Toolkit::Instance<InstanceProbe>());
    EXPECT_EQ(1, InstanceProbe::destroyed);
    EXPECT_EQ(nullptr, InstanceProbe::seenWhileDying) << "a lookup during the destruction finds none";
    Toolkit::DropInstance<InstanceProbe>(); // without one: nothing
}

TEST_F(InstanceTest, ACopyKeepsTheObjectPastTheDrop)
{
    Toolkit::CreateInstance<InstanceProbe>([] { return Toolkit::smart_ptr<InstanceProbe, Toolkit::smart_ptr_policy>(new InstanceProbe(7)); });
    // A second reference: the drop empties the slot but does not destroy the object.
    Toolkit::smart_ptr<InstanceProbe, Toolkit::smart_ptr_policy> kept = Toolkit::Instance<InstanceProbe>();
    Toolkit::DropInstance<InstanceProbe>();
    EXPECT_EQ(0, InstanceProbe::destroyed);
    EXPECT_EQ(7, kept->value);
    // The last reference goes here, and only now does the destructor run.
    kept = nullptr;
    EXPECT_EQ(1, InstanceProbe::destroyed);
}

TEST_F(InstanceTest, AnInstalledSingletonIsKept)
{
    kxtest::SingletonScope<InstanceProbe> installed(new InstanceProbe(5));
    // Finds the slot taken and leaves it alone; a new object would have the value 1.
    Toolkit::CreateInstance<InstanceProbe>();
    EXPECT_EQ(5, Toolkit::Instance<InstanceProbe>()->value) << "the module does not replace what a test installed";
}

TEST_F(InstanceTest, AFailedCreationLeavesNone)
{
    // The lambda names its return type because a body that only throws would make it void.
    EXPECT_THROW(Toolkit::CreateInstance<InstanceProbe>([]() -> Toolkit::smart_ptr<InstanceProbe, Toolkit::smart_ptr_policy> {
                     throw std::runtime_error("no");
                 }),
                 std::runtime_error);
    // A throwing factory must not leave a slot that holds an empty pointer.
    EXPECT_EQ(nullptr, InstanceProbe::s_pInstance);
}

} // namespace
