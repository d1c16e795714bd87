#pragma once

// The animation clock: a tick every period, on the user-interface thread,
// that keeps to its due times (see CTickSchedule). A precise single-shot
// timer is set afresh for each due time; the time source can be replaced
// so that tests need not wait.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

#include "core/playback/TickSchedule.h"

class CAniClock : public QObject {
    Q_OBJECT
public:
    using CTimeSource = std::function<CTickSchedule::CTime()>;

    explicit CAniClock(std::chrono::milliseconds period, QObject* pParent = nullptr);
    ~CAniClock() override;

    void SetTimeSource(CTimeSource timeSource) { m_timeSource = std::move(timeSource); }
    void Start();
    void Stop();
    bool IsActive() const { return m_schedule.IsStarted(); }
    int GetInterval() const;
    const CTickSchedule& GetSchedule() const { return m_schedule; }
    // The timer's delay for the next tick, in milliseconds, as last set.
    int GetTimerDelay() const { return m_timer.interval(); }
    const QTimer& GetTimer() const { return m_timer; }

    // What the timer runs: delivers the tick that is due, if any, then sets
    // the timer for the next one.
    void OnTimer();

signals:
    // One per due time; lateness is how long after its due time it came.
    void Ticked(std::chrono::nanoseconds lateness);

private:
    void ArmTimer();

    CTickSchedule m_schedule;
    QTimer m_timer;
    CTimeSource m_timeSource;
};
