#include "voravezivazo/NetworkStatistic.h"

namespace VoravEzivazo {

StatisticsSummary::StatisticsSummary()
    : m_duration(0), m_receivedBytes(0), m_emittedBytes(0), m_receptionSpeed(0), m_emittionSpeed(0),
      m_receptionSpeedMax(0), m_emittionSpeedMax(0)
{
}

StatisticsSummary::StatisticsSummary(const NetworkStatistic& statistic)
    : m_duration(statistic.GetDuration()), m_receivedBytes(statistic.GetReceivedBytes()),
      m_emittedBytes(statistic.GetEmittedBytes()), m_receptionSpeed(statistic.GetReceptionSpeed()),
      m_emittionSpeed(statistic.GetEmittionSpeed()), m_receptionSpeedMax(statistic.GetReceptionSpeedMax()),
      m_emittionSpeedMax(statistic.GetEmittionSpeedMax())
{
}

} // namespace VoravEzivazo
