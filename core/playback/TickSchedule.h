#pragma once

// The due times of a clock that must not drift: each tick is due one period
// after the one before it, whenever that one was delivered. A tick is
// delivered once for its due time, never early; a clock that was held up
// delivers the ticks it owes one after another without waiting.

#include <chrono>
#include <cstdint>

class CTickSchedule {
public:
    using CClock = std::chrono::steady_clock;
    using CTime = CClock::time_point;
    using CDuration = CClock::duration;

    explicit CTickSchedule(CDuration period) : m_period(period) {}

    CDuration GetPeriod() const { return m_period; }
    // The first tick is due one period after tStart.
    void Start(CTime tStart);
    bool IsStarted() const { return m_bStarted; }
    void Stop() { m_bStarted = false; }

    // At tNow: true when a tick is due and is delivered now (the next one
    // becomes due a period after it); false when the next is not yet due.
    bool TakeTick(CTime tNow);
    // How long to wait from tNow for the next tick; zero when it is due already.
    CDuration WaitBefore(CTime tNow) const;
    CTime GetNextDue() const { return m_tNextDue; }
    // How late the tick delivered last was, against its due time.
    CDuration GetLastLateness() const { return m_lastLateness; }

    // Ticks delivered since the start, and ticks whose due time has come by tNow.
    int64_t GetTicksDelivered() const { return m_nDelivered; }
    int64_t TicksDueBy(CTime tNow) const;

private:
    CDuration m_period;
    CTime m_tStart{};
    CTime m_tNextDue{};
    CDuration m_lastLateness{};
    int64_t m_nDelivered = 0;
    bool m_bStarted = false;
};
