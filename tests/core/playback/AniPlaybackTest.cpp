/*
 * Drives chart playback by hand, with no timer and no window: a test calls Tick itself, then reads
 * back the step, remaining wait, position and play state. The fixture keeps document, recording
 * view and playback together, so a test can change the chart under a running playback. Repaints
 * and step numbers reach the view as separate calls, which tells the operations apart: StepBy
 * announces a step number, while GoToStep only repaints. SetChart has to come before
 * SetPlayState(1), because an empty chart refuses to play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/VornakDoc.h"
#include "core/playback/AniPlayback.h"

namespace {

// Written as {wait, x, y} in the tests. The types bound a case: a wait is 0 to 255, a move -128 to
// 127 along either axis.
struct CStepValues {
    uint8_t m_nWait;
    int8_t m_nMoveX;
    int8_t m_nMoveY;
};

// Records what the playback asks of its window.
class CRecordingView : public IAniPlaybackView {
public:
    void RepaintAll() override { ++m_nRepaints; }
    void ShowStepNumber(int nStep) override { m_shown.push_back(nStep); }
    int m_nRepaints = 0;
    std::vector<int> m_shown;
};

// A 200 x 100 screen over a chart whose steps each show a stock of their own.
class Playback : public ::testing::Test {
protected:
    void SetUp() override { m_play.SetClientSize(200, 100); }

    // Replaces the whole chart without touching the playback, so its step, remaining wait and play
    // state carry over to the new steps. The test of an emptied chart relies on this.
    void SetChart(const std::vector<CStepValues>& steps)
    {
        while (m_doc.GetChartCount() > 0)
            m_doc.DeleteChartStep(0);
        for (const CStepValues& values : steps) {
            m_doc.InsertStock(-1, std::make_unique<CStock>());
            auto pStep = std::make_unique<CChartStep>();
            // Index -1 appends, so the stock just inserted is the one at count - 1.
            pStep->SetStock(m_doc.GetStock(m_doc.GetStockCount() - 1));
            pStep->SetWait(values.m_nWait);
            pStep->SetMove(values.m_nMoveX, values.m_nMoveY);
            m_doc.InsertChartStep(-1, std::move(pStep));
        }
    }
    // Ticks until the current step changes; the number of ticks it took.
    int TicksShown()
    {
        int nStep = m_play.GetStep();
        // The bound ends the loop when the step number cannot change. With a single step, going on
        // from step 0 arrives at step 0 again, and the result is -1.
        for (int n = 1; n < 1000; ++n) {
            m_play.Tick();
            if (m_play.GetStep() != nStep)
                return n;
        }
        return -1;
    }
    // Stopping takes four calls. StepBy(0) stays on step 0 and is needed to announce its number,
    // since GoToStep only repaints.
    void Stop()
    {
        m_play.SetPlayState(0);
        m_play.GoToStep(0);
        m_play.StepBy(0);
        m_play.CenterPosition();
    }

    // Document and view are declared before m_play, which is built from their addresses; members
    // are destroyed in reverse order, so m_play goes first.
    CVornakDoc m_doc;
    CRecordingView m_view;
    CAniPlayback m_play{&m_doc, &m_view};
};

TEST_F(Playback, StartsStoppedAtStepZeroOnGray)
{
    EXPECT_EQ(m_play.GetPlayState(), EPlayState::Stopped);
    EXPECT_EQ(m_play.GetStep(), 0);
    EXPECT_EQ(m_play.GetRemainingWait(), 0);
    EXPECT_EQ(m_play.GetBackground(), 1);
    CBackgroundColour clr = m_play.GetBackgroundColour();
    EXPECT_EQ((std::vector<int>{clr.m_nRed, clr.m_nGreen, clr.m_nBlue}),
              (std::vector<int>{192, 192, 192}));
}

TEST_F(Playback, EmptyChartNeitherPlaysNorStepsNorRepaints)
{
    m_play.SetPlayState(1);
    EXPECT_EQ(m_play.GetPlayState(), EPlayState::Stopped);
    // Storing a position does not repaint, so the count below stays 0.
    m_play.SetPosition(10, 20);
    for (int nDirection : {+1, -1, 0})
        m_play.StepBy(nDirection);
    m_play.GoToStep(3);
    m_play.Tick();
    EXPECT_EQ(m_view.m_nRepaints, 0);
    EXPECT_TRUE(m_view.m_shown.empty());
    EXPECT_EQ(m_play.GetStep(), 0);
    EXPECT_EQ(m_play.GetX(), 10);
    EXPECT_EQ(m_play.TakeStepToPaint(), nullptr);
    // Stop on an empty chart only centres.
    Stop();
    EXPECT_EQ(m_play.GetX(), 100);
    EXPECT_EQ(m_play.GetY(), 50);
    EXPECT_TRUE(m_view.m_shown.empty());
}

TEST_F(Playback, PlayStateRequestsFromEachState)
{
    // There must be at least one step: on an empty chart, request 1 would leave the state Stopped.
    SetChart({{1, 0, 0}});
    struct {
        int nFrom;
        int nRequest;
        EPlayState expected;
    } const cases[] = {
        {0, 0, EPlayState::Stopped}, {0, 1, EPlayState::Playing}, {0, 2, EPlayState::Stopped},
        {1, 0, EPlayState::Stopped}, {1, 1, EPlayState::Playing}, {1, 2, EPlayState::Paused},
        {2, 0, EPlayState::Stopped}, {2, 1, EPlayState::Playing}, {2, 2, EPlayState::Paused},
    };
    for (const auto& c : cases) {
        m_play.SetPlayState(0);
        // Paused can only be reached through Playing, so a case starting from 2 makes both calls.
        // Request 2 while Stopped is ignored.
        if (c.nFrom >= 1)
            m_play.SetPlayState(1);
        if (c.nFrom == 2)
            m_play.SetPlayState(2);
        m_play.SetPlayState(c.nRequest);
        EXPECT_EQ(m_play.GetPlayState(), c.expected) << c.nFrom << " asked " << c.nRequest;
    }
    EXPECT_EQ(m_view.m_nRepaints, 0);
}

TEST_F(Playback, EachStepShowsForItsWaitAndWaitZeroForOneTick)
{
    SetChart({{5, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}});
    m_play.SetPlayState(1);
    // Right after opening nothing is left to wait: step 0 shows one tick, whatever its wait.
    EXPECT_EQ(TicksShown(), 1);
    EXPECT_EQ(TicksShown(), 1); // wait 0
    EXPECT_EQ(TicksShown(), 1); // wait 1
    EXPECT_EQ(TicksShown(), 3); // wait 3
    EXPECT_EQ(TicksShown(), 2);
    // Arrived at step 0 by stepping, its own wait holds.
    EXPECT_EQ(m_play.GetStep(), 0);
    EXPECT_EQ(TicksShown(), 5);
    // Six changes of step give six numbers. The step 0 shown at the start was not announced; the 0
    // in this list comes from wrapping after step 4.
    EXPECT_EQ(m_view.m_shown, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(Playback, OnlyPlayingActsOnATick)
{
    SetChart({{2, 1, 0}, {2, 1, 0}});
    m_play.Tick();
    EXPECT_EQ(m_play.GetStep(), 0);
    m_play.SetPlayState(1);
    m_play.Tick();
    ASSERT_EQ(m_play.GetStep(), 1);
    // Step 1 began with a wait of 2. This tick leaves 1, which the ten paused ticks must not use
    // up.
    m_play.Tick();
    m_play.SetPlayState(2);
    for (int i = 0; i < 10; ++i)
        m_play.Tick();
    EXPECT_EQ(m_play.GetStep(), 1);
    EXPECT_EQ(m_play.GetRemainingWait(), 1);
    // Play after Pause goes on with the wait that was left.
    m_play.SetPlayState(1);
    m_play.Tick();
    EXPECT_EQ(m_play.GetStep(), 0);
}

TEST_F(Playback, StopThenPlayShowsStepZeroUntilTheLeftoverWaitRunsOut)
{
    SetChart({{4, 0, 0}, {6, 0, 0}});
    m_play.SetPlayState(1);
    m_play.Tick(); // to step 1, wait 6
    // These two ticks take the wait of step 1 from 6 to 4, so Stop comes before it has run out.
    m_play.Tick();
    m_play.Tick();
    Stop();
    EXPECT_EQ(m_play.GetStep(), 0);
    EXPECT_EQ(m_view.m_shown.back(), 0);
    m_play.SetPlayState(1);
    EXPECT_EQ(TicksShown(), 4);
}

// The overshoot is dropped, not carried over as a modulo would do. In the last case 100 + 127 =
// 227 gives column 0, and 50 - 128 = -78 gives row 99.
TEST_F(Playback, MovesWrapToTheFirstLineOfTheOtherSide)
{
    struct {
        int nX, nY;
        int8_t nMoveX, nMoveY;
        int nDirection;
        int nExpectedX, nExpectedY;
    } const cases[] = {
        {199, 50, 5, 0, +1, 0, 50},  // off the right: column 0, not 4
        {2, 50, 5, 0, -1, 199, 50},  // taken back off the left: the last column
        {2, 50, -5, 0, +1, 199, 50}, // moved off the left
        {100, 99, 0, 3, +1, 100, 0}, // off the bottom
        {100, 1, 0, 3, -1, 100, 99}, // off the top
        {199, 99, 1, 1, +1, 0, 0},   // off both
        {100, 50, 127, -128, +1, 0, 99},
    };
    for (const auto& c : cases) {
        SetChart({{1, c.nMoveX, c.nMoveY}});
        m_play.SetPosition(c.nX, c.nY);
        // A single step follows itself in both directions, so its own move is the one added or,
        // going back, subtracted.
        m_play.StepBy(c.nDirection);
        EXPECT_EQ(m_play.GetX(), c.nExpectedX) << c.nX << "," << c.nY;
        EXPECT_EQ(m_play.GetY(), c.nExpectedY) << c.nX << "," << c.nY;
    }
}

TEST_F(Playback, NextThenPrevTakesBackTheMoveOfTheStepArrivedAt)
{
    SetChart({{1, 3, -2}, {1, 10, 7}, {1, -4, 1}});
    m_play.GoToStep(1);
    m_play.SetPosition(100, 50);
    m_play.StepBy(+1); // arrives at 2: moves by (-4, 1)
    m_play.StepBy(-1); // arrives at 1: takes back (10, 7)
    EXPECT_EQ(m_play.GetStep(), 1);
    // Across: 100 - 4 = 96, then 96 - 10 = 86. Down: 50 + 1 = 51, then 51 - 7 = 44. Going back
    // does not undo the move just made, so the point does not return to (100, 50).
    EXPECT_EQ(m_play.GetX(), 100 - 4 - 10);
    EXPECT_EQ(m_play.GetY(), 50 + 1 - 7);
    // Back from step 0 is the last step.
    m_play.GoToStep(0);
    m_play.StepBy(-1);
    EXPECT_EQ(m_play.GetStep(), 2);
    EXPECT_EQ(m_play.GetRemainingWait(), 1);
}

TEST_F(Playback, GoToStepClampsAndNeitherMovesNorReloadsTheWait)
{
    // With ten steps the last is 9, where 999 is held. The wait of 7 and the moves of 5 are there
    // to show up below if GoToStep applied them.
    SetChart(std::vector<CStepValues>(10, {7, 5, 5}));
    m_play.SetPosition(30, 40);
    for (auto [nAsked, nExpected] : {std::pair{999, 9}, {-5, 0}, {4, 4}}) {
        m_play.GoToStep(nAsked);
        EXPECT_EQ(m_play.GetStep(), nExpected);
    }
    EXPECT_EQ(m_play.GetX(), 30);
    EXPECT_EQ(m_play.GetY(), 40);
    EXPECT_EQ(m_play.GetRemainingWait(), 0);
    EXPECT_EQ(m_view.m_nRepaints, 3);
    EXPECT_TRUE(m_view.m_shown.empty());
}

TEST_F(Playback, AShortenedChartFallsBackToStepZeroAtTheNextPaint)
{
    SetChart(std::vector<CStepValues>(6, {1, 0, 0}));
    m_play.GoToStep(5);
    const CChartStep* pFirst = m_doc.GetChartStep(0);
    while (m_doc.GetChartCount() > 2)
        m_doc.DeleteChartStep(2);
    // Deleting steps does not reach the playback: its step stays at 5 in a chart of 2 until a
    // paint asks for the step.
    EXPECT_EQ(m_play.GetStep(), 5);
    EXPECT_EQ(m_play.TakeStepToPaint(), pFirst);
    EXPECT_EQ(m_play.GetStep(), 0);
}

TEST_F(Playback, StepsFromBeyondAShortenedChartStayInIt)
{
    SetChart(std::vector<CStepValues>(6, {1, 0, 0}));
    m_play.GoToStep(5);
    m_doc.DeleteChartStep(5);
    m_doc.DeleteChartStep(4);
    m_doc.DeleteChartStep(3);
    // Before any paint: back arrives at the last step, forward at the first.
    m_play.StepBy(-1);
    // Three steps are left, so going back from 5 gives 2, not 4.
    EXPECT_EQ(m_play.GetStep(), 2);
    m_play.GoToStep(2);
    m_doc.DeleteChartStep(2);
    // The current step is now 2 in a chart of two, one past the end, and forward wraps to 0.
    m_play.StepBy(+1);
    EXPECT_EQ(m_play.GetStep(), 0);
}

TEST_F(Playback, PlayingOnAnEmptiedChartResumesAtOnceWhenStepsReturn)
{
    SetChart({{1, 0, 0}});
    m_play.SetPlayState(1);
    // The state stays Playing on the emptied chart; it is only a new request to play that an empty
    // chart refuses.
    SetChart({});
    // Long enough to run a 16-bit count down past its end.
    for (int i = 0; i < 70000; ++i)
        m_play.Tick();
    SetChart({{1, 0, 0}, {1, 0, 0}});
    m_play.Tick();
    // If ticks on the empty chart still counted down, 70000 of them would have wrapped a 16-bit
    // count and left a long wait here.
    EXPECT_EQ(m_play.GetStep(), 1);
}

TEST_F(Playback, ResizingWrapsWithoutCentring)
{
    m_play.SetPosition(150, 80);
    m_play.SetClientSize(120, 60);
    m_play.WrapPosition();
    // 150 and 80 both lie outside 120 x 60, so both go to 0, as for a move off the right and the
    // bottom.
    EXPECT_EQ(m_play.GetX(), 0);
    EXPECT_EQ(m_play.GetY(), 0);
    EXPECT_EQ(m_view.m_nRepaints, 0);
    m_play.CenterPosition();
    EXPECT_EQ(m_play.GetX(), 60);
    EXPECT_EQ(m_play.GetY(), 30);
    EXPECT_EQ(m_view.m_nRepaints, 1);
}

TEST_F(Playback, BackgroundsComeFromTheTable)
{
    for (int nIndex : {0, 3, 2}) {
        m_play.SetBackground(nIndex);
        EXPECT_EQ(m_play.GetBackground(), nIndex);
    }
    m_play.SetBackground(4);
    m_play.SetBackground(-1);
    EXPECT_EQ(m_play.GetBackground(), 2);
    // Three valid indexes, three repaints. 4 and -1 are outside the table: they keep index 2 and
    // add no repaint.
    EXPECT_EQ(m_view.m_nRepaints, 3);
    EXPECT_EQ(kBackgroundColours[0].m_nBlue, 255);
    EXPECT_EQ(kBackgroundColours[2].m_nRed, 128);
    EXPECT_EQ(kBackgroundColours[3].m_nGreen, 0);
}

} // namespace
