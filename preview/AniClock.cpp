#include "preview/AniClock.h"

CAniClock::CAniClock(std::chrono::milliseconds period, QObject* pParent)
    : QObject(pParent), m_schedule(period),
      m_timeSource([] { return CTickSchedule::CClock::now(); })
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CAniClock::OnTimer);
}

CAniClock::~CAniClock() = default;

int CAniClock::GetInterval() const
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_schedule.GetPeriod()).count());
}

void CAniClock::Start()
{
    m_schedule.Start(m_timeSource());
    ArmTimer();
}

void CAniClock::Stop()
{
    m_schedule.Stop();
    m_timer.stop();
}

void CAniClock::OnTimer()
{
    if (!m_schedule.IsStarted())
        return;
    if (m_schedule.TakeTick(m_timeSource())) {
        emit Ticked(m_schedule.GetLastLateness());
        // A tick may have stopped the clock.
        if (!m_schedule.IsStarted())
            return;
    }
    ArmTimer();
}

void CAniClock::ArmTimer()
{
    // Rounded up: a timer that fires before the due time would only have to be set again.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_schedule.WaitBefore(m_timeSource()));
    m_timer.start(wait);
}
