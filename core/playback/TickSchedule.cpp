#include "core/playback/TickSchedule.h"

void CTickSchedule::Start(CTime tStart)
{
    m_tStart = tStart;
    m_tNextDue = tStart + m_period;
    m_lastLateness = {};
    m_nDelivered = 0;
    m_bStarted = true;
}

bool CTickSchedule::TakeTick(CTime tNow)
{
    if (!m_bStarted || tNow < m_tNextDue)
        return false;
    m_lastLateness = tNow - m_tNextDue;
    // From the due time, not from now: lateness does not push the later ticks back.
    m_tNextDue += m_period;
    ++m_nDelivered;
    return true;
}

CTickSchedule::CDuration CTickSchedule::WaitBefore(CTime tNow) const
{
    return tNow < m_tNextDue ? m_tNextDue - tNow : CDuration::zero();
}

int64_t CTickSchedule::TicksDueBy(CTime tNow) const
{
    if (!m_bStarted || tNow < m_tStart)
        return 0;
    return (tNow - m_tStart) / m_period;
}
