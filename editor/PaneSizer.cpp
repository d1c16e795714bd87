/*
 * Turns a left-button drag on a narrow strip into two callbacks: the press notes the pointer's x,
 * and moves and the release report the whole distance from it, not the step since the last move.
 */
#include "editor/PaneSizer.h"

#include <QMouseEvent>
#include <QPainter>

CPaneSizer::CPaneSizer(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("drawPaneSizer"));
    setCursor(Qt::SplitHCursor);
}

// A raised strip, as the splitter's bar between the panes.
void CPaneSizer::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const QRect rc = rect();
    dc.fillRect(rc, palette().button());
    dc.setPen(palette().light().color());
    dc.drawLine(rc.topLeft(), rc.bottomLeft());
    dc.setPen(palette().dark().color());
    dc.drawLine(rc.topRight(), rc.bottomRight());
}

void CPaneSizer::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    // Global x, since the strip may itself shift as the panes change size. A press at 500 and a
    // pointer at 480 give -20.
    m_nPressX = qRound(pEvent->globalPosition().x());
    if (m_onPress)
        m_onPress();
}

void CPaneSizer::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDragging && m_onDrag)
        m_onDrag(qRound(pEvent->globalPosition().x()) - m_nPressX, false);
}

void CPaneSizer::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Letting go of another button does not end the drag.
    if (!m_bDragging || pEvent->button() != Qt::LeftButton)
        return;
    m_bDragging = false;
    if (m_onDrag)
        m_onDrag(qRound(pEvent->globalPosition().x()) - m_nPressX, true);
}
