/*
 * Turns presses, holding and wheel turns on two stacked arrows into Scrolled signals. The mouse
 * and timer handlers do not move the position themselves: it changes through SetScrollPos or the
 * clamp in SetScrollRange. Neither of these emits a signal, so a slot can call them without
 * setting off another request. m_ePressed and m_bInside carry a press from its start to its
 * release, and both painting and repeating depend on them.
 */
#include "framework/ScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Holding an arrow repeats its step, as a scroll bar does.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;
} // namespace

CScrollBar::CScrollBar(QWidget* pParent) : QWidget(pParent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CScrollBar::SetScrollRange(int nMin, int nMax)
{
    m_bar.m_nMin = nMin;
    // Reversed limits collapse to the lower one, so the clamp gets a valid range: (5, 2) gives 5
    // to 5 and the position 5.
    m_bar.m_nMax = std::max(nMin, nMax);
    m_bar.m_nPos = Clamp(m_bar.m_nPos, m_bar.m_nMin, m_bar.m_nMax);
    update();
}

int CScrollBar::SetScrollPos(int nPos)
{
    const int nPrevious = m_bar.m_nPos;
    m_bar.m_nPos = Clamp(nPos, m_bar.m_nMin, m_bar.m_nMax);
    update();
    return nPrevious;
}

int CScrollBar::GetScrollPos() const
{
    return m_bar.m_nPos;
}

void CScrollBar::Request(ESpinRequest request, int nThumbPos)
{
    emit Scrolled(request, nThumbPos);
}

CScrollBar::EArrow CScrollBar::ArrowAt(const QPoint& pt) const
{
    if (!rect().contains(pt))
        return EArrow::None;
    return pt.y() < height() / 2 ? EArrow::Up : EArrow::Down;
}

QRect CScrollBar::ArrowRect(EArrow arrow) const
{
    const int nHalf = height() / 2;
    if (arrow == EArrow::Up)
        return QRect(0, 0, width(), nHalf);
    // The lower arrow takes the odd pixel: a height of 15 gives rows 0 to 6 and 7 to 14, the same
    // split that ArrowAt uses.
    return QRect(0, nHalf, width(), height() - nHalf);
}

void CScrollBar::DrawArrow(QPainter& painter, EArrow arrow) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ArrowRect(arrow);
    const bool bDown = m_ePressed == arrow && m_bInside;
    option.state |= bDown ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    QStyleOption arrowOption = option;
    arrowOption.rect = option.rect.adjusted(2, 1, -2, -1);
    const auto element =
        arrow == EArrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
    style()->drawPrimitive(element, &arrowOption, &painter, this);
}

void CScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawArrow(painter, EArrow::Up);
    DrawArrow(painter, EArrow::Down);
}

void CScrollBar::StepArrow()
{
    // Anything but Up counts as Down, so call this only while an arrow is pressed.
    Request(m_ePressed == EArrow::Up ? SB_LINEUP : SB_LINEDOWN);
}

void CScrollBar::mousePressEvent(QMouseEvent* pEvent)
{
    pEvent->accept(); // a control keeps its own presses
    if (pEvent->button() != Qt::LeftButton || !isEnabled() || m_ePressed != EArrow::None)
        return;
    m_ePressed = ArrowAt(pEvent->position().toPoint());
    if (m_ePressed == EArrow::None)
        return;
    m_bInside = true;
    update();
    StepArrow();
    m_repeat.start(kFirstRepeatMs, this);
}

void CScrollBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_ePressed == EArrow::None)
        return;
    // Leaving the arrow does not end the press. The timer runs on without stepping, and the steps
    // resume when the pointer returns.
    const bool bInside = ArrowAt(pEvent->position().toPoint()) == m_ePressed;
    if (bInside != m_bInside) {
        m_bInside = bInside;
        update();
    }
}

void CScrollBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
    if (pEvent->button() != Qt::LeftButton || m_ePressed == EArrow::None)
        return;
    // The press is cleared before the signal goes out, so a slot finds the bar already released.
    m_repeat.stop();
    m_ePressed = EArrow::None;
    m_bInside = false;
    update();
    Request(SB_ENDSCROLL);
}

void CScrollBar::wheelEvent(QWheelEvent* pEvent)
{
    const int nDelta = pEvent->angleDelta().y();
    pEvent->accept();
    if (nDelta == 0 || !isEnabled())
        return;
    // One wheel event is one step, however large its delta, followed by the same end request that
    // a released click sends.
    Request(nDelta > 0 ? SB_LINEUP : SB_LINEDOWN);
    Request(SB_ENDSCROLL);
}

void CScrollBar::timerEvent(QTimerEvent* pEvent)
{
    if (pEvent->timerId() != m_repeat.timerId()) {
        QWidget::timerEvent(pEvent);
        return;
    }
    // Replaces the longer first wait with the short one. An arrow held for 500 ms steps at about
    // 0, 400 and 480 ms.
    m_repeat.start(kRepeatMs, this);
    if (m_bInside)
        StepArrow();
}
