// The defaults of data sources and delegates, and the data-adapter events
// as a dispatcher copies them.
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace UIKit;

// Checks the list classes' data side without a window: how the base data source keeps its
// selection, what a delegate answers when nothing is overridden, and whether adapter events
// survive cloning. The selection is an ordered list without duplicates, and this has to hold under
// concurrent use too. Cloning matters because wxWidgets queues a copy of a posted event, so a
// field missed by Clone would never reach the handler.
TEST(DataSourceTest, SelectedRowsKeepTheirOrderWithoutDuplicates)
{
    ListCtrlDataSource source(L"");
    EXPECT_TRUE(source.GetRowTemplate().IsNull()) << "an empty name gives no row template";
    EXPECT_EQ(0u, source.getRowCount());
    EXPECT_FALSE(source.VirtualDataSource());
    // Row 12 counts as valid although there are no rows: the base class does not check the index
    // against its row count.
    EXPECT_TRUE(source.isValidAt(12));

    // Selecting 4, 1, 4 gives {4, 1}: the repeated 4 is neither added again nor moved to the end.
    source.doSelectedIndex(4);
    source.doSelectedIndex(1);
    source.doSelectedIndex(4);
    EXPECT_EQ((std::vector<unsigned int>{4, 1}), source.GetSelectedRows());
    source.doDeselectedIndex(7);
    EXPECT_EQ(2u, source.getSelectedRowCount()) << "a row that is not selected changes nothing";
    source.doDeselectedIndex(4);
    EXPECT_EQ((std::vector<unsigned int>{1}), source.GetSelectedRows());
    source.doDeselectedAll();
    EXPECT_EQ(0u, source.getSelectedRowCount());
}

TEST(DataSourceTest, SelectionFromSeveralThreads)
{
    ListCtrlDataSource source(L"");
    std::vector<std::thread> threads;
    // Threads 0 and 2 deselect the even rows, 1 and 3 the odd ones. Which rows stay selected
    // depends on the interleaving, so the result can only be checked for duplicates. The thread
    // number is captured by value because the loop goes on changing it.
    for (unsigned int t = 0; t < 4; ++t)
        threads.emplace_back([&source, t] {
            for (unsigned int row = 0; row < 200; ++row) {
                source.doSelectedIndex(row);
                if (row % 2 == t % 2)
                    source.doDeselectedIndex(row);
            }
        });
    for (std::thread& t : threads)
        t.join();
    // Every row was selected at least once; none is listed twice.
    std::vector<unsigned int> rows = source.GetSelectedRows();
    // adjacent_find compares neighbours only, so equal rows must first be brought together.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows.end(), std::adjacent_find(rows.begin(), rows.end()));
}

TEST(DataSourceTest, DelegateDefaults)
{
    ListCtrlDelegate delegate;
    // Starting values other than zero show that a delegate which declines leaves the caller's
    // variables alone.
    unsigned int row = 5, from = 3;
    bool ascending = false;
    EXPECT_TRUE(delegate.shouldRefresh());
    EXPECT_FALSE(delegate.shouldSelectIndex(row));
    EXPECT_FALSE(delegate.shouldSortAtIndex(from, ascending));
    EXPECT_EQ(5u, row);
    EXPECT_EQ(3u, from);
    EXPECT_FALSE(ascending);

    EXPECT_FALSE(delegate.shouldDoMultiSelection());
    delegate.beginMultiSelection();
    EXPECT_TRUE(delegate.shouldDoMultiSelection());
    delegate.applyMultiSelection();
    EXPECT_FALSE(delegate.shouldDoMultiSelection());
    // Begun afresh, because cancelling has to end the mode by itself just as applying did.
    delegate.beginMultiSelection();
    delegate.cancelMultiSelection();
    EXPECT_FALSE(delegate.shouldDoMultiSelection());

    EXPECT_TRUE(delegate.IsOkButtonShown());
    EXPECT_EQ(0, delegate.GetReturnAnimation());
    EXPECT_TRUE(delegate.GetReturnScreenName().empty());
}

TEST(DataSourceTest, EventsCopyThemselvesWhole)
{
    DataAdapterDataEvent data(DataAdapterEvent::EVT_DATA_UPDATE, 17);
    // Clone returns a new object that the caller owns. The cast below fails if the copy is merely
    // of a base class.
    std::unique_ptr<wxEvent> copy(data.Clone());
    DataAdapterDataEvent* dataCopy = dynamic_cast<DataAdapterDataEvent*>(copy.get());
    ASSERT_TRUE(dataCopy);
    EXPECT_EQ(DataAdapterEvent::EVT_DATA_UPDATE, dataCopy->GetEventType());
    EXPECT_EQ(17u, dataCopy->GetRow());
    EXPECT_EQ(0, dataCopy->GetId());

    // Three different numbers, so that swapped fields would show in the copy.
    DataAdapterProgressEvent progress(DataAdapterEvent::EVT_WORKING_PROGRESS, 1, 2, 3);
    std::unique_ptr<wxEvent> progressCopy(progress.Clone());
    DataAdapterProgressEvent* p = dynamic_cast<DataAdapterProgressEvent*>(progressCopy.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(1u, p->GetFirst());
    EXPECT_EQ(2u, p->GetSecond());
    EXPECT_EQ(3u, p->GetThird());
    // No error was passed in, and -1 is what the event then reports.
    EXPECT_EQ(-1, p->GetError());

    DataAdapterStatusEvent status(DataAdapterEvent::EVT_STATUS_CHANGED);
    std::unique_ptr<wxEvent> statusCopy(status.Clone());
    EXPECT_EQ(DataAdapterEvent::EVT_STATUS_CHANGED, statusCopy->GetEventType());
    EXPECT_TRUE(dynamic_cast<DataAdapterStatusEvent*>(statusCopy.get()));

    // Twelve distinct types.
    const std::vector<wxEventType> types = {
        DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_BEGIN, DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_END,
        DataAdapterEvent::EVT_WORKING_PROGRESS_BEGIN,      DataAdapterEvent::EVT_WORKING_PROGRESS_END,
        DataAdapterEvent::EVT_WORKING_PROGRESS,            DataAdapterEvent::EVT_WORKING_PROGRESS_SPINNING,
        DataAdapterEvent::EVT_WORKING_PROGRESS_ERROR,      DataAdapterEvent::EVT_DATA_ADD,
        DataAdapterEvent::EVT_DATA_REMOVE,                 DataAdapterEvent::EVT_DATA_UPDATE,
        DataAdapterEvent::EVT_STATUS_CHANGED,              DataAdapterEvent::EVT_CONTROLER_CHANGED};
    // Each type being one above the one before proves all twelve distinct. It also ties this list
    // to the order in which they are allocated: a type allocated between two of them breaks the
    // chain.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i - 1] + 1, types[i]) << "allocated in order at load";
}

} // namespace
