#include <gtest/gtest.h>

#include <random>

#include "core/playback/TickSchedule.h"

namespace {

using namespace std::chrono_literals;
using CTime = CTickSchedule::CTime;

class TickSchedule : public ::testing::Test {
protected:
    void SetUp() override { m_schedule.Start(m_tStart); }
    CTime At(std::chrono::milliseconds offset) const { return m_tStart + offset; }

    CTime m_tStart = CTime{} + 1000s;
    CTickSchedule m_schedule{100ms};
};

TEST_F(TickSchedule, OneTickPerDueTimeNeverEarly)
{
    EXPECT_FALSE(m_schedule.TakeTick(At(99ms)));
    EXPECT_EQ(m_schedule.WaitBefore(At(99ms)), 1ms);
    EXPECT_TRUE(m_schedule.TakeTick(At(100ms)));
    // The same period does not tick twice.
    EXPECT_FALSE(m_schedule.TakeTick(At(100ms)));
    EXPECT_FALSE(m_schedule.TakeTick(At(199ms)));
    EXPECT_EQ(m_schedule.GetTicksDelivered(), 1);
}

TEST_F(TickSchedule, LatenessDoesNotPushLaterTicksBack)
{
    EXPECT_TRUE(m_schedule.TakeTick(At(130ms)));
    EXPECT_EQ(m_schedule.GetLastLateness(), 30ms);
    EXPECT_EQ(m_schedule.GetNextDue(), At(200ms));
    EXPECT_EQ(m_schedule.WaitBefore(At(130ms)), 70ms);
}

TEST_F(TickSchedule, AHeldUpClockCatchesUpAtOnce)
{
    // Blocked until 450 ms: the ticks of 100 to 400 are owed, and come without waiting.
    int nTicks = 0;
    while (m_schedule.TakeTick(At(450ms))) {
        ++nTicks;
        EXPECT_EQ(m_schedule.WaitBefore(At(450ms)), nTicks < 4 ? 0ms : 50ms);
    }
    EXPECT_EQ(nTicks, 4);
    EXPECT_EQ(m_schedule.GetTicksDelivered(), m_schedule.TicksDueBy(At(450ms)));
    EXPECT_EQ(m_schedule.GetLastLateness(), 50ms);
    EXPECT_EQ(m_schedule.GetNextDue(), At(500ms));
}

TEST_F(TickSchedule, AMinuteOfLateTimersIsSixHundredTicks)
{
    // A timer that fires whole milliseconds late, up to 40 ms, as a busy loop would.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> late(0, 40);
    // Looked at 60 s and 40 ms in, when even the last tick has come.
    const CTime tEnd = At(60040ms);
    CTime tNow = m_tStart;
    for (;;) {
        tNow += std::chrono::ceil<std::chrono::milliseconds>(m_schedule.WaitBefore(tNow)) +
                std::chrono::milliseconds(late(random));
        if (tNow > tEnd)
            break;
        m_schedule.TakeTick(tNow);
    }
    EXPECT_EQ(m_schedule.GetTicksDelivered(), 600);
    EXPECT_EQ(m_schedule.TicksDueBy(tEnd), 600);
}

TEST_F(TickSchedule, StoppedOrRestarted)
{
    m_schedule.TakeTick(At(100ms));
    m_schedule.Stop();
    EXPECT_FALSE(m_schedule.TakeTick(At(300ms)));
    m_schedule.Start(At(1000ms));
    EXPECT_EQ(m_schedule.GetTicksDelivered(), 0);
    EXPECT_EQ(m_schedule.GetNextDue(), At(1100ms));
    EXPECT_EQ(m_schedule.TicksDueBy(At(1250ms)), 2);
}

} // namespace
