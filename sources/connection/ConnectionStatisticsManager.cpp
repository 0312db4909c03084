#include "connection/ConnectionStatisticsManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/DaySplit.h"

#include <cwchar>

namespace Connection {

ConnectionStatisticsManagerPtr* ConnectionStatisticsManager::s_pInstance = nullptr;

namespace {

ConnectionStatisticPtr MakePart(const ConnectionStatistic& source, const Toolkit::DayPart& part)
{
    return ConnectionStatisticPtr(new ConnectionStatistic(
        source.GetDeviceId(), source.GetDeviceName(), source.GetImsi(), source.GetProfileName(),
        source.IsUserProfile(), source.GetNetworkType(), source.IsRoaming(), part.durationMs, part.bytesIn,
        part.bytesOut, source.GetMaxSpeedIn(), source.GetMaxSpeedOut(), part.start, 0, 0));
}

} // namespace

void ConnectionStatisticsManager::SplitStatistics(const ConnectionStatistic& statistic,
                                                  ConnectionStatisticList& parts)
{
    parts.clear();
    Toolkit::DayPart first, second;
    if (!Toolkit::SplitAtMidnight(statistic.GetStartDateTime(), statistic.GetDuration(), statistic.GetBytesIn(),
                                  statistic.GetBytesOut(), first, second))
        return;
    parts.push_back(MakePart(statistic, first));
    parts.push_back(MakePart(statistic, second));
}

uint32_t ConnectionStatisticsManager::StoreStatistic(const ConnectionStatistic& statistic)
{
    ConnectionStatisticsManagerPtr manager = Toolkit::Instance<ConnectionStatisticsManager>();
    if (!manager) {
        KX_LOG_ERROR("No statistics store : statistic of profile " << statistic.GetProfileName() << " lost");
        return c_uStoreFailed;
    }
    const uint32_t result = manager->RegisterStatistic(statistic);
    if (result != c_uStoreSuccess) {
        TString<wchar_t> start;
        statistic.GetStartDateTime().GetIsoString(start);
        wchar_t code[16];
        swprintf(code, 16, L"0x%08X", result);
        KX_LOG_ERROR("Unable to store the statistic of " << start << " (device " << statistic.GetDeviceId()
                                                         << ") : " << code);
    }
    return result;
}

} // namespace Connection
