// Records of the user's statistics file in a program's user folder,
// written through the program's own store before the program starts.
#pragma once

#include "connection/ConnectionStatistic.h"
#include "connection/SQLStatisticsAdapter.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <gtest/gtest.h>

#include <string>

namespace kxtest {

// One mobile connection that started at `start`.
inline void StoreConnection(const std::string& userFolder, const Toolkit::DateTime& start,
                            unsigned long long durationMs, unsigned long long in, unsigned long long out)
{
    ASSERT_EQ(0, RunCommand({"mkdir", "-p", "-m", "0700", userFolder}));
    auto* paths = new Toolkit::PathManager;
    paths->m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(userFolder);
    SingletonScope<Toolkit::PathManager> scope(paths);
    Connection::SQLStatisticsAdapter store;
    Connection::ConnectionStatistic statistic(1, L"Modem", 262011234567890ull, L"Internet", false,
                                              Devices::NetworkTypeWcdma, false, durationMs, in, out, 0, 0, start,
                                              durationMs, durationMs);
    ASSERT_EQ(0u, store.RegisterStatistic(statistic));
}

} // namespace kxtest
