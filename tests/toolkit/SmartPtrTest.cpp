/*
 * Checks the reference count, the moment of deletion and the custom actions of smart_ptr. The
 * fixture points a global event list at its own vector for the length of a test; Base adds
 * "delete" from its destructor and RecordingAction adds its steps around that, so the order of a
 * release can be compared as a list of strings. Two further tests copy pointers or attach actions
 * from four threads at once and compare the totals after joining them.
 */
#include "toolkit/core/SmartPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Toolkit::smart_ptr;

namespace {

// Null outside the fixture: SmartPtrActionTest destroys a Base without it, which is why that
// destructor tests the pointer. RecordingAction does not test it, so its objects must end before
// TearDown.
std::vector<std::string>* g_events = nullptr;

struct Base
{
    virtual ~Base() { if (g_events) g_events->push_back("delete"); }
};
struct Derived : Base {};
struct Other : Base {};

struct RecordingAction : Toolkit::smart_ptr_custom_action
{
    explicit RecordingAction(std::string name) : m_Name(std::move(name)) {}
    ~RecordingAction() override { g_events->push_back("~" + m_Name); }
    void BeforeRelease() override { g_events->push_back(m_Name + ".Before"); }
    void AfterRelease() override { g_events->push_back(m_Name + ".After"); }
    std::string m_Name;
};

class SmartPtrTest : public ::testing::Test
{
protected:
    void SetUp() override { g_events = &m_Events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> m_Events;
};

TEST_F(SmartPtrTest, NullPointerOwnsACountedBlock)
{
    smart_ptr<Base> a;
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(1, a.GetRefCount());
    {
        smart_ptr<Base> b(a);
        EXPECT_EQ(2, a.GetRefCount());
    }
    EXPECT_EQ(1, a.GetRefCount());
    EXPECT_TRUE(m_Events.empty());
}

TEST_F(SmartPtrTest, SelfAndSharedAssignmentKeepTheObject)
{
    smart_ptr<Base> a(new Base);
    smart_ptr<Base> b(a);
    a = a;
    EXPECT_EQ(2, a.GetRefCount());
    // Both sides already share the object, so the count gained and the count given up must cancel
    // out without passing through a deletion.
    a = b;
    EXPECT_EQ(2, a.GetRefCount());
    EXPECT_TRUE(m_Events.empty());
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(std::vector<std::string>{"delete"}, m_Events);
}

TEST_F(SmartPtrTest, AssignmentFromAnObjectOwnedByTheTargetIsSafe)
{
    struct Node
    {
        smart_ptr<Node> next;
    };
    smart_ptr<Node> head(new Node);
    head->next = new Node;
    // The raw address is kept for the comparison because the first node's next pointer goes away
    // with that node, leaving head as the only owner.
    Node* second = head->next.get();
    head = head->next; // releases the first node, which owned the source
    EXPECT_EQ(second, head.get());
    EXPECT_EQ(1, head.GetRefCount());
}

TEST_F(SmartPtrTest, ActionsRunInChainOrderAroundTheRelease)
{
    {
        smart_ptr<Base> p(new Base);
        // Actions belong to the shared object and not to the pointer they were added through. A is
        // added through p and B through q, yet both wait until q, the last owner, ends with the
        // block.
        p.AddCustomAction(new RecordingAction("A"));
        smart_ptr<Base> q(p);
        q.AddCustomAction(new RecordingAction("B"));
        p = nullptr;
        EXPECT_TRUE(m_Events.empty());
    }
    // Both Before steps precede the deletion. Afterwards each action is destroyed right after its
    // own After step, before the next action gets its turn.
    EXPECT_EQ((std::vector<std::string>{"A.Before", "B.Before", "delete", "A.After", "~A", "B.After", "~B"}),
              m_Events);
}

TEST_F(SmartPtrTest, CopyMadeDuringReleaseDoesNotResurrect)
{
    struct SelfCopier : Base
    {
        // Leads back to the pointer that is being destroyed, so that the destructor can copy it at
        // count 0. If that copy raised the count, its own end would release the object a second
        // time.
        smart_ptr<SelfCopier>* holder = nullptr;
        ~SelfCopier() override
        {
            smart_ptr<SelfCopier> copy(*holder); // count is 0: not raised
            EXPECT_EQ(0, copy.GetRefCount());
        }
    };
    auto* raw = new SelfCopier;
    auto* holder = new smart_ptr<SelfCopier>(raw);
    raw->holder = holder;
    delete holder;
    EXPECT_EQ(std::vector<std::string>{"delete"}, m_Events);
}

TEST_F(SmartPtrTest, DynamicCast)
{
    smart_ptr<Base> p(new Derived);
    // A failed cast gives a null pointer with a block of its own: its count is 1 and that of p
    // does not change. A successful cast shares the block of p and raises the count to 2.
    smart_ptr<Other> miss = p.DynamicCast<Other>();
    EXPECT_TRUE(miss.IsNull());
    EXPECT_EQ(1, miss.GetRefCount());
    EXPECT_EQ(1, p.GetRefCount());

    smart_ptr<Derived> hit = p.DynamicCast<Derived>();
    ASSERT_FALSE(hit.IsNull());
    EXPECT_EQ(2, p.GetRefCount());
    EXPECT_TRUE(hit == p);
    p = nullptr;
    EXPECT_TRUE(m_Events.empty());
    hit = nullptr;
    EXPECT_EQ(std::vector<std::string>{"delete"}, m_Events);
}

TEST_F(SmartPtrTest, ArrayPolicyUsesArrayDelete)
{
    smart_ptr<char, Toolkit::smart_ptr_array_policy> buffer(new char[64]);
    buffer.get()[0] = 'x';
    smart_ptr<char, Toolkit::smart_ptr_array_policy> none;
    EXPECT_TRUE(none.IsNull());
    // Mismatched delete would be reported by the sanitizer build.
}

TEST_F(SmartPtrTest, CopiesFromManyThreadsKeepTheCount)
{
    smart_ptr<Base> p(new Base);
    std::vector<std::thread> threads;
    // Each thread owns a copy of p and makes 20000 rounds of copying and assigning. The count is
    // back at 1 after the joins only if no step up or down was lost.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([p] {
            for (int i = 0; i < 20000; ++i) {
                smart_ptr<Base> c(p);
                smart_ptr<Base> d;
                d = c;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(1, p.GetRefCount());
    EXPECT_TRUE(m_Events.empty());
}

} // namespace

namespace {

struct CountingAction : Toolkit::smart_ptr_custom_action
{
    explicit CountingAction(std::atomic<int>& n) : count(n) {}
    void AfterRelease() override { ++count; }
    // A reference, so the counter has to outlive the object that carries the action. The test
    // declares it outside the block that ends the object.
    std::atomic<int>& count;
};

// Owners on different threads attach actions to one object at once (as
// operation starters do); none is lost.
TEST(SmartPtrActionTest, ActionsAttachedFromManyThreadsAllRun)
{
    std::atomic<int> ran(0);
    {
        smart_ptr<Base> p(new Base);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([p, &ran]() mutable {
                for (int i = 0; i < 500; ++i)
                    p.AddCustomAction(new CountingAction(ran));
            });
        for (auto& t : threads)
            t.join();
        // The threads' copies are gone, but p still owns the object, so no action may have run
        // yet. When the block ends p, 4 threads times 500 actions make 2000.
        EXPECT_EQ(0, ran.load());
    }
    EXPECT_EQ(2000, ran.load());
}

} // namespace
