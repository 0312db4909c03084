// The navigation table: events filed by the sequence of their "Events"
// element and their own state, in load order, only vocabulary ids kept.
#include "UI/toolkit/navigation/EventManager.h"
#include "uitoolkit/DescriptorFixture.h"

namespace {

using namespace UIKit;

// Flattens a list to its ids so that one comparison checks content, order and length together. A
// null list gives an empty vector, so this helper can't tell "no list" from "an empty list"; the
// tests check the pointer itself where that matters.
std::vector<int> Ids(const Toolkit::smart_ptr<EventManager::EventDescriptors>& list)
{
    std::vector<int> ids;
    if (list)
        for (const EventDescriptorPtr& e : *list)
            ids.push_back(e->m_id);
    return ids;
}

TEST(EventManagerTest, FilesEventsBySequenceAndStateInLoadOrder)
{
    // Three "Events" groups in one document. The first holds five events, of which two have an id
    // that resolves: ID_SETTINGS, read back below as 8004, and PIdIConnect, read back as 3.
    kxtest::Xml first("<D>"
                      "<Events sequence=\"*\">"
                      "<Event state=\"*\" id=\"ID_SETTINGS\" sequence=\"Settings\" transition=\"T1\"/>"
                      "<Event state=\"*\" id=\"8004\" sequence=\"Settings\" transition=\"Digits\"/>"
                      "<Event state=\"*\" id=\"ID_NO_SUCH_NAME\" sequence=\"S\" transition=\"Unknown\"/>"
                      "<Event state=\"*\" sequence=\"S\" transition=\"NoId\"/>"
                      "<Event state=\"*\" id=\"PIdIConnect\" sequence=\"Main\" transition=\"T2\"/>"
                      "</Events>"
                      "<Events sequence=\"Main\">"
                      "<Event id=\"ID_OK\" sequence=\"Other\" transition=\"NoState\"/>"
                      "<Event state=\"A\" id=\"ID_OK\" sequence=\"X\" transition=\"First\"/>"
                      "<Event state=\"A\" id=\"ID_OK\" sequence=\"Y\" transition=\"Second\"/>"
                      "</Events>"
                      "<Events><Event state=\"A\" id=\"ID_BACK\" sequence=\"Z\" transition=\"NoSequence\"/></Events>"
                      "</D>");
    kxtest::Xml second("<Events sequence=\"*\">"
                       "<Event state=\"*\" id=\"ID_SETTINGS\" sequence=\"Settings\" transition=\"T3\"/>"
                       "</Events>");
    EventManager manager;
    EXPECT_FALSE(manager.Get(L"*", L"*")) << "nothing before loading";

    std::vector<Toolkit::smart_ptr<XMLNode>> groups;
    // Load is given one "Events" element at a time, so the groups are collected first. The count
    // guards the lookups below, which need all three to be filed.
    first.Loader().GetNodes(groups, "Events");
    ASSERT_EQ(3u, groups.size());
    for (const auto& g : groups)
        manager.Load(g);
    // Here the root is itself the "Events" element, so it goes to Load directly. Its key is again
    // "*" and "*", which makes its event the third in that list.
    manager.Load(second.Root());

    // Numbers written in digits and unknown names are no vocabulary ids.
    EXPECT_EQ((std::vector<int>{8004, 3, 8004}), Ids(manager.Get(L"*", L"*")));
    EXPECT_EQ(L"T3", manager.Get(L"*", L"*")->back()->m_transition) << "a later description adds to the same list";
    EXPECT_EQ(L"T1", manager.Get(L"*", L"*", 8004)->m_transition) << "the first of two with one id";
    // 8020 is loaded, but under "Main"; a lookup by id stays within the list of its own two keys.
    EXPECT_FALSE(manager.Get(L"*", L"*", 8020));

    EXPECT_EQ(L"NoState", manager.Get(L"Main", L"", 8020)->m_transition) << "no state: the empty one";
    // Two entries, not three: the event without a state is filed apart from those of state "A".
    EXPECT_EQ((std::vector<int>{8020, 8020}), Ids(manager.Get(L"Main", L"A")));
    EXPECT_EQ(L"First", manager.Get(L"Main", L"A", 8020)->m_transition);
    EXPECT_FALSE(manager.Get(L"Main", L"a")) << "keys compare exactly";
    // "*" is a key like the others here: the filled "*", "*" list doesn't stand in for a pair that
    // has none.
    EXPECT_FALSE(manager.Get(L"main", L"A"));
    EXPECT_EQ(L"NoSequence", manager.Get(L"", L"A", 8017)->m_transition) << "no sequence: the empty one";
    EXPECT_FALSE(manager.Get(L"Nowhere", L"A", 8020));
}

TEST(EventManagerTest, ListsOutliveTheManager)
{
    kxtest::Xml xml("<Events sequence=\"S\"><Event state=\"A\" id=\"ID_OK\" sequence=\"T\" transition=\"X\"/></Events>");
    // Declared outside the block so that it is still held once the manager is destroyed. The list
    // and the descriptors in it must stay valid through this pointer alone.
    Toolkit::smart_ptr<EventManager::EventDescriptors> list;
    {
        EventManager manager;
        manager.Load(xml.Root());
        list = manager.Get(L"S", L"A");
    }
    ASSERT_TRUE(list);
    ASSERT_EQ(1u, list->size());
    EXPECT_EQ(L"X", list->front()->m_transition);
}

} // namespace
