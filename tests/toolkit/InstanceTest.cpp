// Toolkit::Instance, CreateInstance and DropInstance on a singleton of the
// test's own.
#include "toolkit/core/Instance.h"

#include "support/SingletonScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Probe
{
    explicit Probe(int v = 1) : value(v) {}
    ~Probe()
    {
        // What a lookup from inside the destructor finds.
        seenWhileDying = Toolkit::Instance<Probe>().get();
        ++destroyed;
    }
    int value;
    static Toolkit::smart_ptr<Probe, Toolkit::smart_ptr_policy>* s_pInstance;
    static Probe* seenWhileDying;
    static int destroyed;
};

Toolkit::smart_ptr<Probe, Toolkit::smart_ptr_policy>* Probe::s_pInstance = nullptr;
Probe* Probe::seenWhileDying = nullptr;
int Probe::destroyed = 0;

class InstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Probe::seenWhileDying = reinterpret_cast<Probe*>(1);
        Probe::destroyed = 0;
    }
    void TearDown() override { Toolkit::DropInstance<Probe>(); }
};

TEST_F(InstanceTest, NoneUntilCreatedAndNoneAfterTheDrop)
{
    EXPECT_FALSE(Toolkit::Instance<Probe>());
    Toolkit::CreateInstance<Probe>();
    ASSERT_TRUE(Toolkit::Instance<Probe>());
    EXPECT_EQ(1, Toolkit::Instance<Probe>()->value);
    Toolkit::DropInstance<Probe>();
    EXPECT_EQ(nullptr, Probe::s_pInstance);
    EXPECT_FALSE(Toolkit::Instance<Probe>());
    EXPECT_EQ(1, Probe::destroyed);
    EXPECT_EQ(nullptr, Probe::seenWhileDying) << "a lookup during the destruction finds none";
    Toolkit::DropInstance<Probe>(); // without one: nothing
}

TEST_F(InstanceTest, ACopyKeepsTheObjectPastTheDrop)
{
    Toolkit::CreateInstance<Probe>([] { return Toolkit::smart_ptr<Probe, Toolkit::smart_ptr_policy>(new Probe(7)); });
    Toolkit::smart_ptr<Probe, Toolkit::smart_ptr_policy> kept = Toolkit::Instance<Probe>();
    Toolkit::DropInstance<Probe>();
    EXPECT_EQ(0, Probe::destroyed);
    EXPECT_EQ(7, kept->value);
    kept = nullptr;
    EXPECT_EQ(1, Probe::destroyed);
}

TEST_F(InstanceTest, AnInstalledSingletonIsKept)
{
    kxtest::SingletonScope<Probe> installed(new Probe(5));
    Toolkit::CreateInstance<Probe>();
    EXPECT_EQ(5, Toolkit::Instance<Probe>()->value) << "the module does not replace what a test installed";
}

TEST_F(InstanceTest, AFailedCreationLeavesNone)
{
    EXPECT_THROW(Toolkit::CreateInstance<Probe>([]() -> Toolkit::smart_ptr<Probe, Toolkit::smart_ptr_policy> {
                     throw std::runtime_error("no");
                 }),
                 std::runtime_error);
    EXPECT_EQ(nullptr, Probe::s_pInstance);
}

} // namespace
