#include "connection/ConnectionStatisticsManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <cwchar>

namespace Connection {

ConnectionStatisticsManagerPtr* ConnectionStatisticsManager::s_pInstance = nullptr;

namespace {

const unsigned long long c_uSecondsPerDay = 86400;

ConnectionStatisticPtr MakePart(const ConnectionStatistic& source, const Toolkit::DateTime& start,
                                unsigned long long duration, unsigned long long bytesIn, unsigned long long bytesOut,
                                unsigned long long maxSpeedIn, unsigned long long maxSpeedOut)
{
    return ConnectionStatisticPtr(new ConnectionStatistic(
        source.GetDeviceId(), source.GetDeviceName(), source.GetImsi(), source.GetProfileName(),
        source.IsUserProfile(), source.GetNetworkType(), source.IsRoaming(), duration, bytesIn, bytesOut, maxSpeedIn,
        maxSpeedOut, start, 0, 0));
}

} // namespace

void ConnectionStatisticsManager::SplitStatistics(const ConnectionStatistic& statistic,
                                                  ConnectionStatisticList& parts)
{
    parts.clear();
    const unsigned long long seconds = statistic.GetDuration() / 1000;
    const Toolkit::DateTime start = statistic.GetStartDateTime();
    const unsigned long long sinceMidnight = start.GetTotalSeconds();
    if (sinceMidnight + seconds <= c_uSecondsPerDay)
        return;
    const unsigned long long firstSeconds = c_uSecondsPerDay - sinceMidnight;
    if (firstSeconds > seconds)
        return;

    const double ratio = static_cast<double>(firstSeconds) / static_cast<double>(seconds);
    const unsigned long long bytesIn = statistic.GetBytesIn();
    const unsigned long long bytesOut = statistic.GetBytesOut();
    const unsigned long long maxSpeedIn = statistic.GetMaxSpeedIn();
    const unsigned long long maxSpeedOut = statistic.GetMaxSpeedOut();
    const unsigned long long firstIn = static_cast<unsigned long long>(static_cast<double>(bytesIn) * ratio);
    const unsigned long long firstOut = static_cast<unsigned long long>(static_cast<double>(bytesOut) * ratio);

    parts.push_back(MakePart(statistic, start, firstSeconds * 1000, firstIn, firstOut, maxSpeedIn, maxSpeedOut));

    Toolkit::DateTime nextDay =
        Toolkit::DateTime::CreateNormalizedDateTime(start.GetYear(), start.GetMonth(), start.GetDay());
    nextDay.Add(0u, 0u, 0u, 1u);
    parts.push_back(MakePart(statistic, nextDay, (seconds - firstSeconds) * 1000, bytesIn - firstIn,
                             bytesOut - firstOut, maxSpeedIn, maxSpeedOut));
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
