/*
 * Steps an animation through the chart and keeps its position inside the client area. While
 * playing, Tick counts the current wait down and calls StepBy, which stores the new step, loads
 * its wait, adds its move and notifies the view; TakeStepToPaint then yields the step to draw. The
 * chart's length is asked for anew on each use, because the document can change between calls.
 * Positions wrap against the client size, which starts at 0, so SetClientSize belongs before the
 * first step.
 */
#include "core/playback/AniPlayback.h"

#include <algorithm>
#include <limits>

#include "core/document/ChartStep.h"
#include "core/document/VornakDoc.h"

namespace {

// Saturates where a bare cast would change the sign: 40000 becomes 32767, not -25536.
int16_t ToShort(int n)
{
    return static_cast<int16_t>(std::clamp(n, int{std::numeric_limits<int16_t>::min()},
                                           int{std::numeric_limits<int16_t>::max()}));
}

// One coordinate: off one side it comes back on the first line of the other.
int Wrap(int n, int nSize)
{
    // The overshoot is dropped, not carried over: with a width of 200, 205 gives 0 and -7 gives
    // 199.
    if (n < 0)
        n = nSize - 1;
    if (n >= nSize)
        n = 0;
    return n;
}

} // namespace

CAniPlayback::CAniPlayback(const CVornakDoc* pDoc, IAniPlaybackView* pView)
    : m_pDoc(pDoc), m_pView(pView)
{
}

int CAniPlayback::ChartCount() const
{
    return m_pDoc ? m_pDoc->GetChartCount() : 0;
}

void CAniPlayback::Repaint()
{
    if (m_pView)
        m_pView->RepaintAll();
}

void CAniPlayback::SetPlayState(int nRequest)
{
    switch (nRequest) {
    case 0:
        m_nPlayState = static_cast<int16_t>(EPlayState::Stopped);
        break;
    case 1:
        // Also resumes from a pause; the step and the remaining wait stay as they were.
        m_nPlayState =
            static_cast<int16_t>(ChartCount() > 0 ? EPlayState::Playing : EPlayState::Stopped);
        break;
    case 2:
        if (GetPlayState() == EPlayState::Playing)
            m_nPlayState = static_cast<int16_t>(EPlayState::Paused);
        break;
    default:
        break;
    }
}

void CAniPlayback::GoToStep(int nStep)
{
    const int nCount = ChartCount();
    if (nCount == 0)
        return;
    m_nStep = static_cast<int16_t>(std::clamp(nStep, 0, nCount - 1));
    Repaint();
}

void CAniPlayback::StepBy(int nDirection)
{
    const int nCount = ChartCount();
    if (nCount == 0)
        return;
    if (nDirection != 0) {
        // With 3 steps, next from 2 gives 3 and so 0; previous from 0 gives -1 and so 2.
        int nStep = m_nStep + (nDirection > 0 ? 1 : -1);
        // From a step beyond a chart that lost steps, back arrives at the last one.
        if (nStep >= nCount)
            nStep = nDirection > 0 ? 0 : nCount - 1;
        if (nStep < 0)
            nStep = nCount - 1;
        m_nStep = static_cast<int16_t>(nStep);
        const CChartStep* pStep = m_pDoc->GetChartStep(nStep);
        const int nSign = nDirection > 0 ? 1 : -1;
        m_nWait = static_cast<int16_t>(pStep->GetWait());
        // Wrapped here, before it is stored, so that the sum never leaves 16 bits.
        m_nX = static_cast<int16_t>(Wrap(m_nX + nSign * pStep->GetMoveX(), m_nClientWidth));
        m_nY = static_cast<int16_t>(Wrap(m_nY + nSign * pStep->GetMoveY(), m_nClientHeight));
    }
    if (m_pView)
        m_pView->ShowStepNumber(m_nStep);
    if (nDirection == 0)
        WrapPosition();
    Repaint();
}

void CAniPlayback::Tick()
{
    if (GetPlayState() != EPlayState::Playing)
        return;
    // Held at 0 while there is nothing to step to, instead of running down for ever.
    if (m_nWait > 0)
        --m_nWait;
    // A wait of 3 steps on the third tick; waits of 0 and 1 both step on the next one.
    if (m_nWait <= 0)
        StepBy(+1);
}

void CAniPlayback::SetClientSize(int nWidth, int nHeight)
{
    m_nClientWidth = ToShort(std::max(nWidth, 0));
    m_nClientHeight = ToShort(std::max(nHeight, 0));
}

void CAniPlayback::CenterPosition()
{
    m_nX = static_cast<int16_t>(m_nClientWidth / 2);
    m_nY = static_cast<int16_t>(m_nClientHeight / 2);
    Repaint();
}

void CAniPlayback::WrapPosition()
{
    m_nX = static_cast<int16_t>(Wrap(m_nX, m_nClientWidth));
    m_nY = static_cast<int16_t>(Wrap(m_nY, m_nClientHeight));
}

void CAniPlayback::SetPosition(int nX, int nY)
{
    m_nX = ToShort(nX);
    m_nY = ToShort(nY);
}

void CAniPlayback::SetBackground(int nIndex)
{
    if (nIndex < 0 || nIndex >= kBackgroundCount)
        return;
    m_nBackground = static_cast<int16_t>(nIndex);
    Repaint();
}

const CChartStep* CAniPlayback::TakeStepToPaint()
{
    const int nCount = ChartCount();
    if (nCount == 0)
        return nullptr;
    // The fallback is stored, so later stepping goes on from step 0 and not from the lost one.
    if (m_nStep >= nCount || m_nStep < 0)
        m_nStep = 0;
    return m_pDoc->GetChartStep(m_nStep);
}

const CStock* CAniPlayback::TakeStockToPaint()
{
    const CChartStep* pStep = TakeStepToPaint();
    return pStep ? pStep->GetStock() : nullptr;
}
