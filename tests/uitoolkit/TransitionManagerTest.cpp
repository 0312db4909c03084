// Transitions by name and the base state's flags.
#include "UI/toolkit/navigation/TransitionManager.h"
#include "uitoolkit/NavigationFixture.h"

namespace {

using namespace UIKit;

TEST(TransitionManagerTest, LaterRegistrationWinsRemovalIsSilent)
{
    // Both transitions wrap an empty state, so they differ in nothing but object identity; that is
    // what the comparison after the second Add checks.
    TransitionManager manager;
    ITransitionPtr first(new kxtest::FixedTransition(IStatePtr()));
    ITransitionPtr second(new kxtest::FixedTransition(IStatePtr()));
    manager.Add(L"Plug::TOpen", first);
    // The first Add is done before the log is cleared, so the single line counted below can come
    // from the second one alone.
    kxtest::Log().Clear();
    manager.Add(L"Plug::TOpen", second);
    EXPECT_EQ(1u, kxtest::Log().Lines().size()) << kxtest::Log().Text();
    EXPECT_TRUE(kxtest::Log().Contains(L"Transition [Plug::TOpen] already exists : overrinding"));
    EXPECT_EQ(second, manager.Get(L"Plug::TOpen"));

    // Order matters here: Remove of an unknown name must leave the log empty, and that is checked
    // before Get, which does write a line for the same name.
    kxtest::Log().Clear();
    manager.Remove(L"Plug::TNever");
    EXPECT_TRUE(kxtest::Log().Text().empty());
    EXPECT_FALSE(manager.Get(L"Plug::TNever"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Transition [Plug::TNever] not found!"));
    EXPECT_FALSE(manager.Get(L"plug::TOpen")) << "names compare exactly";
    manager.Remove(L"Plug::TOpen");
    EXPECT_FALSE(manager.Get(L"Plug::TOpen"));
}

TEST(TransitionManagerTest, StateFlagsFollowActivation)
{
    IState state(L"Seq", L"Plug::State");
    EXPECT_TRUE(state.Deactivate()) << "never activated";
    EXPECT_FALSE(state.IsActivated());
    EXPECT_FALSE(state.GetParameter());

    // The 7 passed to the derived parameter is read back further down as m_device of its
    // DeviceNameParameter base.
    IStateParameterPtr parameter(new SecurityCodeRequiredParameter(7, L"Modem", Devices::SimPuk, 3, true));
    EXPECT_TRUE(state.Activate(true, parameter));
    EXPECT_TRUE(state.IsActivated());
    EXPECT_TRUE(state.IsVisible());
    Toolkit::smart_ptr<DeviceNameParameter> device = state.GetParameter().DynamicCast<DeviceNameParameter>();
    ASSERT_TRUE(device) << "a derived parameter reads as its base";
    EXPECT_EQ(7u, device->m_device);
    EXPECT_FALSE(state.GetParameter().DynamicCast<DeviceInitializationErrorParameter>());
    // Three owners: the local parameter, the state and device. The temporaries made by the
    // GetParameter calls above are already gone. Deactivate drops the state's reference, which
    // leaves the 2 expected below.
    EXPECT_EQ(3, parameter.GetRefCount()) << "shared by the state and the cast";

    EXPECT_TRUE(state.Deactivate());
    EXPECT_FALSE(state.IsVisible());
    EXPECT_FALSE(state.GetParameter());
    EXPECT_EQ(2, parameter.GetRefCount());
}

TEST(TransitionManagerTest, ActiveWhileItsSequenceIsOnTop)
{
    kxtest::NavigationFixture f;
    kxtest::RecordingStatePtr a = f.AddState(L"T::A", L"SeqA", L"T::A");
    kxtest::RecordingStatePtr b = f.AddState(L"T::B", L"SeqB", L"T::B");
    EXPECT_FALSE(a->IsActive());
    // Puts SeqA on top through a. Clearing a's own flag afterwards leaves IsActive true, because
    // the answer comes from the sequence on top and not from IsActivated.
    ASSERT_TRUE(f.Sequences().DoTransition(L"SeqA", L"T::A", IStateParameterPtr()));
    a->Deactivate();
    EXPECT_TRUE(a->IsActive()) << "the flag plays no part";
    ASSERT_TRUE(f.Sequences().DoTransition(L"SeqB", L"T::B", IStateParameterPtr()));
    // The reverse case: a has its flag set again while SeqB is on top, and still does not count as
    // active.
    a->Activate(true, IStateParameterPtr());
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
}

} // namespace
