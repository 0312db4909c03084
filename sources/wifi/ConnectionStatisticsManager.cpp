/*
 * Cuts a statistic at midnight into day parts and hands finished statistics to the store. The two
 * are separate steps: StoreStatistic passes on the statistic it is given and does not call
 * SplitStatistics.
 */
#include "wifi/ConnectionStatisticsManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/DaySplit.h"

#include <cwchar>

namespace Wifi {

ConnectionStatisticsManagerPtr* ConnectionStatisticsManager::s_pInstance = nullptr;

namespace {

// The part supplies its own start, duration and bytes. Both highest speeds are copied from the
// whole connection, so each day's piece may carry a maximum reached on the other day.
ConnectionStatisticPtr MakePiece(const ConnectionStatistic& source, const Toolkit::DayPart& part)
{
    return ConnectionStatisticPtr(new ConnectionStatistic(source.GetSSID(), source.GetMacAddress(), part.durationMs,
                                                          part.bytesIn, part.bytesOut, source.GetSpeedInMax(),
                                                          source.GetSpeedOutMax(), part.start));
}

} // namespace

// The getters lock one at a time, so a record still being updated could give a duration and byte
// counts from different moments.
void ConnectionStatisticsManager::SplitStatistics(const ConnectionStatistic& statistic,
                                                  ConnectionStatisticList& pieces)
{
    pieces.clear();
    Toolkit::DayPart first, second;
    if (!Toolkit::SplitAtMidnight(statistic.GetDate(), statistic.GetDuration(), statistic.GetBytesIn(),
                                  statistic.GetBytesOut(), first, second))
        return;
    // The earlier day comes first.
    pieces.push_back(MakePiece(statistic, first));
    pieces.push_back(MakePiece(statistic, second));
}

uint32_t ConnectionStatisticsManager::StoreStatistic(const ConnectionStatistic& statistic)
{
    // This local pointer holds the store for the whole call.
    ConnectionStatisticsManagerPtr manager = Toolkit::Instance<ConnectionStatisticsManager>();
    if (!manager) {
        KX_LOG_ERROR("No Wi-Fi statistics store : statistic of " << statistic.GetSSID() << " lost");
        return c_uFailed;
    }
    const uint32_t result = manager->RegisterStatistic(statistic);
    if (result != c_uSuccess) {
        TString<wchar_t> begin;
        statistic.GetDate().GetIsoString(begin);
        // The text needs 11 characters with its terminator: c_uCannotOpen becomes 0x01000001.
        wchar_t code[16];
        swprintf(code, 16, L"0x%08X", result);
        KX_LOG_ERROR("Unable to store the Wi-Fi statistic of " << begin << " (" << statistic.GetSSID()
                                                                << ") : " << code);
    }
    return result;
}

} // namespace Wifi
